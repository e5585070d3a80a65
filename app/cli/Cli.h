#pragma once
// wordsearch-cli as a function: parses the arguments (without the program name), runs
// the command and returns its exit code (0 success, 1 failure, 2 usage).
#include <ostream>
#include <string>
#include <vector>

namespace cli {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
