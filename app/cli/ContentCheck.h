#pragma once
// Checks every file of a content folder the game reads: the catalog and its word and
// filter files, and each settings file (menus, playfield, game screen, ads, particles,
// the sound manifest), for unknown, missing and wrong-typed fields, each named by file and path.
#include <string>
#include <vector>

#include "core/CatalogLoader.h"

namespace cli {

struct ContentCheck {
  catalog::Catalog catalog;  // what was sound, for the summary
  std::vector<ContentFault> faults;
  bool ok() const { return faults.empty(); }
};

ContentCheck CheckContent(const std::string& contentDir);

}  // namespace cli
