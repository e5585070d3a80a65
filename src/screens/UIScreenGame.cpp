#include "screens/UIScreenGame.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/PointerHandlers.h"
#include "ui/Semantics.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "playfield/CharacterGrid.h"
#include "playfield/PlayfieldSettings.h"
#include "playfield/WordList.h"
#include "popups/EmoticonPopup.h"
#include "popups/Popup.h"
#include "popups/TutorialPopup.h"
#include "playfield/DragHowTo.h"
#include "popups/YouWinPopup.h"
#include "screens/parts/DropDownSound.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "look/SoundController.h"
#include "screens/UIScreenController.h"
#include "platform/Texts.h"

using namespace menu;
using BoardState = catalog::BoardState;
using ID = catalog::AdvertisementInfo::AdvertisementID;

namespace {

// Layout of the 720 x 1280 portrait screen; the grid and the word list rise by the
// banner height themselves when a board is set up.
constexpr float kHeaderY = 16;
constexpr float kRowY = 120;
// The status row's pills: the hints pill is a button a finger hits (44 CSS px on a narrow phone).
constexpr float kPillHeight = 88;
constexpr float kGridTop = 282;
// The featured layout's sound switch, a finger wide, under the coins; the grid starts below it.
constexpr float kSoundTop = kRowY + kPillHeight + 8;
constexpr float kFeaturedGridTop = kSoundTop + 88 + 8;
constexpr float kListHeight = 206;
constexpr float kListBottomGap = 12;
constexpr ui::Vec2 kAvatarSize{130, 130};
// Landscape: the margin around the grid and the width of the column beside it.
constexpr float kMargin = 20;
constexpr float kColumnWidth = 720;
// How much taller the word list's rows may grow where the list has room (a tall phone,
// the landscape column).
constexpr float kListGrowth = 1.4f;

bool SoundSwitchOn(const SoundController* sound) { return sound && sound->soundToggle; }

// The voices' volume (a comfort setting) at zero silences the avatars alone.
bool VoicesHeard(const SoundController* sound) { return !sound || sound->voicesVolume > 0; }

void PlayOnce(SoundController* sound, const std::string& clip) {
  if (!clip.empty() && SoundSwitchOn(sound)) sound->PlaySound(clip, 1);
}

void PlayVoice(SoundController* sound, const std::string& clip) {
  if (!clip.empty() && SoundSwitchOn(sound)) sound->PlayVoice(clip);
}

void Stop(SoundController* sound, const std::string& clip) {
  if (!clip.empty() && sound) sound->StopSound(clip);
}

void Loop(SoundController* sound, const std::string& clip, bool on) {
  if (!clip.empty() && sound) sound->PlayMusic(clip, {.isSoundToggle = on});
}

using ui::SetText;

// The greeting's line breaks, authored as "<br>" (daily avatars) or "\r\n".
std::string TalkText(std::string s) {
  // Each marker becomes a single newline and the search goes on just behind it, so "A<br>B\r\nC"
  // ends as three lines.
  for (const std::string_view from : {std::string_view("<br>"), std::string_view("\r\n")}) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, from.size(), "\n");
  }
  return s;
}

// A capsule with an icon and a value text named "value"; returns the capsule. A soft
// rim sets it off from the scenery (a white pill on a white cloud would vanish).
ui::Node& Pill(ui::Node& parent, std::string name, std::string picture, ui::Color color) {
  ui::Node& n = parent.CreateChild(std::move(name));
  auto& rim = n.Add<ui::Image>("capsule", colors::kInk.WithAlpha(0.28f));
  rim.borders = {32, 32, 32, 32};
  rim.raycastTarget = false;
  ui::Node& fill = n.CreateChild("fill");
  // The inset of 3 on each side is what leaves the rim visible around the fill. Both pictures
  // ignore the pointer, so a plain pill does not take taps.
  fill.Stretch({3, 3, 3, 3});
  auto& bg = fill.Add<ui::Image>("capsule", color);
  bg.borders = {30, 30, 30, 30};
  bg.raycastTarget = false;
  Picture(n, "icon", std::move(picture)).Place({0, 0.5f}, {10, 0}, {52, 52});
  Label(n, "value", "", 36, fonts::kBold).GetNode().Stretch({64, 4, 12, 4});
  return n;
}

}  // namespace

UIScreenGame::UIScreenGame(GameContext& ctx, ui::Node& node, const GameScreenSettings& settings,
                           const PlayfieldSettings* playfield)
    : UIScreen(ScreenId::Game, ScreenId::ModeDetail, node), GameScreenSettings(settings), ctx_(ctx), waits_(ctx.scheduler) {
  BuildPlayfield(playfield);
  BuildHeader();
  BuildStatusRow();
  BuildLoading();
  BuildAvatar();
  howTo_ = std::make_unique<DragHowTo>(node_, ctx_.tweener, *grid_);
  howTo_->KeepClear(list_->ListNode());
  // The player's own first selection (a drag, or the keyboard's first mark) ends the how-to.
  grid_->onSelectionBegin = [this] {
    if (!howTo_->Shown() || !WordSearchController::Exists()) return;
    howTo_->Hide();
    WordSearchController::Instance().CompleteTutorial();
  };
  ui::ShapeLayout::On(node_).OnShape([this](ui::Arrangement a, ui::Vec2 view) { Arrange(a, view); });
  clickSoundEvent.Add([this] { PlayClick(ctx_.sound); });
  hintCompleted.Add([this] { OnClickHintAd(); });
  timesUpCompleted.Add([this] { OnClickTimesUpAd(); });
  backCompleted.Add([this] { OnBackButtonClickedShowAd(); });
}

// The controller can outlive this screen. Its events would then call into a deleted object, and a
// greeting still open would leave the board waiting with nobody to release it.
UIScreenGame::~UIScreenGame() {
  Unsubscribe();
  if (talkHolds_ && WordSearchController::Exists()) WordSearchController::Instance().SetWaitBoardActive(false);
}

UIScreenController* UIScreenGame::Screens() const {
  return ctx_.screenController;
}

// ---------------------------------------------------------------- building

void UIScreenGame::BuildPlayfield(const PlayfieldSettings* playfield) {
  const PlayfieldSettings defaults;
  const PlayfieldSettings& look = playfield ? *playfield : defaults;

  ui::Node& gridNode = node_.CreateChild("grid");
  gridNode.SetAnchors({0, 0}, {1, 1});
  gridNode.SetPivot({0.5f, 0.5f});
  gridNode.SetOffsetMin({20, kGridTop});
  gridNode.SetOffsetMax({-20, -(kListHeight + kListBottomGap + 12)});
  boardPanel_ = &gridNode.Add<ui::Image>("panel", colors::kPaper.WithAlpha(0.8f));
  boardPanel_->borders = {32, 32, 32, 32};
  grid_ = std::make_unique<CharacterGrid>(gridNode, ctx_.tweener, ctx_.controller, look.characterGrid);
  grid_->Initialize();

  ui::Node& listNode = node_.CreateChild("words");
  listNode.Place({0.5f, 1}, {0, -kListBottomGap}, {680, kListHeight});
  auto& listBg = listNode.Add<ui::Image>("panel", colors::kPaper.WithAlpha(0.88f));
  listBg.borders = {32, 32, 32, 32};
  listBg.raycastTarget = false;
  list_ = std::make_unique<WordList>(listNode, ctx_.tweener, ctx_.controller, look.wordList);
  list_->Initialize();
}

void UIScreenGame::Arrange(ui::Arrangement arrangement, ui::Vec2 view) {
  arranged_ = {arrangement, view};
  ui::Node& gridNode = grid_->GridNode();
  ui::Node& listNode = list_->ListNode();
  const float ad = WordSearchController::Exists() ? WordSearchController::Instance().AdHeight : 0.0f;
  const float gridTop = WordSearchController::Exists() && WordSearchController::Instance().featured ? kFeaturedGridTop : kGridTop;
  if (arrangement == ui::Arrangement::Portrait) {
    node_.SetScale(1);
    grid_->SetDrawScale(1);
    // The grid's panel is no taller than it is wide: what a tall phone has over goes to
    // the word list, whose rows may then grow.
    const float spare = view.y - gridTop - 12 - kListBottomGap - ad;
    const float side = std::clamp(spare - kListHeight, 0.0f, view.x - 40);
    gridNode.SetAnchors({0, 0}, {1, 1});
    gridNode.SetOffsetMin({20, gridTop});
    gridNode.SetOffsetMax({-20, -(view.y - gridTop - side)});
    listNode.Place({0.5f, 1}, {0, -kListBottomGap - ad}, {680, std::max(kListHeight, spare - side)});
    list_->growth = kListGrowth;
  } else {
    // A phone on its side: the whole screen is drawn larger, laid out for the smaller view
    // that then fills it, so every control stays a finger wide.
    const float scale = ui::TouchScale::Of(node_);
    const ui::Vec2 fullView = view;
    view = view * (1 / scale);
    // The banner lies under the column: the grid takes the whole height.
    // A board whose cells reach their largest size has a panel no larger than its letters.
    const float side =
        grid_->PanelSideFor(std::max(0.0f, std::min(view.y - 2 * kMargin, view.x - kColumnWidth - 3 * kMargin)));
    const float group = side + kMargin + kColumnWidth;
    const float columnCentre = (view.x - group) / 2 + side + kMargin + kColumnWidth / 2;
    const float anchor = view.x > 0 ? columnCentre / view.x : 0.5f;
    node_.SetAnchors({anchor, 0.5f}, {anchor, 0.5f});
    node_.SetSizeDelta({kColumnWidth, fullView.y / scale});
    node_.SetScale(scale);
    grid_->SetDrawScale(scale);
    const float top = (view.y - side) / 2;
    gridNode.SetAnchors({0, 0}, {0, 1});
    gridNode.SetOffsetMin({-kMargin - side, top});
    gridNode.SetOffsetMax({-kMargin, -top});
    listNode.SetAnchors({0, 0}, {1, 1});
    listNode.SetPivot({0.5f, 0.5f});
    listNode.SetOffsetMin({20, gridTop});
    listNode.SetOffsetMax({-20, -(kListBottomGap + ad)});
    list_->growth = kListGrowth;
  }
  // Where a board's set-up puts them again: the banner's room is in the arrangement
  // already (the list's set-up raises it by the banner's height).
  grid_->clearsBanner = false;
  grid_->AdOffsetMin = {gridNode.OffsetMin().x, -gridNode.OffsetMax().y};
  list_->AdAnchoredPosition = listNode.AnchoredPosition() + ui::Vec2{0, ad};
}

void UIScreenGame::BuildHeader() {
  ui::Button& back = IconButton(node_, "back", "back", colors::kPaper, 88);
  back.GetNode().Place({0, 0}, {24, kHeaderY}, {88, 88});
  back.onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnBackButtonClicked();
  });

  categoryIconImage = &Picture(node_, "categoryIcon", "");
  categoryIconImage->Place({0, 0}, {126, kHeaderY + 4}, {80, 80});

  ui::Node& difficulty = node_.CreateChild("difficulty");
  difficulty.Place({0, 0}, {126, kHeaderY}, {210, 88});
  auto& boxImg = difficulty.Add<ui::Image>("rounded", colors::kCream);
  boxImg.borders = {20, 20, 20, 20};
  auto& chooser = difficulty.Add<DropDownSound>();
  chooser.sound = ctx_.sound;
  chooser.font = fonts::kBold;
  chooser.fontSize = kBodySize + 2;
  chooser.textColor = colors::kInk;
  chooser.listColor = colors::kPaper;
  chooser.itemColor = colors::kPaper;
  chooser.selectedItemColor = colors::kSelected;
  chooser.listPicture = "rounded";
  chooser.listBorders = {20, 20, 20, 20};
  chooser.itemHeight = 88;
  chooser.textInset = 22;
  ui::Text& caption = Label(difficulty, "caption", "", kBodySize + 2, fonts::kBold, colors::kInk, ui::HAlign::Left);
  caption.GetNode().Stretch({20, 0, 50, 0});
  chooser.captionText = caption.GetNode().Handle();
  Picture(difficulty, "arrow", "emoji:\U0001f53d").Place({1, 0.5f}, {-12, 0}, {36, 36});
  chooser.onValueChanged.Add([this](int value) { OnValueChanged(value); });
  difficultyDropDown = &chooser;
  difficulty.SetActive(false);

  categoryNameText =
      &OnScenery(Label(node_, "categoryName", "", kHeadingSize - 4, fonts::kDisplay, colors::kInk)).GetNode();
  categoryNameText->Place({0, 0}, {222, kHeaderY}, {380, 88});

  ui::Button& pause = IconButton(node_, "pause", "pause", colors::kPaper, 88);
  pause.GetNode().Place({1, 0}, {-24, kHeaderY}, {88, 88});
  pause.onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnClickPause();
  });
}

void UIScreenGame::BuildStatusRow() {
  CoinsText = &CoinCapsule(node_, "coins");
  CoinsText->Parent()->Place({0, 0}, {24, kRowY}, {200, kPillHeight});

  ui::Node& hints = Pill(node_, "hints", "hint", colors::kSun);
  hints.Place({0, 0}, {236, kRowY}, {170, kPillHeight});
  hints.Get<ui::Image>()->raycastTarget = true;
  hintButton = &hints.Add<ui::Button>();
  hintButton->transition = ui::Transition::Scale;
  hintButton->onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnClickHints();
  });
  HintsText = hints.Find("value");

  ui::Node& found = Pill(node_, "found", "check", colors::kPaper);
  found.Place({0, 0}, {418, kRowY}, {130, kPillHeight});
  found.Find("icon")->Get<ui::Image>()->color = colors::kMint;
  wordsFoundText = found.Find("value");

  clockPill_ = &Pill(node_, "timeLeft", "emoji:\u23f1", colors::kPaper);
  clockPill_->Place({0, 0}, {418, kRowY + kPillHeight + 8}, {130, 64});
  timeLeftText = clockPill_->Find("value");
  clockPill_->SetActive(false);
}

void UIScreenGame::BuildLoading() {
  loadingObject = &node_.CreateChild("loading");
  loadingObject->Place({0.5f, 0}, {0, 520}, {460, 250});
  ui::Node& card = Panel(*loadingObject, "card", colors::kPaper);
  card.Stretch();
  card.Get<ui::Image>()->raycastTarget = false;
  spinner_ = &Picture(*loadingObject, "spinner", "spinner");
  spinner_->Place({0.5f, 0}, {0, 30}, {110, 110});
  Label(*loadingObject, "text", tr::Text("game.making"), kBodySize + 2, fonts::kBody, colors::kInkSoft)
      .GetNode()
      .Place({0.5f, 0}, {0, 160}, {420, 60});
  loadingObject->SetActive(false);
}

void UIScreenGame::BuildAvatar() {
  ui::Button& avatar = IconButton(node_, "char", "", colors::kPaper, kAvatarSize.x);
  avatar.GetNode().Place({1, 0}, {-20, kRowY - 6}, kAvatarSize);
  avatar.onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnClickChar();
  });
  charImageButton = avatar.GetNode().Find("icon");

  ui::Button& on = IconButton(node_, "soundOn", "sound/off", colors::kPaper, 88);
  on.GetNode().Place({0, 0}, {24, kSoundTop}, {88, 88});
  on.onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnClickSoundON();
  });
  buttonSoundON = &on.GetNode();
  ui::Button& off = IconButton(node_, "soundOff", "sound/on", colors::kPaper, 88);
  off.GetNode().Place({0, 0}, {24, kSoundTop}, {88, 88});
  off.onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnClickSoundOFF();
  });
  buttonSoundOFF = &off.GetNode();
  buttonSoundON->SetActive(false);
  buttonSoundOFF->SetActive(false);

  // The greeting: a bubble under the avatar, its tail pointing up at it. It lies over the
  // top rows of letters: a tap closes it, a drag that starts on it is a drag on the
  // letters beneath (the bubble makes way and closes when the drag ends).
  talkBubble_ = &node_.CreateChild("talk");
  talkBubble_->Place({1, 0}, {-24, kRowY + kAvatarSize.y + 4}, {470, 168});
  ui::Node& art = talkBubble_->CreateChild("bubble");
  art.Stretch();
  auto& bubble = art.Add<ui::Image>("bubble");
  bubble.borders = {38, 32, 32, 48};
  art.SetRotation(180);
  auto& tap = talkBubble_->Add<ui::PointerHandlers>();
  tap.onPointerClick = [this](const ui::PointerEvent&) { OnClickCloseTalk(); };
  tap.onBeginDrag = [this](const ui::PointerEvent& e) {
    ShowTalkContent(false);
    grid_->OnPointerDown(e.pressPosition);
    grid_->OnDrag(e.position);
  };
  tap.onDrag = [this](const ui::PointerEvent& e) { grid_->OnDrag(e.position); };
  tap.onEndDrag = [this](const ui::PointerEvent& e) {
    grid_->OnPointerUp(e.position);
    OnClickCloseTalk();
  };
  tap.dragsForwardedTo = &grid_->GridNode();
  ui::Text& text = Label(*talkBubble_, "text", "", kBodySize, fonts::kBody, colors::kInk);
  text.wrap = true;
  text.GetNode().Stretch({26, 52, 26, 16});
  charTalk = &text.GetNode();
  talkBubble_->SetActive(false);
}

// ---------------------------------------------------------------- screen hooks

void UIScreenGame::Initialize() {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  if (!subscribed_) {
    onState_ = c.OnBoardStateChanged.Add([this] { UpdateUI(); });
    onFound_ = c.OnWordFound.Add([this] { WordFound(); });
    onFail_ = c.OnWordFoundFail.Add([this] { WordFoundFail(); });
    subscribed_ = true;
  }
  categoryIconImage->SetActive(!c.featured);
  difficultyDropDown->GetNode().SetActive(c.featured);
  buttonSoundON->SetActive(c.featured);
  buttonSoundOFF->SetActive(c.featured);
  // The chooser takes the icon's place, the name moves over.
  categoryNameText->Place({0, 0}, {c.featured ? 348.0f : 222.0f, kHeaderY}, {c.featured ? 250.0f : 380.0f, 88});
  difficultyDropDown->options.clear();
  for (const auto& d : c.DifficultyInfos()) difficultyDropDown->options.push_back({tr::Name("difficulty", d.difficultyName), ""});
  difficultyDropDown->SetValueWithoutNotify(std::max(0, c.SelectedDifficultyIndex()));
  UpdateCharSound();
}

void UIScreenGame::Unsubscribe() {
  // If the controller has already gone, its events went with it and there is nothing left to
  // remove.
  if (!subscribed_ || !WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  c.OnBoardStateChanged.Remove(onState_);
  c.OnWordFound.Remove(onFound_);
  c.OnWordFoundFail.Remove(onFail_);
  subscribed_ = false;
}

void UIScreenGame::OnShowing(const std::string& /*data*/) {
  if (WordSearchController::Exists()) {
    auto& c = WordSearchController::Instance();
    c.ApplySelectedBg(std::max(0, c.SelectedBgIndex()));
    // A background chosen while the board waited (in the settings, before Continue).
    grid_->UpdateLetterColour();
  }
  showEmoticon = false;
  UpdateUI();
  UpdateCharSound();
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  if (const catalog::CategoryInfo* category = c.ActiveCategory()) {
    categoryIconImage->Get<ui::Image>()->picture = category->categoryIcon;
    categoryIconImage->SetActive(!c.featured && !category->categoryIcon.empty());
    SetText(categoryNameText, tr::Name("category", category->categoryName));
  }
  UpdateUIScreen();
  if (const catalog::CharInfo* ch = c.SelectedChar(); ch && charImageButton)
    charImageButton->Get<ui::Image>()->picture = ch->charIcon;
  // Timed boards count down; every other board shows the time played, paused with it.
  clockPill_->SetActive(true);
  UpdateTime();
}

void UIScreenGame::UpdateUIScreen() {
  if (WordSearchController::Exists()) SetText(CoinsText, std::to_string(WordSearchController::Instance().GetCoins()));
}

void UIScreenGame::UpdateHints() {
  if (WordSearchController::Exists()) SetText(HintsText, std::to_string(WordSearchController::Instance().GetHints()));
}

void UIScreenGame::UpdateBoardPanel() {
  // The letters take the background's text colour; the panel behind them must set it off.
  const catalog::BgInfo* bg = WordSearchController::Exists() ? WordSearchController::Instance().SelectedBg() : nullptr;
  const catalog::Color ink = bg ? bg->colorText : catalog::Color{0.22f, 0.25f, 0.35f, 1};
  // Weighs the channels by how bright the eye sees them. White letters give 1.0 and get the dark
  // panel; the fallback colour gives about 0.05 + 0.18 + 0.03 = 0.25 and gets the light one.
  const float luminance = 0.2126f * ink.r + 0.7152f * ink.g + 0.0722f * ink.b;
  boardPanel_->color = luminance > 0.6f ? colors::kInk.WithAlpha(0.45f) : colors::kPaper.WithAlpha(0.8f);
}

// ---------------------------------------------------------------- board states

void UIScreenGame::UpdateUI() {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  const BoardState state = c.ActiveBoardState();

  ShowLoading(state == BoardState::Generating);
  UpdateBoardPanel();
  if (IsDisplayed && !showEmoticon) {
    SetEmoticon(IndexType::Enter);
    showEmoticon = true;
  }

  const catalog::ModeInfo* mode = c.SelectedMode();
  YouWinPopup* result = mode && mode->isSequential ? sequentialYouWinPopup : youWinPopup;
  if (state == BoardState::Completed) {
    if (result) result->Show(c.GetRewardCoin(), true);
    SetEmoticon(IndexType::Clear);
    HideEmoticon();
  } else if (state == BoardState::TimesUp) {
    if (timesUpPopup) timesUpPopup->Show(true);
    SetEmoticon(IndexType::Fail);
  } else {
    if (youWinPopup) youWinPopup->Hide(true);
    if (sequentialYouWinPopup) sequentialYouWinPopup->Hide(true);
  }
  // The clock runs again once the board is active: the time-up question is settled.
  if (state != BoardState::TimesUp && timesUpPopup) timesUpPopup->Hide(true);

  // The greeting opens with a new board and holds the clock until it closes.
  if (state == BoardState::Generating) {
    SetTalk(true);
  } else if (state == BoardState::BoardActive) {
    // The grid's panel fits the new board's size.
    if (arranged_) Arrange(arranged_->first, arranged_->second);
    if (talkBubble_->ActiveSelf() && talkSeconds > 0 && talkWait_ == 0)
      talkWait_ = waits_.Wait(talkSeconds, [this] {
        talkWait_ = 0;
        OnClickCloseTalk();
      });
  } else if (talkBubble_->ActiveSelf() || talkHolds_) {
    OnClickCloseTalk();
  }

  UpdateFoundCount();
  if (c.featured)
    difficultyDropDown->SetValueWithoutNotify(std::max(0, c.SelectedDifficultyIndex()));
  // Outside the featured variant the tour shows nothing, so nothing would ever end a hold.
  // Only over the displayed screen: a board restored at start-up changes state under the title.
  if (!c.tutorial && IsDisplayed) {
    if (UIScreenController* s = Screens(); s && s->OnTutorialStart() && c.featured) c.IsAdShowing = true;
  }
  UpdateHowTo();
  UpdateHints();
  UpdateUIScreen();
  hintButton->GetNode().SetActive(hintsInEveryMode || c.IsSequentialMode());
}

void UIScreenGame::ShowLoading(bool show) {
  // UpdateUI calls this on each state change, so an unchanged state returns early and a running
  // spin is not restarted from zero.
  if (loadingObject->ActiveSelf() == show) return;
  loadingObject->SetActive(show);
  if (show) {
    ui::TweenOptions spin;
    spin.ease = ui::Ease::Linear;
    spin.loops = -1;
    // Starting from 0 makes each turn end where it began, so the repeat shows no jump.
    spinner_->SetRotation(0);
    ctx_.tweener.RotateTo(*spinner_, 360, 1000, spin);
  } else {
    // The spin loops, so it has to be ended explicitly when the card is hidden.
    ctx_.tweener.Kill(*spinner_, ui::TweenProperty::Rotation);
  }
}

void UIScreenGame::UpdateFoundCount() {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  // While a board is being generated the count is blanked, so the numbers of the previous one do
  // not linger. Otherwise 3 words found of 10 reads "3/10"; with no board the text is left alone.
  if (c.ActiveBoardState() == BoardState::Generating) {
    SetText(wordsFoundText, "");
  } else if (const Board* board = c.ActiveBoard()) {
    SetText(wordsFoundText, std::to_string(c.FoundWords().size()) + "/" + std::to_string(board->usedWords.size()));
  }
}

void UIScreenGame::WordFound() {
  clickSoundEvent.Invoke();
  UpdateFoundCount();
  SetEmoticon(IndexType::Found);
}

void UIScreenGame::WordFoundFail() {
  clickSoundEvent.Invoke();
  SetEmoticon(IndexType::Mistake);
}

// ---------------------------------------------------------------- clock and loops

std::string UIScreenGame::ClockText(int seconds) {
  // Negative time counts as 0 and shows "0:00"; 125 seconds give 2 minutes and 5, shown as "2:05".
  // Hours are not split off, so 3600 shows "60:00".
  const int s = std::max(0, seconds);
  const int minutes = s / 60;
  const int rest = s % 60;
  return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void UIScreenGame::Update(float dt) {
  if (!IsDisplayed) {
    SoundOFF(SoundType::All);
    return;
  }
  howTo_->Update(dt);
  // The balance the player has, also behind the result and reward popups that count it in.
  UpdateUIScreen();
  const bool paused = Screens() && Screens()->IsPause();
  const bool held = WordSearchController::Exists() && WordSearchController::Instance().IsAdShowing;
  if (paused || held) {
    SoundOFF(SoundType::All);
    return;
  }
  UpdateTime();
  UpdateHintsSound();
}

void UIScreenGame::UpdateTime() {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  if (!c.IsTimedMode()) {
    SetText(timeLeftText, FormatPlayTime(c.ElapsedSeconds()));
    return;
  }
  const int s = c.TimeLeftInSeconds();
  SetText(timeLeftText, ClockText(s));
  const float timeLeft = c.TimeLeft();
  if (timeLeftText) {
    // A screen reader hears the clock in words, and once when time runs short.
    auto* said = timeLeftText->Get<ui::Semantics>();
    if (!said) said = &timeLeftText->Add<ui::Semantics>();
    said->label = tr::Plural("a11y.secondsLeft", static_cast<uint64_t>(std::max(0, s)));
    said->alert = s >= 1 && timeLeft <= TimeDelay;
  }
  if (s >= 1 && timeLeft != OldTimeLeft && timeLeft <= TimeDelay) SoundON(SoundType::TimeWarning);
  else SoundOFF(SoundType::TimeWarning);
  OldTimeLeft = timeLeft;
}

void UIScreenGame::UpdateHintsSound() {
  if (!WordSearchController::Exists()) return;
  // Called as a question, not as an action: the loop follows its answer from frame to frame, and
  // OnClickHints reads it in the same way to refuse a second hint.
  if (WordSearchController::Instance().UseHint()) SoundON(SoundType::Hints);
  else SoundOFF(SoundType::Hints);
}

void UIScreenGame::SoundON(SoundType type) {
  if (!WordSearchController::Exists() || !WordSearchController::Instance().IsTimedMode()) return;
  // Marked even with sound off, so a loop is not asked for again every frame.
  if ((type == SoundType::All || type == SoundType::TimeWarning) && !SoundBGPlay) {
    Loop(ctx_.sound, TimeDelaySoundFX, SoundSwitchOn(ctx_.sound));
    SoundBGPlay = true;
  }
  if ((type == SoundType::All || type == SoundType::Hints) && !SoundHintsPlay) {
    Loop(ctx_.sound, HintsSoundFX, SoundSwitchOn(ctx_.sound));
    SoundHintsPlay = true;
  }
}

void UIScreenGame::SoundOFF(SoundType type) {
  // A loop that is playing is stopped whatever the mode: the board it belonged to may
  // have been replaced by one of another mode meanwhile.
  if ((type == SoundType::All || type == SoundType::TimeWarning) && SoundBGPlay) {
    Loop(ctx_.sound, TimeDelaySoundFX, false);
    SoundBGPlay = false;
  }
  if ((type == SoundType::All || type == SoundType::Hints) && SoundHintsPlay) {
    Loop(ctx_.sound, HintsSoundFX, false);
    SoundHintsPlay = false;
  }
}

// ---------------------------------------------------------------- the avatar

void UIScreenGame::SetEmoticon(IndexType type) {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  const catalog::CharInfo* ch = c.SelectedChar();
  const std::string name = ch ? ch->charName : std::string();
  // The voices speak the language the game shows.
  auto voice = [&](const char* suffix) {
    if (!ch) return std::string();
    sb.assign(name).append(suffix);
    return ctx_.sound ? ctx_.sound->InLanguage(sb, tr::LanguageInUse()) : sb;
  };
  const std::string failVoice = voice("_Fail");
  const std::string successVoice = voice("_Success");

  std::string parameter;
  std::string sound;
  switch (type) {
    case IndexType::Enter:
      parameter = strTriggerEnter;
      sound = "Cha_Enter";
      break;
    case IndexType::Idle: parameter = strTriggerIdle; break;
    case IndexType::Mistake:
      parameter = strTriggerMistake;
      Stop(ctx_.sound, successVoice);
      Stop(ctx_.sound, "Success");
      PlayOnce(ctx_.sound, "Fail");
      if (GetCharSoundToggle() && VoicesHeard(ctx_.sound)) sound = failVoice;
      break;
    case IndexType::Found:
      parameter = strTriggerClear;
      Stop(ctx_.sound, failVoice);
      Stop(ctx_.sound, "Fail");
      PlayOnce(ctx_.sound, "Success");
      if (GetCharSoundToggle() && VoicesHeard(ctx_.sound)) sound = successVoice;
      break;
    case IndexType::Delay: break;
    case IndexType::Clear:
      parameter = strTriggerClear;
      sound = "Stage_Clear";
      break;
    case IndexType::Fail:
      parameter = strTriggerExit;
      sound = "Stage_Fail";
      break;
    case IndexType::Exit: parameter = strTriggerExit; break;
  }
  if (!parameter.empty() && emoticonPopup && ch) emoticonPopup->Show(*ch, parameter);
  if (sound == failVoice || sound == successVoice) PlayVoice(ctx_.sound, sound);
  else PlayOnce(ctx_.sound, sound);
}

void UIScreenGame::ShowEmoticon() { SetEmoticon(IndexType::Enter); }

void UIScreenGame::HideEmoticon() {
  // Cleared so that the next UpdateUI on a displayed board plays the enter animation again.
  showEmoticon = false;
  SetEmoticon(IndexType::Exit);
}

bool UIScreenGame::GetCharSoundToggle() const {
  return WordSearchController::Exists() && WordSearchController::Instance().charSoundToggle == 1;
}

void UIScreenGame::SetCharSoundToggle(bool on) {
  if (WordSearchController::Exists()) WordSearchController::Instance().charSoundToggle = on ? 1 : 0;
}

void UIScreenGame::OnClickSoundON() {
  SetCharSoundToggle(true);
  UpdateCharSound();
}

void UIScreenGame::OnClickSoundOFF() {
  SetCharSoundToggle(false);
  UpdateCharSound();
}

void UIScreenGame::ToggleSoundValueChanged(bool change) {
  SetCharSoundToggle(change);
  UpdateCharSound();
}

void UIScreenGame::UpdateCharSound() {
  const bool featured = WordSearchController::Exists() && WordSearchController::Instance().featured;
  const bool voiceOn = GetCharSoundToggle();
  // In the featured layout exactly one of the two buttons is visible, the one that changes the
  // present state; in the other layout neither is.
  buttonSoundON->SetActive(featured && !voiceOn);
  buttonSoundOFF->SetActive(featured && voiceOn);
}

void UIScreenGame::SetTalk(bool IsGenerating) {
  const catalog::CharInfo* ch = WordSearchController::Exists() ? WordSearchController::Instance().SelectedChar() : nullptr;
  const bool show = IsGenerating && ch && !ch->charTalk.empty();
  if (show) {
    SetText(charTalk, TalkText(tr::Name("talk", ch->charName, ch->charTalk)));
    if (!talkHolds_) {
      WordSearchController::Instance().SetWaitBoardActive(true);
      talkHolds_ = true;
    }
  }
  if (!show && talkWait_ != 0) {
    waits_.CancelAll();
    talkWait_ = 0;
  }
  ShowTalkContent(true);
  talkBubble_->SetActive(show);
}

void UIScreenGame::ShowTalkContent(bool show) {
  // The bubble node itself stays active through a drag: it receives the drag's events.
  for (size_t i = 0; i < talkBubble_->ChildCount(); ++i) talkBubble_->Child(i)->SetActive(show);
}

void UIScreenGame::UpdateHowTo() {
  if (!WordSearchController::Exists()) return;
  const auto& c = WordSearchController::Instance();
  // The featured layout has its tour; the how-to is the other layout's first lesson.
  // After the greeting, which lies over the letters.
  const bool wanted = IsDisplayed && !c.featured && !c.tutorial && c.ActiveBoardState() == BoardState::BoardActive &&
                      !talkBubble_->ActiveSelf();
  if (!wanted) {
    howTo_->Hide();
    return;
  }
  const Board* board = c.ActiveBoard();
  if (howTo_->Shown() || !board) return;
  // The first word of the list still to find (in sequential mode, the one asked for).
  const auto& found = c.FoundWords();
  for (const std::u16string& word : board->usedWords) {
    if (std::find(found.begin(), found.end(), word) != found.end()) continue;
    for (const auto& placement : board->wordPlacements)
      if (placement && placement->word == word) {
        howTo_->Show(placement->startingPosition, placement->EndPosition(), tr::Text("tutorial.drag"));
        return;
      }
  }
}

void UIScreenGame::OnClickCloseTalk() {
  if (WordSearchController::Exists()) WordSearchController::Instance().SetWaitBoardActive(false);
  talkHolds_ = false;
  SetTalk(false);
  UpdateHowTo();
}

// ---------------------------------------------------------------- hints and time up

void UIScreenGame::OnClickHints() {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  // Refused unless the board is active and no hint is in use, so a quick second tap does not pay
  // for another one.
  if (c.ActiveBoardState() != BoardState::BoardActive || c.UseHint()) return;
  WordSearchController::SaveBatch paid(c);  // the hint and its price land in one save
  // Payment comes first: the hint runs only if one could be taken from the stock, otherwise the
  // popup offers more.
  if (c.SpendHints(1)) {
    c.OnClickHints();
    UpdateHints();
  } else if (hintsPopup) {
    hintsPopup->Show(true);
  }
}

void UIScreenGame::OnClickPopupHintsViewAd() {
  if (!WordSearchController::Exists()) return;
  // A true result means the advertisement has been taken on: the popup closes, and the hints
  // arrive later through hintCompleted. On false nothing is granted and the advertisement popup
  // opens.
  if (WordSearchController::Instance().ShowRewardedAd(ID::UIScreenGame_Hint, [this] { hintCompleted.Invoke(); },
                                                      nullptr)) {
    if (hintsPopup) hintsPopup->Hide(true);
  } else if (UIScreenController* s = Screens()) {
    s->ShowAds(true);
  }
}

void UIScreenGame::OnClickHintAd() {
  if (WordSearchController::Exists()) WordSearchController::Instance().AddHints(AdRewardHints);
  UpdateHints();
}

void UIScreenGame::OnClickTimesUp() {
  if (!WordSearchController::Exists()) return;
  if (!WordSearchController::Instance().ShowRewardedAd(ID::UIScreenGame_TimesUp,
                                                       [this] { timesUpCompleted.Invoke(); }, nullptr))
    if (UIScreenController* s = Screens()) s->ShowAds(true);
}

// The time-up popup is not hidden here; UpdateUI does that once the board's state is no longer
// TimesUp.
void UIScreenGame::OnClickTimesUpAd() {
  SetEmoticon(IndexType::Enter);
  if (WordSearchController::Exists()) WordSearchController::Instance().TimesUp();
}

void UIScreenGame::OnClickGiveUp() {
  // Given up, the board ends: it is not kept to be continued.
  if (Sliding()) return;
  if (WordSearchController::Exists()) WordSearchController::Instance().EndBoard();
  OnBackButtonClickedShowAd();
}

// ---------------------------------------------------------------- leaving and other controls

void UIScreenGame::OnHiding() {
  howTo_->Hide();
  for (Popup* p : hidePopups)
    if (p && p->IsDisplayed()) p->Hide(true);
  difficultyDropDown->Hide();
  // The tour belongs over this screen only; cut short, it is offered again.
  if (UIScreenController* s = Screens(); s && s->tutorialPopup) s->tutorialPopup->Close();
  // The board's scenery goes with the board; the menus show the first background.
  if (WordSearchController::Exists()) WordSearchController::Instance().ApplySelectedBg(0);
}

void UIScreenGame::OnBackButtonClicked() {
  // The back key during the tour closes the tour, not the board.
  if (UIScreenController* s = Screens(); s && s->tutorialPopup && s->tutorialPopup->IsDisplayed()) {
    s->tutorialPopup->Close();
    return;
  }
  // Tested before the popups are closed and an advertisement is requested, so a Back refused
  // during a slide leaves the board as it was.
  if (Sliding()) return;
  for (Popup* p : hidePopups)
    if (p) p->Hide(true);
  if (!WordSearchController::Exists()) return;
  // Without an advertisement the board is left right away; with one, leaving waits for
  // backCompleted.
  if (!WordSearchController::Instance().ShowRewardedAd(ID::UIScreenGame_Back, [this] { backCompleted.Invoke(); },
                                                       nullptr))
    OnBackButtonClickedShowAd();
}

void UIScreenGame::OnBackButtonClickedShowAd() {
  // Leaving needs the switch of screens, which a running slide refuses: the board would be
  // left while the player stays on it (Give up tapped as a restored board slides in).
  if (!WordSearchController::Exists() || Sliding()) return;
  auto& c = WordSearchController::Instance();
  c.ApplySelectedBg(0);
  HideEmoticon();
  c.BackGame();
  const catalog::ModeInfo* mode = c.SelectedMode();
  // The featured layout returns to the character picker, a daily mode to its own screen, and
  // everything else, including no selected mode, to ModeDetail. The backid and instancebackid of
  // the base class play no part in this choice.
  const ScreenId target = c.featured ? ScreenId::PickChar : (mode && mode->isDaily ? ScreenId::ModeDaily : ScreenId::ModeDetail);
  if (UIScreenController* s = Screens()) s->Show(target, {.back = true});
}

// ShowBack records this screen as the picker's one-time return target, so Back from there leads to
// the board again.
void UIScreenGame::OnClickChar() {
  // No scenery change here: the picker may refuse to show (a screen still sliding), and
  // OnHiding sets the menus' background when the board does slide out.
  if (UIScreenController* s = Screens()) s->ShowBack(ScreenId::PickChar);
}

void UIScreenGame::OnClickPause() {
  if (UIScreenController* s = Screens()) s->TogglePause();
}

void UIScreenGame::OnValueChanged(int value) {
  if (!WordSearchController::Exists()) return;
  auto start = [this, value] {
    auto& c = WordSearchController::Instance();
    c.SetSelectedDifficulty(value);
    if (const catalog::CategoryInfo* category = c.ActiveCategory()) c.StartCategory(*category);
    SoundOFF(SoundType::All);
  };
  // Kept on the board's own difficulty until the player chose to leave it.
  const int own = WordSearchController::Instance().SelectedDifficultyIndex();
  difficultyDropDown->SetValueWithoutNotify(std::max(0, own));
  if (UIScreenController* s = Screens()) s->StartNewBoard([this, start, value] {
      difficultyDropDown->SetValueWithoutNotify(value);
      start();
    });
  else start();
}
