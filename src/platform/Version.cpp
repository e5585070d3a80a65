/*
 * Joins the program name, the build's number and fixed licence lines, with no newline at the end.
 */
#include "platform/Version.h"

namespace version {
std::string Text(std::string_view program) {
  std::string t(program);
  t += " ";
  t += kNumber;
  t += "\nCopyright (c) 2026 The Word Search developers\n"
       "MIT License: free to use, copy, change and share; no warranty (see LICENSE).";
  return t;
}
}  // namespace version
