#pragma once
// The release number and licence line both programs print for --version.
#include <string>
#include <string_view>

#ifndef WORDSEARCH_VERSION
#define WORDSEARCH_VERSION "0.0.0"
#endif

namespace version {
constexpr const char* kNumber = WORDSEARCH_VERSION;
// "<program> <number>", the copyright line and the licence.
std::string Text(std::string_view program);
}  // namespace version
