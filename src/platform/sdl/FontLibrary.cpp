/*
 * Turns font names and letters into opened SDL_ttf fonts. The constructor scans the folders into a
 * map from file name to path, which later name lookups read instead of the disk. Get joins the two
 * main steps: Resolve picks a file for a name and boldness, and Open loads it at a pixel size;
 * both remember their answers, failures included. Fallback asks fontconfig for a font with a given
 * letter and then also ends in Open. The library owns the fonts it hands out, so callers must not
 * close them or use them after its destruction.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

std::string WithoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// An empty style counts as regular, which is how a family name without a colon gets its plain
// file.
bool IsRegularStyle(std::string_view style) {
  const std::string s = Lower(style);
  return s.empty() || s == "regular" || s == "book" || s == "normal" || s == "roman";
}

// The extension is compared without case, but a separator rules the name out: files_ is keyed by
// bare file names, so a path could never match.
bool IsFontFileName(std::string_view name) {
  const std::string l = Lower(name);
  const bool fontExt = l.ends_with(".ttf") || l.ends_with(".otf") || l.ends_with(".ttc");
  return fontExt && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

}  // namespace

// The order sets the priority. The broad folders near the end cover the earlier ones again, but
// names already indexed keep their first path.
std::vector<std::string> FontLibrary::DefaultSearchFolders() {
  return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
          "/usr/share/fonts/truetype", "/usr/share/fonts/opentype", "/usr/share/fonts", "/usr/local/share/fonts"};
}

FontLibrary::FontLibrary(std::vector<std::string> searchFolders) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log::Error("[FontLibrary] TTF_Init failed: {}", TTF_GetError());
    } else {
      // Remembered so that the destructor shuts SDL_ttf down only if this object started it.
      ownsTtf_ = true;
    }
  }
  for (const std::string& folder : searchFolders) Index(folder);
  if (files_.empty()) Log::Error("[FontLibrary] No font files found");
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf is still running, so this precedes TTF_Quit. Null entries
  // are opens that failed.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (emoji_) TTF_CloseFont(emoji_);
  if (ownsTtf_) TTF_Quit();
  if (fontconfigUsed_) FcFini();  // fontconfig's configuration, read for the fallbacks
}

void FontLibrary::Index(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Depth 0 is the folder's own content, so files up to three subfolders down are indexed;
    // anything deeper is skipped and not entered.
    if (it.depth() > 3) {
      it.disable_recursion_pending();
      continue;
    }
    const fs::path& p = it->path();
    if (!it->is_regular_file(ec)) continue;
    const std::string name = p.filename().string();
    // emplace leaves an existing entry alone, which is what makes the first file of a name win.
    if (IsFontFileName(name)) files_.emplace(name, p.string());
  }
}

std::string FontLibrary::FindFile(std::string_view fileName) const {
  auto it = files_.find(fileName);
  return it == files_.end() ? std::string() : it->second;
}

std::string FontLibrary::FirstFound(std::initializer_list<std::string_view> names) const {
  for (std::string_view n : names)
    if (std::string p = FindFile(n); !p.empty()) return p;
  return {};
}

FontLibrary::Face FontLibrary::Resolve(std::string_view name, bool bold) {
  // The key holds the name as written, so "Body" and "body" get separate entries with the same
  // answer.
  const auto key = std::make_tuple(std::string(name), bold);
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;

  const std::string l = Lower(name);
  std::string regular;  // the family's regular file, when the name chose one
  std::string boldFile;
  if (l.empty() || l == "body") {
    regular = FirstFound({"DejaVuSans.ttf", "NotoSans-Regular.ttf"});
    boldFile = FirstFound({"DejaVuSans-Bold.ttf", "NotoSans-Bold.ttf"});
  } else if (l == "bold") {
    regular = boldFile = FirstFound({"DejaVuSans-Bold.ttf", "NotoSans-Bold.ttf"});
  } else if (l == "display") {
    // Titles and big numbers: a bold face, heavier again when asked for bold.
    regular = FirstFound({"NotoSans-Bold.ttf", "DejaVuSans-Bold.ttf"});
    boldFile = FirstFound({"NotoSans-ExtraBold.ttf", "NotoSans-Black.ttf", "NotoSans-Bold.ttf", "DejaVuSans-Bold.ttf"});
  } else if (l == "mono") {
    regular = FirstFound({"DejaVuSansMono.ttf", "NotoSansMono-Regular.ttf"});
    boldFile = FirstFound({"DejaVuSansMono-Bold.ttf", "NotoSansMono-Bold.ttf"});
  } else if (l == "serif") {
    regular = FirstFound({"DejaVuSerif.ttf", "NotoSerif-Regular.ttf"});
    boldFile = FirstFound({"DejaVuSerif-Bold.ttf", "NotoSerif-Bold.ttf"});
  } else if (IsFontFileName(name)) {
    // No bold file is looked for here, so asking for bold emboldens this very file.
    regular = FindFile(name);
  } else {
    // "Family:Style", the style defaulting to regular.
    const size_t colon = name.find(':');
    // "DejaVu Sans:Bold" gives the stem "DejaVuSans" and the style "Bold", and so looks for
    // "DejaVuSans-Bold.ttf".
    const std::string stem = WithoutSpaces(name.substr(0, colon));
    const std::string_view style = colon == std::string_view::npos ? std::string_view() : name.substr(colon + 1);
    if (!stem.empty()) {
      if (IsRegularStyle(style)) {
        regular = FirstFound({stem + ".ttf", stem + "-Regular.ttf", stem + "-Book.ttf", stem + ".otf",
                              stem + "-Regular.otf"});
      } else {
        const std::string st = WithoutSpaces(style);
        // A named style serves for bold as well, so "Noto Sans:Black" asked for in bold is not
        // emboldened further.
        regular = boldFile = FirstFound({stem + "-" + st + ".ttf", stem + "-" + st + ".otf"});
      }
      if (boldFile.empty()) boldFile = FirstFound({stem + "-Bold.ttf", stem + "-Bold.otf"});
    }
  }

  Face face;
  if (regular.empty()) {
    // The warning is keyed by name alone, so asking for both the plain and the bold face warns
    // once.
    if (!l.empty() && l != "body" && warned_.insert(std::string(name)).second)
      Log::Warning("[FontLibrary] Unknown font {}, using the body font", name);
    // The body font itself ends with an empty face here, which stops the recursion after one step.
    face = l.empty() || l == "body" ? Face{} : Resolve("body", bold);
  } else if (bold) {
    face = boldFile.empty() ? Face{regular, true} : Face{boldFile, false};
  } else {
    face = Face{regular, false};
  }
  resolved_[key] = face;
  return face;
}

TTF_Font* FontLibrary::Open(const Face& face, int pixelSize) {
  if (face.path.empty()) return nullptr;
  // Clamping comes before the key is made, so sizes 600 and 512 share one opened font.
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_tuple(face.path, face.syntheticBold, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(face.path.c_str(), pixelSize);
  if (!font) {
    Log::Error("[FontLibrary] Cannot open {}: {}", face.path, TTF_GetError());
  } else {
    if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  fonts_[key] = font;  // a failure is remembered too, so it is reported once
  return font;
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize, bool bold) {
  return Open(Resolve(name, bold), pixelSize);
}

TTF_Font* FontLibrary::Fallback(char32_t letter, int pixelSize, bool bold) {
  // The size is not part of the key: the search depends on letter and weight alone, and Open keeps
  // the sizes apart.
  const auto key = std::make_pair(letter, bold);
  auto it = fallbackFiles_.find(key);
  if (it == fallbackFiles_.end()) {
    std::string file;
    if (FcInit()) {
      fontconfigUsed_ = true;
      FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
      FcCharSet* wanted = FcCharSetCreate();
      FcCharSetAddChar(wanted, static_cast<FcChar32>(letter));
      FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
      FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      // Both substitutions have to run before FcFontMatch, which expects a pattern completed by
      // them.
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        // The best match may still lack the letter: only a font that has it helps.
        FcCharSet* has = nullptr;
        FcChar8* path = nullptr;
        // has and path point into match, so the path is copied into file before match is
        // destroyed. The name check also refuses formats other than ttf, otf and ttc.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, letter) &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && IsFontFileName(fs::path(
                reinterpret_cast<const char*>(path)).filename().string()))
          file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
      }
      FcCharSetDestroy(wanted);
      FcPatternDestroy(pattern);
    }
    if (file.empty()) Log::Warning("[FontLibrary] No installed font has U+{:04X}", static_cast<uint32_t>(letter));
    // An empty file is stored too, so the search and its warning are not repeated for this letter
    // and weight.
    it = fallbackFiles_.emplace(key, std::move(file)).first;
  }
  if (it->second.empty()) return nullptr;
  // Noto Color Emoji opens at one size only: it is the emoji pictures' font, not a fallback.
  if (fs::path(it->second).filename() == kEmojiFile) return nullptr;
  return Open(Face{it->second, false}, pixelSize);
}

TTF_Font* FontLibrary::Emoji() {
  if (emojiTried_) return emoji_;
  // Set before the attempt, so a missing or unreadable file is looked for and reported once.
  emojiTried_ = true;
  const std::string path = FindFile(kEmojiFile);
  if (path.empty()) {
    Log::Warning("[FontLibrary] {} not found; emoji pictures are placeholders", kEmojiFile);
    return nullptr;
  }
  // Opened directly rather than through Open, which would set hinting and count it among fonts_.
  emoji_ = TTF_OpenFont(path.c_str(), kEmojiOpenSize);
  if (!emoji_) Log::Error("[FontLibrary] Cannot open {}: {}", path, TTF_GetError());
  return emoji_;
}
