/*
 * Reads the play field's settings from JSON into a result that starts out with the defaults. Each
 * section pairs member names with readers that check a value and write it straight into the
 * settings, so a value refused by the readers here leaves its field as it was. The colour channel
 * ranges are checked against each other only after their section has been read.
 */
#include "playfield/PlayfieldSettings.h"

#include <fmt/format.h>

#include <map>
#include <optional>

#include "platform/SettingsReader.h"

namespace {

using nlohmann::json;
using MemberReader = SettingsReader::Member;

const char* const kPlayfieldSettingsTag = "[PlayfieldSettings]";

// The readers only this file needs, next to the shared ones.
class Reader : public SettingsReader {
 public:
  using SettingsReader::SettingsReader;

  // Both bounds are inclusive and the two numbers are independent, with no order required between
  // them. Nothing is written unless both pass, so [10, 300] with limits 0 to 200 leaves out
  // unchanged.
  MemberReader Pair(ui::Vec2& out, double lo, double hi) {
    return [this, &out, lo, hi](const json& v, const std::string& field) {
      const auto inRange = [&](const json& n) { return n.is_number() && n.get<double>() >= lo && n.get<double>() <= hi; };
      if (!v.is_array() || v.size() != 2 || !inRange(v[0]) || !inRange(v[1]))
        Fault(field, fmt::format("must be a list of two numbers from {} to {}", lo, hi));
      else
        out = {v[0].get<float>(), v[1].get<float>()};
    };
  }
  // Sides may be left out, but the object is taken as a whole: one unknown key or bad number and
  // none of its sides apply.
  MemberReader Padding(GridPadding& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_object()) {
        Fault(field, "must be an object with left, right, top and bottom");
        return;
      }
      // Work on a copy that starts from the current padding, so {"left": 10} changes the left side
      // and keeps the other three. The map below points into this copy, not into out.
      GridPadding p = out;
      std::map<std::string, int*> sides{{"left", &p.left}, {"right", &p.right}, {"top", &p.top}, {"bottom", &p.bottom}};
      bool good = true;
      for (const auto& [key, value] : v.items()) {
        auto s = sides.find(key);
        if (s == sides.end()) {
          Fault(field + "." + key, "unknown field");
          good = false;
        } else if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1000) {
          Fault(field + "." + key, "must be a whole number from 0 to 1000");
          good = false;
        } else {
          *s->second = value.get<int>();
        }
      }
      if (good) out = p;
    };
  }
  // As with the other readers, a fault leaves out untouched, so the earlier colour stays.
  MemberReader Colour(ui::Color& out) {
    return [this, &out](const json& v, const std::string& field) {
      std::optional<ui::Color> c = v.is_string() ? ui::Color::FromHex(v.get<std::string>()) : std::nullopt;
      if (!c) Fault(field, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      else out = *c;
    };
  }
  // The list replaces the earlier one entirely rather than adding to it, and an empty list is
  // accepted.
  MemberReader Colours(std::vector<ui::Color>& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_array()) {
        Fault(field, "must be a list of colours");
        return;
      }
      std::vector<ui::Color> list;
      for (size_t i = 0; i < v.size(); ++i) {
        std::optional<ui::Color> c = v[i].is_string() ? ui::Color::FromHex(v[i].get<std::string>()) : std::nullopt;
        if (!c) {
          Fault(fmt::format("{}[{}]", field, i), "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
          // Unlike the padding reader, this stops at the first bad entry. The fault names its
          // index, such as customColors[2], and the earlier list stays complete.
          return;
        }
        list.push_back(*c);
      }
      out = std::move(list);
    };
  }
  // Names must match exactly, capitals included: "random" is a fault, as is a value that is not a
  // string.
  MemberReader HighlightType(HighlightColorType& out) {
    return [this, &out](const json& v, const std::string& field) {
      const std::string name = v.is_string() ? v.get<std::string>() : std::string();
      if (name == "Random") out = HighlightColorType::Random;
      else if (name == "Range") out = HighlightColorType::Range;
      else if (name == "Custom") out = HighlightColorType::Custom;
      else Fault(field, "must be \"Random\", \"Range\" or \"Custom\"");
    };
  }
};

// A channel range whose minimum lies above its maximum cannot be drawn from: both ends
// go back to their defaults.
void CheckRange(Reader& r, int& lo, int& hi, const char* loName, const char* hiName) {
  // Equal ends pass, which pins the channel to a single value.
  if (lo <= hi) return;
  r.Fault(std::string("characterGrid.") + loName, std::string("must not exceed ") + hiName);
  // A minimum of 200 with a maximum of 100 becomes the full 0 to 255, not a swapped pair, and the
  // fault is filed under the minimum's name.
  lo = 0;
  hi = 255;
}

}  // namespace

PlayfieldSettingsLoad ParsePlayfieldSettings(std::string_view jsonText, const std::string& fileName) {
  PlayfieldSettingsLoad load;
  Reader r(fileName, load.faults, kPlayfieldSettingsTag, &load.missing);
  // Text that cannot be parsed ends here, with every setting still at its default.
  if (!r.Parse(jsonText)) return load;
  r.OnlyMembers({"characterGrid", "wordList", "coinTransfer"});

  // A reference into the result, so the readers below fill in load directly.
  CharacterGridSettings& g = load.settings.characterGrid;
  r.Section("characterGrid",
            {{"maxCellSize", r.Number(g.maxCellSize, 1, 1000)},
             {"spacing", r.Pair(g.spacing, 0, 200)},
             {"padding", r.Padding(g.padding)},
             {"letterFont", r.Text(g.letterFont)},
             {"letterFontSize", r.Whole(g.letterFontSize, 1, 500)},
             {"letterColor", r.Colour(g.letterColor)},
             {"letterBold", r.Flag(g.letterBold)},
             {"letterOffsetInCell", r.Pair(g.letterOffsetInCell, -500, 500)},
             {"highlightSprite", r.NonEmptyText(g.highlightSprite)},
             {"highlightExtraSize", r.Number(g.highlightExtraSize, 0, 500)},
             {"highlightAlpha", r.Number(g.highlightAlpha, 0, 1)},
             {"highlightType", r.HighlightType(g.highlightType)},
             {"highlightFontSize", r.Whole(g.highlightFontSize, 1, 500)},
             {"redMin", r.Whole(g.redMin, 0, 255)},
             {"redMax", r.Whole(g.redMax, 0, 255)},
             {"greenMin", r.Whole(g.greenMin, 0, 255)},
             {"greenMax", r.Whole(g.greenMax, 0, 255)},
             {"blueMin", r.Whole(g.blueMin, 0, 255)},
             {"blueMax", r.Whole(g.blueMax, 0, 255)},
             {"customColors", r.Colours(g.customColors)},
             {"colorBlindColors", r.Colours(g.colorBlindColors)},
             {"colorBlindOutline", r.Colour(g.colorBlindOutline)},
             {"hintPulseSeconds", r.Number(g.hintPulseSeconds, 0.05, 60)},
             {"hintPulseScale", r.Number(g.hintPulseScale, 0.1, 10)},
             {"hintColor", r.Colour(g.hintColor)}});
  // This has to follow the section, when both ends hold their final values. A file that gives only
  // redMin is thus checked against the redMax already in place.
  CheckRange(r, g.redMin, g.redMax, "redMin", "redMax");
  CheckRange(r, g.greenMin, g.greenMax, "greenMin", "greenMax");
  CheckRange(r, g.blueMin, g.blueMax, "blueMin", "blueMax");

  WordListSettings& w = load.settings.wordList;
  r.Section("wordList",
            {{"columns", r.Whole(w.columns, 1, 10)},
             {"itemHeight", r.Number(w.itemHeight, 1, 500)},
             {"itemSpacing", r.Pair(w.itemSpacing, 0, 200)},
             {"itemFont", r.Text(w.itemFont)},
             {"itemFontSize", r.Whole(w.itemFontSize, 1, 500)},
             {"itemColor", r.Colour(w.itemColor)},
             {"strikeColor", r.Colour(w.strikeColor)},
             {"foundPicture", r.NonEmptyText(w.foundPicture)},
             {"foundIndicatorColor", r.Colour(w.foundIndicatorColor)},
             {"foundIndicatorSize", r.Number(w.foundIndicatorSize, 1, 500)},
             {"sequenceFont", r.Text(w.sequenceFont)},
             {"sequenceFontSize", r.Whole(w.sequenceFontSize, 1, 500)},
             {"sequenceColor", r.Colour(w.sequenceColor)}});

  // The times are checked one by one, each from 0 to 60; no relation between them is enforced
  // here.
  CoinTransferSettings& c = load.settings.coinTransfer;
  r.Section("coinTransfer",
            {{"delayTime", r.Number(c.delayTime, 0, 60)},
             {"transferTime", r.Number(c.transferTime, 0, 60)},
             {"updateTickTime", r.Number(c.updateTickTime, 0, 60)},
             {"updateUITime", r.Number(c.updateUITime, 0, 60)},
             {"effectTime", r.Number(c.effectTime, 0, 60)},
             {"effectEndTime", r.Number(c.effectEndTime, 0, 60)}});

  return load;
}

PlayfieldSettingsLoad LoadPlayfieldSettings(const std::string& path) {
  std::string text;
  // There is no separate test for an absent file: any failed read gives one fault and the default
  // settings.
  if (!SettingsReader::ReadFile(path, text)) {
    PlayfieldSettingsLoad load;
    SettingsReader(path, load.faults, kPlayfieldSettingsTag).Fault("(file)", "cannot be read");
    return load;
  }
  // The whole path serves as the file name, so faults show it in full, unlike the particle
  // presets, which pass on only the last part.
  return ParsePlayfieldSettings(text, path);
}
