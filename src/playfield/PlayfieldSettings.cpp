#include "playfield/PlayfieldSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/Log.h"

namespace {

using nlohmann::json;
using MemberReader = std::function<void(const json&, const std::string&)>;

class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>& faults) : file_(file), faults_(faults) {}

  void Fault(const std::string& field, const std::string& reason) {
    faults_.push_back(file_ + ": " + field + ": " + reason);
  }

  void Section(const json& root, const std::string& name, const std::map<std::string, MemberReader>& members) {
    auto it = root.find(name);
    if (it == root.end()) return;
    if (!it->is_object()) {
      Fault(name, "must be an object");
      return;
    }
    for (const auto& [key, value] : it->items()) {
      const std::string field = name + "." + key;
      auto m = members.find(key);
      if (m == members.end()) Fault(field, "unknown field");
      else m->second(value, field);
    }
  }

  MemberReader Number(float& out, double lo, double hi) {
    return [this, &out, lo, hi](const json& v, const std::string& field) {
      if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
        Fault(field, fmt::format("must be a number from {} to {}", lo, hi));
      else
        out = v.get<float>();
    };
  }
  MemberReader Whole(int& out, int lo, int hi) {
    return [this, &out, lo, hi](const json& v, const std::string& field) {
      if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi)
        Fault(field, fmt::format("must be a whole number from {} to {}", lo, hi));
      else
        out = v.get<int>();
    };
  }
  MemberReader Pair(ui::Vec2& out, double lo, double hi) {
    return [this, &out, lo, hi](const json& v, const std::string& field) {
      const auto inRange = [&](const json& n) { return n.is_number() && n.get<double>() >= lo && n.get<double>() <= hi; };
      if (!v.is_array() || v.size() != 2 || !inRange(v[0]) || !inRange(v[1]))
        Fault(field, fmt::format("must be a list of two numbers from {} to {}", lo, hi));
      else
        out = {v[0].get<float>(), v[1].get<float>()};
    };
  }
  MemberReader Padding(GridPadding& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_object()) {
        Fault(field, "must be an object with left, right, top and bottom");
        return;
      }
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
  MemberReader Colour(ui::Color& out) {
    return [this, &out](const json& v, const std::string& field) {
      std::optional<ui::Color> c = v.is_string() ? ui::Color::FromHex(v.get<std::string>()) : std::nullopt;
      if (!c) Fault(field, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      else out = *c;
    };
  }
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
          return;
        }
        list.push_back(*c);
      }
      out = std::move(list);
    };
  }
  // Font names may be empty (the renderer's default font); pictures may not.
  MemberReader Text(std::string& out, bool mayBeEmpty) {
    return [this, &out, mayBeEmpty](const json& v, const std::string& field) {
      if (!v.is_string() || (!mayBeEmpty && v.get<std::string>().empty()))
        Fault(field, mayBeEmpty ? "must be a text" : "must be a non-empty text");
      else
        out = v.get<std::string>();
    };
  }
  MemberReader Flag(bool& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_boolean()) Fault(field, "must be true or false");
      else out = v.get<bool>();
    };
  }
  MemberReader HighlightType(HighlightColorType& out) {
    return [this, &out](const json& v, const std::string& field) {
      const std::string name = v.is_string() ? v.get<std::string>() : std::string();
      if (name == "Random") out = HighlightColorType::Random;
      else if (name == "Range") out = HighlightColorType::Range;
      else if (name == "Custom") out = HighlightColorType::Custom;
      else Fault(field, "must be \"Random\", \"Range\" or \"Custom\"");
    };
  }

 private:
  const std::string& file_;
  std::vector<std::string>& faults_;
};

void LogFaults(const PlayfieldSettingsLoad& load) {
  for (const auto& f : load.faults) Log::Error("[PlayfieldSettings] {}", f);
}

// A channel range whose minimum lies above its maximum cannot be drawn from: both ends
// go back to their defaults.
void CheckRange(Reader& r, int& lo, int& hi, const char* loName, const char* hiName) {
  if (lo <= hi) return;
  r.Fault(std::string("characterGrid.") + loName, std::string("must not exceed ") + hiName);
  lo = 0;
  hi = 255;
}

}  // namespace

PlayfieldSettingsLoad ParsePlayfieldSettings(std::string_view jsonText, const std::string& fileName) {
  PlayfieldSettingsLoad load;
  Reader r(fileName, load.faults);
  json root;
  try {
    root = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    r.Fault("(file)", std::string("not valid JSON: ") + e.what());
    LogFaults(load);
    return load;
  }
  if (!root.is_object()) {
    r.Fault("(file)", "must be a JSON object");
    LogFaults(load);
    return load;
  }
  for (const auto& [key, value] : root.items()) {
    (void)value;
    if (key != "characterGrid" && key != "wordList" && key != "coinTransfer") r.Fault(key, "unknown field");
  }

  CharacterGridSettings& g = load.settings.characterGrid;
  r.Section(root, "characterGrid",
            {{"maxCellSize", r.Number(g.maxCellSize, 1, 1000)},
             {"spacing", r.Pair(g.spacing, 0, 200)},
             {"padding", r.Padding(g.padding)},
             {"letterFont", r.Text(g.letterFont, true)},
             {"letterFontSize", r.Whole(g.letterFontSize, 1, 500)},
             {"letterColor", r.Colour(g.letterColor)},
             {"letterBold", r.Flag(g.letterBold)},
             {"letterOffsetInCell", r.Pair(g.letterOffsetInCell, -500, 500)},
             {"highlightSprite", r.Text(g.highlightSprite, false)},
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
             {"hintPulseSeconds", r.Number(g.hintPulseSeconds, 0.05, 60)},
             {"hintPulseScale", r.Number(g.hintPulseScale, 0.1, 10)},
             {"hintColor", r.Colour(g.hintColor)}});
  CheckRange(r, g.redMin, g.redMax, "redMin", "redMax");
  CheckRange(r, g.greenMin, g.greenMax, "greenMin", "greenMax");
  CheckRange(r, g.blueMin, g.blueMax, "blueMin", "blueMax");

  WordListSettings& w = load.settings.wordList;
  r.Section(root, "wordList",
            {{"columns", r.Whole(w.columns, 1, 10)},
             {"itemHeight", r.Number(w.itemHeight, 1, 500)},
             {"itemSpacing", r.Pair(w.itemSpacing, 0, 200)},
             {"itemFont", r.Text(w.itemFont, true)},
             {"itemFontSize", r.Whole(w.itemFontSize, 1, 500)},
             {"itemColor", r.Colour(w.itemColor)},
             {"strikeColor", r.Colour(w.strikeColor)},
             {"foundPicture", r.Text(w.foundPicture, false)},
             {"foundIndicatorColor", r.Colour(w.foundIndicatorColor)},
             {"foundIndicatorSize", r.Number(w.foundIndicatorSize, 1, 500)},
             {"sequenceFont", r.Text(w.sequenceFont, true)},
             {"sequenceFontSize", r.Whole(w.sequenceFontSize, 1, 500)},
             {"sequenceColor", r.Colour(w.sequenceColor)}});

  CoinTransferSettings& c = load.settings.coinTransfer;
  r.Section(root, "coinTransfer",
            {{"delayTime", r.Number(c.delayTime, 0, 60)},
             {"transferTime", r.Number(c.transferTime, 0, 60)},
             {"updateTickTime", r.Number(c.updateTickTime, 0, 60)},
             {"updateUITime", r.Number(c.updateUITime, 0, 60)},
             {"effectTime", r.Number(c.effectTime, 0, 60)},
             {"effectEndTime", r.Number(c.effectEndTime, 0, 60)}});

  LogFaults(load);
  return load;
}

PlayfieldSettingsLoad LoadPlayfieldSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    PlayfieldSettingsLoad load;
    load.faults.push_back(path + ": (file): cannot be read");
    LogFaults(load);
    return load;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePlayfieldSettings(text.str(), path);
}
