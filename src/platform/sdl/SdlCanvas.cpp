#include "platform/sdl/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/ui/PictureArt.h"

namespace {

// Eviction walks the caches only every so many frames.
constexpr uint64_t kEvictEvery = 60;
constexpr size_t kMaxMeasures = 8192;
// Frames a text's size must hold before that size is rasterised exactly.
constexpr uint64_t kSettleFrames = 8;
constexpr size_t kMaxComposites = 64;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Piece {
  SDL_Rect src;
  SDL_FRect dst;
};

// The nine pieces of a nine-slice (fewer where a border or the centre is empty).
std::vector<Piece> NinePieces(int srcW, int srcH, ui::Edges sb, const SDL_FRect& d, ui::Edges db, bool fillCenter) {
  const int sx[4] = {0, static_cast<int>(sb.left), srcW - static_cast<int>(sb.right), srcW};
  const int sy[4] = {0, static_cast<int>(sb.top), srcH - static_cast<int>(sb.bottom), srcH};
  // Edges on whole pixels: SDL cuts a fractional rectangle's position and size apart,
  // which would open one-pixel gaps between pieces.
  const float dx[4] = {std::round(d.x), std::round(d.x + db.left), std::round(d.x + d.w - db.right), std::round(d.x + d.w)};
  const float dy[4] = {std::round(d.y), std::round(d.y + db.top), std::round(d.y + d.h - db.bottom), std::round(d.y + d.h)};
  // Borders that meet leave no middle to stretch: the pixel line where they meet is
  // stretched instead, so the middle is never a hole.
  const auto span = [](const int* s, int i, int size, int& from, int& len) {
    from = s[i];
    len = s[i + 1] - s[i];
    if (i == 1 && len <= 0 && size > 0) {
      from = std::clamp(s[1] - 1, 0, size - 1);
      len = 1;
    }
  };
  std::vector<Piece> pieces;
  pieces.reserve(9);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      SDL_Rect src;
      span(sx, col, srcW, src.x, src.w);
      span(sy, row, srcH, src.y, src.h);
      const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      pieces.push_back({src, dst});
    }
  }
  return pieces;
}

// Shrinks a pair of borders in proportion when they do not fit the length.
void FitBorders(float& a, float& b, float length) {
  const float sum = a + b;
  if (sum > length && sum > 0) {
    a = a * length / sum;
    b = b * length / sum;
  }
}

ui::Edges ClampBorders(ui::Edges e, int w, int h) {
  e.left = std::clamp(std::round(e.left), 0.0f, static_cast<float>(w));
  e.right = std::clamp(std::round(e.right), 0.0f, static_cast<float>(w) - e.left);
  e.top = std::clamp(std::round(e.top), 0.0f, static_cast<float>(h));
  e.bottom = std::clamp(std::round(e.bottom), 0.0f, static_cast<float>(h) - e.top);
  return e;
}

void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, float angle, ui::Vec2 pivot) {
  if (angle == 0) {
    SDL_RenderCopyF(r, t, &src, &dst);
  } else {
    // Every piece turns about the same point, so the pieces stay joined.
    const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
    SDL_RenderCopyExF(r, t, &src, &dst, angle, &centre, SDL_FLIP_NONE);
  }
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts, PictureLibrary& pictures)
    : SdlCanvas(renderer, fonts, pictures, Options{}) {}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts, PictureLibrary& pictures, Options options)
    : renderer_(renderer), fonts_(fonts), pictures_(pictures), options_(options) {
  UpdateTransform();
}

SdlCanvas::~SdlCanvas() {
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : corners_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : composites_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

uint64_t SdlCanvas::PictureRasterCount() const { return pictures_.RasterCount() + cornerRasters_; }

void SdlCanvas::UpdateTransform() {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    w = static_cast<int>(options_.referenceWidth);
    h = static_cast<int>(options_.referenceHeight);
  }
  scale_ = std::min(static_cast<float>(w) / options_.referenceWidth, static_cast<float>(h) / options_.referenceHeight);
  const float vw = std::round(options_.referenceWidth * scale_);
  const float vh = std::round(options_.referenceHeight * scale_);
  offset_ = {std::floor((static_cast<float>(w) - vw) / 2), std::floor((static_cast<float>(h) - vh) / 2)};
  viewport_ = {offset_.x, offset_.y, vw, vh};
}

void SdlCanvas::BeginFrame() {
  UpdateTransform();
  pictures_.SetFrame(frame_);
  clips_.clear();
  opacity_.clear();
  unbalanced_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const ui::Color& bar = options_.letterbox;
  SDL_SetRenderDrawColor(renderer_, Byte(bar.r), Byte(bar.g), Byte(bar.b), 255);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

void SdlCanvas::EndFrame() {
  if (!clips_.empty() || !opacity_.empty() || unbalanced_) {
    Log::Warning("[SdlCanvas] Unbalanced clip or opacity pushes in frame {}", frame_);
    clips_.clear();
    opacity_.clear();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % kEvictEvery == 0) Evict();
  ++frame_;
}

void SdlCanvas::Evict() {
  const auto sweep = [&](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame_ > it->second.lastUsed + options_.evictAfterFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(texts_);
  sweep(corners_);
  sweep(composites_);
  for (auto it = sizeTracks_.begin(); it != sizeTracks_.end();) {
    if (frame_ > it->second.lastUsed + options_.evictAfterFrames) {
      it = sizeTracks_.erase(it);
    } else {
      ++it;
    }
  }
  pictures_.Evict(options_.evictAfterFrames);
}

ui::Vec2 SdlCanvas::OutputToReference(ui::Vec2 device) const {
  return {(device.x - offset_.x) / scale_, (device.y - offset_.y) / scale_};
}

ui::Vec2 SdlCanvas::ToDevice(ui::Vec2 p) const { return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }

ui::Rect SdlCanvas::ToDevice(const ui::Rect& r) const {
  return {r.x * scale_ + offset_.x, r.y * scale_ + offset_.y, r.w * scale_, r.h * scale_};
}

void SdlCanvas::ApplyClip() {
  const ui::Rect c = clips_.empty() ? viewport_ : clips_.back();
  const int x0 = static_cast<int>(std::lround(c.x));
  const int y0 = static_cast<int>(std::lround(c.y));
  const int x1 = static_cast<int>(std::lround(c.Right()));
  const int y1 = static_cast<int>(std::lround(c.Bottom()));
  // An empty clip would switch SDL's clipping off; draw calls check ClipEmpty instead.
  const SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::PushClip(const ui::Rect& rect) {
  const ui::Rect outer = clips_.empty() ? viewport_ : clips_.back();
  clips_.push_back(ui::Intersect(outer, ToDevice(rect)));
  ApplyClip();
}

void SdlCanvas::PopClip() {
  if (clips_.empty()) {
    unbalanced_ = true;
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

void SdlCanvas::PushOpacity(float alpha) { opacity_.push_back(Opacity() * std::clamp(alpha, 0.0f, 1.0f)); }

void SdlCanvas::PopOpacity() {
  if (opacity_.empty()) {
    unbalanced_ = true;
    return;
  }
  opacity_.pop_back();
}

namespace {
bool ClipEmpty(const std::vector<ui::Rect>& clips) {
  return !clips.empty() && (clips.back().w < 0.5f || clips.back().h < 0.5f);
}
}  // namespace

// ---- rounded rectangles

const SdlCanvas::CachedTexture* SdlCanvas::CornerTexture(int radius) {
  auto it = corners_.find(radius);
  if (it == corners_.end()) {
    // A white square whose corners are quarter discs; the middle rows and columns are
    // solid and stretch to any size.
    const int size = 2 * radius + 2;
    ui::Pixmap pm(size, size);
    const float fs = static_cast<float>(size);
    ui::FillShape(pm, {0, 0, fs, fs}, ui::sdf::RoundedRect({0, 0, fs, fs}, static_cast<float>(radius)),
                  ui::Color::White());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pm.rgba.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    CachedTexture t;
    if (s) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    }
    if (!t.texture) {
      Log::Error("[SdlCanvas] Cannot make a corner texture: {}", SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.width = t.height = size;
    ++cornerRasters_;
    it = corners_.emplace(radius, t).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void SdlCanvas::FillRoundedRect(const ui::Rect& rect, float radius, const ui::Color& color) {
  const float alpha = color.a * Opacity();
  if (alpha <= 0 || ClipEmpty(clips_)) return;
  ui::Rect d = ToDevice(rect);
  // Whole device pixels keep neighbouring rectangles from overlapping or gapping.
  const float x0 = std::round(d.x), y0 = std::round(d.y);
  d = {x0, y0, std::round(d.Right()) - x0, std::round(d.Bottom()) - y0};
  if (d.w <= 0 || d.h <= 0) return;
  const float r = std::min(radius * scale_, std::min(d.w, d.h) / 2);
  if (r < 0.5f) {
    SDL_SetRenderDrawBlendMode(renderer_, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(alpha));
    const SDL_FRect fr{d.x, d.y, d.w, d.h};
    SDL_RenderFillRectF(renderer_, &fr);
    return;
  }
  const int ri = static_cast<int>(std::floor(r));
  const CachedTexture* corner = CornerTexture(ri);
  if (!corner) return;
  SDL_SetTextureColorMod(corner->texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(corner->texture, Byte(alpha));
  const float rf = static_cast<float>(ri);
  const ui::Edges border{rf, rf, rf, rf};
  for (const Piece& p : NinePieces(corner->width, corner->height, border, {d.x, d.y, d.w, d.h}, border, true))
    SDL_RenderCopyF(renderer_, corner->texture, &p.src, &p.dst);
}

// ---- pictures

void SdlCanvas::DrawPicture(const ui::PictureDraw& draw) {
  const float alpha = draw.tint.a * Opacity();
  if (alpha <= 0 || ClipEmpty(clips_)) return;
  const PictureLibrary::Picture& pic = pictures_.Get(draw.picture);
  if (!pic.texture || pic.width <= 0 || pic.height <= 0) return;

  ui::Rect dest = draw.dest;
  if (draw.preserveAspect && dest.w > 0 && dest.h > 0) {
    const float aspect = static_cast<float>(pic.width) / static_cast<float>(pic.height);
    if (dest.w / dest.h > aspect) {
      const float w = dest.h * aspect;
      dest.x += (dest.w - w) / 2;
      dest.w = w;
    } else {
      const float h = dest.w / aspect;
      dest.y += (dest.h - h) / 2;
      dest.h = h;
    }
  }
  const ui::Rect d = ToDevice(dest);
  if (d.w <= 0 || d.h <= 0) return;
  const SDL_FRect fd{d.x, d.y, d.w, d.h};
  const ui::Vec2 pivot = ToDevice(draw.pivot);

  SDL_SetTextureColorMod(pic.texture, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
  SDL_SetTextureAlphaMod(pic.texture, Byte(alpha));
  SDL_SetTextureBlendMode(pic.texture, pic.opaque && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

  const bool upright = std::fmod(draw.rotation, 360.0f) == 0;
  const ui::Edges sb = ClampBorders(draw.borders, pic.width, pic.height);
  const float k = std::max(draw.borderScale, 0.0f) * scale_;
  ui::Edges db{sb.left * k, sb.top * k, sb.right * k, sb.bottom * k};
  FitBorders(db.left, db.right, d.w);
  FitBorders(db.top, db.bottom, d.h);
  const bool fillCenter = draw.fillCenter || sb.IsZero();
  if (upright) {
    for (const Piece& p : NinePieces(pic.width, pic.height, sb, fd, db, fillCenter))
      SDL_RenderCopyF(renderer_, pic.texture, &p.src, &p.dst);
    return;
  }
  if (sb.IsZero()) {
    const SDL_Rect src{0, 0, pic.width, pic.height};
    Copy(renderer_, pic.texture, src, fd, draw.rotation, pivot);
    return;
  }
  // Nine pieces turned one by one leave seams; they are joined upright first and the
  // whole is turned once.
  const CachedTexture* joined = NineSliceComposite(draw.picture, pic, sb, db, d.w, d.h, fillCenter);
  if (!joined) return;
  SDL_SetTextureColorMod(joined->texture, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
  SDL_SetTextureAlphaMod(joined->texture, Byte(alpha));
  const SDL_FRect dst{std::round(d.x), std::round(d.y), static_cast<float>(joined->width),
                      static_cast<float>(joined->height)};
  const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
  SDL_RenderCopyExF(renderer_, joined->texture, nullptr, &dst, draw.rotation, &centre, SDL_FLIP_NONE);
}

const SdlCanvas::CachedTexture* SdlCanvas::NineSliceComposite(std::string_view name, const PictureLibrary::Picture& pic,
                                                              ui::Edges sb, ui::Edges db, float w, float h,
                                                              bool fillCenter) {
  const int cw = std::max(1, static_cast<int>(std::lround(w)));
  const int ch = std::max(1, static_cast<int>(std::lround(h)));
  std::string key = fmt::format("{}\x1f{}x{}\x1f{:.2f},{:.2f},{:.2f},{:.2f}\x1f{}", name, cw, ch, db.left, db.top,
                                db.right, db.bottom, fillCenter);
  if (auto it = composites_.find(key); it != composites_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // A capsule that follows a drag changes length every frame: keep only the recent ones.
  if (composites_.size() >= kMaxComposites) {
    auto oldest = std::min_element(composites_.begin(), composites_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    SDL_DestroyTexture(oldest->second.texture);
    composites_.erase(oldest);
  }
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw, ch);
  if (!target) {
    Log::Error("[SdlCanvas] Cannot make a render target: {}", SDL_GetError());
    return nullptr;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(pic.texture, 255);
  SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_NONE);
  const SDL_FRect whole{0, 0, static_cast<float>(cw), static_cast<float>(ch)};
  for (const Piece& p : NinePieces(pic.width, pic.height, sb, whole, db, fillCenter))
    SDL_RenderCopyF(renderer_, pic.texture, &p.src, &p.dst);
  SDL_SetRenderTarget(renderer_, previous);
  ApplyClip();
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  ++cornerRasters_;
  CachedTexture t{target, cw, ch, frame_};
  return &composites_.emplace(std::move(key), t).first->second;
}

// ---- texts

TTF_Font* SdlCanvas::ReferenceFont(const ui::TextStyle& style) {
  const int px = std::max(1, static_cast<int>(std::lround(style.size)));
  return fonts_.Get(style.font, px, style.bold);
}

SdlCanvas::Lines SdlCanvas::BreakLines(TTF_Font* font, std::string_view utf8, bool wrap, float wrapWidth) {
  Lines out;
  out.lineSkip = TTF_FontLineSkip(font);
  const auto widthOf = [&](const std::string& s) {
    int w = 0;
    int h = 0;
    if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  const auto add = [&](std::string line) {
    const int w = widthOf(line);
    out.width = std::max(out.width, w);
    out.widths.push_back(w);
    out.lines.push_back(std::move(line));
  };
  size_t start = 0;
  while (true) {
    const size_t nl = utf8.find('\n', start);
    const std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!wrap) {
      add(std::string(para));
    } else {
      std::string line;
      size_t w = 0;
      while (true) {
        const size_t sp = para.find(' ', w);
        const std::string_view word = para.substr(w, sp == std::string_view::npos ? std::string_view::npos : sp - w);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && static_cast<float>(widthOf(candidate)) > wrapWidth) {
          add(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        if (sp == std::string_view::npos) break;
        w = sp + 1;
      }
      add(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

ui::Vec2 SdlCanvas::MeasureText(std::string_view utf8, const ui::TextStyle& style, float wrapWidth) {
  const bool wrap = style.wrap && wrapWidth > 0;
  std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}", style.font, style.size, style.bold, wrap ? wrapWidth : -1.0f, utf8);
  if (auto it = measures_.find(key); it != measures_.end()) return it->second;
  TTF_Font* font = ReferenceFont(style);
  ui::Vec2 size;
  if (!font) {
    ui::ApproxTextMeasurer approx;
    size = approx.MeasureText(utf8, style, wrapWidth);
  } else {
    // The font opens at whole pixel sizes; a shrinking autosize text still measures smoothly.
    const float px = static_cast<float>(std::max(1, static_cast<int>(std::lround(style.size))));
    const float k = style.size / px;
    const Lines lines = BreakLines(font, utf8, wrap, wrapWidth / k);
    size = {static_cast<float>(lines.width) * k, static_cast<float>(lines.lineSkip * lines.lines.size()) * k};
  }
  if (measures_.size() >= kMaxMeasures) measures_.clear();
  measures_.emplace(std::move(key), size);
  return size;
}

std::string SdlCanvas::TextKey(std::string_view utf8, const ui::TextStyle& style, float wrapWidth, int pixelSize) {
  const bool wrap = style.wrap && wrapWidth > 0;
  return fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", style.font, pixelSize, style.bold, wrap ? wrapWidth : -1.0f,
                     static_cast<int>(style.hAlign), utf8);
}

const SdlCanvas::CachedTexture* SdlCanvas::TextTexture(std::string_view utf8, const ui::TextStyle& style,
                                                       float wrapWidth, int pixelSize) {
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
  const Lines lines = BreakLines(measuring, utf8, wrap, wrapWidth * px / style.size);

  const SDL_Color white{255, 255, 255, 255};
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  for (const std::string& line : lines.lines) {
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
    if (s) width = std::max(width, s->w);
    rendered.push_back(s);
  }
  const int skip = TTF_FontLineSkip(font);
  const int height = skip * static_cast<int>(lines.lines.size());
  CachedTexture t;
  if (width > 0 && height > 0) {
    SDL_Surface* sheet = nullptr;
    if (rendered.size() == 1) {
      sheet = rendered[0];
      rendered[0] = nullptr;
    } else {
      sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (sheet) {
        SDL_FillRect(sheet, nullptr, 0);
        for (size_t i = 0; i < rendered.size(); ++i) {
          SDL_Surface* s = rendered[i];
          if (!s) continue;
          const int x = style.hAlign == ui::HAlign::Left ? 0
                      : style.hAlign == ui::HAlign::Center ? (width - s->w) / 2
                                                           : width - s->w;
          SDL_Rect at{x, skip * static_cast<int>(i), s->w, s->h};
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(s, nullptr, sheet, &at);
        }
      }
    }
    if (sheet) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, sheet);
      t.width = sheet->w;
      t.height = sheet->h;
      SDL_FreeSurface(sheet);
    }
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  ++textRasters_;
  // A text with nothing to show is remembered too, so it is not tried every frame.
  t.lastUsed = frame_;
  return &texts_.emplace(std::move(key), t).first->second;
}

void SdlCanvas::DrawText(std::string_view utf8, const ui::TextStyle& style, const ui::Rect& rect) {
  const float alpha = style.color.a * Opacity();
  if (utf8.empty() || alpha <= 0 || ClipEmpty(clips_) || style.size <= 0) return;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * scale_)));
  const float wrapWidth = style.wrap ? rect.w : 0;

  // While a text's size animates (a scale tween), the last rasterised size is drawn
  // scaled; the exact size is rasterised once the size has held still for a moment.
  // The same text drawn at two sizes in one frame is two texts, not an animation.
  auto [entry, inserted] = sizeTracks_.try_emplace(TextKey(utf8, style, wrapWidth, 0));
  SizeTrack& track = entry->second;
  if (!inserted && track.size != pixelSize) {
    if (track.lastUsed == frame_) track.shared = true;
    track.changedFrame = frame_ + 1;
  }
  track.size = pixelSize;
  track.lastUsed = frame_;
  const bool animating = !track.shared && track.changedFrame != 0 && frame_ + 1 - track.changedFrame < kSettleFrames;
  const CachedTexture* t = nullptr;
  int drawnSize = pixelSize;
  if (animating && track.rasterSize > 0 && track.rasterSize != pixelSize) {
    auto exact = texts_.find(TextKey(utf8, style, wrapWidth, pixelSize));
    if (exact == texts_.end()) {
      auto it = texts_.find(TextKey(utf8, style, wrapWidth, track.rasterSize));
      if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        t = &it->second;
        drawnSize = track.rasterSize;
      }
    }
  }
  if (!t) {
    t = TextTexture(utf8, style, wrapWidth, pixelSize);
    track.rasterSize = pixelSize;
  }
  if (!t || !t->texture) return;

  const float k = static_cast<float>(pixelSize) / static_cast<float>(drawnSize);
  const ui::Rect d = ToDevice(rect);
  const float w = static_cast<float>(t->width) * k;
  const float h = static_cast<float>(t->height) * k;
  const float x = style.hAlign == ui::HAlign::Left ? d.x : style.hAlign == ui::HAlign::Center ? d.x + (d.w - w) / 2 : d.Right() - w;
  const float y = style.vAlign == ui::VAlign::Top ? d.y : style.vAlign == ui::VAlign::Middle ? d.y + (d.h - h) / 2 : d.Bottom() - h;
  SDL_SetTextureColorMod(t->texture, Byte(style.color.r), Byte(style.color.g), Byte(style.color.b));
  SDL_SetTextureAlphaMod(t->texture, Byte(alpha));
  if (drawnSize == pixelSize) {
    // Whole pixels: the texture is drawn one to one, unresampled.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->width, t->height};
    SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
  } else {
    const SDL_FRect dst{x, y, w, h};
    SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeLinear);
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
  }
}
