/*
 * Turns the text of menus.json into MenuSettings and works out the links and messages the screens
 * show. Loading checks that the file exists, reads it and hands the text to the parser, which
 * starts from the defaults and overwrites a field only with an accepted value. Rejected values are
 * recorded as faults next to settings that can still be used. The same placeholder test serves
 * both the parser and the link getters, so a reserved host is refused in the file and hidden when
 * it is the build's own page.
 */
#include "screens/MenuSettings.h"

#include <filesystem>

#include <cctype>

#include "platform/SettingsReader.h"
#include "platform/Texts.h"

namespace {

const char* const kMenuSettingsTag = "[MenuSettings]";

// rfind with position 0 can match only at the start, so this is a prefix test. It is
// case-sensitive.
bool IsWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

// The size check comes first because the unsigned subtraction would wrap around for a text shorter
// than the ending.
bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

bool IsPlaceholderAddress(std::string_view address) {
  const size_t scheme = address.find("://");
  std::string_view host = scheme == std::string_view::npos ? address : address.substr(scheme + 3);
  host = host.substr(0, host.find_first_of("/:?#"));
  std::string lower(host);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (std::string_view reserved : {"example.com", "example.net", "example.org"})
    if (lower == reserved || EndsWith(lower, "." + std::string(reserved))) return true;
  // substr(1) drops the dot, so the bare host "test" counts as well as "shop.test".
  for (std::string_view tld : {".example", ".invalid", ".test", ".localhost"})
    if (EndsWith(lower, tld) || lower == tld.substr(1)) return true;
  return lower == "localhost";
}

// An authored address wins; otherwise the game's page is used, unless it is a placeholder, which
// gives an empty string.
std::string MenuSettings::SocialLink() const {
  if (!socialUrl.empty()) return socialUrl;
  return IsPlaceholderAddress(gamePage) ? std::string() : gamePage;
}
// Only a message identical to the English catalogue text is translated. One changed character
// makes it an authored text, shown unchanged in every language.
std::string MenuSettings::ShareMessage() const {
  const std::string* english = tr::English().Find("share.invite");
  return english && shareMessage == *english ? tr::Text("share.invite") : shareMessage;
}

std::string MenuSettings::ShareLink() const {
  if (!shareUrl.empty()) return shareUrl;
  return IsPlaceholderAddress(gamePage) ? std::string() : gamePage;
}

std::string MenuSettings::ShareText() const {
  const std::string link = ShareLink();
  return link.empty() ? ShareMessage() : ShareMessage() + "\n" + link;
}

// The reader writes into out.faults and out.missing while it runs, so out is created first. Text
// that does not parse returns early with the default settings.
MenuSettingsLoad ParseMenuSettings(std::string_view jsonText, const std::string& fileName) {
  MenuSettingsLoad out;
  SettingsReader r(fileName, out.faults, kMenuSettingsTag, &out.missing);
  if (!r.Parse(jsonText)) return out;
  MenuSettings& s = out.settings;
  // Empty: the game's own page. A page of a placeholder host would lead players nowhere.
  auto webAddress = [&](std::string& into) -> SettingsReader::Member {
    // A rejected value leaves the target untouched, so its default stays. Empty text passes both
    // tests and is stored.
    return [&r, &into](const SettingsReader::Json& v, const std::string& field) {
      if (!v.is_string()) return r.Fault(field, "must be an http:// or https:// address, or empty for the game's page");
      const std::string text = v.get<std::string>();
      if (!text.empty() && !IsWebAddress(text))
        r.Fault(field, "must be an http:// or https:// address, or empty for the game's page");
      else if (IsPlaceholderAddress(text)) r.Fault(field, "names a placeholder host, not the game's page");
      else into = text;
    };
  };
  r.Fields({{"socialUrl", webAddress(s.socialUrl)},
            {"shareUrl", webAddress(s.shareUrl)},
            {"shareMessage", r.NonEmptyText(s.shareMessage, "must be a text that is not empty")},
            {"waitNextUI", r.Seconds(s.waitNextUI, 0, 10)}});
  // A link written into the message itself must lead somewhere too.
  for (size_t at = s.shareMessage.find("://"); at != std::string::npos; at = s.shareMessage.find("://", at + 3))
    if (IsPlaceholderAddress(s.shareMessage.substr(at))) {
      r.Fault("shareMessage", "links to a placeholder host");
      // The whole message is replaced, not just its link. The search must then stop, since its
      // position belonged to the old text.
      s.shareMessage = MenuSettings{}.shareMessage;
      break;
    }
  return out;
}

// A path that cannot be examined counts as a missing file, because the error code is not looked
// at. A file that exists but cannot be read is a fault.
MenuSettingsLoad LoadMenuSettings(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  const std::string name = std::filesystem::path(path).filename().string();
  std::string text;
  if (!SettingsReader::ReadFile(path, text)) {
    MenuSettingsLoad out;
    SettingsReader(name, out.faults, kMenuSettingsTag).Fault("(file)", "cannot be read");
    return out;
  }
  return ParseMenuSettings(text, name);
}
