// The word list: both layouts, the sequential slide and its reuse rule, restoring, the
// pools and the faults it reports.
#include <gtest/gtest.h>

#include "PlayfieldFixture.h"
#include "platform/Log.h"
#include "ui/CanvasGroup.h"
#include "ui/Text.h"

using namespace playfield_test;

namespace {

// A board listing the given words (the letters do not matter to the list).
Board Listing(const std::vector<std::u16string>& words) {
  Board b = FillerBoard(4);
  // Only usedWords is filled, so these words cannot be traced on the grid.
  b.usedWords = words;
  return b;
}

// Active entries of a container, in child order: their texts.
std::vector<std::string> Shown(const ui::Node& container) {
  std::vector<std::string> out;
  for (size_t i = 0; i < container.ChildCount(); ++i) {
    const ui::Node& n = *container.Child(i);
    // An active child must carry a WordListItem, since the result is used without a null check.
    if (n.ActiveSelf()) out.push_back(n.Get<WordListItem>()->WordText()->text);
  }
  return out;
}

bool Marked(WordList& list, const std::u16string& word) {
  // Uses at(), so asking for a word that is not listed throws instead of adding an empty entry.
  return list.wordListItems.at(word)->foundIndicator->ActiveSelf();
}

}  // namespace

TEST_F(Playfield, NormalLayoutListsEveryWordAndMarksOnlyTheFoundOne) {
  Build(kNormal);
  // Set before the board is played, because the list takes its position while being set up: 900 -
  // 100 = 800.
  controller->AdHeight = 100;
  Play(Listing({u"ant", u"bee", u"cow"}));
  EXPECT_EQ(Shown(*list->wordListContainer), (std::vector<std::string>{"ANT", "BEE", "COW"}));
  EXPECT_EQ(listNode->AnchoredPosition(), ui::Vec2(60, 800)) << "raised by the banner height";
  EXPECT_FALSE(Marked(*list, u"ant"));
  list->SetWordFound(u"bee", false);
  EXPECT_FALSE(Marked(*list, u"ant"));
  EXPECT_TRUE(Marked(*list, u"bee"));
  EXPECT_FALSE(Marked(*list, u"cow"));
  // There is no current word in this layout, so the getter returns an empty string.
  EXPECT_EQ(list->GetCurrentSequentialWord(), u"");
  // One row of three, left to right.
  stage.Update(0);
  const auto& pool = list->wordListItemPool->InstantiatedObjects();
  EXPECT_LT(pool[0]->WorldRect().x, pool[1]->WorldRect().x);
  EXPECT_LT(pool[1]->WorldRect().x, pool[2]->WorldRect().x);
  EXPECT_EQ(pool[0]->WorldRect().y, pool[2]->WorldRect().y);
  EXPECT_GT(list->wordListContainer->LocalRect().h, 0);

  Log::Capture cap;
  list->SetWordFound(u"owl", false);
  EXPECT_TRUE(cap.Contains("[WordList] Word does not exist in the word list: owl"));

  list->Clear();
  EXPECT_TRUE(Shown(*list->wordListContainer).empty());
  EXPECT_EQ(list->wordListContainer->LocalRect().h, 0);
  // Clearing takes away the height but keeps the width: the list's 600 less the margin on both
  // sides.
  EXPECT_EQ(list->wordListContainer->LocalRect().w, 600 - 2 * WordList::kInnerMargin);
  EXPECT_EQ(list->wordListCanvasGroup->alpha, 0);
}

TEST_F(Playfield, DuplicateWordsGetOneEntryAndAWarning) {
  Build(kNormal);
  Log::Capture cap;
  Play(Listing({u"ant", u"ant", u"bee"}));
  EXPECT_TRUE(cap.Contains("[WordList] Board contains duplicate words. Word: ant"));
  EXPECT_EQ(Shown(*list->wordListContainer), (std::vector<std::string>{"ANT", "BEE"}));
}

TEST_F(Playfield, ListPoolGrowsPastTen) {
  Build(kNormal);
  std::vector<std::u16string> words;
  // Twelve words, "aaa" to "lll", two more than the ten views the pool starts with.
  for (char16_t c = u'a'; c < u'a' + 12; ++c) words.push_back(std::u16string(3, c));
  Play(Listing(words));
  EXPECT_EQ(list->wordListItemPool->Size(), 12u);
  const std::vector<std::string> shown = Shown(*list->wordListContainer);
  ASSERT_EQ(shown.size(), 12u);
  EXPECT_EQ(shown.front(), "AAA");
  EXPECT_EQ(shown.back(), "LLL");
  // The pool of the other layout must not grow along with this one.
  EXPECT_EQ(list->sequentialItemPool->Size(), 10u);
}

TEST_F(Playfield, SequentialLayoutSlidesTheNextWordIn) {
  Build(kSequential);
  Play(Listing({u"ant", u"bee", u"cow"}));
  EXPECT_EQ(Shown(*list->sequentialContainer), std::vector<std::string>{"ANT"});
  EXPECT_EQ(list->GetCurrentSequentialWord(), u"ant");
  ui::Node& a = list->wordListItems.at(u"ant")->GetNode();
  EXPECT_EQ(a.AnchoredPosition(), ui::Vec2(0, 0));
  // The container's width is the slide distance: the next word starts at +w and the old one leaves
  // towards -w.
  const float w = list->sequentialContainer->LocalRect().w;

  list->SetWordFound(u"ant", false);
  ui::Node& b = list->wordListItems.at(u"bee")->GetNode();
  EXPECT_TRUE(list->isHideAnimation);
  EXPECT_EQ(b.AnchoredPosition(), ui::Vec2(w, 0));
  // After half a second both views have covered more than half of the width.
  Step(0.5f, 10);
  EXPECT_LT(a.AnchoredPosition().x, -w / 2);
  EXPECT_GT(b.AnchoredPosition().x, 0);
  EXPECT_LT(b.AnchoredPosition().x, w / 2);
  // At 1.05 s in total the slide is over and the old view is switched off, ready to be used again.
  Step(0.55f, 11);
  EXPECT_FALSE(list->isHideAnimation);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_EQ(b.AnchoredPosition(), ui::Vec2(0, 0));
  EXPECT_EQ(Shown(*list->sequentialContainer), std::vector<std::string>{"BEE"});

  list->SetWordFound(u"bee", false);
  Step(1.1f, 11);
  list->SetWordFound(u"cow", false);
  // The last word has no successor, so the current word is cleared at once while its view is still
  // sliding out.
  EXPECT_EQ(list->GetCurrentSequentialWord(), u"");
  Step(1.1f, 11);
  EXPECT_TRUE(Shown(*list->sequentialContainer).empty());
}

TEST_F(Playfield, RestoringSequentialWordsInAnyOrderShowsTheFirstNotFound) {
  Build(kSequential);
  Play(Listing({u"ant", u"bee", u"cow"}));
  // A word that is not on show is just taken out of the queue. The queue holds the words after the
  // current one, so "ant" is not in it and "cow" is left.
  list->SetWordFound(u"bee", true);
  EXPECT_EQ(list->sequentialWords, (std::vector<std::u16string>{u"cow"}));
  list->SetWordFound(u"ant", true);
  EXPECT_EQ(list->GetCurrentSequentialWord(), u"cow");
  ui::Node& c = list->wordListItems.at(u"cow")->GetNode();
  EXPECT_EQ(c.AnchoredPosition(), ui::Vec2(0, 0));
  EXPECT_FALSE(list->isHideAnimation);
  // Lets time pass, because a slide started by mistake would only show once frames run.
  Step(0.5f, 5);
  EXPECT_EQ(c.AnchoredPosition(), ui::Vec2(0, 0)) << "replaced at once, no slide";
  EXPECT_EQ(Shown(*list->sequentialContainer), std::vector<std::string>{"COW"});
}

TEST_F(Playfield, ANewBoardMayReuseTheEntryStillSlidingOut) {
  Build(kSequential);
  Play(Listing({u"ant"}));
  ui::Node& slid = list->wordListItems.at(u"ant")->GetNode();
  list->SetWordFound(u"ant", false);
  // Stops the slide after 0.3 s, so the new board arrives while the view is still moving.
  Step(0.3f, 3);
  ASSERT_TRUE(list->isHideAnimation);

  Play(Listing({u"pig", u"ram"}));
  ui::Node& first = list->wordListItems.at(u"pig")->GetNode();
  EXPECT_EQ(&first, &slid);
  // The view now belongs to "pig", so the end of the old slide must not hide it or leave it off to
  // the side.
  EXPECT_TRUE(list->isHideAnimationAction);
  // Brings the old slide to 1.1 s, past its end, where a leftover action would do its harm.
  Step(0.8f, 8);
  EXPECT_FALSE(list->isHideAnimation);
  EXPECT_FALSE(list->isHideAnimationAction);
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_EQ(first.AnchoredPosition(), ui::Vec2(0, 0));
  EXPECT_EQ(Shown(*list->sequentialContainer), std::vector<std::string>{"PIG"});
}

TEST_F(Playfield, ANewBoardWhileAnotherEntrySlidesOutStillShowsItsWord) {
  Build(kSequential);
  Play(Listing({u"ant", u"bee"}));
  list->SetWordFound(u"ant", false);
  Step(1.1f, 11);  // "ant" has slid away: its view rests off to the left, hidden
  list->SetWordFound(u"bee", false);
  Step(0.3f, 3);

  Play(Listing({u"pig", u"ram"}));
  ui::Node& first = list->wordListItems.at(u"pig")->GetNode();
  // The new word gets the view that "ant" left resting off to the left, so its position must be
  // put back to zero; the slide of "bee" goes on in the other view.
  EXPECT_NE(&first, list->SlidingView());
  EXPECT_EQ(first.AnchoredPosition(), ui::Vec2(0, 0));
  Step(0.8f, 8);
  EXPECT_EQ(first.AnchoredPosition(), ui::Vec2(0, 0));
  EXPECT_EQ(Shown(*list->sequentialContainer), std::vector<std::string>{"PIG"});
}

TEST_F(Playfield, SequentialWordsFoundQuicklyOneAfterAnother) {
  Build(kSequential);
  Play(Listing({u"ant", u"bee", u"cow"}));
  list->SetWordFound(u"ant", false);
  Step(0.3f, 3);
  list->SetWordFound(u"bee", false);  // the first slide-out ends at once; its view takes "cow"
  // Child order is the order the views were made, not the order of the words: "cow" took over the
  // first view, so it comes before "bee".
  EXPECT_EQ(Shown(*list->sequentialContainer), (std::vector<std::string>{"COW", "BEE"}));
  EXPECT_EQ(list->SlidingView(), &list->wordListItems.at(u"bee")->GetNode());
  Step(1.1f, 11);
  EXPECT_FALSE(list->isHideAnimation);
  EXPECT_EQ(Shown(*list->sequentialContainer), std::vector<std::string>{"COW"});
}

TEST_F(Playfield, LongListsStayInsideTheListWithItsInnerMargin) {
  // Builds the views again for the second count, and listNode then points at the newer list.
  for (int count : {12, 16}) {
    SCOPED_TRACE(count);
    Build(kNormal);
    std::vector<std::u16string> words;
    for (char16_t c = u'a'; c < u'a' + count; ++c) words.push_back(std::u16string(5, c));
    Play(Listing(words));
    stage.Update(1.0f);
    const ui::Rect b = listNode->WorldRect();
    // Half a unit less than the margin, to allow for rounding in the layout.
    const float m = WordList::kInnerMargin - 0.5f;
    int shown = 0;
    for (size_t i = 0; i < list->wordListContainer->ChildCount(); ++i) {
      const ui::Node* entry = list->wordListContainer->Child(i);
      if (!entry->ActiveSelf()) continue;
      ++shown;
      const ui::Rect r = entry->WorldRect();
      EXPECT_GE(r.y, b.y + m);
      EXPECT_LE(r.y + r.h, b.y + b.h - m);
      EXPECT_GE(r.x, b.x + m);
      EXPECT_LE(r.x + r.w, b.x + b.w - m);
    }
    // The loop skips inactive entries, so without this count a list that shows too few words would
    // pass.
    EXPECT_EQ(shown, count);
  }
}
