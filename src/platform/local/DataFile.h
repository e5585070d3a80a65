#pragma once
// Opening the files of the data folder without following a symbolic link: a link put in
// place of the save, the lock or the log must not make the game read, truncate or append
// to a file outside the folder. Every write is checked; a file is replaced whole through
// a temporary beside it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/RegularFile.h"

namespace datafile {

// The mark of a temporary file: "<target>.tmp-<pid>-<n>".
constexpr const char* kTempMark = ".tmp-";

// An open descriptor of a regular file at path (the last component is never followed),
// or -1 with the reason in problem. flags: O_RDONLY, O_RDWR | O_CREAT, O_WRONLY | O_APPEND ...
int OpenRegular(const std::string& path, int flags, std::string* problem);

// Only a regular file of at most maxBytes; a link, a folder, a pipe or a device is refused.
RegularFileRead Read(const std::string& path, size_t maxBytes);

// Writes content to a new temporary beside path, checks every write, flushes it to the
// device, renames it over path and flushes the folder. An existing path that is not a
// regular file (a device, a folder) is refused, not replaced. Empty on success, else why.
// tempCounter tells the temporaries of one process apart.
std::string Replace(const std::string& path, std::string_view content, unsigned* tempCounter = nullptr);

// Writes every byte of data to fd (a short write is continued, EINTR retried).
bool WriteAll(int fd, const void* data, size_t size);

std::string ErrnoText(int e);
// Makes a finished rename in folder durable.
void SyncFolder(const std::string& folder);

}  // namespace datafile
