#pragma once
// The browser's own small services: the data folder synced to IndexedDB after every
// change, sharing through the Web Share API (else the clipboard), links in a new tab,
// vibration where the browser has it.
#include <string>

#include "platform/IHaptics.h"
#include "platform/IShare.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/local/LocalOpenUrl.h"
#include "platform/web/WebGlue.h"

// Files of the data folder (mounted on IndexedDB), written atomically as on the desktop;
// each change that succeeded is written through to the browser's storage at once (one
// file, one transaction), so a reload or a closed tab loses nothing.
class WebFileSystem : public LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;
  bool WriteFile(const std::string& path, std::string_view content) override {
    if (!LocalFileSystem::WriteFile(path, content)) return false;
    ws_storage_put(path.c_str(), 0);
    return true;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    if (!LocalFileSystem::Rename(from, to)) return false;
    ws_storage_put(from.c_str(), 1);
    ws_storage_put(to.c_str(), 0);
    return true;
  }
  bool Remove(const std::string& path) override {
    if (!LocalFileSystem::Remove(path)) return false;
    ws_storage_put(path.c_str(), 1);
    return true;
  }
};

class WebShare : public IShare {
 public:
  ShareResult ShareText(const std::string& text, const std::string& subject = "") override {
    switch (ws_share_text(text.c_str(), subject.c_str())) {
      case 1: return ShareResult::SheetShown;
      case 2: return ShareResult::Copied;
      default: return ShareResult::NotShared;
    }
  }
};

// http and https only, as on the desktop; the page opens them in a new tab.
class WebOpenUrl : public IOpenUrl {
 public:
  bool OpenUrl(const std::string& url) override {
    return LocalOpenUrl::IsWebAddress(url) && ws_open_url(url.c_str()) != 0;
  }
};

// Vibration patterns in milliseconds (on, off, on...); browsers without vibration ignore them.
class WebHaptics : public IHaptics {
 public:
  void Play(HapticPattern pattern) override {
    switch (pattern) {
      case HapticPattern::Selection:
      case HapticPattern::LightImpact: ws_vibrate(10, 0, 0); break;
      case HapticPattern::MediumImpact: ws_vibrate(20, 0, 0); break;
      case HapticPattern::HeavyImpact: ws_vibrate(35, 0, 0); break;
      case HapticPattern::Success: ws_vibrate(15, 60, 15); break;
      case HapticPattern::Warning: ws_vibrate(30, 80, 30); break;
      case HapticPattern::Failure: ws_vibrate(40, 60, 60); break;
      case HapticPattern::Default:
      case HapticPattern::Vibrate: ws_vibrate(200, 0, 0); break;
    }
  }
};
