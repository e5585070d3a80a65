#pragma once
// Starting the desktop's helper programs (notify-send, xdg-open, clipboard tools).
// Arguments go to the program as an argv array through posix_spawnp: no shell ever sees
// them, so no text from the game can become a command.
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class IProcessLauncher {
 public:
  virtual ~IProcessLauncher() = default;
  // True when argv[0] names an executable file in one of the PATH folders.
  virtual bool IsOnPath(const std::string& program) const = 0;
  // Starts the program and returns at once; false when it could not be started.
  virtual bool Launch(const std::vector<std::string>& argv) = 0;
  // Starts the program, writes stdinText to its standard input, closes it and waits up
  // to timeoutSeconds for the exit: the exit status, or nullopt when it could not be
  // started, was killed by a signal or did not finish in time.
  virtual std::optional<int> Run(const std::vector<std::string>& argv, std::string_view stdinText,
                                 double timeoutSeconds) = 0;
  // Collects the exit of finished launched programs, so none is left a zombie.
  virtual void Reap() {}
};

class PosixProcessLauncher : public IProcessLauncher {
 public:
  PosixProcessLauncher() = default;
  ~PosixProcessLauncher() override;
  PosixProcessLauncher(const PosixProcessLauncher&) = delete;
  PosixProcessLauncher& operator=(const PosixProcessLauncher&) = delete;

  bool IsOnPath(const std::string& program) const override;
  bool Launch(const std::vector<std::string>& argv) override;
  std::optional<int> Run(const std::vector<std::string>& argv, std::string_view stdinText,
                         double timeoutSeconds) override;

  // Launch calls it too.
  void Reap() override;
  size_t RunningCount() const { return children_.size(); }

 private:
  std::vector<pid_t> children_;
};

// Starts nothing: a headless run opens no browser, clipboard tool or desktop notification.
class NoProcessLauncher : public IProcessLauncher {
 public:
  bool IsOnPath(const std::string&) const override { return false; }
  bool Launch(const std::vector<std::string>& argv) override;
  std::optional<int> Run(const std::vector<std::string>& argv, std::string_view, double) override {
    Launch(argv);
    return std::nullopt;
  }
};
