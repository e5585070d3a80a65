#pragma once
// The play field's look and timings, authored in content/playfield.json (documented in
// content/playfield.README.md): the letter grid, the word list and the coin counters.
// Positions here follow the grid's own frame: x to the right, y up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Color.h"
#include "ui/Geometry.h"

// How highlight colours are drawn (CharacterGrid::HighlightType).
enum class HighlightColorType : int32_t { Random = 0, Range = 1, Custom = 2 };

struct GridPadding {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct CharacterGridSettings {
  float maxCellSize = 96;
  ui::Vec2 spacing{6, 6};
  GridPadding padding{8, 8, 8, 8};
  std::string letterFont;  // empty: the renderer's default font
  int letterFontSize = 46;
  ui::Color letterColor = ui::Color::FromBytes(0x39, 0x40, 0x5A);
  bool letterBold = true;
  ui::Vec2 letterOffsetInCell{0, 0};
  std::string highlightSprite = "capsule";
  float highlightExtraSize = 6;
  float highlightAlpha = 0.7f;
  HighlightColorType highlightType = HighlightColorType::Range;
  int highlightFontSize = 54;
  int redMin = 0, redMax = 255;
  int greenMin = 0, greenMax = 255;
  int blueMin = 0, blueMax = 255;
  std::vector<ui::Color> customColors;
  // The colour-blind-safe palette (a setting of the player): capsules take one of these
  // colours, and a found word's capsule an outline besides.
  std::vector<ui::Color> colorBlindColors;
  ui::Color colorBlindOutline = ui::Color::FromBytes(0x39, 0x40, 0x5A);
  // The letters' "HintAnim": a looping pulse of size and colour.
  float hintPulseSeconds = 0.8f;
  float hintPulseScale = 1.35f;
  ui::Color hintColor = ui::Color::FromBytes(0xFF, 0x70, 0x43);
};

struct WordListSettings {
  // Normal layout: a grid of entries, filled row by row.
  int columns = 3;
  float itemHeight = 52;
  ui::Vec2 itemSpacing{8, 4};
  std::string itemFont;
  int itemFontSize = 30;
  ui::Color itemColor = ui::Color::FromBytes(0x39, 0x40, 0x5A);
  ui::Color strikeColor = ui::Color::FromBytes(0xA3, 0xA8, 0xBC);  // the line through a found word
  std::string foundPicture = "check";
  ui::Color foundIndicatorColor = ui::Color::FromBytes(0x3D, 0xBE, 0x7A);
  float foundIndicatorSize = 26;
  // Sequential layout: one large entry.
  std::string sequenceFont;
  int sequenceFontSize = 60;
  ui::Color sequenceColor = ui::Color::FromBytes(0x39, 0x40, 0x5A);
};

struct CoinTransferSettings {
  float delayTime = 0.3f;
  float transferTime = 1.0f;
  float updateTickTime = 0.02f;
  float updateUITime = 0.02f;
  float effectTime = 0.0f;
  float effectEndTime = 1.0f;
};

struct PlayfieldSettings {
  static constexpr const char* FileName = "playfield.json";
  CharacterGridSettings characterGrid;
  WordListSettings wordList;
  CoinTransferSettings coinTransfer;
};

struct PlayfieldSettingsLoad {
  PlayfieldSettings settings;       // defaults where a field is missing or faulty
  std::vector<std::string> faults;  // "<file>: <field>: <reason>"
  std::vector<std::string> missing;  // fields left out, in the same form: their defaults serve
  bool ok() const { return faults.empty(); }
};

// Reads and checks the file; every fault is also logged as an error.
PlayfieldSettingsLoad LoadPlayfieldSettings(const std::string& path);
PlayfieldSettingsLoad ParsePlayfieldSettings(std::string_view jsonText, const std::string& fileName);
