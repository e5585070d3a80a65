#pragma once
// The catalog that ships in content/, loaded once per test program.
#include <string>

#include "core/CatalogLoader.h"

inline const catalog::Catalog& ShippedCatalog() {
  static const CatalogLoadResult loaded = LoadCatalog(std::string(WORDSEARCH_SOURCE_DIR) + "/content");
  return loaded.catalog;
}
