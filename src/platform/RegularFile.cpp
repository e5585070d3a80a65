#include "platform/RegularFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace fs = std::filesystem;

std::string ByteSizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

RegularFileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
  RegularFileRead r;
  // The kind is known before the file is opened: opening a FIFO would wait for a writer,
  // reading a device would never end.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st)) {
    r.missing = !ec || ec == std::errc::no_such_file_or_directory;
    r.problem = r.missing ? "file not found" : fmt::format("cannot be opened: {}", ec.message());
    return r;
  }
  if (fs::is_directory(st)) {
    r.problem = "is a folder, not a regular file";
    return r;
  }
  if (!fs::is_regular_file(st)) {
    r.problem = "is not a regular file (a pipe, device or socket)";
    return r;
  }
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    r.problem = fmt::format("cannot be read: {}", ec.message());
    return r;
  }
  if (size > maxBytes) {
    r.tooLarge = true;
    r.problem = fmt::format("is {} bytes; at most {} are allowed", size, ByteSizeText(maxBytes));
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.problem = "cannot be opened";
    return r;
  }
  // One byte more than allowed is asked for, so a file that grew meanwhile is still cut.
  std::string out(static_cast<size_t>(size) + 1, '\0');
  in.read(out.data(), static_cast<std::streamsize>(out.size()));
  if (in.bad()) {
    r.problem = "cannot be read";
    return r;
  }
  out.resize(static_cast<size_t>(in.gcount()));
  if (out.size() > maxBytes) {
    r.tooLarge = true;
    r.problem = fmt::format("is more than {}; at most that is allowed", ByteSizeText(maxBytes));
    return r;
  }
  r.text = std::move(out);
  return r;
}
