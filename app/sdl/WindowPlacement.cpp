// The window's first size and its remembered place.
#include "sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/local/LocalFileSystem.h"

namespace window_placement {

Rect FirstWindow(const Rect& usable) {
  double w, h;
  if (usable.w > usable.h) {
    // A landscape display gets a landscape window of its own shape: a small one (a laptop)
    // all of its usable area, a big one 85 % of it.
    const double share = usable.h < 900 ? 1.0 : 0.85;
    w = std::floor(usable.w * share);
    h = std::floor(usable.h * share);
  } else {
    h = std::floor(usable.h * 0.9);
    w = std::floor(h * 9.0 / 16.0);
    if (w > usable.w * 0.9) {
      w = std::floor(usable.w * 0.9);
      h = std::floor(w * 16.0 / 9.0);
    }
  }
  Rect r;
  r.w = std::max(kMinWidth, static_cast<int>(w));
  r.h = std::max(kMinHeight, static_cast<int>(h));
  r.x = usable.x + (usable.w - r.w) / 2;
  r.y = usable.y + (usable.h - r.h) / 2;
  return r;
}

std::optional<Rect> Restore(const Rect& saved, const std::vector<Rect>& usableAreas) {
  if (saved.w < kMinWidth || saved.h < kMinHeight) return std::nullopt;
  for (const Rect& a : usableAreas) {
    // The title strip must be there to grab: 48 px of the window's top, 96 px wide.
    const int left = std::max(saved.x, a.x), right = std::min(saved.x + saved.w, a.x + a.w);
    const int top = std::max(saved.y, a.y), bottom = std::min(saved.y + 48, a.y + a.h);
    if (right - left < 96 || bottom - top < 24) continue;
    Rect r = saved;
    r.w = std::min(r.w, a.w);
    r.h = std::min(r.h, a.h);
    r.x = std::clamp(r.x, a.x, a.x + a.w - r.w);
    r.y = std::clamp(r.y, a.y, a.y + a.h - r.h);
    return r;
  }
  return std::nullopt;
}

std::string ToJson(const Rect& r) {
  return nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.w}, {"height", r.h}}.dump();
}

std::optional<Rect> FromJson(std::string_view text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  Rect r;
  for (auto [key, field] : {std::pair{"x", &r.x}, {"y", &r.y}, {"width", &r.w}, {"height", &r.h}}) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    if (v < -100000 || v > 100000) return std::nullopt;
    *field = static_cast<int>(v);
  }
  return r;
}

bool Keep(const std::string& dataFolder, const Rect& r) {
  LocalFileSystem files(dataFolder);
  if (files.WriteFile(dataFolder + "/" + kFileName, ToJson(r))) return true;
  Log::Warning("[SdlApp] Cannot keep the window's place in {}", dataFolder);
  return false;
}

}  // namespace window_placement
