// The bytes of a word file, cleaned as the controller does at start-up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/BoardLetter.h"
#include "core/WordFile.h"
#include "platform/Log.h"

// Feeds arbitrary bytes to CleanWordFileText and traps when a surviving word is empty, longer than
// ten UTF-16 units, contains a space or carriage return, or holds a letter that
// FirstNonBoardLetter reports. An empty result passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::SetSuppressed(true);
  static const std::vector<std::u16string> filters = {u"sun", u"set", u"ab", u"\u00e9t"};
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto words = CleanWordFileText(text, "fuzz.txt", "fuzz", 1, 10, filters);
  for (const auto& w : words) {
    if (w.empty() || w.size() > 10 || w.find(u' ') != std::u16string::npos || w.find(u'\r') != std::u16string::npos)
      __builtin_trap();
    if (FirstNonBoardLetter(w) != std::u16string::npos) __builtin_trap();
  }
  return 0;
}
