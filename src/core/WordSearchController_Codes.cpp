// Board codes: the code of a board made from a seed, and starting the board a code names.
#include <set>

#include "board/BoardCode.h"
#include "core/BoardRecipe.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"

// Turns boards into short codes and codes back into boards. BoardCodeFor packs version, mode,
// difficulty, category and seed; ResolveBoardCode decodes a code and checks each part against this
// game. CheckBoardCode only asks for that verdict, while StartBoardCode goes on to start the
// board, passing the seed to CreateBoard through codeSeed_. CodeOfActiveBoard decides whether a
// code names the board in play. In the checking methods an empty string means accepted, and any
// other text is the reason to show.
std::optional<std::string> WordSearchController::BoardCodeFor(int modeIndex, int difficultyIndex, int categoryIndex,
                                                              uint32_t seed) const {
  if (modeIndex < 0 || difficultyIndex < 0 || categoryIndex < 0 ||
      categoryIndex >= static_cast<int>(categoryInfos.size()))
    return std::nullopt;
  BoardCodeFields f;
  f.contentVersion = contentVersion_;
  f.mode = static_cast<uint32_t>(modeIndex);
  f.difficulty = static_cast<uint32_t>(difficultyIndex);
  f.seed = seed;
  const auto index = static_cast<size_t>(categoryIndex);
  // Shipped categories come first in categoryInfos and own lists follow. With 20 shipped, index 19
  // is encoded as it is, while index 20 is an own list and is named by its fingerprint, since its
  // position can differ in another player's game.
  if (index < shippedCategoryCount_) {
    f.category = static_cast<uint32_t>(index);
  } else {
    f.ownList = true;
    const std::string& name = categoryInfos[index].categoryName;
    for (const auto& list : ownLists_.Lists())
      if (list.name == name) f.listFingerprint = list.Fingerprint();
    // Without a matching list there is no code, but the board itself can still be made.
    if (!f.listFingerprint) return std::nullopt;
  }
  return board_code::Encode(f);
}

// Runs the same checks as StartBoardCode but changes nothing, so a code can be judged before it is
// used.
std::string WordSearchController::CheckBoardCode(const std::string& code) const {
  BoardCodeFields fields;
  int categoryIndex = -1;
  return ResolveBoardCode(code, fields, categoryIndex);
}

std::string WordSearchController::StartBoardCode(const std::string& code) {
  BoardCodeFields f;
  int categoryIndex = -1;
  if (std::string refused = ResolveBoardCode(code, f, categoryIndex); !refused.empty()) return refused;
  Log::Info("[WordSearchController] Board code {}: mode {}, difficulty {}, category {}, seed {}", code, f.mode,
            f.difficulty, categoryIndex, f.seed);
  // Mode and difficulty must be selected before StartCategory, which copies the selected ones into
  // the active ones.
  SetSelectedMode(static_cast<int>(f.mode));
  SetSelectedDifficulty(static_cast<int>(f.difficulty));
  // CreateBoard reads this seed during the StartCategory call, instead of drawing one. It is
  // cleared right after, so the next ordinary board draws its own again.
  codeSeed_ = f.seed;
  StartCategory(categoryIndex);
  codeSeed_.reset();
  return {};
}

std::string WordSearchController::ResolveBoardCode(const std::string& code, BoardCodeFields& fields,
                                                   int& categoryIndex) const {
  const auto decoded = board_code::Decode(code);
  if (decoded.error != board_code::DecodeError::None) return board_code::Describe(decoded);
  const BoardCodeFields& f = decoded.fields;
  // Filled as soon as decoding succeeds, so it also holds values when a later check refuses the
  // code; callers use it only after an empty result.
  fields = f;
  constexpr uint32_t versionMask = (1u << BoardCodeFields::kVersionBits) - 1;
  // A code carries only the low bits of the version, so the game's own is cut to the same width.
  // If kVersionBits were 4, version 17 would be compared as 1.
  if (f.contentVersion != (contentVersion_ & versionMask))
    return "This code was made with another version of the game's words: both players need the same version.";
  // These range checks must come before the final one, which uses the difficulty as an index.
  if (f.mode >= modeInfos.size() || f.difficulty >= difficultyInfos.size())
    return "This code names a mode or difficulty this game does not have.";
  categoryIndex = -1;
  if (!f.ownList) {
    if (f.category >= shippedCategoryCount_) return "This code names a category this game does not have.";
    categoryIndex = static_cast<int>(f.category);
  } else {
    // The whole fingerprint when the code carries it; an older code's ten bits only when
    // they point at one list (lists of the same words make the same boards).
    std::set<uint32_t> matching;
    // Only the categories after the shipped ones can be own lists; each is paired with its list by
    // name to get the fingerprint.
    for (size_t i = shippedCategoryCount_; i < categoryInfos.size(); ++i)
      for (const auto& list : ownLists_.Lists()) {
        if (list.name != categoryInfos[i].categoryName) continue;
        const uint32_t fingerprint = list.Fingerprint();
        const bool match = f.listFingerprint
                               ? fingerprint == *f.listFingerprint
                               : (fingerprint & ((1u << BoardCodeFields::kCategoryBits) - 1)) == f.category;
        if (!match) continue;
        // A set, so two lists with the same fingerprint count as one and do not make an older code
        // ambiguous.
        matching.insert(fingerprint);
        // The first matching list gives the index; later ones only add to the ambiguity check.
        if (categoryIndex < 0) categoryIndex = static_cast<int>(i);
      }
    if (categoryIndex < 0)
      return "This code is for someone's own word list, and you do not have that list. Import the same list first.";
    if (matching.size() > 1)
      return "This older code fits more than one of your own lists. Ask for the code again: a code of an own list "
             "now has 15 letters and digits.";
  }
  // A valid category can still lack words for this difficulty. Refusing here gives the player a
  // reason, where StartCategory would only log one.
  if (const std::string why = WhyNoBoard(categoryInfos[static_cast<size_t>(categoryIndex)], difficultyInfos[f.difficulty]);
      !why.empty())
    return "This code is for a " + difficultyInfos[f.difficulty].difficultyName + " board of \"" +
           categoryInfos[static_cast<size_t>(categoryIndex)].categoryName + "\", but " + why;
  return {};
}

// Answers with this game's own code for the active board if the given code makes the same board,
// and with nothing otherwise. An older short code therefore comes back in the form with the whole
// fingerprint.
std::optional<std::string> WordSearchController::CodeOfActiveBoard(const std::string& code) const {
  if (!activeBoard || !activeMode || !activeDifficulty || !activeCategory) return std::nullopt;
  const auto decoded = board_code::Decode(code);
  if (decoded.error != board_code::DecodeError::None) return std::nullopt;
  // The code this game gives the board with that seed, compared whole: every field agrees.
  const auto own = BoardCodeFor(static_cast<int>(activeMode - modeInfos.data()),
                                static_cast<int>(activeDifficulty - difficultyInfos.data()),
                                static_cast<int>(activeCategory - categoryInfos.data()), decoded.fields.seed);
  if (!own) return std::nullopt;
  // An older code of an own list carries ten bits of its fingerprint: compared on those.
  BoardCodeFields mine = board_code::Decode(*own).fields;
  if (!decoded.fields.listFingerprint) mine.listFingerprint.reset();
  // Mode, difficulty, category or version may differ although the seed is the same.
  if (mine != decoded.fields) return std::nullopt;
  // Equal fields do not yet prove equal letters, so the board is made again from the recipe and
  // the two grids are compared.
  const auto remade = MakeRecipeBoard(RecipeFor(*activeCategory, decoded.fields.seed), WordLengthChoiceDivider);
  if (!remade || remade->boardCharacters != activeBoard->boardCharacters) return std::nullopt;
  return own;
}
