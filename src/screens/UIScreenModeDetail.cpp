/*
 * Builds the screen where the player picks a difficulty and a category, and starts a board from
 * the pair. The constructor lays out the fixed parts and wires the popups; Initialize then adds
 * the difficulty buttons and rows from the controller's catalog, and UpdateListItems refreshes the
 * rows on each showing, difficulty change, purchase or catalog change. A tapped card either starts
 * a board or, while locked, leads to the unlock popup, whose payment runs through the coin
 * transfer and ends in the card's unlock effect. Catalog order ties it together: a row's index is
 * also its category's index.
 */
#include "screens/UIScreenModeDetail.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "playfield/CoinTransfer.h"
#include "popups/CategoryUnlockPopup.h"
#include "popups/NeedCoinsPopup.h"
#include "popups/NoticePopup.h"
#include "popups/PlainPopup.h"
#include "popups/TextEntryPopup.h"
#include "core/OwnWordLists.h"
#include "screens/items/CategoryListItem.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "look/WideMenu.h"
#include "screens/items/OptionButton.h"
#include "screens/UIScreenController.h"
#include "platform/Texts.h"

using namespace menu;

namespace {
// Top edge of the card list; the difficulty row above ends at 226 + 110 = 336, which leaves a gap
// of 44.
constexpr float kListTop = 380;
constexpr ui::Vec2 kCardSize{318, 150};
constexpr float kCardGap = 20;

// A card's slot name: the category name, kept usable as one segment of a node path.
std::string SlotName(std::string name) {
  // A slash would split the name into two path segments, so "Food/Drink" becomes "Food_Drink".
  // Rows are matched by their real category name, never by this slot name.
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}
}  // namespace

UIScreenModeDetail::UIScreenModeDetail(GameContext& ctx, ui::Node& node, CategoryUnlockPopup* unlockPopup,
                                       NoticePopup* notice)
    : UIScreen(ScreenId::ModeDetail, ScreenId::Mode, node), categoryUnlockPopup(unlockPopup), ctx_(ctx), notice_(notice) {
  charImageButton = &BackAndAvatarButtons(
      node_, [this] { OnBackButtonClicked(); }, [this] { OnClickChar(); }, ctx_.sound);

  TextTitle = &OnScenery(Label(node_, "title", "", kHeadingSize + 4, fonts::kDisplay)).GetNode();
  TextTitle->Place({0.5f, 0}, {0, 30}, {440, 80});

  coinsText = &CoinCapsule(node_, "coins");
  // coinsText is the number inside the capsule, so the capsule itself is positioned through the
  // text's parent.
  coinsText->Parent()->Place({0.5f, 0}, {0, 126}, {230, 72});
  // The price counted up beside the wallet while a purchase is paid.
  ui::Node& spent = node_.CreateChild("spent");
  spent.Place({0.5f, 0}, {200, 138}, {150, 48});
  Label(spent, "sign", "-", 32, fonts::kBold, colors::kCoral, ui::HAlign::Left);
  spentText = &Label(spent, "value", "", 32, fonts::kBold, colors::kCoral, ui::HAlign::Left).GetNode();
  // The left inset of 22 keeps the number clear of the minus sign, which shares the same node.
  spentText->Stretch({22, 0, 0, 0});
  spent.SetActive(false);
  coinTransfer = &node_.Add<CoinTransfer>();
  coinTransfer->textTo = coinsText->Handle();
  coinTransfer->textFrom = spentText->Handle();
  // Runs when the count ends: the spent amount disappears first, then the bought card plays its
  // unlock effect.
  coinTransfer->OnComplete.Add([this] {
    spentText->Parent()->SetActive(false);
    OnCompleteUnlockCoinsComplete();
  });

  ui::Node& difficulties = node_.CreateChild("difficulties");
  difficulties.Place({0.5f, 0}, {0, 226}, {672, 110});
  auto& dgrid = difficulties.Add<ui::GridLayout>();
  // Three buttons fill the row's width: 3 * 212 + 2 * 18 = 672.
  dgrid.cellSize = {212, 104};
  dgrid.spacing = {18, 0};
  dgrid.constraint = ui::GridConstraint::FixedRowCount;
  dgrid.constraintCount = 1;
  dgrid.childAlignment = ui::Alignment::MiddleCenter;
  difficultyButtonContainer = &difficulties;
  // Below the category list: a board left unfinished, offered again.
  continueBoard_ = std::make_unique<ContinueBoardButton>(ctx_, node_, ui::Vec2{0, 1170});

  // The category cards scroll inside a clipping viewport above the banner strip.
  ui::Node& list = node_.CreateChild("categories");
  // Anchored to all four sides, so the viewport follows the screen's height: a node 1280 high
  // leaves 1280 - 380 - 120 = 780 for the cards.
  list.SetAnchors({0, 0}, {1, 1});
  list.SetPivot({0.5f, 0});
  list.SetOffsetMin({24, kListTop});
  list.SetOffsetMax({-24, -120});
  list.Add<ui::Image>(colors::kShade).cornerRadius = 28;
  list.SetClipChildren(true);
  ui::Node& content = list.CreateChild("content");
  content.SetAnchors({0, 0}, {1, 0});
  content.SetPivot({0.5f, 0});
  content.SetAnchoredPosition({0, 0});
  content.SetSizeDelta({0, 0});
  auto& grid = content.Add<ui::GridLayout>();
  grid.cellSize = kCardSize;
  grid.spacing = {kCardGap, kCardGap};
  grid.padding = {0, 20, 0, 20};
  grid.constraint = ui::GridConstraint::FixedColumnCount;
  grid.constraintCount = 2;
  grid.childAlignment = ui::Alignment::UpperCenter;
  // The content starts with no height of its own; the grid sets it from the rows of cards, and the
  // scroll view needs that height to know how far it can move.
  grid.fitHeight = true;
  auto& scroll = list.Add<ui::ScrollView>();
  scroll.content = content.Handle();
  scroll.horizontal = false;
  scroll.vertical = true;
  categoryList = &list;
  categoryListContainer = &content;
  // Landscape: the cards run across the wider screen, more to a row.
  SpreadInLandscape(node_, [&grid](bool wide) {
    // The 48 is the list's inset of 24 on both sides. In portrait two cards take 2 * 318 + 20 =
    // 656.
    grid.constraintCount = wide ? ColumnsThatFit(kWideMenuWidth - 48 - 40, kCardSize.x, kCardGap) : 2;
  });

  clickSoundEvent.Add([this] { PlayClick(ctx_.sound); });

  // A player's own list: its choices, and the question before it goes.
  ownListPopup = std::make_unique<PlainPopup>(
      ctx_.popupLayer, "ownList",
      PlainPopupContent{OwnWordLists::Icon, tr::Text("ownlist.title"), tr::Text("ownlist.message"),
                        {{"rename", tr::Text("ownlist.rename"), colors::kSky}, {"remove", tr::Text("ownlist.remove"), colors::kCoral},
                         {"close", tr::Text("button.close"), colors::kLilac}}}, ctx_.sound);
  ownListPopup->OnClick("close", [this] { ownListPopup->Hide(true); });
  // The list is remembered by name in editing_, which is read again when the entry is confirmed.
  // The result of RenameOwnList goes back to the entry popup as its answer.
  ownListPopup->OnClick("rename", [this] {
    ownListPopup->Hide(true);
    if (!nameEntry || !WordSearchController::Exists()) return;
    nameEntry->Open(editing_, [this](const std::string& name) {
      return WordSearchController::Instance().RenameOwnList(editing_, name);
    });
  });
  // Nothing is removed yet: this swaps the choices for the question, with the list's name filled
  // in. removeListPopup is created below, which works because the member is read at the click.
  ownListPopup->OnClick("remove", [this] {
    ownListPopup->Hide(true);
    removeListPopup->SetMessage(tr::Text("ownlist.removeMessage", {{"name", editing_}}));
    removeListPopup->Show(true);
  });
  removeListPopup = std::make_unique<PlainPopup>(
      ctx_.popupLayer, "removeList",
      PlainPopupContent{OwnWordLists::Icon, tr::Text("ownlist.removeTitle"), "",
                        {{"keep", tr::Text("ownlist.keep"), colors::kMint}, {"remove", tr::Text("ownlist.remove"), colors::kCoral}}}, ctx_.sound);
  removeListPopup->OnClick("keep", [this] { removeListPopup->Hide(true); });
  // A false result from RemoveOwnList means the list is still there, and the notice tells the
  // player so. On success the rows follow through OnCategoriesChanged.
  removeListPopup->OnClick("remove", [this] {
    removeListPopup->Hide(true);
    if (WordSearchController::Exists() && !WordSearchController::Instance().RemoveOwnList(editing_) && notice_)
      notice_->Show(tr::Text("ownlist.notRemovedTitle"), tr::Text("ownlist.notRemovedMessage"), OwnWordLists::Icon);
  });
  // Handles rather than pointers: the nodes sit in the popup layer, not under this screen, and may
  // already be gone when the destructor looks them up.
  popupNodes_ = {ownListPopup->Node().Handle(), removeListPopup->Node().Handle()};
  if (WordSearchController::Exists())
    categoriesHandle_ = WordSearchController::Instance().OnCategoriesChanged.Add([this] { UpdateListItems(false); });
}

UIScreenModeDetail::~UIScreenModeDetail() {
  // The subscription captures this screen, so it has to end before the screen's fields do.
  if (WordSearchController::Exists()) WordSearchController::Instance().OnCategoriesChanged.Remove(categoriesHandle_);
  // Their buttons call back into this screen: they go with it.
  for (auto& h : popupNodes_)
    if (ui::Node* n = h.Get()) n->Destroy();
}

// The index is checked against the current catalog, then turned into a name, so the later rename
// or removal does not depend on the row's position.
void UIScreenModeDetail::OnOwnListEdit(int index) {
  clickSoundEvent.Invoke();
  if (!WordSearchController::Exists()) return;
  const auto& categories = WordSearchController::Instance().CategoryInfos();
  if (index < 0 || index >= static_cast<int>(categories.size())) return;
  editing_ = categories[static_cast<size_t>(index)].categoryName;
  if (auto* t = ownListPopup->TitleNode()->Get<ui::Text>()) t->text = editing_;
  ownListPopup->Show(true);
}

// Makes the rows match the catalog in number, names and order, and leaves them untouched when they
// already do. With rows A, B, C and categories A, C, the first difference is at 1: B and C are
// destroyed and a new C is built.
void UIScreenModeDetail::SyncRows() {
  const auto& categories = WordSearchController::Instance().CategoryInfos();
  bool same = rows_.size() == categories.size();
  for (size_t i = 0; same && i < rows_.size(); ++i) same = rows_[i]->categoryName == categories[i].categoryName;
  if (same) return;
  // Rebuilt from the first row that differs: own lists only ever follow the shipped ones.
  size_t keep = 0;
  while (keep < rows_.size() && keep < categories.size() && rows_[keep]->categoryName == categories[keep].categoryName)
    ++keep;
  // The slot nodes are reached through the rows, so they must be destroyed before resize frees the
  // row objects.
  for (size_t i = keep; i < rows_.size(); ++i) rows_[i]->Slot().Destroy();
  rows_.resize(keep);
  // categoryListItems holds plain pointers into rows_, so both vectors are cut and refilled in
  // step.
  categoryListItems.resize(keep);
  for (size_t i = keep; i < categories.size(); ++i) {
    ui::Node& slot = categoryListContainer->CreateChild(SlotName(categories[i].categoryName));
    auto row = std::make_unique<CategoryListItem>(slot, ctx_.tweener, ctx_.particles);
    categoryListItems.push_back(row.get());
    rows_.push_back(std::move(row));
  }
}

UIScreenController* UIScreenModeDetail::Screens() const {
  return ctx_.screenController;
}

void UIScreenModeDetail::Initialize() {
  // Guards against a second set of buttons and rows; without a controller there is no catalog to
  // build from.
  if (!WordSearchController::Exists() || !difficultyButtons.empty() || !rows_.empty()) return;
  auto& c = WordSearchController::Instance();
  const auto& difficulties = c.DifficultyInfos();
  for (size_t i = 0; i < difficulties.size(); ++i) {
    auto& b = WordSearch::OptionButton::Create(*difficultyButtonContainer, difficulties[i].difficultyName,
                                              &ctx_.tweener, 36);
    // The button's index is its position in DifficultyInfos, which is how ChosenDifficulty finds
    // the entry again.
    b.Setup(tr::Name("difficulty", difficulties[i].difficultyName), static_cast<int>(i), [this](int index) { OnDifficultyClicked(index); });
    difficultyButtons.push_back(&b);
  }
  UpdateListItems(false);
  SetButtonsSelected(difficultyButtons, c.SelectedDifficultyIndex());
}

void UIScreenModeDetail::OnHiding() {
  // An unlock question left open would spend coins on a screen no longer shown.
  HidePopups({categoryUnlockPopup, ctx_.SharedPopup("needCoins"), ownListPopup.get(), removeListPopup.get()});
}

void UIScreenModeDetail::OnShowing(const std::string& /*data*/) {
  continueBoard_->Refresh();
  if (auto* scroll = categoryList->Get<ui::ScrollView>()) {
    // Movement left from the last visit is stopped first, or it could carry the list away from the
    // top again.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);  // the top of the list
  }
  // The start values rise by 0.05 per button, so the third one gets 0.3; the rows use the same
  // steps.
  for (size_t i = 0; i < difficultyButtons.size(); ++i) difficultyButtons[i]->StartShowAnimation(0.2f + 0.05f * i);
  UpdateListItems(true);
  ShowWallet();
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  // Mode and avatar are chosen on other screens, so both are read anew at each showing.
  if (const auto* mode = c.SelectedMode()) TextTitle->Get<ui::Text>()->text = tr::Name("mode", mode->modeName);
  if (const auto* ch = c.SelectedChar(); ch && charImageButton) charImageButton->Get<ui::Image>()->picture = ch->charIcon;
}

void UIScreenModeDetail::ShowWallet() {
  // While coins are being counted, the transfer writes this same text; setting it here would break
  // into the count.
  if (coinTransfer->goTransfer || !WordSearchController::Exists()) return;
  coinsText->Get<ui::Text>()->text = std::to_string(WordSearchController::Instance().GetCoins());
}

void UIScreenModeDetail::UpdateListItems(bool animate) {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  SyncRows();
  const auto& categories = c.CategoryInfos();
  const catalog::DifficultyInfo* difficulty = ChosenDifficulty();
  for (size_t i = 0; i < rows_.size() && i < categories.size(); ++i) {
    const auto& info = categories[i];
    CategoryListItem& row = *rows_[i];
    // The controller reports whether a category is unlocked, while the row takes whether it is
    // locked, hence the negation.
    row.Setup(info.categoryName, info.categoryIcon, !c.GetUnLockCategory(info.categoryName),
              c.GetBadgeCategory(info.categoryName), static_cast<int>(i),
              [this](int index) { OnCategoryListItemClicked(index); }, info.categoryIUnLockCoin);
    // With no difficulty chosen there is nothing to test against, so the card counts as playable.
    row.SetPlayable(!difficulty || c.CanMakeBoard(info, *difficulty));
    const int at = static_cast<int>(i);
    // Only a player's own list gets an edit callback; the others get an empty function, which also
    // clears one set by an earlier pass.
    row.SetEditable(c.IsOwnCategory(info.categoryName) ? std::function<void()>([this, at] { OnOwnListEdit(at); })
                                                       : std::function<void()>());
    if (animate) row.StartShowAnimation(0.2f + 0.05f * i);
    // Each name shrinks to fit on its own at the next layout; Update then gives them
    // all the smallest of those sizes, so the list reads in one size.
    if (ui::Node* n = row.NameText()) {
      auto* t = n->Get<ui::Text>();
      // The full size is read once, before any shrinking, and restored on each pass. Otherwise
      // every refresh would start from the last reduced size and the names could never grow back.
      if (nameFontSize_ == 0) nameFontSize_ = t->fontSize;
      t->fontSize = nameFontSize_;
      t->autoSize = true;
    }
  }
  // Two updates: the first only counts down to 1, which leaves time for a layout, and the second
  // evens out the sizes. Another refresh in between starts the count again.
  unifyNameSizesIn_ = 2;
}

void UIScreenModeDetail::Update(float /*dt*/) {
  // Idle at 0, so the work below runs once per refresh and not every frame.
  if (unifyNameSizesIn_ == 0 || --unifyNameSizesIn_ > 0) return;
  float size = nameFontSize_;
  std::vector<ui::Text*> names;
  for (const auto& row : rows_)
    if (ui::Node* n = row->NameText(); n && n->ActiveInHierarchy()) {
      auto* t = n->Get<ui::Text>();
      names.push_back(t);
      // The smallest fitted size wins: from a full size of 30, names fitted at 30, 24 and 27 all
      // end at 24.
      size = std::min(size, t->EffectiveFontSize());
    }
  for (ui::Text* t : names) {
    // Automatic sizing goes off, or the next layout could fit each name on its own again.
    t->autoSize = false;
    t->fontSize = size;
  }
}

void UIScreenModeDetail::UpdateUIScreen() { UpdateListItems(true); }

// The choice is held by the buttons alone; the controller learns of it when a board starts.
void UIScreenModeDetail::OnDifficultyClicked(int index) {
  clickSoundEvent.Invoke();
  SetButtonsSelected(difficultyButtons, index);
  UpdateListItems(false);  // the ticks follow the difficulty
}

// Reads the marked button, or the controller's selection before any buttons exist. Returns null
// when nothing is marked, since -1 fails the range check.
const catalog::DifficultyInfo* UIScreenModeDetail::ChosenDifficulty() const {
  if (!WordSearchController::Exists()) return nullptr;
  const auto& difficulties = WordSearchController::Instance().DifficultyInfos();
  const int at = difficultyButtons.empty() ? WordSearchController::Instance().SelectedDifficultyIndex()
                                           : GetButtonsSelected(difficultyButtons);
  return at >= 0 && at < static_cast<int>(difficulties.size()) ? &difficulties[static_cast<size_t>(at)] : nullptr;
}

void UIScreenModeDetail::OnCategoryListItemClicked(int index) {
  clickSoundEvent.Invoke();
  // The card is marked before the checks below, so a locked or unplayable one shows as selected
  // too.
  SetButtonsSelected(categoryListItems, index);
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  const auto& categories = c.CategoryInfos();
  if (index < 0 || index >= static_cast<int>(categories.size())) return;
  const catalog::CategoryInfo& info = categories[index];
  if (c.GetUnLockCategory(info.categoryName)) {
    const catalog::DifficultyInfo* difficulty = ChosenDifficulty();
    // An empty reason means the board can be made; otherwise the notice quotes the reason and
    // nothing starts.
    if (const std::string why = difficulty ? c.WhyNoBoard(info, *difficulty) : std::string(); !why.empty()) {
      if (notice_) notice_->Show(tr::Text("ownlist.tooFew"), "\"" + info.categoryName + "\": " + why, info.categoryIcon);
      return;
    }
    // Kept as a function because StartNewBoard may first ask about an unfinished board. It holds
    // the category by reference, so that catalog entry must stay in place until it runs. The
    // difficulty is set first, since StartCategory is given only the category.
    auto start = [this, &info] {
      auto& c = WordSearchController::Instance();
      c.SetSelectedDifficulty(GetButtonsSelected(difficultyButtons));
      c.StartCategory(info);
      if (auto* s = Screens()) s->Show(ScreenId::Game);
    };
    if (auto* s = Screens()) s->StartNewBoard(start);
    else start();
    return;
  }
  if (!categoryUnlockPopup) return;
  // The popup also receives the tapped row, which is where the unlock effect plays after payment.
  categoryUnlockPopup->Show(
      info, rows_[index].get(), [this](const catalog::CategoryInfo& i) { OnCompleteUnlockCoins(i); },
      [this](const catalog::CategoryInfo& i) { OnClickNeedCoins(i); });
}

void UIScreenModeDetail::OnCompleteUnlockCoins(const catalog::CategoryInfo& info) {
  UpdateListItems(false);
  const int32_t price = info.categoryIUnLockCoin;
  const int32_t coins = WordSearchController::Exists() ? WordSearchController::Instance().GetCoins() : 0;
  spentText->Parent()->SetActive(true);
  // The price has already left the wallet, so the old balance is coins + price. With a price of
  // 100 and 250 left, the spent amount counts from 0 to 100 while the wallet counts from 350 to
  // 250.
  coinTransfer->GoTransfer(0, price, coins + price, coins);
}

void UIScreenModeDetail::OnCompleteUnlockCoinsComplete() {
  if (categoryUnlockPopup && categoryUnlockPopup->pickCategoryListItem)
    categoryUnlockPopup->pickCategoryListItem->UnLockEffect();
}

void UIScreenModeDetail::OnClickNeedCoins(const catalog::CategoryInfo& info) {
  if (categoryUnlockPopup) categoryUnlockPopup->Hide(false);
  needCoinsPopup = ctx_.SharedPopup("needCoins");
  // The cast gives null both when no such popup is registered and when it is of another type;
  // either way the notice below takes over.
  if (auto* needCoins = dynamic_cast<NeedCoinsPopup*>(needCoinsPopup)) {
    needCoins->Show(info.categoryIUnLockCoin, [this] { OnCompleteNeedCoins(); });
    return;
  }
  // Built without the game's popups: the notice says the same.
  const int32_t coins = WordSearchController::Exists() ? WordSearchController::Instance().GetCoins() : 0;
  // The missing amount is worked out in 64 bits and held at 0 or above before it becomes unsigned:
  // a price of 300 with 120 coins gives 180, while a negative difference would turn into a huge
  // number.
  Log::Warning("[UIScreenModeDetail] No need-coins popup; the notice tells the missing amount.");
  if (notice_)
    notice_->Show(tr::Text("needcoins.title"),
                  tr::Format(tr::Plural("needcoins.category",
                                        static_cast<uint64_t>(std::max<int64_t>(0, int64_t(info.categoryIUnLockCoin) - coins))),
                             {{"name", tr::Name("category", info.categoryName)}}),
                  "coin");
}

void UIScreenModeDetail::OnCompleteNeedCoins() {}

void UIScreenModeDetail::OnClickChar() {
  if (auto* s = Screens()) s->ShowBack(ScreenId::PickChar, {.backGame = true});
}

// Compares each button's own index, so marking one clears the others, and an index no button has
// clears them all.
void UIScreenModeDetail::SetButtonsSelected(const std::vector<WordSearch::OptionButton*>& list, int selectedIndex) {
  for (auto* b : list) b->SetSelected(b->index == selectedIndex);
}

void UIScreenModeDetail::SetButtonsSelected(const std::vector<CategoryListItem*>& list, int selectedIndex) {
  for (auto* row : list) row->categoryButton().SetSelected(row->index == selectedIndex);
}

// Returns the position in the list, not the button's index field; Initialize fills the list so
// that the two agree.
int UIScreenModeDetail::GetButtonsSelected(const std::vector<WordSearch::OptionButton*>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->IsSelected()) return static_cast<int>(i);
  return -1;
}
