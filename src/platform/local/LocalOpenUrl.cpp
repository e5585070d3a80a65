/*
 * Checks an address with IsWebAddress and then hands it to xdg-open through the launcher. The
 * check comes first, so a refused address does not get as far as the PATH lookup.
 */
#include "platform/local/LocalOpenUrl.h"

#include <cctype>

#include "platform/Log.h"
#include "platform/Utf.h"

namespace {
// The prefix must be given in lower case, as only s is lowered. The cast keeps tolower defined for
// bytes above 127.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool LocalOpenUrl::IsWebAddress(std::string_view url) {
  constexpr size_t kMaxLength = 2048;
  if (url.size() > kMaxLength || !utf::IsValidUtf8(url)) return false;
  size_t rest;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#' || url[rest] == ':' ||
      url[rest] == '@')
    return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool LocalOpenUrl::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("[LocalOpenUrl] Refused to open {}", url);
    return false;
  }
  if (!launcher_.IsOnPath("xdg-open")) {
    Log::Warning("[LocalOpenUrl] xdg-open is not installed; cannot open {}", url);
    return false;
  }
  Log::Info("[LocalOpenUrl] Opening {}", url);
  return launcher_.Launch({"xdg-open", url});
}
