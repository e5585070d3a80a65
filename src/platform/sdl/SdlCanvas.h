#pragma once
// The drawing interface of the view tree on an SDL_Renderer. The reference frame
// (720 x 1280) is scaled to the renderer's output in device pixels, keeping its aspect
// (letterboxed), so a high-DPI window draws texts and edges at its full resolution.
//
// Every rasterised text is kept as a texture and drawn again while its string, font,
// pixel size, weight, wrap width and alignment stay the same. Texts are rasterised in
// white and coloured by the texture's colour and alpha modulation, so a colour or
// opacity change (a fade, a tint tween) rasterises nothing. Textures unused for a
// number of frames are dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/PictureLibrary.h"
#include "platform/ui/Canvas.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;
class FontLibrary;

class SdlCanvas : public ui::Canvas {
 public:
  struct Options {
    float referenceWidth = 720;
    float referenceHeight = 1280;
    // Textures (texts, rounded corners, pictures) unused for more frames are dropped.
    uint64_t evictAfterFrames = 300;
    ui::Color letterbox = ui::Color::Black();
  };

  SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts, PictureLibrary& pictures);
  SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts, PictureLibrary& pictures, Options options);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Starts a frame: fits the reference frame to the output size and clears the target
  // (bars included). EndFrame checks the push/pop balance and drops stale textures.
  void BeginFrame();
  void EndFrame();

  // Fits the reference frame to the renderer's current output size (BeginFrame does it).
  void UpdateTransform();
  // Device pixels per reference pixel and the letterbox offset.
  float Scale() const { return scale_; }
  ui::Vec2 Offset() const { return offset_; }
  // A point in the renderer's output (device pixels) in reference pixels.
  ui::Vec2 OutputToReference(ui::Vec2 device) const;

  // Texts rasterised since the canvas was made (not counting pictures).
  uint64_t RasterCount() const { return textRasters_; }
  // Pictures, corner masks and joined nine-slices made, for completeness.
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
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };
  struct SizeTrack {
    int size = 0;               // device pixel size of the last draw
    int rasterSize = 0;         // size of the last rasterisation
    uint64_t changedFrame = 0;  // 1 + the frame the size last changed; 0: never
    uint64_t lastUsed = 0;
    bool shared = false;        // drawn at several sizes within one frame
  };
  struct Lines {
    std::vector<std::string> lines;
    std::vector<int> widths;  // in the measuring font's pixels
    int lineSkip = 0;
    int width = 0;
  };

  // Breaks at '\n' and, with wrap, at spaces to stay within wrapWidth (a word wider than
  // the line gets a line of its own).
  static std::string TextKey(std::string_view utf8, const ui::TextStyle& style, float wrapWidth, int pixelSize);
  static Lines BreakLines(TTF_Font* font, std::string_view utf8, bool wrap, float wrapWidth);
  TTF_Font* ReferenceFont(const ui::TextStyle& style);
  const CachedTexture* TextTexture(std::string_view utf8, const ui::TextStyle& style, float wrapWidth, int pixelSize);
  const CachedTexture* CornerTexture(int radius);
  // The picture nine-sliced (or stretched) upright at the device size, cached.
  const CachedTexture* NineSliceComposite(std::string_view name, const PictureLibrary::Picture& pic, ui::Edges sb,
                                          ui::Edges db, float w, float h, bool fillCenter);
  ui::Rect ToDevice(const ui::Rect& r) const;
  ui::Vec2 ToDevice(ui::Vec2 p) const;
  void ApplyClip();
  void Evict();
  float Opacity() const { return opacity_.empty() ? 1.0f : opacity_.back(); }

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  PictureLibrary& pictures_;
  Options options_;

  float scale_ = 1;
  ui::Vec2 offset_;
  ui::Rect viewport_;  // the reference frame in device pixels
  std::vector<ui::Rect> clips_;  // device pixels, already intersected
  std::vector<float> opacity_;   // running products
  bool unbalanced_ = false;

  std::unordered_map<std::string, CachedTexture> texts_;
  std::unordered_map<std::string, SizeTrack> sizeTracks_;  // by text without its size
  std::unordered_map<int, CachedTexture> corners_;
  std::unordered_map<std::string, CachedTexture> composites_;  // joined nine-slices
  std::unordered_map<std::string, ui::Vec2> measures_;
  uint64_t frame_ = 0;
  uint64_t textRasters_ = 0;
  uint64_t cornerRasters_ = 0;
};
