// Board codes: the ten characters round trip, typing mistakes are caught, every board of
// every mode and difficulty comes back exactly from its code, and each refusal is clear.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "ControllerOnMemory.h"
#include "board/BoardCode.h"
#include "core/BoardForm.h"
#include "core/OwnWordLists.h"
#include "platform/Utf.h"
#include "platform/testing/MemoryFileSystem.h"

using fixture::MakeTempDir;
using fixture::StandardCatalog;
using fixture::WaitForBoard;
using BoardState = WordSearchController::BoardState;

namespace {

// The six fields take 5 + 3 + 2 + 1 + 10 + 24 = 45 bits, and ten characters from an alphabet of 32
// hold 50. That leaves five bits beyond the fields. Widening a field here therefore means checking
// that the code still has room for it.
TEST(BoardCodeText, FieldsRoundTripAndEveryTypingMistakeIsCaught) {
  // A fixed generator seed gives the same 2000 codes on each run, so a failure can be repeated.
  std::mt19937 gen(7);
  for (int n = 0; n < 2000; ++n) {
    BoardCodeFields f;
    f.contentVersion = gen() % 32;
    f.mode = gen() % 8;
    f.difficulty = gen() % 4;
    f.ownList = gen() % 2;
    f.category = gen() % 1024;
    f.seed = gen() % (1u << 24);
    const auto code = board_code::Encode(f);
    ASSERT_TRUE(code);
    ASSERT_EQ(code->size(), board_code::kLength);
    for (char ch : *code) ASSERT_NE(board_code::kAlphabet.find(ch), std::string_view::npos);
    const auto back = board_code::Decode(*code);
    ASSERT_EQ(back.error, board_code::DecodeError::None) << *code;
    ASSERT_EQ(back.fields, f);

    // One wrong character anywhere, or two neighbours swapped: refused by the check.
    std::string typo = *code;
    const size_t at = gen() % typo.size();
    // The shift is 1 to 31 places round the 32 characters, never a full turn, so the new character
    // always differs from the old one and stays in the alphabet. Position 30 shifted by 5 gives 35
    // % 32 = 3. The refusal must therefore come from the check, not from a foreign character.
    typo[at] = board_code::kAlphabet[(board_code::kAlphabet.find(typo[at]) + 1 + gen() % 31) % 32];
    EXPECT_EQ(board_code::Decode(typo).error, board_code::DecodeError::BadCheck) << *code << " " << typo;
    std::string swapped = *code;
    // The index stops one short of the last character, so i + 1 is still inside the code.
    const size_t i = gen() % (swapped.size() - 1);
    // Swapping two equal characters gives the same valid code, which Decode rightly accepts, so
    // such pairs are passed over.
    if (swapped[i] != swapped[i + 1]) {
      std::swap(swapped[i], swapped[i + 1]);
      EXPECT_EQ(board_code::Decode(swapped).error, board_code::DecodeError::BadCheck) << *code << " " << swapped;
    }
  }
}

TEST(BoardCodeText, AnOwnListsCodeCarriesItsWholeFingerprintAndOlderCodesAreStillRead) {
  std::mt19937 gen(11);
  for (int n = 0; n < 500; ++n) {
    BoardCodeFields f;
    f.mode = gen() % 8;
    f.ownList = true;
    // A fingerprint uses the whole 32-bit range, more than the ten category bits can hold. Setting
    // it makes Encode choose the longer kOwnListLength form.
    f.listFingerprint = static_cast<uint32_t>(gen());
    f.seed = gen() % (1u << 24);
    const auto code = board_code::Encode(f);
    ASSERT_TRUE(code);
    ASSERT_EQ(code->size(), board_code::kOwnListLength);
    const auto back = board_code::Decode(*code);
    ASSERT_EQ(back.error, board_code::DecodeError::None) << *code;
    EXPECT_EQ(back.fields.listFingerprint, f.listFingerprint);
    // The sender never set category, yet Decode fills it with the fingerprint's low ten bits. A
    // fingerprint of 5000, for example, gives 5000 & 1023 = 904. The list lookup for older codes
    // works with those same ten bits.
    EXPECT_EQ(back.fields.category, *f.listFingerprint & 1023);
    std::string typo = *code;
    const size_t at = gen() % typo.size();
    typo[at] = board_code::kAlphabet[(board_code::kAlphabet.find(typo[at]) + 1 + gen() % 31) % 32];
    // Any error will do here, unlike in the ten-character test, which insists on BadCheck.
    EXPECT_NE(board_code::Decode(typo).error, board_code::DecodeError::None) << *code << " " << typo;
  }
  // A fingerprint without ownList contradicts itself, so Encode returns no code instead of
  // dropping the fingerprint silently.
  BoardCodeFields shipped;
  shipped.listFingerprint = 5;  // only an own list has one
  EXPECT_FALSE(board_code::Encode(shipped));
  BoardCodeFields older;
  // An own list without a fingerprint is the older form: it keeps the ten-character length, and
  // category alone identifies the list. Comparing all fields also proves that Decode leaves
  // listFingerprint unset and does not invent one from the 77.
  older.ownList = true;
  older.category = 77;
  const auto code = *board_code::Encode(older);
  EXPECT_EQ(code.size(), board_code::kLength);
  EXPECT_EQ(board_code::Decode(code).fields, older);
}

TEST(BoardCodeText, NeighbouringSeedsLookUnalikeAndTypingIsForgiving) {
  BoardCodeFields f;
  f.seed = 1000;
  const auto a = *board_code::Encode(f);
  f.seed = 1001;
  const auto b = *board_code::Encode(f);
  int same = 0;
  // The loop leaves out the last character and compares the nine before it. At most six of them
  // may agree for seeds 1000 and 1001, so consecutive boards do not get codes that are easily
  // confused.
  for (size_t i = 0; i + 1 < a.size(); ++i) same += a[i] == b[i];
  EXPECT_LT(same, 7) << a << " " << b;

  std::string typed;
  for (char ch : b) typed += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Lower case, blanks and a hyphen in the middle must all be ignored, because players copy codes
  // by hand in groups.
  typed.insert(5, " - ");
  EXPECT_EQ(board_code::Decode(typed).fields, f);
}

TEST(BoardCodeText, RefusalsSayWhatIsWrong) {
  struct Case {
    std::string text;
    board_code::DecodeError error;
    std::string says;
  };
  // The last three texts have exactly ten characters, so their length is right and only the
  // character can be refused. The message has to name the very character that was typed, which is
  // why each case looks for a different one.
  for (const Case& c : std::vector<Case>{
           {"", board_code::DecodeError::Empty, "Type"},
           {"ABC", board_code::DecodeError::WrongLength, "10"},
           {"ABCDEFGHJKL", board_code::DecodeError::WrongLength, "10"},
           {"ABCDEFGHJO", board_code::DecodeError::BadCharacter, "never use O"},
           {"1BCDEFGHJK", board_code::DecodeError::BadCharacter, "never use 1"},
           {"ABCD?FGHJK", board_code::DecodeError::BadCharacter, "never use ?"},
       }) {
    const auto d = board_code::Decode(c.text);
    EXPECT_EQ(d.error, c.error) << c.text;
    EXPECT_NE(board_code::Describe(d).find(c.says), std::string::npos) << board_code::Describe(d);
  }
}

class BoardCodes : public fixture::ControllerOnFiles {
 protected:
  BoardCodes() : ControllerOnFiles("codes") {}
};

TEST_F(BoardCodes, EveryModeDifficultyAndCategoryComesBackExactlyFromItsCode) {
  auto sender = Make();
  // This reference hides the fixture's own c. Make() resets only that member, so the sender stays
  // alive while receivers are made from the same files.
  const auto& c = *sender;
  int boards = 0;
  for (int m = 0; m < static_cast<int>(c.ModeInfos().size()); ++m) {
    for (int d = 0; d < static_cast<int>(c.DifficultyInfos().size()); ++d) {
      for (int k = 0; k < static_cast<int>(c.CategoryInfos().size()); ++k) {
        // The seeds include both ends of the 24-bit range: 0 and 16777215, which is 2^24 - 1. A
        // seed cut short or treated as "not set" would show up here.
        for (uint32_t seed : {0u, 1u, 2u, 77u, 4096u, 16777215u}) {
          const auto code = sender->BoardCodeFor(m, d, k, seed);
          ASSERT_TRUE(code);
          // An empty string means the code was accepted. The board is generated afterwards, so it
          // must be waited for before ActiveBoard is read.
          ASSERT_EQ(sender->StartBoardCode(*code), "");
          WaitForBoard(*sender);
          ASSERT_TRUE(sender->ActiveBoard());
          const std::string first = BoardFormText(*sender->ActiveBoard());
          EXPECT_EQ(sender->ActiveBoardCode(), code);
          // Addresses are compared, not names: the active mode, difficulty and category must be
          // the very entries of this controller's own lists.
          EXPECT_EQ(sender->ActiveMode(), &c.ModeInfos()[static_cast<size_t>(m)]);
          EXPECT_EQ(sender->ActiveDifficulty(), &c.DifficultyInfos()[static_cast<size_t>(d)]);
          EXPECT_EQ(sender->ActiveCategory(), &c.CategoryInfos()[static_cast<size_t>(k)]);

          // Another player, who has played other boards before: the same board, words in the same order.
          auto receiver = Make();
          // This first board gives the receiver a history of recent words. Ordinary boards try to
          // avoid such words, but a board started from a code must not be changed by them.
          receiver->StartCategory(0);
          WaitForBoard(*receiver);
          ASSERT_EQ(receiver->StartBoardCode(*code), "");
          WaitForBoard(*receiver);
          ASSERT_TRUE(receiver->ActiveBoard());
          EXPECT_EQ(BoardFormText(*receiver->ActiveBoard()), first) << *code;
          EXPECT_EQ(receiver->ActiveBoardCode(), code);
          ++boards;
        }
      }
    }
  }
  // The count of 3 modes, 2 difficulties, 2 categories and 6 seeds, 72 boards, guards against
  // loops that run over an empty list and pass without testing anything.
  EXPECT_EQ(boards, 3 * 2 * 2 * 6);
}

TEST_F(BoardCodes, OwnListBoardsComeBackForAPlayerWithTheSameList) {
  const std::string list = "Pencil\nruler\neraser\nchalk\nglue\npaper\nbook\ncrayon\nmarker\n";
  auto sender = Make();
  ASSERT_TRUE(sender->ImportWordList(list, "Class 3B").accepted);
  // An imported list is found at the end of the categories, after the shipped ones, so its index
  // is the size minus one.
  const int own = static_cast<int>(sender->CategoryInfos().size()) - 1;
  const auto code = sender->BoardCodeFor(0, 0, own, 4242);
  ASSERT_TRUE(code);
  ASSERT_EQ(sender->StartBoardCode(*code), "");
  WaitForBoard(*sender);
  const std::string board = BoardFormText(*sender->ActiveBoard());

  // Another player with the same words under another name plays the same board.
  MemoryFileSystem otherFiles;
  // The receiver gets its own file system, otherwise it would find the sender's imported list.
  // Both objects are declared before the receiver and so outlive it, since it holds a pointer to
  // the files.
  Services other;
  other.files = &otherFiles;
  WordSearchController receiver(StandardCatalog(dir), other);
  // Before the import the code is refused with a reason and no board is begun, so the later
  // success is due to the import alone.
  EXPECT_NE(receiver.StartBoardCode(*code).find("own word list"), std::string::npos);
  EXPECT_EQ(receiver.ActiveBoardState(), BoardState::None);
  ASSERT_TRUE(receiver.ImportWordList(list, "school things").accepted);
  ASSERT_EQ(receiver.StartBoardCode(*code), "");
  WaitForBoard(receiver);
  EXPECT_EQ(BoardFormText(*receiver.ActiveBoard()), board);
}

// Two lists whose fingerprints share the ten bits an older code carries.
std::pair<std::string, std::string> ListsSharingTenBits() {
  const std::string base = "cat\ndog\nhen\nfox\nowl\nyak\nelk\nant\n";
  std::map<uint32_t, std::pair<std::string, uint32_t>> seen;
  // The loop has no limit but must end: there are only 1024 values of ten bits, so two lists soon
  // meet in one of them.
  for (int i = 0;; ++i) {
    std::string extra;
    // The counter is written in base 26 with the lowest digit first, padded to four letters: 0
    // gives "aaaa" and 27 gives "bbaa". Each i below 26^4 thus makes a different ninth word.
    for (int n = i, k = 0; k < 4; ++k, n /= 26) extra += static_cast<char>('a' + n % 26);
    OwnWordList list;
    std::vector<std::u16string> words;
    for (const char* w : {"cat", "dog", "hen", "fox", "owl", "yak", "elk", "ant"}) words.push_back(utf::FromUtf8Lenient(w));
    words.push_back(utf::FromUtf8Lenient(extra));
    list.words = words;
    const uint32_t fp = list.Fingerprint();
    // try_emplace keeps the first list seen for each ten-bit value. A second list counts only if
    // its whole fingerprint differs, because two equal fingerprints could not be told apart by the
    // longer code either.
    auto [it, fresh] = seen.try_emplace(fp & 1023, base + extra + "\n", fp);
    if (!fresh && it->second.second != fp) return {it->second.first, base + extra + "\n"};
  }
}

TEST_F(BoardCodes, ACodeStartsTheListItNamesOrNone) {
  const auto [first, second] = ListsSharingTenBits();
  c = Make();
  ASSERT_TRUE(c->ImportWordList(first, "First").accepted);
  // A code made where only the second list is known.
  std::string code;
  {
    MemoryFileSystem otherFiles;
    Services other;
    other.files = &otherFiles;
    c.reset();
    WordSearchController sender(StandardCatalog(dir), other);
    ASSERT_TRUE(sender.ImportWordList(second, "Second").accepted);
    const auto made = sender.BoardCodeFor(0, 0, static_cast<int>(sender.CategoryInfos().size()) - 1, 9);
    ASSERT_TRUE(made);
    code = *made;
  }
  c = Make();
  // The list "First" matches in its low ten bits, yet it must not be started in place of the
  // missing one. The whole fingerprint decides.
  EXPECT_NE(c->StartBoardCode(code).find("Import the same list first"), std::string::npos);
  EXPECT_FALSE(c->ActiveBoard());
  ASSERT_TRUE(c->ImportWordList(second, "Second").accepted);
  ASSERT_EQ(c->StartBoardCode(code), "");
  WaitForBoard(*c);
  EXPECT_EQ(c->ActiveCategory()->categoryName, "Second");
  // An older code carries ten bits, which both lists share: refused, not the first one started.
  BoardCodeFields older = board_code::Decode(code).fields;
  // Decode has put the low ten bits into category, so removing the fingerprint leaves a valid
  // older code that fits both imported lists.
  older.listFingerprint.reset();
  EXPECT_NE(c->StartBoardCode(*board_code::Encode(older)).find("more than one of your own lists"), std::string::npos);
}

TEST_F(BoardCodes, EachRefusalIsClearAndStartsNoBoard) {
  auto c = Make();
  const auto good = *c->BoardCodeFor(0, 0, 0, 99);
  BoardCodeFields f = board_code::Decode(good).fields;
  // Each case changes one field and encodes again, so the check is correct and the refusal comes
  // from the field itself. Editing the text directly would only produce "typing mistake" each
  // time.
  auto with = [&](auto change) {
    BoardCodeFields g = f;
    change(g);
    return *board_code::Encode(g);
  };
  std::string typo = good;
  // An 'A' becomes 'B' and anything else becomes 'A', so the fourth character is certain to
  // change.
  typo[3] = typo[3] == 'A' ? 'B' : 'A';
  struct Case {
    std::string code, says;
  };
  // The standard catalog has two categories, three modes and two difficulties, so category 2, mode
  // 5 and difficulty 3 are valid bit patterns that point past the lists.
  for (const Case& k : std::vector<Case>{
           {typo, "typing mistake"},
           {with([](BoardCodeFields& g) { g.category = 2; }), "category this game does not have"},
           {with([](BoardCodeFields& g) { g.mode = 5; }), "mode or difficulty"},
           {with([](BoardCodeFields& g) { g.difficulty = 3; }), "mode or difficulty"},
           {with([](BoardCodeFields& g) { g.ownList = true; }), "you do not have that list"},
           {with([](BoardCodeFields& g) { g.contentVersion += 1; }), "another version"},
       }) {
    const std::string said = c->StartBoardCode(k.code);
    EXPECT_NE(said.find(k.says), std::string::npos) << k.code << ": " << said;
    EXPECT_EQ(c->ActiveBoardState(), BoardState::None) << k.code;
    EXPECT_FALSE(c->ActiveBoard());
  }
}

TEST_F(BoardCodes, ACodeBoardKeepsItsCodeAcrossARestart) {
  std::string code, board;
  {
    // This c is local to the block, so the closing brace destroys the controller and the next
    // Make() starts from what it saved.
    auto c = Make();
    code = *c->BoardCodeFor(1, 1, 0, 31337);
    ASSERT_EQ(c->StartBoardCode(code), "");
    WaitForBoard(*c);
    board = BoardFormText(*c->ActiveBoard());
  }
  auto c = Make();
  EXPECT_EQ(c->ActiveBoardCode(), code);
  ASSERT_TRUE(c->ActiveBoard());
  EXPECT_EQ(BoardFormText(*c->ActiveBoard()), board);
  c->StartCategory(0);
  WaitForBoard(*c);
  // An ordinary board has a code too, so the test asks for a new one, not for none.
  EXPECT_TRUE(c->ActiveBoardCode());
  EXPECT_NE(c->ActiveBoardCode(), code);
}

TEST_F(BoardCodes, AnOrdinaryBoardsCodePlaysTheSameBoardForAnotherPlayer) {
  auto sender = Make();
  for (int mode = 0; mode < static_cast<int>(sender->ModeInfos().size()); ++mode) {
    // The mode is selected before StartCategory, which uses the selection for the new board.
    sender->SetSelectedMode(mode);
    sender->StartCategory(1);
    WaitForBoard(*sender);
    ASSERT_TRUE(sender->ActiveBoard());
    const auto code = sender->ActiveBoardCode();
    ASSERT_TRUE(code) << "mode " << mode;
    auto receiver = Make();
    ASSERT_EQ(receiver->StartBoardCode(*code), "");
    WaitForBoard(*receiver);
    ASSERT_TRUE(receiver->ActiveBoard());
    EXPECT_EQ(BoardFormText(*receiver->ActiveBoard()), BoardFormText(*sender->ActiveBoard())) << *code;
  }
}

}  // namespace

namespace {

class SavedCodes : public fixture::SavedController {
 protected:
  SavedCodes() : SavedController("saved-codes") {}
};

TEST_F(SavedCodes, AHandEditedCodeIsNotShownAsTheBoardsOwn) {
  std::string code, other, otherDifficulty;
  {
    c = Make();
    code = *c->BoardCodeFor(1, 1, 0, 31337);
    other = *c->BoardCodeFor(1, 1, 0, 31338);  // the same category, another board
    otherDifficulty = *c->BoardCodeFor(1, 0, 0, 31337);
    ASSERT_EQ(c->StartBoardCode(code), "");
    WaitForBoard(*c);
  }
  // The controller has to go first, so that the file read next holds its final state.
  c.reset();
  const nlohmann::json saved = DocOnDisk();
  ASSERT_EQ(saved["ActiveBoardCode"], code);
  // The edits are two valid codes for other boards, the right code with text after it, four
  // mebibytes of 'A', and the right code after a backslash sequence. The first two decode without
  // error, so a correct check character is not enough: the code must belong to the saved board.
  for (const std::string& edited : {other, otherDifficulty, code + "\nX", std::string(4u << 20, 'A'),
                                    std::string("\\u0007") + code}) {
    nlohmann::json doc = saved;
    doc["ActiveBoardCode"] = edited;
    WriteJson(doc.dump());
    c = Make();
    // A bad code costs only the code. The saved board itself still loads.
    ASSERT_TRUE(c->ActiveBoard()) << edited.substr(0, 40);
    EXPECT_FALSE(c->ActiveBoardCode()) << edited.substr(0, 40);
    // Destroying the controller may write the save again, so each round starts from the untouched
    // copy in "saved".
    c.reset();
  }
  // The board's own code, typed with blanks, is shown as written by the game.
  nlohmann::json doc = saved;
  doc["ActiveBoardCode"] = code.substr(0, 5) + " " + code.substr(5);
  WriteJson(doc.dump());
  c = Make();
  EXPECT_EQ(c->ActiveBoardCode(), code);
}

}  // namespace
