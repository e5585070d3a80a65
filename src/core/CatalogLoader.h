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

// Reads contentDir/catalog.json, the filter-word file it names and every category's word
// file. Its faults are everything the validator refuses, so the game and every command
// refuse the same content with the same words.
// language: the code of one of the catalog's languages; its word lists, filter words
// and fill letters replace the English ones (an unknown code keeps English and is logged).
CatalogLoadResult LoadCatalog(const std::string& contentDir, const std::string& language = "en");

// The catalog's word files, filter words and fill letters become those of one of its
// languages (c.language names the one they are in now); an unknown code changes nothing.
void ApplyLanguage(catalog::Catalog& c, const std::string& language, std::vector<ContentFault>& faults);

// The filter words of a content-relative file, one per line (faults listed, not fatal).
std::vector<std::string> LoadFilterWordFile(const std::string& contentDir, const std::string& relative,
                                            std::vector<ContentFault>* faults = nullptr);

// The word files' part of that: each category's word file line by line (missing, not a
// regular file, over its size limit, invalid UTF-8, NUL bytes, lines over 256 bytes, CRLF
// line ends, blanks, letters a board cell cannot hold or show, repeated words, lengths no
// difficulty allows, words that contain a filter word read forwards or backwards, a file
// with no words or none that can be played). LoadCatalog runs it.
std::vector<ContentFault> CheckWordFiles(const catalog::Catalog& catalog);

// A content-relative path as a path inside contentDir, or nullopt (with the reason) when
// it is empty, absolute, holds "..", a backslash or a control character, or leads out of
// the folder through a symbolic link. The file itself need not exist.
std::optional<std::filesystem::path> ResolveContentPath(const std::string& contentDir,
                                                        const std::string& relative,
                                                        std::string* reason = nullptr);

// "<file> <field>: <reason>", the form the validator prints.
std::string ToString(const ContentFault& fault);
