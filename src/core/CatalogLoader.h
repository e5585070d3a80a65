#pragma once
// Reads content/catalog.json into a catalog::Catalog and checks everything in it. A fault
// never stops the reading: every fault is listed, and the catalog keeps what was sound
// (a field in fault keeps its default, a record whose name is unusable is left out).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Catalog.h"

struct ContentFault {
  std::string file;   // relative to the content folder, e.g. "catalog.json", "words/animals.txt"
  std::string field;  // e.g. "categoryInfos[3].wordsFile", or "line 12" in a word file
  std::string reason;

  bool operator==(const ContentFault&) const = default;
};

struct CatalogLoadResult {
  catalog::Catalog catalog;
  std::vector<ContentFault> faults;
  bool ok() const { return faults.empty(); }
};

// Reads contentDir/catalog.json and the filter-word file it names.
CatalogLoadResult LoadCatalog(const std::string& contentDir);

// Checks every category's word file line by line: missing file, invalid UTF-8, NUL bytes,
// lines over 256 bytes, CRLF line ends, blanks, repeated words, lengths no difficulty
// allows, and words that contain a filter word (read forwards or backwards).
std::vector<ContentFault> ValidateWordFiles(const catalog::Catalog& catalog);

// A content-relative path as a path inside contentDir, or nullopt (with the reason) when
// it is empty, absolute, holds "..", a backslash or a control character, or leads out of
// the folder through a symbolic link. The file itself need not exist.
std::optional<std::filesystem::path> ResolveContentPath(const std::string& contentDir,
                                                        const std::string& relative,
                                                        std::string* reason = nullptr);

// "<file> <field>: <reason>", the form the validator prints.
std::string ToString(const ContentFault& fault);
