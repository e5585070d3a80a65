#pragma once
// Runs a shell command for a test and keeps its standard output and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct Ran {
  int status = -1;  // the exit status; -1 when it did not run or did not exit
  std::string out;
};

inline Ran Shell(const std::string& command) {
  Ran r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int s = pclose(p);
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}
