#pragma once
// Reading a file that may be hostile: only a regular file is read (a folder, FIFO, device
// or socket is refused without blocking on it), and only when its size is within the
// caller's limit, checked before a byte is read.
#include <cstddef>
#include <optional>
#include <string>

struct RegularFileRead {
  std::optional<std::string> text;  // the whole content, or nullopt with the problem
  std::string problem;              // e.g. "file not found", "is a folder, not a regular file"
  bool missing = false;             // nothing is there at all (a dangling link counts as missing)
  bool tooLarge = false;            // larger than the caller's limit
};

RegularFileRead ReadRegularFile(const std::string& path, size_t maxBytes);

// The limit in the form the problems state it: "8 MiB", "1 MiB", "64 KiB".
std::string ByteSizeText(size_t bytes);
