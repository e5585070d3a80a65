#pragma once
// The log file of the data folder as a log sink: opened without following a link (a
// link in its place would make the game append to a file outside the folder), every
// write checked (a failing log is said once on stderr; the game goes on), kept small: past maxBytes it becomes "<name>.1<ext>" and a new one begins.
#include <memory>
#include <mutex>
#include <string>

#include <spdlog/sinks/base_sink.h>

class DataLogSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Null, with why in problem, when the file cannot be opened.
  static std::shared_ptr<DataLogSink> Open(const std::string& path, size_t maxBytes, std::string* problem);
  ~DataLogSink() override;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  DataLogSink(std::string path, size_t maxBytes, int fd, size_t size);
  void Rotate();
  void SayFailing(const std::string& why);

  std::string path_;
  size_t maxBytes_;
  int fd_;
  size_t size_;
  bool failing_ = false;
};
