// A name a player gives an own list: cleaned once it stays as it is, and it is always a
// name the game can keep (UTF-8, short, no control character, no ':', no blank at an end).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/OwnWordLists.h"
#include "platform/Log.h"
#include "platform/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::SetSuppressed(true);
  const std::string given(reinterpret_cast<const char*>(data), size);
  const std::string clean = OwnWordLists::CleanName(given);
  if (OwnWordLists::CleanName(clean) != clean) __builtin_trap();
  const auto u = utf::FromUtf8(clean);
  if (!u || u->size() > OwnWordLists::kMaxNameLength) __builtin_trap();
  if (!u->empty() && (u->front() == u' ' || u->back() == u' ')) __builtin_trap();
  for (char16_t c : *u)
    if (c < 0x20 || c == 0x7F || c == u':') __builtin_trap();
  if (clean.empty()) return 0;
  // A free name beside it is clean too, and free.
  const std::vector<std::string> taken{clean, clean + " 2"};
  const std::string free = OwnWordLists::FreeName(clean, taken);
  if (free == clean || free == clean + " 2" || OwnWordLists::CleanName(free) != free) __builtin_trap();
  return 0;
}
