#pragma once
// Picture names to textures. A name resolves, in this order, to: an emoji of Noto Color
// Emoji ("emoji:<utf8>"), a registered painting or alias (ui::PictureRegistry, filled
// with the built-in art), or a placeholder that logs one warning per name. A picture is
// rasterised and uploaded on first use and kept until it has gone unused for a while.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "ui/Geometry.h"
#include "ui/PictureArt.h"

struct SDL_Renderer;
struct SDL_Texture;
class FontLibrary;

class PictureLibrary {
 public:
  static constexpr std::string_view kEmojiPrefix = "emoji:";

  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    ui::Edges borders;       // the picture's own nine-slice borders
    bool opaque = false;     // no transparent pixel: may be drawn without blending
    bool placeholder = false;
    uint64_t lastUsed = 0;
  };

  PictureLibrary(SDL_Renderer* renderer, FontLibrary& fonts);
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  // Where more art is added; a change applies to pictures not yet rasterised.
  ui::PictureRegistry& Registry() { return registry_; }

  // The picture, rasterised if needed, marked as used in the current frame.
  const Picture& Get(std::string_view name);
  bool IsCached(std::string_view name) const { return pictures_.count(name) > 0; }

  // The frame number that Get marks pictures with.
  void SetFrame(uint64_t frame) { frame_ = frame; }
  // Drops every picture unused for more than maxAge frames; returns how many.
  size_t Evict(uint64_t maxAge);
  size_t CachedCount() const { return pictures_.size(); }
  // Pictures rasterised and uploaded so far.
  uint64_t RasterCount() const { return rasterCount_; }

 private:
  Picture Make(std::string_view name, int depth);
  Picture Upload(const ui::Pixmap& pm);
  Picture MakeEmoji(std::string_view name);
  Picture Placeholder(std::string_view name, std::string_view why);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  ui::PictureRegistry registry_;
  std::map<std::string, Picture, std::less<>> pictures_;
  std::set<std::string, std::less<>> warned_;
  uint64_t frame_ = 0;
  uint64_t rasterCount_ = 0;
};
