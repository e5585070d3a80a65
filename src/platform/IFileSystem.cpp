#include "platform/IFileSystem.h"

std::string IFileSystem::KeepAside(const std::string& path) {
  // Every copy is evidence of a loss the player may want undone: none replaces another.
  for (int n = 1; n < 100000; ++n) {
    const std::string aside = AsideName(path, n);
    if (Exists(aside)) continue;
    return Rename(path, aside) ? aside : std::string();
  }
  return {};
}
