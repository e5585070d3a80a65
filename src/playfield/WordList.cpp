/*
 * Keeps two layouts side by side, each with a container, an inactive template and a pool of views,
 * and asks the controller which one applies. Initialize builds both; Setup then clears the old
 * board, copies its words into sequentialWords and either creates an entry for each word or brings
 * up the first one alone. SetWordFound looks words up in wordListItems, then switches on a mark or
 * moves on to the next word. The slide between words runs in tweens that outlast the call, so a
 * few flags and a handle record the view still on its way out.
 */
#include "playfield/WordList.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/Utf.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Semantics.h"
#include "ui/Text.h"
#include "ui/ViewShape.h"
#include "playfield/TextCase.h"
#include "platform/Texts.h"

WordList::WordList(ui::Node& node, ui::Tweener& tweener, WordSearchController* controller, const WordListSettings& s)
    : settings(s), node_(node), tweener_(tweener), controller_(controller), alive_(std::make_shared<WordList*>(this)) {}

// Tween callbacks hold alive_ weakly. Clearing the pointer inside it also stops a callback that
// has already locked it.
WordList::~WordList() { *alive_ = nullptr; }

bool WordList::IsSequentialMode() const {
  return controller_ && controller_->IsSequentialMode();
}

// ---------------------------------------------------------------- building

ui::Node& WordList::BuildNormalTemplate() {
  ui::Node& entry = node_.CreateChild("word_list_item_template");
  // Templates stay inactive. CreateWordListItem switches on each view it takes from a pool.
  entry.SetActive(false);
  entry.SetSizeDelta({100, settings.itemHeight});

  ui::Node& word = entry.CreateChild("word_text");
  word.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto& text = word.Add<ui::Text>();
  text.font = settings.itemFont;
  text.fontSize = static_cast<float>(settings.itemFontSize);
  text.color = settings.itemColor;
  text.bold = true;
  text.hAlign = ui::HAlign::Center;
  text.vAlign = ui::VAlign::Middle;
  // The node takes the size of its text, and the marks below depend on that: they are anchored to
  // its left and right edges.
  text.fitWidth = true;
  text.fitHeight = true;

  // The mark follows the word's width: a line through it and a tick before it.
  ui::Node& found = word.CreateChild("found_indicator");
  found.Stretch();
  ui::Node& strike = found.CreateChild("strike");
  strike.SetAnchors({0, 0.5f}, {1, 0.5f});
  // Reaches 4 units past the word on both sides and 1.5 above and below its middle, so the line is
  // 3 thick and the corner radius of 1.5 rounds its ends.
  strike.SetOffsetMin({-4, -1.5f});
  strike.SetOffsetMax({4, 1.5f});
  auto& line = strike.Add<ui::Image>(settings.strikeColor);
  line.cornerRadius = 1.5f;
  line.raycastTarget = false;
  ui::Node& tick = found.CreateChild("check");
  const float size = settings.foundIndicatorSize;
  tick.SetAnchors({0, 0.5f}, {0, 0.5f});
  // With the pivot on its right edge the tick grows away from the word. At size 26 it spans -30 to
  // -4, ending where the strike begins.
  tick.SetPivot({1, 0.5f});
  tick.SetAnchoredPosition({-4, 0});
  tick.SetSizeDelta({size, size});
  auto& mark = tick.Add<ui::Image>(settings.foundPicture, settings.foundIndicatorColor);
  mark.preserveAspect = true;
  mark.raycastTarget = false;
  found.SetActive(false);

  auto& item = entry.Add<WordListItem>();
  // These handles name the template's own nodes; WordListItem::OnCloned maps them to the matching
  // nodes of a copy.
  item.wordText = word.Handle();
  item.foundIndicator = found.Handle();
  entry.Add<ui::Semantics>(ui::Role::ListItem).checkedBy = found.Handle();
  return entry;
}

// Builds no found mark: foundIndicator stays empty here, which is why its users test the handle
// first.
ui::Node& WordList::BuildSequentialTemplate() {
  ui::Node& entry = node_.CreateChild("sequential_item_template");
  entry.SetActive(false);
  entry.Stretch();
  ui::Node& word = entry.CreateChild("word_text");
  word.Stretch();
  auto& text = word.Add<ui::Text>();
  text.font = settings.sequenceFont;
  text.fontSize = static_cast<float>(settings.sequenceFontSize);
  text.color = settings.sequenceColor;
  text.bold = true;
  text.hAlign = ui::HAlign::Center;
  text.vAlign = ui::VAlign::Middle;
  text.autoSize = true;
  auto& item = entry.Add<WordListItem>();
  item.wordText = word.Handle();
  entry.Add<ui::Semantics>(ui::Role::ListItem);
  return entry;
}

// Call once, before the first Setup: that method uses the canvas group and the pools without
// testing them, and a second call here would add another set of containers.
void WordList::Initialize() {
  wordListCanvasGroup = node_.Get<ui::CanvasGroup>();
  if (!wordListCanvasGroup) wordListCanvasGroup = &node_.Add<ui::CanvasGroup>();

  wordListContainer = &node_.CreateChild("word_list_container");
  // Full width less the inner margin, centred vertically; its height follows the rows.
  wordListContainer->SetAnchors({0, 0.5f}, {1, 0.5f});
  wordListContainer->SetPivot({0.5f, 0.5f});
  // The width is relative to the anchors, so -32 leaves 16 free on each side.
  wordListContainer->SetSizeDelta({-2 * kInnerMargin, 0});
  layout_ = &wordListContainer->Add<ui::GridLayout>();
  layout_->constraint = ui::GridConstraint::FixedColumnCount;
  layout_->constraintCount = settings.columns;
  layout_->spacing = settings.itemSpacing;
  layout_->childAlignment = ui::Alignment::UpperCenter;
  layout_->fitHeight = true;
  node_.Add<ui::SizeWatch>().onResized = [this] { FitItems(); };
  wordListContainer->Add<ui::Semantics>(ui::Role::List, tr::Text("a11y.words"));

  sequentialContainer = &node_.CreateChild("sequential_container");
  sequentialContainer->Stretch();
  // Entries slide in and out across its edges.
  sequentialContainer->SetClipChildren(true);
  sequentialContainer->Add<ui::Semantics>(ui::Role::List, tr::Text("a11y.word"));

  wordListItemPrefab = &BuildNormalTemplate();
  sequentialItemPrefab = &BuildSequentialTemplate();
  // The templates must exist by now, as each pool is given its template and the container of its
  // layout.
  wordListItemPool = std::make_unique<ObjectPool>(*wordListItemPrefab, kInitialPoolSize, *wordListContainer);
  sequentialItemPool = std::make_unique<ObjectPool>(*sequentialItemPrefab, kInitialPoolSize, *sequentialContainer);

  wordListItems.clear();
  sequentialWords.clear();
  // The resting position. Setup subtracts the banner height from this and not from the current
  // position, so repeated boards don't add up: with y 200 and a banner of 50 it is 150 every time.
  AdAnchoredPosition = node_.AnchoredPosition();
}

// ---------------------------------------------------------------- a board

void WordList::Setup(const Board& board) {
  const float adHeight = controller_ ? controller_->AdHeight : 0.0f;
  // Raised by the banner height: up is towards smaller y here.
  node_.SetAnchoredPosition({AdAnchoredPosition.x, AdAnchoredPosition.y - adHeight});

  // Must come before the words are copied, since it empties sequentialWords, and before entries
  // are created, since words left in the map would count as duplicates.
  Clear();
  sequentialWords = board.usedWords;

  if (IsSequentialMode()) {
    NextSequentialWord(false);
  } else {
    // The normal layout leaves sequentialWords whole; FitItems takes its row count from it.
    for (const auto& word : sequentialWords) CreateWordListItem(word, *wordListItemPool);
    FitItems();
  }

  wordListCanvasGroup->alpha = 0;
  tweener_.FadeTo(node_, 1, kFadeInMs, {.ease = ui::Ease::OutCubic});
}

// Example with the default settings, 16 words and a list 300 high: (16 + 2) / 3 gives 6 rows, 300
// - 32 leaves 268, and (268 - 5 * 4) / 6 makes rows of about 41.3. The font then scales from 30 to
// about 23.8.
void WordList::FitItems() {
  if (IsSequentialMode() || !layout_) return;
  const int columns = std::max(1, settings.columns);
  const float width = wordListContainer->LocalRect().w;
  const float cellW = std::max(0.0f, (width - (columns - 1) * settings.itemSpacing.x) / columns);
  // A long list gets shorter rows and a smaller font so every word stays inside the
  // list's own rectangle (16 words on the hardest boards would otherwise spill onto
  // the grid); a list with room to spare may grow its rows by up to `growth`.
  const int rows = (static_cast<int>(sequentialWords.size()) + columns - 1) / columns;
  const float available = node_.LocalRect().h - 2 * kInnerMargin;
  // A growth below 1 counts as 1, so it can't shrink the rows; only a lack of space does that.
  const float tallest = settings.itemHeight * std::max(1.0f, growth);
  float itemH = tallest;
  if (rows > 0 && available > 0)
    itemH = std::min(itemH, (available - static_cast<float>(rows - 1) * settings.itemSpacing.y) / rows);
  // Keeps the height positive in a list too small for its spacing. The font has its own floor of
  // 16, reached with the default settings once rows are lower than about 27.7.
  itemH = std::max(itemH, 1.0f);
  const float fontSize = std::max(16.0f, static_cast<float>(settings.itemFontSize) * itemH / settings.itemHeight);
  layout_->cellSize = {cellW, itemH};
  layout_->constraintCount = columns;
  // Reaches only entries that already exist, so Setup calls this after creating them.
  for (const auto& [word, item] : wordListItems)
    if (ui::Node* n = item->wordText.Get())
      if (auto* t = n->Get<ui::Text>()) t->fontSize = fontSize;
}

// Can run before Initialize, hence the null tests. It does not reset the slide-out flags;
// NextSequentialWord sorts those out when the next board comes up.
void WordList::Clear() {
  if (wordListItemPool) wordListItemPool->ReturnAllObjectsToPool();
  if (sequentialItemPool) sequentialItemPool->ReturnAllObjectsToPool();
  wordListItems.clear();
  sequentialWords.clear();
  currentSequentialWord.clear();
  if (wordListContainer) wordListContainer->SetSizeAxis(1, 0);
  // A fade-in still running would make the emptied list visible again.
  tweener_.Kill(node_, ui::TweenProperty::Opacity);
  if (wordListCanvasGroup) wordListCanvasGroup->alpha = 0;
}

// The map keeps the board's own spelling as key, because SetWordFound looks words up by it; only
// the displayed text is upper-cased. A view without a WordListItem also gives null.
WordListItem* WordList::CreateWordListItem(const std::u16string& word, ObjectPool& itemPool) {
  if (wordListItems.count(word)) {
    Log::Warning("[WordList] Board contains duplicate words. Word: " + utf::ToUtf8(word));
    return nullptr;
  }
  ui::Node& view = itemPool.GetObject();
  WordListItem* item = view.Get<WordListItem>();
  if (!item) return nullptr;
  ui::Text* text = item->WordText();
  if (text) text->text = utf::ToUtf8(textcase::ToUpper(word, textcase::BoardLanguage(controller_)));
  view.SetActive(true);
  // A reused view may still show the mark of a word found earlier.
  if (ui::Node* found = item->foundIndicator.Get()) found->SetActive(false);
  wordListItems[word] = item;

  // The chosen font replaces the one from the settings, and the pool passed in tells which
  // layout's font to take. With no font selected the text keeps what it has.
  if (controller_ && text) {
    if (const catalog::FontInfo* font = controller_->SelectedFont())
      text->font = &itemPool == wordListItemPool.get() ? font->WordListItemFont : font->WordListItemSequence;
  }
  return item;
}

// ---------------------------------------------------------------- finding

void WordList::FinishSlideOut() {
  // Both tests are needed: slideOutTween_ keeps its id after a slide has ended, and the flag can
  // outlast a tween that was taken over.
  if (isHideAnimation && tweener_.IsRunning(slideOutTween_)) tweener_.Complete(slideOutTween_);
}

// Takes the front of the queue as the current word and retires the view of the previous one. With
// A, B and C queued, the first call shows A and leaves B and C; once the queue is empty, a call
// only removes the last view and clears the current word.
void WordList::NextSequentialWord(bool doAnimation) {
  // A slide-out whose tween was taken over elsewhere never reports its end.
  if (isHideAnimation && !tweener_.IsRunning(slideOutTween_)) {
    // Left set, the flag would send an unanimated change into the branch below that waits for the
    // slide's callback.
    isHideAnimation = false;
    isHideAnimationAction = false;
    slidingView_.Reset();
  }
  // One slide-out at a time: one still running ends now, before its view can be reused.
  if (doAnimation) FinishSlideOut();

  // Looked up first, because currentSequentialWord is overwritten just below.
  WordListItem* old = nullptr;
  if (!currentSequentialWord.empty()) {
    auto it = wordListItems.find(currentSequentialWord);
    if (it != wordListItems.end()) old = it->second;
  }
  WordListItem* next = nullptr;
  if (!sequentialWords.empty()) {
    const std::u16string word = sequentialWords.front();
    next = CreateWordListItem(word, *sequentialItemPool);
    currentSequentialWord = word;
    sequentialWords.erase(sequentialWords.begin());
  } else {
    currentSequentialWord.clear();
  }
  ui::Node* oldView = old ? &old->GetNode() : nullptr;
  ui::Node* newView = next ? &next->GetNode() : nullptr;
  if (oldView == newView) oldView = nullptr;  // the view now shows the next word

  if (doAnimation) {
    // Both views travel one container width with the same time and easing, so they move as a pair:
    // at width 600 the old one goes from 0 to -600 while the new one comes from 600 to 0.
    const float w = sequentialContainer->LocalRect().w;
    if (oldView) {
      isHideAnimation = true;
      slidingView_ = oldView->Handle();
      // The tween can outlive the list and the view, so the callback holds neither directly and
      // tests both.
      std::weak_ptr<WordList*> weak = alive_;
      ui::NodeHandle slid = oldView->Handle();
      slideOutTween_ = tweener_.MoveX(*oldView, -w, kSlideMs, {.ease = ui::Ease::OutCubic, .onComplete = [weak, slid] {
                                        auto alive = weak.lock();
                                        if (!alive || !*alive) return;
                                        WordList& self = **alive;
                                        if (ui::Node* n = slid.Get()) {
                                          // Set when an unanimated change came during the slide:
                                          // the view may now carry another word, so it returns to
                                          // x 0 and its active state is left alone.
                                          if (self.isHideAnimationAction) {
                                            self.isHideAnimationAction = false;
                                            n->SetAnchoredPosition({0, 0});
                                          } else {
                                            n->SetActive(false);
                                          }
                                        }
                                        self.isHideAnimation = false;
                                        self.slidingView_.Reset();
                                      }});
    }
    if (newView) {
      newView->SetAnchoredPosition({w, 0});
      tweener_.MoveX(*newView, 0, kSlideMs, {.ease = ui::Ease::OutCubic});
    }
    return;
  }

  if (isHideAnimation) {
    // The sliding view may have been reused for the next word: its slide's end must then
    // leave it at rest. Any other view is dealt with now, as when nothing slides.
    ui::Node* sliding = slidingView_.Get();
    // Presumes the sliding view was reused, as can happen when Setup starts a new board in
    // mid-slide. If it turns out to be the old view, the flag is dropped again and the slide's end
    // switches it off.
    isHideAnimationAction = true;
    if (oldView) {
      oldView->SetActive(false);
      if (oldView == sliding) isHideAnimationAction = false;
    }
    // The tween still moves the sliding view, so a position set here would not last; the callback
    // sets it at the end.
    if (newView && newView != sliding) newView->SetAnchoredPosition({0, 0});
    return;
  }
  isHideAnimationAction = false;
  if (oldView) oldView->SetActive(false);
  if (newView) newView->SetAnchoredPosition({0, 0});
}

void WordList::SetWordFound(const std::u16string& word, bool fromSave) {
  auto it = wordListItems.find(word);
  if (it != wordListItems.end()) {
    if (IsSequentialMode()) {
      // Words restored from a save change at once, without the slide.
      NextSequentialWord(!fromSave);
    } else if (ui::Node* found = it->second->foundIndicator.Get()) {
      found->SetActive(true);
    }
    return;
  }
  // Example: A is showing and the save lists B as found, so a queue of B, C becomes C and B never
  // comes up. A word that is not queued changes nothing.
  if (IsSequentialMode()) {
    // Found before it came up: a saved board being restored.
    std::erase(sequentialWords, word);
  } else {
    Log::Error("[WordList] Word does not exist in the word list: " + utf::ToUtf8(word));
  }
}
