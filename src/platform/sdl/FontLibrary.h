#pragma once
// The fonts of the desktop game: files of the Debian font packages (DejaVu, Noto),
// found at run time in the usual font folders. A font name of the views maps to a file:
// "body" (also the empty name), "bold", "display", "mono", "serif", a family and style
// as the catalog writes them ("DejaVu Sans:Bold", "Noto Sans:Regular"), or a bare file
// name ("DejaVuSans.ttf"). Each file and pixel size is opened on first use and kept.
// Colour emoji come from Noto Color Emoji, which opens at one size only.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

class FontLibrary {
 public:
  // The size Noto Color Emoji opens at; its glyphs then render 128 pixels high.
  static constexpr int kEmojiOpenSize = 109;
  static constexpr const char* kEmojiFile = "NotoColorEmoji.ttf";

  // The font folders of a Debian system.
  static std::vector<std::string> DefaultSearchFolders();

  // Initialises SDL_ttf if nobody did; folders are searched in order (with their
  // subfolders), the first file of a name wins.
  explicit FontLibrary(std::vector<std::string> searchFolders = DefaultSearchFolders());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  struct Face {
    std::string path;             // empty when no file was found
    bool syntheticBold = false;   // no bold file: the regular one is emboldened
  };
  // The file for a font name; bold picks the family's bold file when there is one.
  // An unknown name falls back to "body" (one warning per name).
  Face Resolve(std::string_view name, bool bold);

  // The font at a pixel size (clamped to 1..512); null when no file opens.
  TTF_Font* Get(std::string_view name, int pixelSize, bool bold);
  TTF_Font* Open(const Face& face, int pixelSize);
  // Noto Color Emoji at kEmojiOpenSize, or null when the package is missing.
  TTF_Font* Emoji();
  // An installed font that has the letter, as fontconfig ranks them for a sans-serif
  // text (bold when asked), at a pixel size; null when none has it.
  TTF_Font* Fallback(char32_t letter, int pixelSize, bool bold);

  // The full path of a font file by its file name, or "".
  std::string FindFile(std::string_view fileName) const;
  size_t OpenCount() const { return fonts_.size(); }

 private:
  void Index(const std::string& folder);
  std::string FirstFound(std::initializer_list<std::string_view> files) const;

  bool ownsTtf_ = false;
  bool fontconfigUsed_ = false;
  std::map<std::string, std::string, std::less<>> files_;  // file name -> path
  std::map<std::tuple<std::string, bool>, Face> resolved_;
  std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts_;
  std::set<std::string, std::less<>> warned_;
  // The fallback file of each letter asked for ("" for none), by letter and boldness.
  std::map<std::pair<char32_t, bool>, std::string> fallbackFiles_;
  TTF_Font* emoji_ = nullptr;
  bool emojiTried_ = false;
};
