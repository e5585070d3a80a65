#pragma once
// The browser's services builder: the game's platform services for a page. Files and
// preferences in the data folder mounted on IndexedDB, written through at every change;
// Web Audio, vibration, Web Share or the clipboard, links in a new tab, notifications
// where the player allowed them; game services, analytics and the advertisement stand-ins
// as on the desktop.
#include <memory>
#include <string>

#include "core/Catalog.h"
#include "frontend/PlatformServices.h"

// dataFolder: the folder mounted on the browser's storage (or a plain one in memory
// where the browser refuses storage).
std::unique_ptr<PlatformServices> BuildWebServices(const catalog::Catalog& content, const std::string& dataFolder);
