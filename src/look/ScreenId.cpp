// Names of the screen ids.
#include "look/ScreenId.h"

#include <array>
#include <utility>

namespace {
// Both lookups scan this table and kIds is built from it, so an enum value left out here would get
// an empty name and could not be found by text.
constexpr std::pair<ScreenId, const char*> kNames[] = {
    {ScreenId::Title, "title"},
    {ScreenId::Mode, "mode"},
    {ScreenId::ModeDetail, "modedetail"},
    {ScreenId::ModeDaily, "modedaily"},
    {ScreenId::PickChar, "pickchar"},
    {ScreenId::Game, "game"},
    {ScreenId::Setting, "setting"},
    {ScreenId::Stats, "stats"},
};

// Built at compile time and sized from the table, this gives AllScreenIds static storage for its
// span.
constexpr auto kIds = [] {
  std::array<ScreenId, std::size(kNames)> ids{};
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = kNames[i].first;
  return ids;
}();
}  // namespace

std::span<const ScreenId> AllScreenIds() { return kIds; }

const char* Name(ScreenId id) {
  for (const auto& [key, name] : kNames)
    if (key == id) return name;
  return "";
}

std::optional<ScreenId> ScreenIdNamed(std::string_view name) {
  for (const auto& [key, text] : kNames)
    if (name == text) return key;
  return std::nullopt;
}
