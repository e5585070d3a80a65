#pragma once
// The drawing interface of the view tree on SDL. The reference frame (720 x 1280) is
// scaled to the output in device pixels, keeping its aspect (letterboxed), so a high-DPI
// window draws texts and edges at its full resolution.
//
// Two ways to draw:
// - On the renderer (a window): texts and pictures are textures, coloured and faded by
//   the texture's colour and alpha modulation, so a colour or opacity change rasterises
//   nothing; nine-slices are nine copies, turned pictures one turned copy.
// - Straight into a software target surface (headless runs): SDL's software blitter is
//   slow at stretching, tinting and blending, so every picture is prepared once at its
//   final size, tint and angle ("baked"), texts are rasterised in their colour, and each
//   frame lays the prepared pixels over the target with pixel::BlendRow.
// Either way a text is rasterised again only when what it shows changes (string, font,
// pixel size, weight, wrap width, alignment; colour too when drawing straight), and
// everything unused for a number of frames is dropped.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/PictureLibrary.h"
#include "ui/Canvas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;
class FontLibrary;

class SdlCanvas : public ui::Canvas {
 public:
  struct Options {
    float referenceWidth = 720;
    float referenceHeight = 1280;
    // Textures and prepared pixels unused for more frames are dropped.
    uint64_t evictAfterFrames = 300;
    ui::Color letterbox = ui::Color::Black();
    // The surface the (software) renderer draws on, 32-bit XRGB or ARGB: when given,
    // frames are composed straight into it.
    SDL_Surface* target = nullptr;
  };

  SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts, PictureLibrary& pictures);
  SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts, PictureLibrary& pictures, Options options);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Starts a frame: fits the reference frame to the output size and clears the target
  // (bars included). EndFrame checks the push/pop balance and drops stale caches.
  void BeginFrame();
  void EndFrame();

  // Fits the reference frame to the current output size (BeginFrame does it).
  void UpdateTransform();
  // The view's size in reference pixels (the game's; it follows the window's shape).
  void SetReferenceSize(ui::Vec2 size);
  // The output's size in device pixels.
  ui::Vec2 OutputSize() const;
  // Device pixels per reference pixel and the letterbox offset.
  float Scale() const { return scale_; }
  ui::Vec2 Offset() const { return offset_; }
  // A point in the output (device pixels) in reference pixels.
  ui::Vec2 OutputToReference(ui::Vec2 device) const;
  bool DrawsStraight() const { return direct_ != nullptr; }

  // Texts rasterised since the canvas was made (not counting pictures).
  uint64_t RasterCount() const { return textRasters_; }
  // Pictures, corner masks, joined and prepared pictures made, for completeness.
  uint64_t PictureRasterCount() const;
  size_t CachedTextCount() const { return texts_.size(); }
  uint64_t Frame() const { return frame_; }

  // ui::Canvas
  void FillRoundedRect(const ui::Rect& rect, float radius, const ui::Color& color) override;
  void DrawPicture(const ui::PictureDraw& draw) override;
  void DrawText(std::string_view utf8, const ui::TextStyle& style, const ui::Rect& rect) override;
  void PushClip(const ui::Rect& rect) override;
  void PopClip() override;
  void PushOpacity(float alpha) override;
  void PopOpacity() override;
  // Measured with the fonts at reference size, so layout does not depend on the window.
  ui::Vec2 MeasureText(std::string_view utf8, const ui::TextStyle& style, float wrapWidth) override;

 private:
  // A texture (renderer) or ARGB pixels (straight drawing), with where it goes relative
  // to the draw's whole-pixel top-left.
  struct Cached {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };
  using Cache = std::unordered_map<std::string, Cached>;
  struct SizeTrack {
    int size = 0;               // device pixel size of the last draw
    int rasterSize = 0;         // size of the last rasterisation
    uint64_t changedFrame = 0;  // 1 + the frame the size last changed; 0: never
    uint64_t lastUsed = 0;
    bool shared = false;        // drawn at several sizes within one frame
  };
  struct Lines {
    std::vector<std::string> lines;
    int lineSkip = 0;
    int width = 0;
  };

  std::string TextKey(std::string_view utf8, const ui::TextStyle& style, float wrapWidth, int pixelSize) const;
  // Breaks at '\n' and, with wrap, at spaces to stay within wrapWidth (a word wider than
  // the line gets a line of its own).
  // font is the view's font at pixelSize; letters it lacks are measured in their fallback.
  Lines BreakLines(TTF_Font* font, std::string_view utf8, bool wrap, float wrapWidth, int pixelSize, bool bold);
  TTF_Font* ReferenceFont(const ui::TextStyle& style);
  const Cached* TextRaster(std::string_view utf8, const ui::TextStyle& style, float wrapWidth, int pixelSize);
  void DrawTextOnRenderer(std::string_view utf8, const ui::TextStyle& style, float wrapWidth, int pixelSize,
                          const ui::Rect& d, float alpha);
  SDL_Texture* CornerTexture(int radius);
  const Cached* JoinedNineSlice(std::string_view name, const PictureLibrary::Picture& pic, ui::Edges sb, ui::Edges db,
                                int w, int h, bool fillCenter, ui::Color tint);
  void DrawPictureStraight(const ui::PictureDraw& draw, const PictureLibrary::Picture& pic, const ui::Rect& d,
                           ui::Vec2 pivot);
  // Paints into a transparent w x h texture with the renderer and keeps the result:
  // as a texture, or read back as pixels when drawing straight.
  const Cached* Prepare(Cache& cache, std::string key, int w, int h, const std::function<void()>& paint);
  // Lays ARGB pixels over the target at (x, y), within the clip.
  void Compose(const SDL_Surface* pixels, int x, int y, float opacity);
  void FillStraight(const ui::Rect& d, const ui::Color& color);
  ui::Rect ToDevice(const ui::Rect& r) const;
  ui::Vec2 ToDevice(ui::Vec2 p) const;
  ui::Rect CurrentClip() const { return clips_.empty() ? viewport_ : clips_.back(); }
  void ApplyClip();
  void Evict();
  void Drop(Cache& cache, Cache::iterator it);
  float Opacity() const { return opacity_.empty() ? 1.0f : opacity_.back(); }

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  PictureLibrary& pictures_;
  Options options_;
  SDL_Surface* direct_ = nullptr;

  float scale_ = 1;
  ui::Vec2 offset_;
  ui::Rect viewport_;            // the reference frame in device pixels
  std::vector<ui::Rect> clips_;  // device pixels, already intersected
  std::vector<float> opacity_;   // running products
  bool unbalanced_ = false;

  Cache texts_;
  Cache corners_;   // renderer: corner masks by radius
  Cache prepared_;  // joined nine-slices (renderer), prepared pictures (straight)
  size_t preparedBytes_ = 0;
  std::unordered_map<std::string, SizeTrack> sizeTracks_;  // by text without its size
  std::unordered_map<std::string, ui::Vec2> measures_;
  uint64_t frame_ = 0;
  uint64_t textRasters_ = 0;
  uint64_t otherRasters_ = 0;
};
