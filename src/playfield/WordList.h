#pragma once
// The words to find on the active board. The normal layout lists every word and marks
// each one found; the sequential layout shows only the word to find next and slides it
// away for the following one. Entry views are pooled per layout.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/Board.h"
#include "core/BoardViews.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"
#include "ui/Tweener.h"
#include "playfield/ObjectPool.h"
#include "playfield/PlayfieldSettings.h"
#include "playfield/WordListItem.h"

class WordSearchController;
namespace ui {
class CanvasGroup;
class GridLayout;
class Node;
}  // namespace ui

class WordList : public IWordListView {
 public:
  static constexpr int kInitialPoolSize = 10;
  // Space kept free inside the list's panel around the rows of words, however many.
  static constexpr float kInnerMargin = 16;
  static constexpr float kFadeInMs = 400;
  static constexpr float kSlideMs = 1000;

  // node: the list's own rectangle, laid out by the game screen.
  WordList(ui::Node& node, ui::Tweener& tweener, WordSearchController* controller, const WordListSettings& settings = {});
  ~WordList() override;
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;

  void Initialize();
  void Setup(const Board& board) override;
  void Clear() override;
  void SetWordFound(const std::u16string& word, bool fromSave) override;
  void NextSequentialWord(bool doAnimation);
  // Sizes the rows and their font to the list's rectangle (again after it changed size).
  void FitItems();
  // The entry for a word, or null when the board lists the word twice.
  WordListItem* CreateWordListItem(const std::u16string& word, ObjectPool& itemPool);
  std::u16string GetCurrentSequentialWord() const override { return currentSequentialWord; }

  WordListSettings settings;
  // How much taller than settings.itemHeight rows may grow where the list has room.
  float growth = 1.0f;

  ui::Node* wordListContainer = nullptr;
  ui::Node* wordListItemPrefab = nullptr;
  ui::Node* sequentialContainer = nullptr;
  ui::Node* sequentialItemPrefab = nullptr;
  ui::CanvasGroup* wordListCanvasGroup = nullptr;
  std::unique_ptr<ObjectPool> wordListItemPool;
  std::unique_ptr<ObjectPool> sequentialItemPool;
  std::unordered_map<std::u16string, WordListItem*> wordListItems;
  std::vector<std::u16string> sequentialWords;
  std::u16string currentSequentialWord;
  ui::Vec2 AdAnchoredPosition;
  bool isHideAnimation = false;
  bool isHideAnimationAction = false;

  ui::Node& ListNode() const { return node_; }
  // The view that is sliding out, while isHideAnimation is set.
  ui::Node* SlidingView() const { return slidingView_.Get(); }

 private:
  ui::Node& BuildNormalTemplate();
  ui::Node& BuildSequentialTemplate();
  void FinishSlideOut();
  bool IsSequentialMode() const;

  ui::Node& node_;
  ui::Tweener& tweener_;
  WordSearchController* controller_ = nullptr;
  ui::GridLayout* layout_ = nullptr;
  ui::TweenId slideOutTween_ = 0;
  ui::NodeHandle slidingView_;
  std::shared_ptr<WordList*> alive_;
};
