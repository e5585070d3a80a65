/*
 * Draws pictures, rounded rectangles and text given in reference units, either through an SDL
 * renderer or, when the options name a suitable 32-bit surface, straight into that surface's
 * pixels (direct_). BeginFrame works out the scale and letterbox, the draw calls turn their
 * rectangles into device pixels under the current clip and opacity, and EndFrame ages the caches
 * and advances frame_. When drawing straight, the renderer still serves as a workshop: shapes and
 * pictures are painted into an offscreen target, read back, cached, and laid on the surface by
 * Compose. Cache entries carry the last frame that used them, so drawing belongs between
 * BeginFrame and EndFrame.
 */
#include "platform/sdl/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlyphRuns.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/PixelBlend.h"
#include "ui/LineBreak.h"
#include "ui/NineSlice.h"
#include "ui/PictureArt.h"

namespace {

// Eviction walks the caches only every so many frames.
constexpr uint64_t kEvictEvery = 60;
// Measured sizes carry no frame number, so they are not aged out: at this count MeasureText
// empties the whole map and starts again.
constexpr size_t kMaxMeasures = 8192;
// Frames a text's size must hold before that size is rasterised exactly (renderer).
constexpr uint64_t kSettleFrames = 8;
// Prepared pictures kept at most, in bytes of pixels; the least recently used go first.
constexpr size_t kMaxPreparedBytes = size_t(96) << 20;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The source is in whole texels, while the destination may fall between pixels; callers that need
// sharp edges pass an already snapped rectangle.
struct Piece {
  SDL_Rect src;
  SDL_FRect dst;
};

// The nine pieces of a nine-slice in SDL's rectangles.
std::vector<Piece> NinePieces(int srcW, int srcH, ui::Edges sb, const SDL_FRect& d, ui::Edges db, bool fillCenter) {
  std::vector<Piece> pieces;
  for (const ui::SlicePiece& p : ui::NineSlicePieces(srcW, srcH, sb, {d.x, d.y, d.w, d.h}, db, fillCenter))
    pieces.push_back({SDL_Rect{static_cast<int>(p.src.x), static_cast<int>(p.src.y), static_cast<int>(p.src.w),
                               static_cast<int>(p.src.h)},
                      SDL_FRect{p.dst.x, p.dst.y, p.dst.w, p.dst.h}});
  return pieces;
}

using ui::ClampBorders;
using ui::FitBorders;

// Only the innermost clip is looked at, because PushClip has already cut it by the clip around it.
// An empty stack means no clip was pushed, not that nothing is visible. Below half a pixel counts
// as empty.
bool ClipEmpty(const std::vector<ui::Rect>& clips) {
  return !clips.empty() && (clips.back().w < 0.5f || clips.back().h < 0.5f);
}

// Whole device pixels of a rectangle: the edges rounded, so neighbours neither overlap
// nor leave a gap.
SDL_Rect Snap(const ui::Rect& r) {
  // The width is the difference of the rounded edges, not the rounded width. For x 10.4 and width
  // 5.3 the edges round to 10 and 16, giving 6; a neighbour starting at 15.7 begins exactly at 16.
  // Rounding the width to 5 would leave column 15 uncovered.
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  return {x0, y0, static_cast<int>(std::lround(r.Right())) - x0, static_cast<int>(std::lround(r.Bottom())) - y0};
}

// Both formats keep red, green and blue in the same places of a 32-bit word, which is the layout
// pixel::BlendRow and pixel::FillRow write. Another format would come out with swapped or broken
// colours.
bool SupportedTarget(const SDL_Surface* s) {
  return s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts, PictureLibrary& pictures)
    : SdlCanvas(renderer, fonts, pictures, Options{}) {}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts, PictureLibrary& pictures, Options options)
    : renderer_(renderer), fonts_(fonts), pictures_(pictures), options_(options) {
  // An unsuitable target is not fatal: direct_ is left unset and drawing goes to the renderer. The
  // choice has to come before UpdateTransform, which asks OutputSize, and that reads direct_.
  if (options_.target) {
    if (SupportedTarget(options_.target)) {
      direct_ = options_.target;
    } else {
      Log::Warning("[SdlCanvas] The target surface is not 32-bit XRGB or ARGB; drawing through the renderer");
    }
  }
  UpdateTransform();
}

// The three caches own their textures and surfaces, so they are released here, while the renderer
// must still exist. Textures obtained from pictures_ belong to that library and are left alone.
SdlCanvas::~SdlCanvas() {
  for (Cache* cache : {&texts_, &corners_, &prepared_})
    for (auto& [key, c] : *cache) {
      if (c.texture) SDL_DestroyTexture(c.texture);
      if (c.pixels) SDL_FreeSurface(c.pixels);
    }
}

// Adds the library's own rasters to the corner textures and prepared pictures made here; texts are
// counted apart, in textRasters_.
uint64_t SdlCanvas::PictureRasterCount() const { return pictures_.RasterCount() + otherRasters_; }

// ---- frame and transform

ui::Vec2 SdlCanvas::OutputSize() const {
  int w = 0;
  int h = 0;
  // The surface's own size counts when drawing straight, whatever the renderer's output is. A
  // failed query yields 0 by 0, which UpdateTransform replaces with the reference size.
  if (direct_) {
    w = direct_->w;
    h = direct_->h;
  } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    w = h = 0;
  }
  return {static_cast<float>(std::max(0, w)), static_cast<float>(std::max(0, h))};
}

void SdlCanvas::SetReferenceSize(ui::Vec2 size) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes; any
  // of them would spoil the divisions in UpdateTransform. The old size then stays in force.
  if (!(size.x > 0) || !(size.y > 0)) return;
  options_.referenceWidth = size.x;
  options_.referenceHeight = size.y;
  UpdateTransform();
}

void SdlCanvas::UpdateTransform() {
  const ui::Vec2 out = OutputSize();
  float w = out.x;
  float h = out.y;
  // With no usable output, as for a minimised window, the reference size stands in, so scale_
  // becomes 1 and OutputToReference does not divide by zero.
  if (w <= 0 || h <= 0) {
    w = options_.referenceWidth;
    h = options_.referenceHeight;
  }
  // The smaller ratio fits the whole reference area and leaves bars on the other axis. With a
  // 1920x1080 reference on a 1280x1024 output the ratios are 0.667 and 0.948, so the viewport is
  // 1280x720 and offset_ is (0, 152).
  scale_ = std::min(w / options_.referenceWidth, h / options_.referenceHeight);
  const float vw = std::round(options_.referenceWidth * scale_);
  const float vh = std::round(options_.referenceHeight * scale_);
  // Whole-pixel offsets keep the viewport's edges on pixel boundaries; with an odd remainder the
  // extra pixel goes to the right or bottom bar.
  offset_ = {std::floor((w - vw) / 2), std::floor((h - vh) / 2)};
  viewport_ = {offset_.x, offset_.y, vw, vh};
}

void SdlCanvas::BeginFrame() {
  // The transform is refreshed first because the output may have been resized since the last
  // frame, and the clip applied below is in device pixels.
  UpdateTransform();
  // The library marks pictures with the same frame number as the caches here, so one age limit
  // fits both.
  pictures_.SetFrame(frame_);
  clips_.clear();
  opacity_.clear();
  unbalanced_ = false;
  const ui::Color& bar = options_.letterbox;
  if (direct_) {
    SDL_FillRect(direct_, nullptr, SDL_MapRGB(direct_->format, Byte(bar.r), Byte(bar.g), Byte(bar.b)));
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(bar.r), Byte(bar.g), Byte(bar.b), 255);
    SDL_RenderClear(renderer_);
    // The clear covers the bars too; from here on drawing is held to the current clip again.
    ApplyClip();
  }
}

void SdlCanvas::EndFrame() {
  // Leftover pushes show in the stacks, while a pop without a push leaves no trace there and is
  // remembered in unbalanced_. Either way a frame logs one warning, however many calls were out of
  // balance.
  if (!clips_.empty() || !opacity_.empty() || unbalanced_) {
    Log::Warning("[SdlCanvas] Unbalanced clip or opacity pushes in frame {}", frame_);
    clips_.clear();
    opacity_.clear();
  }
  if (!direct_) SDL_RenderSetClipRect(renderer_, nullptr);
  // Eviction runs before the counter moves on, so ages are measured against the frame just drawn.
  if (frame_ % kEvictEvery == 0) Evict();
  ++frame_;
}

void SdlCanvas::Drop(Cache& cache, Cache::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
  // Only prepared_ has a byte budget, so the cache is recognised by its address. The size must be
  // taken off before erase, which destroys the entry holding it.
  if (&cache == &prepared_) preparedBytes_ -= it->second.bytes;
  cache.erase(it);
}

void SdlCanvas::Evict() {
  // With a limit of 600, an entry last used in frame 100 is stale from frame 701, and goes at the
  // next sweep, in frame 720.
  const auto stale = [&](uint64_t lastUsed) { return frame_ > lastUsed + options_.evictAfterFrames; };
  for (Cache* cache : {&texts_, &corners_, &prepared_}) {
    for (auto it = cache->begin(); it != cache->end();) {
      // The next position is taken first, since Drop erases the entry and makes its iterator
      // invalid.
      auto next = std::next(it);
      if (stale(it->second.lastUsed)) Drop(*cache, it);
      it = next;
    }
  }
  // Size tracks hold no SDL objects, so erasing them is enough. A text that returns later starts a
  // fresh track, with its shared mark forgotten.
  std::erase_if(sizeTracks_, [&](const auto& entry) { return stale(entry.second.lastUsed); });
  pictures_.Evict(options_.evictAfterFrames);
}

ui::Vec2 SdlCanvas::OutputToReference(ui::Vec2 device) const {
  // Undoes ToDevice, for example for pointer positions. Points on the letterbox bars come out
  // below zero or beyond the reference size; they are not clamped.
  return {(device.x - offset_.x) / scale_, (device.y - offset_.y) / scale_};
}

ui::Vec2 SdlCanvas::ToDevice(ui::Vec2 p) const { return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }

// The offset moves only the corner; width and height are just scaled. Nothing is rounded here, so
// callers snap once at the end and errors do not add up.
ui::Rect SdlCanvas::ToDevice(const ui::Rect& r) const {
  return {r.x * scale_ + offset_.x, r.y * scale_ + offset_.y, r.w * scale_, r.h * scale_};
}

// ---- clip and opacity

void SdlCanvas::ApplyClip() {
  if (direct_) return;  // straight drawing clips as it composes
  const SDL_Rect r = Snap(CurrentClip());
  // An empty clip would switch SDL's clipping off; draws check ClipEmpty instead.
  const SDL_Rect nonEmpty{r.x, r.y, std::max(1, r.w), std::max(1, r.h)};
  SDL_RenderSetClipRect(renderer_, &nonEmpty);
}

void SdlCanvas::PushClip(const ui::Rect& rect) {
  // The rectangle is cut by the clip in force before it is stored, in device pixels, so a nested
  // clip can only shrink the visible area and popping just uncovers the outer one.
  clips_.push_back(ui::Intersect(CurrentClip(), ToDevice(rect)));
  ApplyClip();
}

void SdlCanvas::PopClip() {
  // A surplus pop is only noted, leaving the stack as it is, and reported by EndFrame.
  if (clips_.empty()) {
    unbalanced_ = true;
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

// The running product is stored, so 0.5 pushed inside 0.5 gives 0.25, and a pop restores the outer
// value without dividing, which would fail after an opacity of 0.
void SdlCanvas::PushOpacity(float alpha) { opacity_.push_back(Opacity() * std::clamp(alpha, 0.0f, 1.0f)); }

void SdlCanvas::PopOpacity() {
  if (opacity_.empty()) {
    unbalanced_ = true;
    return;
  }
  opacity_.pop_back();
}

// ---- prepared pixels

const SdlCanvas::Cached* SdlCanvas::Prepare(Cache& cache, std::string key, int w, int h,
                                            const std::function<void()>& paint) {
  // The key must name everything that affects what paint draws, because on a hit paint is not
  // called. On a miss the result is kept as a texture for the renderer, or as a surface when
  // drawing straight.
  if (auto it = cache.find(key); it != cache.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (&cache == &prepared_) {
    // At four bytes a pixel a 1024x1024 picture takes 4 MiB, so 24 of them fill the 96 MiB budget.
    // The loop also ends when the cache is empty, so a single picture larger than the budget is
    // still made and kept.
    while (!prepared_.empty() && preparedBytes_ + bytes > kMaxPreparedBytes) {
      auto oldest = std::min_element(prepared_.begin(), prepared_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUsed < b.second.lastUsed;
      });
      Drop(prepared_, oldest);
    }
  }
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    Log::Error("[SdlCanvas] Cannot make a render target: {}", SDL_GetError());
    return nullptr;
  }
  // Remembered so that the caller's target can be put back after painting.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // A new target's contents are undefined, and paint may leave parts uncovered, such as an
  // unfilled centre or the corners around a turned picture. Those must be transparent.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  paint();
  Cached c;
  c.width = w;
  c.height = h;
  c.bytes = bytes;
  c.lastUsed = frame_;
  if (direct_) {
    c.pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Reading back works on the current render target, so it has to happen before the previous
    // target is restored.
    if (c.pixels && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, c.pixels->pixels, c.pixels->pitch) != 0) {
      Log::Error("[SdlCanvas] Cannot read a prepared picture: {}", SDL_GetError());
      SDL_FreeSurface(c.pixels);
      c.pixels = nullptr;
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    // Nothing is cached on failure, so the next draw tries again.
    if (!c.pixels) return nullptr;
  } else {
    SDL_SetRenderTarget(renderer_, previous);
    // Painting ran without a clip; the frame's own clip is put back before normal drawing goes on.
    ApplyClip();
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    c.texture = target;
  }
  ++otherRasters_;
  if (&cache == &prepared_) preparedBytes_ += bytes;
  return &cache.emplace(std::move(key), c).first->second;
}

// Needs direct_ to be set and ARGB8888 pixels, since rows are read as 32-bit words. The surface is
// laid down unscaled with its corner at x, y.
void SdlCanvas::Compose(const SDL_Surface* pixels, int x, int y, float opacity) {
  const uint32_t op = Byte(opacity);
  if (!pixels || op == 0) return;
  const SDL_Rect clip = Snap(CurrentClip());
  // The overlap of picture, clip and target is found once, so the row loop needs no bounds checks.
  // A picture 20 wide at x = -5 gives x0 = 0 and x1 = 15: fifteen pixels, read from source column
  // 5.
  const int x0 = std::max({x, clip.x, 0});
  const int y0 = std::max({y, clip.y, 0});
  const int x1 = std::min({x + pixels->w, clip.x + clip.w, direct_->w});
  const int y1 = std::min({y + pixels->h, clip.y + clip.h, direct_->h});
  if (x1 <= x0 || y1 <= y0) return;
  const auto* src = static_cast<const uint8_t*>(pixels->pixels);
  auto* dst = static_cast<uint8_t*>(direct_->pixels);
  for (int row = y0; row < y1; ++row) {
    // Rows are stepped by pitch in bytes, because a surface may pad its rows, and only then by
    // pixels.
    const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(row - y) * pixels->pitch) + (x0 - x);
    auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(row) * direct_->pitch) + x0;
    pixel::BlendRow(s, d, x1 - x0, op);
  }
}

void SdlCanvas::FillStraight(const ui::Rect& d, const ui::Color& color) {
  const SDL_Rect r = Snap(d);
  const SDL_Rect clip = Snap(CurrentClip());
  const int x0 = std::max({r.x, clip.x, 0});
  const int y0 = std::max({r.y, clip.y, 0});
  const int x1 = std::min({r.x + r.w, clip.x + clip.w, direct_->w});
  const int y1 = std::min({r.y + r.h, clip.y + clip.h, direct_->h});
  if (x1 <= x0 || y1 <= y0) return;
  // FillRow takes no opacity, so the stack's opacity is folded into the colour's alpha here.
  const uint32_t argb = (uint32_t(Byte(color.a * Opacity())) << 24) | (uint32_t(Byte(color.r)) << 16) |
                        (uint32_t(Byte(color.g)) << 8) | Byte(color.b);
  auto* dst = static_cast<uint8_t*>(direct_->pixels);
  for (int row = y0; row < y1; ++row)
    pixel::FillRow(reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(row) * direct_->pitch) + x0, x1 - x0, argb);
}

// ---- rounded rectangles

SDL_Texture* SdlCanvas::CornerTexture(int radius) {
  // The radius alone is the key: the texture is white and takes its colour when drawn, so one
  // serves rectangles of any size and colour.
  const std::string key = std::to_string(radius);
  if (auto it = corners_.find(key); it != corners_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // A white square whose corners are quarter discs; the middle rows and columns are
  // solid and stretch to any size.
  const int size = 2 * radius + 2;
  // Two solid pixels lie between the corners: radius 6 gives a 14-pixel square of 6 + 2 + 6.
  // FillRoundedRect repeats this size as cs, and the two must stay equal.
  ui::Pixmap pm(size, size);
  const float fs = static_cast<float>(size);
  ui::FillShape(pm, {0, 0, fs, fs}, ui::sdf::RoundedRect({0, 0, fs, fs}, static_cast<float>(radius)), ui::Color::White());
  ui::BleedIntoTransparent(pm);
  Cached c;
  // The surface only borrows the pixels of pm, which must outlive it; creating the texture copies
  // them, so both can go afterwards.
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pm.rgba.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32)) {
    c.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  if (!c.texture) {
    Log::Error("[SdlCanvas] Cannot make a corner texture: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  c.width = c.height = size;
  c.lastUsed = frame_;
  ++otherRasters_;
  return corners_.emplace(key, c).first->second.texture;
}

void SdlCanvas::FillRoundedRect(const ui::Rect& rect, float radius, const ui::Color& color) {
  const float alpha = color.a * Opacity();
  if (alpha <= 0 || ClipEmpty(clips_)) return;
  const SDL_Rect d = Snap(ToDevice(rect));
  if (d.w <= 0 || d.h <= 0) return;
  // The radius is held to half the shorter side so that opposite corners do not overlap: a 40x20
  // rectangle with a scaled radius of 15 gets 10 and becomes a pill.
  const float r = std::min(radius * scale_, static_cast<float>(std::min(d.w, d.h)) / 2);
  const ui::Rect dr{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.w), static_cast<float>(d.h)};
  if (r < 0.5f) {
    if (direct_) {
      FillStraight(dr, color);
      return;
    }
    // A fully opaque fill overwrites the target, which spares the blending.
    SDL_SetRenderDrawBlendMode(renderer_, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(alpha));
    SDL_RenderFillRect(renderer_, &d);
    return;
  }
  // Rounding down keeps the corners within half the side and lets nearby radii share a texture:
  // 7.9 uses the one for 7.
  const int ri = static_cast<int>(std::floor(r));
  SDL_Texture* corner = CornerTexture(ri);
  if (!corner) return;
  const float rf = static_cast<float>(ri);
  const ui::Edges border{rf, rf, rf, rf};
  const int cs = 2 * ri + 2;
  // The same border is used for source and destination, so corners are copied at their own size
  // and only the solid middle stretches. Colour, alpha and blend mode are set on every use because
  // the texture is shared.
  const auto paint = [&](const SDL_FRect& at, uint8_t a, SDL_BlendMode mode) {
    SDL_SetTextureColorMod(corner, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(corner, a);
    SDL_SetTextureBlendMode(corner, mode);
    for (const Piece& p : NinePieces(cs, cs, border, at, border, true)) SDL_RenderCopyF(renderer_, corner, &p.src, &p.dst);
  };
  if (!direct_) {
    paint({dr.x, dr.y, dr.w, dr.h}, Byte(alpha), SDL_BLENDMODE_BLEND);
    return;
  }
  // The separator keeps neighbouring fields from running together into another key, and the
  // leading word keeps these entries apart from the pictures in the same cache. The stack's
  // opacity is left out, so a fade reuses the same pixels.
  const std::string key = fmt::format("rr\x1f{}x{}\x1f{}\x1f{}", d.w, d.h, ri, color.ToHex());
  const Cached* c = Prepare(prepared_, key, d.w, d.h, [&] {
    // Copied without blending, so colour and alpha arrive unmultiplied. Blending half-transparent
    // white onto the cleared target would store grey, and Compose would then apply the alpha a
    // second time.
    paint({0, 0, dr.w, dr.h}, Byte(color.a), SDL_BLENDMODE_NONE);
  });
  if (c) Compose(c->pixels, d.x, d.y, Opacity());
}

// ---- pictures

const SdlCanvas::Cached* SdlCanvas::JoinedNineSlice(std::string_view name, const PictureLibrary::Picture& pic,
                                                    ui::Edges sb, ui::Edges db, int w, int h, bool fillCenter,
                                                    ui::Color tint) {
  std::string key = fmt::format("pic\x1f{}\x1f{}x{}\x1f{:.2f},{:.2f},{:.2f},{:.2f}\x1f{}\x1f{}", name, w, h, db.left,
                                db.top, db.right, db.bottom, fillCenter, tint.ToHex());
  return Prepare(prepared_, std::move(key), w, h, [&] {
    SDL_SetTextureColorMod(pic.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(pic.texture, Byte(tint.a));
    // Straight copies again, so that the alpha is applied once, when the joined picture is drawn.
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_NONE);
    const SDL_FRect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (const Piece& p : NinePieces(pic.width, pic.height, sb, whole, db, fillCenter))
      SDL_RenderCopyF(renderer_, pic.texture, &p.src, &p.dst);
  });
}

void SdlCanvas::DrawPicture(const ui::PictureDraw& draw) {
  const float alpha = draw.tint.a * Opacity();
  if (alpha <= 0 || ClipEmpty(clips_)) return;
  const PictureLibrary::Picture& pic = pictures_.Get(draw.picture);
  if (!pic.texture || pic.width <= 0 || pic.height <= 0) return;

  ui::Rect dest = draw.dest;
  // The aspect comes from the picture's own pixels, and is fitted before scaling to the device,
  // which keeps proportions.
  if (draw.preserveAspect) dest = ui::FitInside(dest, static_cast<float>(pic.width) / static_cast<float>(pic.height));
  const ui::Rect d = ToDevice(dest);
  if (d.w <= 0 || d.h <= 0) return;
  const ui::Vec2 pivot = ToDevice(draw.pivot);
  if (direct_) {
    DrawPictureStraight(draw, pic, d, pivot);
    return;
  }

  const SDL_FRect fd{d.x, d.y, d.w, d.h};
  const ui::Edges sb = ClampBorders(draw.borders, pic.width, pic.height);
  const float k = std::max(draw.borderScale, 0.0f) * scale_;
  // Borders follow the interface scale: a 12-pixel border with borderScale 1 takes 6 device pixels
  // at a scale of 0.5. A negative borderScale counts as 0.
  ui::Edges db{sb.left * k, sb.top * k, sb.right * k, sb.bottom * k};
  FitBorders(db.left, db.right, d.w);
  FitBorders(db.top, db.bottom, d.h);
  // Without borders the centre is the whole picture, so it is drawn even when fillCenter is off.
  const bool fillCenter = draw.fillCenter || sb.IsZero();
  // Whole turns count as upright, so 0, 360 and -720 take the plain path.
  const bool upright = std::fmod(draw.rotation, 360.0f) == 0;

  SDL_SetTextureColorMod(pic.texture, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
  SDL_SetTextureAlphaMod(pic.texture, Byte(alpha));
  // Blending may be skipped only when neither the picture nor the tint and opacity let anything
  // through.
  SDL_SetTextureBlendMode(pic.texture, pic.opaque && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (upright) {
    for (const Piece& p : NinePieces(pic.width, pic.height, sb, fd, db, fillCenter))
      SDL_RenderCopyF(renderer_, pic.texture, &p.src, &p.dst);
    return;
  }
  if (sb.IsZero()) {
    // SDL expects the centre of rotation relative to the destination's top left corner, not to the
    // screen.
    const SDL_FPoint centre{pivot.x - d.x, pivot.y - d.y};
    SDL_RenderCopyExF(renderer_, pic.texture, nullptr, &fd, draw.rotation, &centre, SDL_FLIP_NONE);
    return;
  }
  // Nine pieces turned one by one leave seams; they are joined upright first and the
  // whole is turned once.
  const SDL_Rect snapped = Snap(d);
  // Joined with a white tint, so the cached picture serves every tint; the real colour and alpha
  // are set just below.
  const Cached* joined =
      JoinedNineSlice(draw.picture, pic, sb, db, snapped.w, snapped.h, fillCenter, ui::Color::White());
  if (!joined) return;
  SDL_SetTextureColorMod(joined->texture, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
  SDL_SetTextureAlphaMod(joined->texture, Byte(alpha));
  // The size comes from the joined picture, since Prepare raises a zero width or height to 1.
  const SDL_FRect dst{static_cast<float>(snapped.x), static_cast<float>(snapped.y), static_cast<float>(joined->width),
                      static_cast<float>(joined->height)};
  const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
  SDL_RenderCopyExF(renderer_, joined->texture, nullptr, &dst, draw.rotation, &centre, SDL_FLIP_NONE);
}

// Compose can only copy and fade, so stretching, tinting and turning are all done beforehand into
// cached pixels. The tint, its alpha included, is baked in, which is why only the stack's opacity
// is passed on; an animated tint therefore prepares a new picture for each colour.
void SdlCanvas::DrawPictureStraight(const ui::PictureDraw& draw, const PictureLibrary::Picture& pic,
                                    const ui::Rect& d, ui::Vec2 pivot) {
  const SDL_Rect at = Snap(d);
  const int w = std::max(1, at.w);
  const int h = std::max(1, at.h);
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  const ui::Edges sb = ClampBorders(draw.borders, pic.width, pic.height);
  const float k = std::max(draw.borderScale, 0.0f) * scale_;
  ui::Edges db{sb.left * k, sb.top * k, sb.right * k, sb.bottom * k};
  FitBorders(db.left, db.right, fw);
  FitBorders(db.top, db.bottom, fh);
  const bool fillCenter = draw.fillCenter || sb.IsZero();
  // Stretched, sliced and tinted once; each frame is then one composition.
  const Cached* flat = JoinedNineSlice(draw.picture, pic, sb, db, w, h, fillCenter, draw.tint);
  if (!flat) return;
  if (std::fmod(draw.rotation, 360.0f) == 0) {
    Compose(flat->pixels, at.x, at.y, Opacity());
    return;
  }
  // Turned once too, about the pivot (kept to a quarter pixel and a hundredth of a degree).
  const ui::Vec2 pv{std::round((pivot.x - static_cast<float>(at.x)) * 4) / 4,
                    std::round((pivot.y - static_cast<float>(at.y)) * 4) / 4};
  const float angle = std::round(draw.rotation * 100) / 100;
  const float rad = angle * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad);
  const float s = std::sin(rad);
  // Finds the box around the four turned corners, relative to the picture's top left. A 100x40
  // picture turned 90 degrees about its middle (50, 20) spans about 30 to 70 across and -30 to 70
  // down.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const ui::Vec2 q : {ui::Vec2{0, 0}, ui::Vec2{fw, 0}, ui::Vec2{0, fh}, ui::Vec2{fw, fh}}) {
    // With y pointing down a positive angle turns clockwise, as SDL_RenderCopyExF does below; the
    // box would miss the drawn picture if the two disagreed.
    const ui::Vec2 t{pv.x + c * (q.x - pv.x) - s * (q.y - pv.y), pv.y + s * (q.x - pv.x) + c * (q.y - pv.y)};
    minX = std::min(minX, t.x);
    minY = std::min(minY, t.y);
    maxX = std::max(maxX, t.x);
    maxY = std::max(maxY, t.y);
  }
  // One spare pixel on each side leaves room for the filtered edge. For x from 30 to 70, bx is 29
  // and bw is 42. bx and by are often negative.
  const int bx = static_cast<int>(std::floor(minX)) - 1;
  const int by = static_cast<int>(std::floor(minY)) - 1;
  const int bw = static_cast<int>(std::ceil(maxX)) + 1 - bx;
  const int bh = static_cast<int>(std::ceil(maxY)) + 1 - by;
  // Angle and pivot join the key in their rounded form, so tiny changes find the same picture
  // while a visible step makes a new one.
  std::string key = fmt::format("turned\x1f{}\x1f{}x{}\x1f{:.2f},{:.2f},{:.2f},{:.2f}\x1f{}\x1f{}\x1f{:.2f}\x1f{:.2f},{:.2f}",
                                draw.picture, w, h, db.left, db.top, db.right, db.bottom, fillCenter, draw.tint.ToHex(),
                                angle, pv.x, pv.y);
  const Cached* turned = Prepare(prepared_, std::move(key), bw, bh, [&] {
    SDL_Texture* upright = SDL_CreateTextureFromSurface(renderer_, flat->pixels);
    if (!upright) return;
    SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(upright, SDL_ScaleModeLinear);
    // Shifted by -bx and -by so that the turned box, which may start left of or above zero, lands
    // inside the target. The pivot stays relative to dst and needs no shift.
    const SDL_FRect dst{static_cast<float>(-bx), static_cast<float>(-by), fw, fh};
    const SDL_FPoint centre{pv.x, pv.y};
    SDL_RenderCopyExF(renderer_, upright, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
    // SDL may queue draw commands; the flush carries out the copy while the temporary texture
    // still exists.
    SDL_RenderFlush(renderer_);
    SDL_DestroyTexture(upright);
  });
  // bx and by were measured from the picture's corner, so adding them to at puts the pivot back
  // where it belongs on the screen.
  if (turned) Compose(turned->pixels, at.x + bx, at.y + by, Opacity());
}

// ---- texts

TTF_Font* SdlCanvas::ReferenceFont(const ui::TextStyle& style) {
  // Opened at the style's size without scale_, so line breaks do not depend on the size of the
  // window.
  const int px = std::max(1, static_cast<int>(std::lround(style.size)));
  return fonts_.Get(style.font, px, style.bold);
}

SdlCanvas::Lines SdlCanvas::BreakLines(TTF_Font* font, std::string_view utf8, bool wrap, float wrapWidth,
                                       int px, bool bold) {
  // Candidate lines are measured through the same runs that are later drawn, so letters taken from
  // a fallback font count with their real widths. A width of 0 is passed when the text is not to
  // wrap.
  ui::TextLines t = ui::BreakLines(utf8, wrap ? wrapWidth : 0, [this, font, px, bold](const std::string& s) {
    int w = 0;
    int h = 0;
    if (!s.empty()) w = RunsWidth(SplitIntoRuns(fonts_, font, s, px, bold));
    (void)h;
    return static_cast<float>(w);
  });
  // The line distance is that of the primary font, also for lines that contain other fonts.
  return {std::move(t.lines), TTF_FontLineSkip(font), static_cast<int>(t.width)};
}

ui::Vec2 SdlCanvas::MeasureText(std::string_view utf8, const ui::TextStyle& style, float wrapWidth) {
  const bool wrap = style.wrap && wrapWidth > 0;
  // Unwrapped text is keyed with -1 instead of the offered width, which does not affect it, so
  // layouts with different widths share one entry. The size is kept unrounded because the result
  // scales with it.
  std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}", style.font, style.size, style.bold, wrap ? wrapWidth : -1.0f, utf8);
  if (auto it = measures_.find(key); it != measures_.end()) return it->second;
  TTF_Font* font = ReferenceFont(style);
  ui::Vec2 size;
  if (!font) {
    // Without a font the layout still gets an estimated size, which is remembered like a measured
    // one.
    ui::ApproxTextMeasurer approx;
    size = approx.MeasureText(utf8, style, wrapWidth);
  } else {
    // The font opens at whole pixel sizes; a shrinking autosize text still measures smoothly.
    const float px = static_cast<float>(std::max(1, static_cast<int>(std::lround(style.size))));
    // A size of 17.4 opens the font at 17, so k is about 1.024. A wrap width of 348 is tested as
    // 340 at font size, and a measured width of 170 is reported as 174.
    const float k = style.size / px;
    const Lines lines = BreakLines(font, utf8, wrap, wrapWidth / k, static_cast<int>(px), style.bold);
    size = {static_cast<float>(lines.width) * k, static_cast<float>(lines.lineSkip * lines.lines.size()) * k};
  }
  if (measures_.size() >= kMaxMeasures) measures_.clear();
  measures_.emplace(std::move(key), size);
  return size;
}

// Alignment is included because lines are placed against each other inside the raster; vertical
// alignment only moves the finished raster and is left out. On the renderer the colour is left out
// too, since texts are white there and tinted when drawn. A pixelSize of 0 names the text at
// whatever size.
std::string SdlCanvas::TextKey(std::string_view utf8, const ui::TextStyle& style, float wrapWidth, int pixelSize) const {
  const bool wrap = style.wrap && wrapWidth > 0;
  // Drawing straight, the colour is part of the rasterised text.
  return fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", style.font, pixelSize, style.bold, wrap ? wrapWidth : -1.0f,
                     static_cast<int>(style.hAlign), direct_ ? style.color.ToHex() : std::string(), utf8);
}

const SdlCanvas::Cached* SdlCanvas::TextRaster(std::string_view utf8, const ui::TextStyle& style, float wrapWidth,
                                               int pixelSize) {
  std::string key = TextKey(utf8, style, wrapWidth, pixelSize);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  const bool wrap = style.wrap && wrapWidth > 0;
  TTF_Font* font = fonts_.Get(style.font, pixelSize, style.bold);
  TTF_Font* measuring = ReferenceFont(style);
  if (!font || !measuring) return nullptr;
  // Lines break where the measurement broke them, at reference size.
  const float px = static_cast<float>(std::max(1, static_cast<int>(std::lround(style.size))));
  // The same conversion as in MeasureText, where it is written as a division by k. They must
  // agree, or drawn lines would break elsewhere than measured. DrawText refuses sizes of 0 and
  // below before this division.
  const Lines lines = BreakLines(measuring, utf8, wrap, wrapWidth * px / style.size, static_cast<int>(px), style.bold);

  const SDL_Color ink = direct_ ? SDL_Color{Byte(style.color.r), Byte(style.color.g), Byte(style.color.b), Byte(style.color.a)}
                                : SDL_Color{255, 255, 255, 255};
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  for (const std::string& line : lines.lines) {
    // An empty line keeps a null entry, so that the index of a later line still gives its height
    // on the sheet.
    SDL_Surface* s = line.empty() ? nullptr : RenderRuns(SplitIntoRuns(fonts_, font, line, pixelSize, style.bold), font, ink);
    if (s) width = std::max(width, s->w);
    rendered.push_back(s);
  }
  const int skip = TTF_FontLineSkip(font);
  const int height = skip * static_cast<int>(lines.lines.size());
  SDL_Surface* sheet = nullptr;
  if (width > 0 && height > 0) {
    // A single line is used as rendered, without a copy. Its slot is cleared because the sheet now
    // owns the surface, and the loop below would otherwise free it.
    if (rendered.size() == 1) {
      sheet = rendered[0];
      rendered[0] = nullptr;
    } else if ((sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888))) {
      // Starts transparent, as short lines and the gaps between lines stay uncovered.
      SDL_FillRect(sheet, nullptr, 0);
      for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        // Lines are aligned against the widest one, not the caller's rectangle: in a sheet 100
        // wide a 60-wide line starts at 0, 20 or 40.
        const int x = style.hAlign == ui::HAlign::Left     ? 0
                      : style.hAlign == ui::HAlign::Center ? (width - s->w) / 2
                                                           : width - s->w;
        SDL_Rect where{x, skip * static_cast<int>(i), s->w, s->h};
        // Copies alpha as it is instead of blending the letters onto the transparent sheet.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, sheet, &where);
      }
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);

  Cached c;
  c.lastUsed = frame_;
  if (sheet) {
    c.width = sheet->w;
    c.height = sheet->h;
    if (direct_) {
      // Compose reads ARGB words, so other formats are converted; the original is freed only when
      // a new surface took its place.
      c.pixels = sheet->format->format == SDL_PIXELFORMAT_ARGB8888 ? sheet
                                                                   : SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0);
      if (c.pixels != sheet) SDL_FreeSurface(sheet);
    } else {
      c.texture = SDL_CreateTextureFromSurface(renderer_, sheet);
      SDL_FreeSurface(sheet);
      if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
  }
  ++textRasters_;
  // A text with nothing to show is remembered too, so it is not tried every frame.
  return &texts_.emplace(std::move(key), c).first->second;
}

void SdlCanvas::DrawText(std::string_view utf8, const ui::TextStyle& style, const ui::Rect& rect) {
  const float alpha = style.color.a * Opacity();
  if (utf8.empty() || alpha <= 0 || ClipEmpty(clips_) || style.size <= 0) return;
  // Letters are rasterised at device size, so they stay sharp: size 20 at a scale of 1.5 gives 30.
  // The wrap width stays in reference units, because lines are broken at reference size.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * scale_)));
  const float wrapWidth = style.wrap ? rect.w : 0;
  const ui::Rect d = ToDevice(rect);
  if (!direct_) {
    DrawTextOnRenderer(utf8, style, wrapWidth, pixelSize, d, alpha);
    return;
  }
  const Cached* t = TextRaster(utf8, style, wrapWidth, pixelSize);
  if (!t || !t->pixels) return;
  const float w = static_cast<float>(t->width);
  const float h = static_cast<float>(t->height);
  // Places the raster as one block in the rectangle. A text wider than it is not shrunk: centred,
  // it sticks out equally on both sides; right-aligned, it runs out to the left.
  const float x = style.hAlign == ui::HAlign::Left ? d.x : style.hAlign == ui::HAlign::Center ? d.x + (d.w - w) / 2 : d.Right() - w;
  const float y = style.vAlign == ui::VAlign::Top ? d.y : style.vAlign == ui::VAlign::Middle ? d.y + (d.h - h) / 2 : d.Bottom() - h;
  // The colour's alpha is already in the letters, so only the stack's opacity is applied.
  Compose(t->pixels, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), Opacity());
}

void SdlCanvas::DrawTextOnRenderer(std::string_view utf8, const ui::TextStyle& style, float wrapWidth, int pixelSize,
                                   const ui::Rect& d, float alpha) {
  // While a text's size animates (a scale tween), the last rasterised size is drawn
  // scaled; the exact size is rasterised once the size has held still for a moment.
  // The same text drawn at two sizes in one frame is two texts, not an animation.
  auto [entry, inserted] = sizeTracks_.try_emplace(TextKey(utf8, style, wrapWidth, 0));
  SizeTrack& track = entry->second;
  // changedFrame holds the frame plus one, leaving 0 to mean that the size has not changed. A
  // second size within one frame marks the track as shared, which lasts until the track is
  // evicted.
  if (!inserted && track.size != pixelSize) {
    if (track.lastUsed == frame_) track.shared = true;
    track.changedFrame = frame_ + 1;
  }
  track.size = pixelSize;
  track.lastUsed = frame_;
  // A change in frame 100 stores 101, so frames 100 to 107 count as animating and frame 108 does
  // not. Each further change starts the count again.
  const bool animating = !track.shared && track.changedFrame != 0 && frame_ + 1 - track.changedFrame < kSettleFrames;
  const Cached* t = nullptr;
  int drawnSize = pixelSize;
  // The old raster stands in only if the exact size is not cached already, as that would look
  // better at no cost.
  if (animating && track.rasterSize > 0 && track.rasterSize != pixelSize &&
      !texts_.count(TextKey(utf8, style, wrapWidth, pixelSize))) {
    // The earlier raster may have been evicted meanwhile; then t stays null and the exact size is
    // made below. Marking it used keeps it through a long animation.
    if (auto it = texts_.find(TextKey(utf8, style, wrapWidth, track.rasterSize)); it != texts_.end()) {
      it->second.lastUsed = frame_;
      t = &it->second;
      drawnSize = track.rasterSize;
    }
  }
  if (!t) {
    t = TextRaster(utf8, style, wrapWidth, pixelSize);
    track.rasterSize = pixelSize;
  }
  if (!t || !t->texture) return;

  // A raster made at 30 and wanted at 33 gives k = 1.1, so a width of 200 is drawn as 220. When
  // the sizes match, k is 1.
  const float k = static_cast<float>(pixelSize) / static_cast<float>(drawnSize);
  const float w = static_cast<float>(t->width) * k;
  const float h = static_cast<float>(t->height) * k;
  const float x = style.hAlign == ui::HAlign::Left ? d.x : style.hAlign == ui::HAlign::Center ? d.x + (d.w - w) / 2 : d.Right() - w;
  const float y = style.vAlign == ui::VAlign::Top ? d.y : style.vAlign == ui::VAlign::Middle ? d.y + (d.h - h) / 2 : d.Bottom() - h;
  // Tint and alpha are set on each draw, because one white raster may be shared by texts of
  // different colours.
  SDL_SetTextureColorMod(t->texture, Byte(style.color.r), Byte(style.color.g), Byte(style.color.b));
  SDL_SetTextureAlphaMod(t->texture, Byte(alpha));
  if (drawnSize == pixelSize) {
    // Whole pixels: the texture is drawn one to one, unresampled.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->width, t->height};
    SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
  } else {
    // Left at fractions of a pixel, so that a growing or shrinking text moves smoothly. The scale
    // mode is set in both branches, since the texture keeps whichever was used last.
    const SDL_FRect dst{x, y, w, h};
    SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeLinear);
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
  }
}
