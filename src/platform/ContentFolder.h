#pragma once
// Where the programs find their content: the build's fixed folder when one was given,
// else <prefix>/share/wordsearch beside the running program (an installed game), else
// the source tree's content/ (a build tree).
#include <string>

namespace content_folder {
// The folder holding catalog.json; the build's default when nothing better is found.
std::string Find();
// The same search from a given program path (for tests): <exe>/../<installRelative>.
std::string FindFrom(const std::string& executablePath);
}  // namespace content_folder
