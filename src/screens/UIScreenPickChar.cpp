/*
 * Builds the avatar cards from the controller's catalogs and turns taps on them into purchases,
 * selections and screen switches. Row i of a list stands for entry i of its catalog, and the
 * refresh methods and tap handlers rely on that shared index. A purchase runs in two halves: the
 * tap takes the coins and starts the coin count, and the end of the count opens the new-avatar
 * popup, whose choice comes back through the same tap handler. Where a selection leads depends on
 * instancebackid, the one-shot way back. The constructor builds the nodes, and Initialize must
 * then fill the lists before a showing can refresh or scroll them.
 */
#include "screens/UIScreenPickChar.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "playfield/CoinTransfer.h"
#include "popups/CharUnlockPopup.h"
#include "popups/NeedCoinsPopup.h"
#include "popups/NewCharPopup.h"
#include "popups/Popup.h"
#include "screens/items/CharListItem.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "look/WideMenu.h"
#include "screens/UIScreenController.h"
#include "platform/Texts.h"

using namespace menu;
using CharType = catalog::CharInfo::CharType;

namespace {

constexpr float kListX = 20;
constexpr float kListWidth = 680;
constexpr float kAvatarListTop = 200;
constexpr float kGap = 16;
constexpr int kColumns = 3;

using ui::SetText;

// Null while the controller does not exist. Callers test for that and do nothing, so the layout
// can be built without game data.
WordSearchController* Controller() {
  return WordSearchController::Exists() ? &WordSearchController::Instance() : nullptr;
}

}  // namespace

UIScreenPickChar::UIScreenPickChar(GameContext& ctx, ui::Node& node)
    : UIScreen(ScreenId::PickChar, ScreenId::Title, node), ctx_(ctx) {
  // The lists end one gap above the ad strip: an AdHeight of 100 gives 1280 - 100 - 16 = 1164.
  // Without a controller the default of 1180 stays. This has to come before Build(), which derives
  // list heights from bottom_.
  if (auto* c = Controller()) bottom_ = 1280 - c->AdHeight - kGap;
  clickSoundEvent.Add([this] { PlayClick(ctx_.sound); });
  Build();
}

UIScreenPickChar::~UIScreenPickChar() {
  // The entry is removed only while it still points at this screen's popup. BuildPopups leaves an
  // existing registration alone, so the key may belong to another owner.
  if (ctx_.SharedPopup("charUnlock") == dailyNewCharPopUp.get()) ctx_.sharedPopups.erase("charUnlock");
  // The popups' nodes live in the popup layer; their buttons call into the popups going now.
  for (const ui::NodeHandle& h : popupNodes_)
    if (ui::Node* n = h.Get()) n->Destroy();
}

UIScreenController* UIScreenPickChar::Screens() const {
  return ctx_.screenController;
}

bool UIScreenPickChar::Featured() const {
  const auto* c = Controller();
  return c && c->featured;
}

// ---------------------------------------------------------------- building

void UIScreenPickChar::Build() {
  BuildTopBar();
  BuildNormalLayout();
  BuildFeaturedLayout();
  // The spreading callback below finds the lists by node name, so the names it loops over must
  // match those given in the two layout builders. A name that is not found is skipped.
  BuildPopups();
  // Landscape: the lists run across the wider screen, more avatars to a row.
  SpreadInLandscape(node_, [this](bool wide) {
    const float width = wide ? kWideMenuWidth - 2 * kListX : kListWidth;
    const int columns = wide ? ColumnsThatFit(width, CharListItem::kWidth, kGap) : kColumns;
    for (const char* name : {"list", "dailyHeader", "dailyList", "featuredList"}) {
      ui::Node* n = node_.Find(name);
      if (!n) continue;
      // Only the width changes; the height was worked out from the vertical layout and is kept. In
      // portrait the callback restores 680 and three columns, so turning back and forth ends where
      // it began.
      n->SetSizeDelta({width, n->SizeDelta().y});
      if (ui::Node* content = n->Find("content"))
        if (auto* grid = content->Get<ui::GridLayout>()) grid->constraintCount = columns;
    }
  });
}

void UIScreenPickChar::BuildTopBar() {
  ui::Button& back = IconButton(node_, "back", icons::kBack, colors::kPaper, 88);
  back.GetNode().Place({0, 0}, {24, 22}, {88, 88});
  back.onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnBackButtonClicked();
  });

  CoinsText = &CoinCapsule(node_, "coins");
  // CoinCapsule hands back the number's node; the capsule around it is the parent, and both the
  // placing and the price counter need that one.
  ui::Node& capsule = *CoinsText->Parent();
  capsule.Place({1, 0}, {-24, 30}, {220, 72});

  // The price of a purchase counts up here while the balance counts down.
  ui::Node& spent = capsule.CreateChild("spent");
  spent.Place({0, 0.5f}, {-178, 0}, {170, 52});
  auto& spentBg = spent.Add<ui::Image>("capsule", colors::kCoral);
  spentBg.borders = {32, 32, 32, 32};
  // The price is decoration and must not catch taps.
  spentBg.raycastTarget = false;
  Label(spent, "minus", "-", 32, fonts::kBold, colors::kPaper).GetNode().Place({0, 0.5f}, {14, 0}, {28, 44});
  SpentCoinsText = &Label(spent, "value", "0", 32, fonts::kBold, colors::kPaper, ui::HAlign::Left).GetNode();
  SpentCoinsText->Stretch({40, 0, 14, 0});
  spent.SetActive(false);

  coinTransfer = &capsule.Add<CoinTransfer>();
  coinTransfer->textFrom = SpentCoinsText->Handle();
  coinTransfer->textTo = CoinsText->Handle();
  // The second half of a purchase starts here: when the count ends, the price capsule (the parent
  // of the number, so the minus sign goes too) is hidden and the bought avatar is presented.
  coinTransfer->OnComplete.Add([this] {
    if (ui::Node* s = SpentCoinsText->Parent()) s->SetActive(false);
    OnCompleteUnlockCoinsEffect();
  });

  OnScenery(Label(node_, "heading", tr::Text("pickchar.title"), kHeadingSize + 4, fonts::kDisplay))
      .GetNode()
      .Place({0.5f, 0}, {0, 116}, {440, 80});
}

// Creates a panel with a scroll view and a grid as its content, and hands the content node back
// through container, which is where Initialize puts the cards. The returned reference belongs to
// the view's node.
ui::ScrollView& UIScreenPickChar::BuildList(ui::Node& parent, std::string name, ui::Vec2 position, ui::Vec2 size,
                                            ui::Node*& container) {
  ui::Node& view = parent.CreateChild(std::move(name));
  view.Place({0, 0}, position, size);
  UsePanelPicture(view, colors::kCream.WithAlpha(0.92f));
  ui::Node& content = view.CreateChild("content");
  // The content is pinned to the view's top edge and takes its full width. Its height starts at 0
  // and is left to the grid through fitHeight, so it follows the number of cards.
  content.SetAnchors({0, 0}, {1, 0});
  content.SetPivot({0.5f, 0});
  content.SetAnchoredPosition({0, 0});
  content.SetSizeDelta({0, 0});
  auto& grid = content.Add<ui::GridLayout>();
  grid.cellSize = {CharListItem::kWidth, CharListItem::kHeight};
  grid.spacing = {kGap, kGap};
  grid.padding = {0, kListMargin, 0, kListMargin};
  grid.constraint = ui::GridConstraint::FixedColumnCount;
  grid.constraintCount = kColumns;
  grid.childAlignment = ui::Alignment::UpperCenter;
  grid.fitHeight = true;
  auto& scroll = view.Add<ui::ScrollView>();
  scroll.content = content.Handle();
  container = &content;
  return scroll;
}

void UIScreenPickChar::BuildNormalLayout() {
  // Vertical split: the upper list runs from 200 for 796 - 200 - 16 = 580 units, ending 16 above
  // the daily header. The daily list starts at 876 and takes what is left down to bottom_, 304
  // units with the default of 1180.
  const float dailyHeaderTop = 796;
  const float dailyTop = 876;
  scrollRect = &BuildList(node_, "list", {kListX, kAvatarListTop}, {kListWidth, dailyHeaderTop - kAvatarListTop - 16},
                          charListContainer);

  ui::Node& header = node_.CreateChild("dailyHeader");
  header.Place({0, 0}, {kListX, dailyHeaderTop}, {kListWidth, 60});
  OnScenery(Label(header, "title", tr::Text("pickchar.daily"), 38, fonts::kDisplay, colors::kInk))
      .GetNode()
      .Stretch({0, 2, 420, 2});
  ui::Button& daily = PillButton(node_, "dailyMode", tr::Text("pickchar.dailyRewards"), colors::kSky, 32);
  daily.GetNode().Place({1, 0}, {-kListX, dailyHeaderTop - 12}, {280, 88});
  daily.onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnClickGotoDailyMode();
  });

  dailyScrollRect = &BuildList(node_, "dailyList", {kListX, dailyTop}, {kListWidth, bottom_ - dailyTop},
                               dailyCharListContainer);

  // Shown in the daily list while the player owns no daily avatar.
  ui::Node& myOwn = dailyScrollRect->GetNode().CreateChild("myOwn");
  myOwn.Stretch({24, 24, 24, 24});
  Picture(myOwn, "icon", icons::kCalendar).Place({0.5f, 0}, {0, 10}, {96, 96});
  ui::Text& text = Label(myOwn, "text", tr::Text("pickchar.dailyHint"), 32, fonts::kBody,
                         colors::kInkSoft);
  text.wrap = true;
  text.GetNode().Stretch({10, 116, 10, 0});
  gameObjectMyOwn = &myOwn;

  // Everything that belongs to the normal layout. Initialize switches this group and
  // gameObjectfeatureds in opposition, so a node added to one layout must be put in its group or
  // it shows in both.
  gameObjectNonfeatureds = {&scrollRect->GetNode(), &header, &daily.GetNode(), &dailyScrollRect->GetNode()};
}

void UIScreenPickChar::BuildFeaturedLayout() {
  // With no daily section below it, this list takes the whole height from 200 to bottom_, 980
  // units with the default of 1180.
  featuredScrollRect = &BuildList(node_, "featuredList", {kListX, kAvatarListTop}, {kListWidth, bottom_ - kAvatarListTop},
                                  featuredcharListContainer);
  // Stars on both sides of the heading.
  ui::Node& left = Picture(node_, "starLeft", "star", colors::kSun);
  left.Place({0.5f, 0}, {-300, 130}, {56, 56});
  ui::Node& right = Picture(node_, "starRight", "star", colors::kSun);
  right.Place({0.5f, 0}, {300, 130}, {56, 56});
  gameObjectfeatureds = {&featuredScrollRect->GetNode(), &left, &right};
}

void UIScreenPickChar::BuildPopups() {
  charUnlockPopup = std::make_unique<CharUnlockPopup>(ctx_, CharUnlockPopup::BuildNode(ctx_));
  newCharPopUp = std::make_unique<NewCharPopup>(ctx_, NewCharPopup::BuildNode(ctx_, "newChar"),
                                                NewCharPopup::Buttons::Select);
  dailyNewCharPopUp = std::make_unique<NewCharPopup>(ctx_, NewCharPopup::BuildNode(ctx_, "dailyNewChar"),
                                                     NewCharPopup::Buttons::UseAndClose);
  // Registered only if the key has no popup yet. The destructor compares the pointer before
  // erasing for the same reason.
  if (!ctx_.SharedPopup("charUnlock")) ctx_.sharedPopups["charUnlock"] = dailyNewCharPopUp.get();
  // Handles are kept instead of raw pointers because the popup layer owns these nodes: the
  // destructor skips a handle whose node is already gone.
  for (Popup* p : {static_cast<Popup*>(charUnlockPopup.get()), static_cast<Popup*>(newCharPopUp.get()),
                   static_cast<Popup*>(dailyNewCharPopUp.get())})
    popupNodes_.push_back(p->Node().Handle());

  ui::Node& node = Popup::BuildNode(ctx_.popupLayer, "newcomer", {600, 720});
  ui::Node& panel = *node.FindPath(Popup::kPanelPath);
  Label(panel, "title", tr::Text("newcomer.title"), kHeadingSize + 4, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 40}, {540, 76});
  Picture(panel, "gift", icons::kGift).Place({0.5f, 0}, {0, 130}, {140, 140});
  ui::Text& message = Label(panel, "message", tr::Text("newcomer.message"), 32, fonts::kBody,
                            colors::kInkSoft);
  message.wrap = true;
  message.GetNode().Place({0.5f, 0}, {0, 284}, {520, 90});

  ui::Node& coins = panel.CreateChild("coins");
  coins.Place({0.5f, 0}, {-130, 392}, {240, 80});
  Picture(coins, "icon", "coin").Place({0, 0.5f}, {0, 0}, {72, 72});
  Label(coins, "value", std::to_string(kNewcomerCoins), 48, fonts::kBold, colors::kInk, ui::HAlign::Left)
      .GetNode()
      .Stretch({84, 0, 0, 0});
  ui::Node& hints = panel.CreateChild("hints");
  hints.Place({0.5f, 0}, {130, 392}, {200, 80});
  Picture(hints, "icon", "hint").Place({0, 0.5f}, {0, 0}, {72, 72});
  Label(hints, "value", std::to_string(kNewcomerHints), 48, fonts::kBold, colors::kInk, ui::HAlign::Left)
      .GetNode()
      .Stretch({84, 0, 0, 0});

  newcomerButton = &PillButton(panel, "collect", tr::Text("button.collect"), colors::kMint);
  newcomerButton->GetNode().Place({0.5f, 1}, {0, -44}, {380, 110});
  NewcomerPopup = std::make_unique<Popup>(node);
  NewcomerPopup->SetDefaultButton(newcomerButton->GetNode());
  popupNodes_.push_back(node.Handle());
  // Shared by the button and the back key. It captures nothing but this, so each of the two can
  // hold its own copy. The gift is booked before the popup is hidden.
  auto collect = [this] {
    clickSoundEvent.Invoke();
    OnClickNewcomer();
    NewcomerPopup->Hide(true);
  };
  newcomerButton->onClick.Add(collect);
  // The gift's one answer: the back key collects it too, so it is never lost.
  NewcomerPopup->onBackKey = collect;
}

// ---------------------------------------------------------------- screen hooks

void UIScreenPickChar::Initialize() {
  auto* c = Controller();
  // Runs once: when rows exist already, a second call would add every card again.
  if (!c || !charListItems.empty()) return;
  // The layout is chosen here from the flag. In the featured layout the normal avatars go into the
  // featured list, and no daily rows are created, so dailyCharListItems stays empty.
  const bool featured = c->featured;
  const auto& chars = c->CharInfos();
  ui::Node& normalContainer = featured ? *featuredcharListContainer : *charListContainer;
  for (size_t i = 0; i < chars.size(); ++i) {
    auto row = std::make_unique<CharListItem>(normalContainer.CreateChild(chars[i].charName), ctx_.tweener,
                                              ctx_.particles);
    row->Setup(chars[i], false, static_cast<int>(i), [this](int index) { OnListItemClicked(index); });
    charListItems.push_back(std::move(row));
  }
  if (!featured) {
    const auto& daily = c->DailyCharInfos();
    bool ownsAny = false;
    for (size_t i = 0; i < daily.size(); ++i) {
      auto row = std::make_unique<CharListItem>(dailyCharListContainer->CreateChild(daily[i].charName), ctx_.tweener,
                                                ctx_.particles);
      const bool owned = c->IsCharUnlocked(daily[i].charName);
      ownsAny = ownsAny || owned;
      // A card is made for each daily avatar, owned or not, and the unowned ones are hidden. That
      // keeps row index and catalog index equal, and an avatar won later needs only its slot
      // switched on.
      row->Slot().SetActive(owned);
      // Daily cards report to the daily handler from the start, not only after a showing.
      row->Setup(daily[i], false, static_cast<int>(i), [this](int index) { OnDailyListItemClicked(index); });
      dailyCharListItems.push_back(std::move(row));
    }
    gameObjectMyOwn->SetActive(!ownsAny);
  }
  for (ui::Node* n : gameObjectNonfeatureds) n->SetActive(!featured);
  for (ui::Node* n : gameObjectfeatureds) n->SetActive(featured);
}

void UIScreenPickChar::OnShowing(const std::string& /*data*/) {
  auto* c = Controller();
  if (!c) return;
  // Background 0 is applied while the picker is open; leaving by the back button with a way back
  // set applies the selected one again.
  c->ApplySelectedBg(0);
  // Has to run before the scrolling below: while refreshing the rows it looks for charScrollName
  // and sets scrollIndex and scrollType from it.
  UpdateUIScreen();
  if (!c->featured) {
    for (ui::ScrollView* view : {scrollRect, dailyScrollRect}) {
      // A scroll left over from an earlier showing would fight the new one, so the tween and any
      // momentum are stopped and the content is put at the top before the new scroll starts.
      ctx_.tweener.Kill(view->GetNode(), ui::TweenProperty::ScrollY);
      view->StopMovement();
      if (ui::Node* content = view->content.Get()) content->SetAnchoredY(0);
    }
    if (scrollType == 1) GoToDailyIndex();
    else GoToIndex();
  }
  featuredScrollRect->StopMovement();
  featuredScrollRect->SetVerticalNormalizedPosition(1);
  // The scroll request counts for one showing. Clearing it here is harmless to the scroll just
  // started, because ScrollToRow has already turned scrollIndex into a position.
  scrollIndex = 0;
  c->charScrollName.clear();
  needCoinsPopup = ctx_.SharedPopup("needCoins");
  if (needCoinsPopup && needCoinsPopup->IsDisplayed()) needCoinsPopup->Hide(true);
  // newcomer is true once the gift has been taken, so the popup comes back at each showing until
  // it is collected.
  if (!c->newcomer) NewcomerPopup->Show(true);
}

void UIScreenPickChar::OnBackButtonClicked() {
  // During a slide the press is dropped before anything is touched, so the popups stay as they
  // are.
  if (Sliding()) return;
  // The device's back key reaches the screen past its popups; they do not follow it away.
  for (Popup* p : {static_cast<Popup*>(charUnlockPopup.get()), static_cast<Popup*>(newCharPopUp.get()),
                   NewcomerPopup.get()})
    if (p->IsDisplayed()) p->Hide(true);
  // A way back leads to a screen that expects the player's own background, not the one OnShowing
  // applied, so it is restored before the base class switches.
  if (instancebackid)
    if (auto* c = Controller()) c->ApplySelectedBg(c->SelectedBgIndex());
  UIScreen::OnBackButtonClicked();
}

void UIScreenPickChar::OnHiding() {
  HidePopups({charUnlockPopup.get(), newCharPopUp.get(), NewcomerPopup.get(), ctx_.SharedPopup("needCoins")});
  // The one-shot way back (and its flag) belongs to the showing that set it: left any
  // other way, a later showing from the title must not lead into an old board.
  instancebackid.reset();
  backgame = false;
}

// The full refresh, replaying the cards' entrance animation. RefreshRows is the quiet variant for
// changes made while the player is looking at the cards.
void UIScreenPickChar::UpdateUIScreen() {
  auto* c = Controller();
  if (!c) return;
  SetText(CoinsText, std::to_string(c->GetCoins()));
  UpdateListItems(true);
  if (!c->featured) UpdateDailyListItems(true);
}

void UIScreenPickChar::UpdateListItems(bool animate) {
  auto* c = Controller();
  if (!c) return;
  const auto& chars = c->CharInfos();
  const auto* selected = c->SelectedChar();
  // Bounded by both the rows and the catalog, so a catalog that has changed size since Initialize
  // cannot cause an access past either end.
  for (size_t i = 0; i < charListItems.size() && i < chars.size(); ++i) {
    const auto& info = chars[i];
    const int index = static_cast<int>(i);
    if (!c->charScrollName.empty() && c->charScrollName == info.charName) {
      scrollIndex = index;
      scrollType = 0;
    }
    // Compared by name, since the selected avatar may come from the daily catalog, where the same
    // index means someone else.
    const bool isSelected = selected && selected->charName == info.charName;
    charListItems[i]->Setup(info, isSelected, index, [this](int row) { OnListItemClicked(row); });
    // Cards enter one after another, 0.05 apart: row 0 starts at 0.2, row 4 at 0.4.
    if (animate) charListItems[i]->StartShowAnimation(0.2f + 0.05f * static_cast<float>(i));
  }
}

void UIScreenPickChar::UpdateDailyListItems(bool animate) {
  auto* c = Controller();
  if (!c) return;
  const auto& daily = c->DailyCharInfos();
  const auto* selected = c->SelectedChar();
  // Refreshes ownership as well as the selection: newly owned cards appear here, and the
  // placeholder goes as soon as one avatar is owned.
  bool ownsAny = false;
  for (size_t i = 0; i < dailyCharListItems.size() && i < daily.size(); ++i) {
    const auto& info = daily[i];
    const int index = static_cast<int>(i);
    if (!c->charScrollName.empty() && c->charScrollName == info.charName) {
      scrollIndex = index;
      scrollType = 1;
    }
    const bool owned = c->IsCharUnlocked(info.charName);
    ownsAny = ownsAny || owned;
    dailyCharListItems[i]->Slot().SetActive(owned);
    if (!owned) continue;
    const bool isSelected = selected && selected->charName == info.charName;
    dailyCharListItems[i]->Setup(info, isSelected, index, [this](int row) { OnDailyListItemClicked(row); });
    // The catalog index sets the stagger, so hidden cards leave gaps in it.
    if (animate) dailyCharListItems[i]->StartShowAnimation(0.2f + 0.05f * static_cast<float>(i));
  }
  gameObjectMyOwn->SetActive(!ownsAny);
}

// ---------------------------------------------------------------- scrolling

float UIScreenPickChar::ScrollTargetFor(const std::vector<std::unique_ptr<CharListItem>>& rows,
                                        const ui::ScrollView& view) const {
  ui::Node* content = view.content.Get();
  // With no content or no such row the answer is 1, the top.
  if (!content || scrollIndex < 0 || scrollIndex >= static_cast<int>(rows.size())) return 1;
  float H = content->LocalRect().h;
  float margin = 0;
  if (auto* grid = content->Get<ui::GridLayout>()) {
    grid->Apply();  // the cards' places now, not after the next layout pass
    // The grid's required height replaces the node's own, which can still be the 0 it was built
    // with until a layout pass has run.
    H = grid->RequiredSize().y;
    margin = grid->padding.top;
  }
  const ui::Node& row = rows[static_cast<size_t>(scrollIndex)]->Slot();
  const float h = row.SizeDelta().y;
  // The card's centre, negative below the top of the content. The list's top margin
  // stays above the card, as above the first one, so the badge sticking out is not cut.
  const float top = row.AnchoredPosition().y - row.Pivot().y * h - margin;
  const float y = -(top + 0.5f * h);
  const float V = view.GetNode().LocalRect().h;
  // Content that fits the view has nowhere to scroll: stay at the top.
  if (H - V <= 0) return 1;
  // The half heights cancel, leaving 1 - top / (H - V). With H 1200, V 580 and a margin of 14, a
  // card whose upper edge lies at 324 has top 310 and gives 1 - 310 / 620 = 0.5. The first card
  // gives 1, and cards too near the end to reach the view's top are clamped to 0.
  return std::clamp(1 - ((-0.5f * h) - y) / (H - V), 0.0f, 1.0f);
}

void UIScreenPickChar::ScrollToRow(const std::vector<std::unique_ptr<CharListItem>>& rows, ui::ScrollView* view) {
  if (!view) return;
  // Worked out now and not when the delay ends, so the caller may reset scrollIndex right after
  // this call.
  const float target = ScrollTargetFor(rows, *view);
  ui::TweenOptions o;
  o.delayMs = kScrollDelaySeconds * 1000.0f;
  ctx_.tweener.ScrollYTo(view->GetNode(), target, kScrollDurationMs, std::move(o));
}

void UIScreenPickChar::GoToIndex() { ScrollToRow(charListItems, scrollRect); }

void UIScreenPickChar::GoToDailyIndex() { ScrollToRow(dailyCharListItems, dailyScrollRect); }

// ---------------------------------------------------------------- taps

void UIScreenPickChar::SelectBackgroundOf(const catalog::CharInfo& info) {
  auto* c = Controller();
  // An avatar without a background, or one naming a background the catalog lacks, leaves the
  // selected background unchanged.
  if (!c || info.charBackground.empty()) return;
  const auto& bgs = c->BgInfos();
  for (size_t i = 0; i < bgs.size(); ++i) {
    if (bgs[i].bgName == info.charBackground) {
      c->SetSelectedBg(static_cast<int>(i));
      return;
    }
  }
}

void UIScreenPickChar::RefreshRows() {
  UpdateListItems(false);
  if (!Featured()) UpdateDailyListItems(false);
}

void UIScreenPickChar::OnListItemClicked(int index) {
  clickSoundEvent.Invoke();
  auto* c = Controller();
  if (!c) return;
  if (index < 0 || index >= static_cast<int>(charListItems.size()) ||
      index >= static_cast<int>(c->CharInfos().size())) {
    Log::Error("[UIScreenPickChar] OnListItemClicked failed " + std::to_string(index));
    return;
  }
  const catalog::CharInfo info = c->CharInfos()[static_cast<size_t>(index)];

  if (!c->IsCharUnlocked(info.charName)) {
    // Bought at once, no question asked; the new-avatar popup follows the coin count.
    charUnlockPopup->pickCharInfo = info;
    WordSearchController::SaveBatch batch(*c);  // the price and the avatar in one save
    // If the coins do not suffice, the need-coins popup takes over and the return keeps the avatar
    // and its hints from being handed out.
    if (!c->SpendCoins(info.charUnLockCoin)) {
      OnClickNeedCoins(info);
      return;
    }
    c->AddBuyChar(info.charName, true);
    c->AddHints(info.charHints);
    OnCompleteUnlockCoins(info);
    // Buying does not select. The player chooses the avatar in the new-avatar popup or with
    // another tap, and that call takes the owned path below.
    return;
  }

  for (auto& row : charListItems) row->SetSelect(false);
  charListItems[static_cast<size_t>(index)]->SetSelect(true);
  const auto* before = c->SelectedChar();
  // Must be settled before SetSelectedChar replaces the selection. It decides whether a board left
  // behind can be resumed or a new one is needed. With nothing selected before, it is false.
  const bool changed = before && before->charName != info.charName;
  c->SetSelectedChar(index, static_cast<int>(CharType::Normal));
  SelectBackgroundOf(info);

  // Kept by value: the board choice may run it after this returns.
  auto startBoard = [c, category = info.charCategoryName] {
    // Picks the last mode of the catalog: with three modes, index 2.
    if (!c->ModeInfos().empty()) c->SetSelectedMode(static_cast<int>(c->ModeInfos().size()) - 1);
    c->SelectNewcomerDifficulty();
    c->StartCategory(category);
  };
  UIScreenController* screens = Screens();
  // Without a screen controller nothing can be shown, so only the board is started, except when
  // the player would return to a board with the same avatar.
  if (!screens) {
    if (!instancebackid || changed) startBoard();
    return;
  }
  if (!instancebackid) {
    // The switch to the game sits inside the callback, so the screen changes after the new board
    // has been started, not before.
    screens->StartNewBoard([startBoard, screens] {
      startBoard();
      screens->Show(ScreenId::Game);
    });
    return;
  }
  auto goBack = [this, screens] {
    // Checked again because StartNewBoard may run this later, when OnHiding has already cleared
    // the way back.
    if (!instancebackid) return;
    screens->Show(*instancebackid, {.back = true});
    // A refused switch (a slide still running) keeps the way back.
    if (screens->CurrentScreen() != screenId) instancebackid.reset();
  };
  // The same avatar was tapped: the old board still fits, so the player returns to it without
  // starting a new one.
  if (!changed) {
    goBack();
    return;
  }
  screens->StartNewBoard([startBoard, goBack] {
    startBoard();
    goBack();
  });
}

// Used by the new-avatar popup, which knows the avatar but not its row. The name is turned into an
// index, and the other overload does the work, click sound included. An unknown name does nothing.
void UIScreenPickChar::OnListItemClicked(const catalog::CharInfo& info) {
  auto* c = Controller();
  if (!c) return;
  const auto& chars = c->CharInfos();
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].charName == info.charName) {
      OnListItemClicked(static_cast<int>(i));
      return;
    }
  }
}

void UIScreenPickChar::OnDailyListItemClicked(int index) {
  clickSoundEvent.Invoke();
  auto* c = Controller();
  if (!c) return;
  if (index < 0 || index >= static_cast<int>(dailyCharListItems.size()) ||
      index >= static_cast<int>(c->DailyCharInfos().size())) {
    Log::Error("[UIScreenPickChar] OnListItemClicked failed " + std::to_string(index));
    return;
  }
  const catalog::CharInfo info = c->DailyCharInfos()[static_cast<size_t>(index)];
  if (!c->IsCharUnlocked(info.charName)) {
    // Unlike the normal list, a daily avatar is not bought on the tap: the popup asks first and
    // reports the outcome through the two callbacks.
    charUnlockPopup->Show(
        info, [this](const catalog::CharInfo& i) { OnCompleteUnlockCoins(i); },
        [this](const catalog::CharInfo& i) { OnClickNeedCoins(i); });
    return;
  }
  for (auto& row : dailyCharListItems) row->SetSelect(false);
  dailyCharListItems[static_cast<size_t>(index)]->SetSelect(true);
  // The index counts within the daily catalog, so the type has to go with it.
  c->SetSelectedChar(index, static_cast<int>(CharType::Daily));
  SelectBackgroundOf(info);

  UIScreenController* screens = Screens();
  if (!screens) return;
  if (!instancebackid) {
    // Choosing a daily avatar starts no board; without a way back it leads to the mode screen.
    screens->Show(ScreenId::Mode);
    return;
  }
  screens->Show(*instancebackid, {.back = true});
  if (screens->CurrentScreen() != screenId) instancebackid.reset();
}

// Expects the price to have been taken already, since the old balance is rebuilt from the new one.
// With a price of 500 and 1500 coins left, the price counts from 0 to 500 while the balance counts
// from 2000 to 1500.
void UIScreenPickChar::OnCompleteUnlockCoins(const catalog::CharInfo& info) {
  auto* c = Controller();
  if (!c) return;
  const int32_t p = info.charUnLockCoin;
  const int32_t balance = c->GetCoins();
  // The bought card loses its lock now; the balance is counted down from before the purchase.
  RefreshRows();
  if (ui::Node* s = SpentCoinsText->Parent()) s->SetActive(true);
  coinTransfer->GoTransfer(0, p, balance + p, balance);
  coinTransfer->UpdateText();
}

void UIScreenPickChar::OnCompleteUnlockCoinsEffect() {
  // The player may leave while the coins are still counting. The avatar is bought by then, so just
  // its presentation is dropped.
  if (!IsDisplayed || !charUnlockPopup->pickCharInfo) return;
  newCharPopUp->Show(*charUnlockPopup->pickCharInfo,
                     [this](const catalog::CharInfo& chosen) { OnListItemClicked(chosen); });
}

void UIScreenPickChar::OnClickNeedCoins(const catalog::CharInfo& info) {
  charUnlockPopup->Hide(false);
  needCoinsPopup = ctx_.SharedPopup("needCoins");
  // The cast gives null both when no such popup is registered and when it is of another type; then
  // nothing is shown. The popup is given the full price, not the missing amount.
  if (auto* needCoins = dynamic_cast<NeedCoinsPopup*>(needCoinsPopup))
    needCoins->Show(info.charUnLockCoin, [this] { OnCompleteNeedCoins(); });
}

// Coins may have been added in the meantime, so the balance and the cards are brought up to date.
void UIScreenPickChar::OnCompleteNeedCoins() { UpdateUIScreen(); }

void UIScreenPickChar::OnClickGotoDailyMode() {
  if (auto* screens = Screens()) screens->Show(ScreenId::ModeDaily);
}

void UIScreenPickChar::OnClickNewcomer() {
  auto* c = Controller();
  // The gift is handed out once, however often the button is pressed.
  if (!c || c->newcomer) return;
  {
    // The gift and the mark that it was taken in one save: never twice, never lost.
    WordSearchController::SaveBatch batch(*c);
    c->newcomer = true;
    c->AddCoins(kNewcomerCoins);
    c->AddHints(kNewcomerHints);
  }
  // The batch ended with the block above, so the refresh and the counters below run outside the
  // gift's save.
  UpdateUIScreen();
  c->PlayCount(WordSearchController::PlayCountType::Result, "NewcomerComplete", 1, false);
  c->CheckAchievement(WordSearchController::AchievementType::NewcomerComplete);
}

void UIScreenPickChar::OnTutorialUpdate() { UpdateListItems(false); }

// Looks in the normal avatars' rows only. The card stays owned by charListItems, and an index out
// of range gives null, which the caller has to expect.
CharListItem* UIScreenPickChar::GetTurotialPos(int index) const {
  if (index < 0 || index >= static_cast<int>(charListItems.size())) return nullptr;
  return charListItems[static_cast<size_t>(index)].get();
}
