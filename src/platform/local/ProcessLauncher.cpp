/*
 * Starts helper programs without a shell and collects their exits, so no zombies pile up. Launch
 * spawns and returns, leaving the pid in children_ for a later Reap; Run feeds a pipe and polls
 * for the exit, and hands the pid to children_ only when time runs out. Both go through Spawn,
 * which gives the child null devices for its output. Nothing here locks children_, so calls from
 * several threads need outside ordering.
 */
#include "platform/local/ProcessLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace {

constexpr const char* kProcessLauncherTag = "[ProcessLauncher]";

// The pointers lead into argv's own strings, so argv must outlive the result and stay unchanged.
// The closing null is how posix_spawnp finds the end of the list.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// Spawns argv with stdout and stderr on /dev/null and stdin from stdinFd (or /dev/null
// when it is -1).
bool Spawn(const std::vector<std::string>& argv, int stdinFd, pid_t& pid) {
  if (argv.empty() || argv[0].empty()) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves the child's copy open across exec even though the pipe's own descriptors are
  // close-on-exec.
  if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  auto args = ArgvOf(argv);
  // posix_spawnp returns the error number itself, so the message below is built from rc and not
  // from errno.
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Warning("{} Cannot start {}: {}", kProcessLauncherTag, argv[0], std::strerror(rc));
    return false;
  }
  return true;
}

// Writes everything to a pipe whose reader may already be gone: SIGPIPE is held back for
// this thread and a pending one is swallowed, so a helper that exits early cannot kill
// the game.
bool WriteToPipe(int fd, std::string_view text) {
  sigset_t pipeSet, oldSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
  bool ok = true;
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      // A signal came before anything was written, so the same text is tried again.
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // A pipe may take just part of the text; the loop goes on with what is left.
    text.remove_prefix(static_cast<size_t>(n));
  }
  // This has to come before the old mask is restored, since unblocking a pending SIGPIPE would
  // deliver it at once. The zero timeout makes sigtimedwait a poll that cannot hang.
  if (!ok && errno == EPIPE) {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE)) {
      timespec zero{0, 0};
      sigtimedwait(&pipeSet, nullptr, &zero);
    }
  }
  pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
  return ok;
}

}  // namespace

PosixProcessLauncher::~PosixProcessLauncher() { Reap(); }

bool PosixProcessLauncher::IsOnPath(const std::string& program) const {
  if (program.empty()) return false;
  // A name with a slash is a path already and is not looked up in the folders, just as
  // posix_spawnp treats it.
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    // An empty entry means the current folder: "/usr/bin::/bin" is tried as "/usr/bin", "." and
    // "/bin".
    if (dir.empty()) dir = ".";
    std::string full = dir + "/" + program;
    struct stat st{};
    // The regular file test is needed because a folder that can be entered passes X_OK too.
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

void PosixProcessLauncher::Reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 for a child still running, which stays listed. ECHILD means there is no such
    // child left to wait for, so its pid is dropped.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

bool PosixProcessLauncher::Launch(const std::vector<std::string>& argv) {
  Reap();
  pid_t pid = 0;
  if (!Spawn(argv, -1, pid)) return false;
  children_.push_back(pid);
  return true;
}

std::optional<int> PosixProcessLauncher::Run(const std::vector<std::string>& argv, std::string_view stdinText,
                                             double timeoutSeconds) {
  int fds[2];
  // Close-on-exec keeps the write end out of the child; holding it, the helper would never see the
  // end of its own input.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    Log::Warning("{} Cannot make a pipe: {}", kProcessLauncherTag, std::strerror(errno));
    return std::nullopt;
  }
  pid_t pid = 0;
  const bool started = Spawn(argv, fds[0], pid);
  ::close(fds[0]);
  if (!started) {
    ::close(fds[1]);
    return std::nullopt;
  }
  // The result is not used, as a helper may exit properly without reading everything. Closing the
  // write end afterwards is what tells it the input is complete.
  WriteToPipe(fds[1], stdinText);
  ::close(fds[1]);

  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::duration<double>(timeoutSeconds);
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return std::nullopt;
    }
    if (r < 0 && errno != EINTR) return std::nullopt;
    // The exit is checked before the deadline, so even a timeout of 0 gets one look at the child.
    if (clock::now() >= deadline) {
      Log::Warning("{} {} did not finish in time", kProcessLauncherTag, argv[0]);
      children_.push_back(pid);  // reaped later
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool NoProcessLauncher::Launch(const std::vector<std::string>& argv) {
  Log::Info("[SdlApp] Headless: not starting {}", argv.empty() ? std::string() : argv.front());
  return false;
}
