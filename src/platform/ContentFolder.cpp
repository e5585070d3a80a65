/*
 * Picks the content folder, accepting the installed one only when it holds catalog.json. Find
 * reads the running program's path from Linux's /proc link and hands it to FindFrom; an unreadable
 * link becomes an empty path, which selects the build's folder.
 */
#include "platform/ContentFolder.h"

#include <filesystem>
#include <system_error>

#ifndef WORDSEARCH_CONTENT_DIR_FIXED
#define WORDSEARCH_CONTENT_DIR_FIXED 0
#endif
#ifndef WORDSEARCH_INSTALL_CONTENT
#define WORDSEARCH_INSTALL_CONTENT "share/wordsearch"
#endif

namespace fs = std::filesystem;

namespace content_folder {

std::string FindFrom(const std::string& executablePath) {
  if (WORDSEARCH_CONTENT_DIR_FIXED || executablePath.empty()) return WORDSEARCH_CONTENT_DIR;
  std::error_code ec;
  // bin/wordsearch -> <prefix>/share/wordsearch
  const fs::path prefix = fs::path(executablePath).parent_path().parent_path();
  const fs::path installed = prefix / WORDSEARCH_INSTALL_CONTENT;
  // With an error code passed, a failed check counts as not found and does not throw.
  if (fs::is_regular_file(installed / "catalog.json", ec)) return installed.lexically_normal().string();
  return WORDSEARCH_CONTENT_DIR;
}

std::string Find() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return FindFrom(ec ? std::string() : self.string());
}

}  // namespace content_folder
