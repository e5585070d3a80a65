// The screen table is the one list of screens: the game builds each of its rows once, in
// its order, on the node named after the row's id.
#include <gtest/gtest.h>

#include <set>

#include "GameFixture.h"
#include "screens/ScreenTable.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"

namespace {

class ScreenTableTest : public GameFixture {};

TEST_F(ScreenTableTest, TheGameBuildsEveryRowOnceInTableOrder) {
  Start();
  std::set<ScreenId> seen;
  std::vector<ScreenId> tableOrder;
  bool menusDone = false;
  for (const ScreenRow& row : ScreenTable()) {
    EXPECT_TRUE(seen.insert(row.id).second) << Name(row.id) << " has two rows";
    // GameScreens builds the menus first, so their rows come first.
    if (row.group == ScreenGroup::Play) menusDone = true;
    EXPECT_FALSE(menusDone && row.group == ScreenGroup::Menu) << Name(row.id) << " after a play row";
    tableOrder.push_back(row.id);
  }
  for (ScreenId id : AllScreenIds()) {
    EXPECT_TRUE(seen.count(id)) << Name(id) << " has no row";
    EXPECT_STRNE(Name(id), "");
  }
  EXPECT_EQ(seen.size(), AllScreenIds().size()) << "a row whose id is not in the names table";

  std::vector<ScreenId> registered;
  for (const UIScreen* s : UIScreenController::Instance().uiScreens) {
    registered.push_back(s->screenId);
    EXPECT_EQ(s->RootNode().Name(), Name(s->screenId));
  }
  EXPECT_EQ(registered, tableOrder);
}

}  // namespace
