/*
 * Turns a picture name into a picture the page holds under a numeric id, and stores the result by
 * name, so later calls of Get only search a map. A new name goes from Get to Make, which asks the
 * page for a copy it kept and otherwise paints and uploads; an unknown name or an emoji without
 * pixels ends in a placeholder. The time spent in Make adds up over the frame and decides whether
 * Get may make another picture.
 */
#include "platform/web/WebPictures.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <utf8.h>

#include "platform/Log.h"
#include "platform/web/WebGlue.h"

namespace {
// Aliases may point at aliases; a loop among them ends here.
constexpr int kMaxAliasDepth = 8;

}  // namespace

ui::Pixmap WebPictures::EmojiPixels(std::string_view utf8) {
  if (utf8.empty() || !utf8::is_valid(utf8.begin(), utf8.end())) return {};
  int w = 0;
  int h = 0;
  // The returned buffer belongs to this function: it is copied into the pixmap, whose size sets
  // how many bytes are read, and then freed.
  uint8_t* pixels = ws_emoji_pixels(utf8.data(), utf8.size(), &w, &h);
  if (!pixels) return {};
  ui::Pixmap pm(w, h);
  std::memcpy(pm.rgba.data(), pixels, pm.rgba.size());
  std::free(pixels);
  return pm;
}

WebPictures::WebPictures() { ui::RegisterBuiltinArt(registry_); }

void WebPictures::BeginFrame(double budgetMs) {
  budgetMs_ = budgetMs;
  frameMs_ = 0;
  missed_ = false;
}

const WebPictures::Picture& WebPictures::Get(std::string_view name) {
  static const Picture kNone;
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    if (budgetMs_ >= 0 && missed_) return kNone;
    // With a budget of 4 ms, paintings of 3 ms and 2 ms both run, since 3 < 4 when the second
    // starts; a third name finds 5 and is put off.
    if (budgetMs_ >= 0 && frameMs_ > 0 && frameMs_ >= budgetMs_) {
      missed_ = true;
      return kNone;
    }
    const auto t0 = std::chrono::steady_clock::now();
    it = pictures_.emplace(std::string(name), Make(name, 0)).first;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    paintMs_ += ms;
    // A painting too quick for the clock still counts as 0.001 ms, so the frameMs_ > 0 test above
    // knows that one was made.
    frameMs_ += std::max(ms, 1e-3);
    paintMsByName_[std::string(name)] = ms;
  }
  return it->second;
}

WebPictures::Picture WebPictures::Make(std::string_view name, int depth) {
  if (name.starts_with(kEmojiPrefix)) {
    if (Picture kept = Kept(name); kept.id >= 0) return kept;
    ui::Pixmap pm = EmojiPixels(name.substr(kEmojiPrefix.size()));
    return pm.Empty() ? Placeholder(name, "the browser cannot draw this emoji") : Upload(std::move(pm), name);
  }
  const ui::PictureRegistry::Entry* entry = registry_.Find(name);
  if (!entry) return Placeholder(name, "unknown picture");
  if (entry->paint) {
    if (Picture kept = Kept(name); kept.id >= 0) return kept;
    return Upload(entry->paint(), name);
  }
  if (depth >= kMaxAliasDepth) return Placeholder(name, "aliases run in a circle");
  return Make(entry->alias, depth + 1);
}

WebPictures::Picture WebPictures::Kept(std::string_view name) {
  Picture pic;
  float out[6] = {};
  // The id is used up only when the page has a copy; on a miss the Upload that follows takes it.
  if (!ws_picture_kept(name.data(), name.size(), nextId_, out)) return pic;
  pic.id = nextId_++;
  pic.width = static_cast<int>(out[0]);
  pic.height = static_cast<int>(out[1]);
  pic.borders = {out[2], out[3], out[4], out[5]};
  ++kept_;
  return pic;
}

WebPictures::Picture WebPictures::Upload(ui::Pixmap pm, std::string_view keepAs) {
  Picture pic;
  if (pm.Empty()) return pic;
  if (!pm.IsOpaque()) ui::BleedIntoTransparent(pm);
  pic.id = nextId_++;
  pic.width = pm.width;
  pic.height = pm.height;
  pic.borders = pm.borders;
  const float borders[4] = {pm.borders.left, pm.borders.top, pm.borders.right, pm.borders.bottom};
  ws_picture_upload(pic.id, pm.rgba.data(), pm.width, pm.height, keepAs.data(), keepAs.size(), borders);
  ++uploads_;
  return pic;
}

WebPictures::Picture WebPictures::Placeholder(std::string_view name, std::string_view why) {
  if (warned_.insert(std::string(name)).second) Log::Warning("[WebPictures] {}: {}", why, name);
  Picture pic = Upload(ui::PaintPlaceholder());
  pic.placeholder = true;
  return pic;
}
