#include "platform/local/DataLogSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/local/DataFile.h"

namespace {
// "wordsearch.log" -> "wordsearch.1.log", as the log has always been rotated.
std::string RotatedName(const std::string& path) {
  const std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + ".1" + p.extension().string())).string();
}
}  // namespace

std::shared_ptr<DataLogSink> DataLogSink::Open(const std::string& path, size_t maxBytes, std::string* problem) {
  const int fd = datafile::OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, problem);
  if (fd < 0) return nullptr;
  struct stat st {};
  ::fstat(fd, &st);
  return std::shared_ptr<DataLogSink>(new DataLogSink(path, maxBytes, fd, static_cast<size_t>(st.st_size)));
}

DataLogSink::DataLogSink(std::string path, size_t maxBytes, int fd, size_t size)
    : path_(std::move(path)), maxBytes_(maxBytes), fd_(fd), size_(size) {}

DataLogSink::~DataLogSink() {
  if (fd_ >= 0) ::close(fd_);
}

void DataLogSink::sink_it_(const spdlog::details::log_msg& msg) {
  if (fd_ < 0) return;
  spdlog::memory_buf_t line;
  formatter_->format(msg, line);
  if (size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
  if (fd_ < 0) return;
  // A full disk loses a log line, never the game: said once on stderr (the log cannot say
  // it), and again only after the log has worked in between.
  if (datafile::WriteAll(fd_, line.data(), line.size())) {
    size_ += line.size();
    failing_ = false;
  } else {
    SayFailing(datafile::ErrnoText(errno));
  }
}

void DataLogSink::SayFailing(const std::string& why) {
  if (failing_) return;
  failing_ = true;
  const std::string text = "wordsearch: the log file " + path_ + " cannot be written: " + why +
                           "; the game plays on without it\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void DataLogSink::flush_() {
  // Written straight to the descriptor: nothing is buffered here.
}

void DataLogSink::Rotate() {
  ::close(fd_);
  // rename replaces a link at the old name itself, it does not follow it.
  std::rename(path_.c_str(), RotatedName(path_).c_str());
  std::string problem;
  fd_ = datafile::OpenRegular(path_, O_WRONLY | O_APPEND | O_CREAT | O_TRUNC, &problem);
  if (fd_ < 0) SayFailing(problem);
  size_ = 0;
}
