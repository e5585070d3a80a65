// "Enter a code" on the title: typed on the keys or the keyboard, a wrong code is told and
// starts nothing, a good one plays exactly its board, Cancel closes the popup, and
// the share text carries the code of a board from a code.
#include "MenuFixture.h"
#include "board/BoardCode.h"
#include "core/BoardForm.h"
#include "popups/TextEntryPopup.h"
#include "screens/UIScreenTitle.h"

using namespace menus_test;

namespace {

class EnterCode : public MenuTest {
 protected:
  TextEntryPopup& Entry() { return menus->CodeEntry(); }
  ui::Node& Panel() { return *Entry().Panel(); }
};

TEST_F(EnterCode, AWrongCodeIsToldAndAGoodOnePlaysItsBoard) {
  Build();
  Tap(At(Screen("title"), "enterCode"));
  Run(0.5f);
  ASSERT_TRUE(Entry().IsDisplayed());

  // On-screen keys, then the keyboard: lower case, blanks and dashes, and letters no code has.
  Tap(At(Panel(), "keys/keyA"));
  Tap(At(Panel(), "keys/key7"));
  EXPECT_EQ(Entry().Text(), "A7");
  Tap(At(Panel(), "keys/erase"));
  EXPECT_EQ(Entry().Text(), "A");
  Tap(At(Panel(), "ok"));
  EXPECT_NE(Entry().Problem().find("has 10 letters and digits"), std::string::npos);
  EXPECT_EQ(TextOf(At(Panel(), "message")), Entry().Problem());
  EXPECT_TRUE(Entry().IsDisplayed());
  EXPECT_EQ(controller->ActiveBoardState(), WordSearchController::BoardState::None);
  EXPECT_FALSE(At(Panel(), "ok").Get<ui::Button>()->interactable) << "OK again would change nothing";
  Tap(At(Panel(), "keys/key7"));
  EXPECT_TRUE(At(Panel(), "ok").Get<ui::Button>()->interactable) << "a changed text can be tried";

  const std::string code = *controller->BoardCodeFor(1, 1, 0, 4711);
  std::string typo = code;
  typo[2] = typo[2] == 'Q' ? 'R' : 'Q';
  Entry().Type("\b\b" + typo + "\n");
  EXPECT_NE(Entry().Problem().find("typing mistake"), std::string::npos) << Entry().Problem();
  EXPECT_EQ(controller->ActiveBoardState(), WordSearchController::BoardState::None);

  std::string typed;
  for (char c : code.substr(0, 5)) typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < 10; ++i) Entry().Type("\b");
  Entry().Type(typed + " - " + code.substr(5) + "OI");  // past ten, and O and I, nothing is taken
  EXPECT_EQ(Entry().Text(), code);
  Entry().Type("\n");
  fixture::WaitForBoard(*controller);
  Run(0.5f);
  EXPECT_FALSE(Entry().IsDisplayed());
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  ASSERT_TRUE(controller->ActiveBoard());
  EXPECT_EQ(controller->ActiveBoardCode(), code);
  EXPECT_EQ(controller->ActiveMode(), &controller->ModeInfos()[1]);
  EXPECT_EQ(controller->ActiveDifficulty(), &controller->DifficultyInfos()[1]);

  // The same code on another game gives the same board.
  WordSearchController::BoardState state = controller->ActiveBoardState();
  EXPECT_EQ(state, WordSearchController::BoardState::BoardActive);
  const std::string board = BoardFormText(*controller->ActiveBoard());
  menus.reset();
  screens.reset();
  controller.reset();
  files.files.clear();
  Build();
  ASSERT_EQ(controller->StartBoardCode(code), "");
  fixture::WaitForBoard(*controller);
  EXPECT_EQ(BoardFormText(*controller->ActiveBoard()), board);

  // The title's share carries the code.
  ShowScreen("title");
  Tap(At(Screen("title"), "share"));
  ASSERT_FALSE(share.shared.empty());
  EXPECT_NE(share.shared.back().find(code), std::string::npos) << share.shared.back();
}

TEST_F(EnterCode, CancelClosesItAndTheShareTextStaysAsShipped) {
  Build();
  Tap(At(Screen("title"), "enterCode"));
  Run(0.5f);
  Tap(At(Panel(), "cancel"));
  Run(0.5f);
  EXPECT_FALSE(Entry().IsDisplayed());
  // The share text of a player who never used a code is the shipped one.
  Tap(At(Screen("title"), "share"));
  ASSERT_EQ(share.shared, std::vector<std::string>{MenuSettings{}.ShareText()});
}

}  // namespace
