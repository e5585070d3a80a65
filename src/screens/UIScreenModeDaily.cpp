#include "screens/UIScreenModeDaily.h"

#include <cstdio>

#include "platform/BuildDefine.h"
#include "platform/IClock.h"
#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/DateText.h"
#include "popups/DailyCalendarPopup.h"
#include "popups/NewCharPopup.h"
#include "popups/NoticePopup.h"
#include "rewards/DailyRewards.h"
#include "screens/parts/DailyRewardsView.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "screens/UIScreenController.h"
#include "platform/Texts.h"

using namespace menu;

namespace {

std::string StreakText(int streak) {
  if (streak == 0) return tr::Text("daily.sameForAll");
  return tr::Plural("daily.streak", static_cast<uint64_t>(streak));
}
std::string ComeBackText(int secondsLeft) {
  const int h = secondsLeft / 3600, m = secondsLeft / 60 % 60, s = secondsLeft % 60;
  char clock[16];
  std::snprintf(clock, sizeof clock, "%d:%02d:%02d", h, m, s);
  return tr::Text("daily.comeBack", {{"time", clock}});
}

using ui::SetText;

}  // namespace

UIScreenModeDaily::UIScreenModeDaily(GameContext& ctx, ui::Node& node, DailyRewards* dailyRewards,
                                     NewCharPopup* newChar, NoticePopup* notice, float waitNextUI)
    : UIScreen(ScreenId::ModeDaily, ScreenId::Mode, node), WaitNextUI(waitNextUI),
      ctx_(ctx),
      newChar_(newChar),
      notice_(notice),
      waits_(ctx.scheduler) {
  charImageButton = &BackAndAvatarButtons(
      node_, [this] { OnBackButtonClicked(); }, [this] { OnClickChar(); }, ctx_.sound);

  OnScenery(Label(node_, "heading", tr::Text("daily.title"), kHeadingSize + 4, fonts::kDisplay))
      .GetNode()
      .Place({0.5f, 0}, {0, 28}, {440, 84});
  // The date whose puzzle PLAY starts: everyone playing today gets the same board.
  dateText_ = &OnScenery(Label(node_, "about", "", kBodySize, fonts::kBold, colors::kInkSoft)).GetNode();
  dateText_->Place({0.5f, 0}, {0, 120}, {560, 48});
  statusText_ = &OnScenery(Label(node_, "status", "", kBodySize - 4, fonts::kBold, colors::kInk)).GetNode();
  statusText_->Place({0.5f, 0}, {0, 884}, {620, 42});

  ui::Button& calendarButton = IconButton(node_, "calendar", icons::kCalendar, colors::kPaper, 104);
  calendarButton.GetNode().Place({1, 0}, {-18, 943}, {104, 104});
  calendarButton.onClick.Add([this] {
    PlayClick(ctx_.sound);
    OnCalendarClicked();
  });
  calendar_ = std::make_unique<DailyCalendarPopup>(ctx_, DailyCalendarPopup::BuildNode(ctx_));

  ui::Button& play = PillButton(node_, "continue", tr::Text("button.play"), colors::kCoral, 56);
  play.GetNode().Place({0.5f, 0}, {0, 930}, {460, 130});
  play.onClick.Add([this] {
    PlayClick(ctx_.sound);
    OnContinueButtonClicked();
  });
  continueButton = &play;

  if (dailyRewards) BuildStrip(*dailyRewards, newChar, notice);
}

UIScreenModeDaily::~UIScreenModeDaily() {
  // The strip unbinds itself from this screen before the screen's fields go.
  strip_.reset();
}

void UIScreenModeDaily::BuildStrip(DailyRewards& dailyRewards, NewCharPopup* newChar, NoticePopup* notice) {
  ui::Node& panel = Panel(node_, "rewards");
  panel.Place({0.5f, 0}, {0, 180}, {672, 700});
  panel.Get<ui::Image>()->raycastTarget = false;
  Label(panel, "heading", tr::Text("daily.rewards"), kHeadingSize - 8, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 18},
                                                                                            {600, 60});

  ui::Node& tiles = panel.CreateChild("days");
  tiles.Place({0.5f, 0}, {0, 92}, {636, 400});
  auto& grid = tiles.Add<ui::GridLayout>();
  grid.cellSize = {147, 190};
  grid.spacing = {16, 16};
  grid.constraint = ui::GridConstraint::FixedColumnCount;
  grid.constraintCount = 4;
  grid.childAlignment = ui::Alignment::UpperCenter;

  DailyRewardsView::Views v;
  v.tileContainer = &tiles;
  v.textTimeCaption = &Label(panel, "caption", "", kBodySize, fonts::kBody, colors::kInkSoft).GetNode();
  v.textTimeCaption->Place({0.5f, 0}, {0, 500}, {600, 40});
  v.textTimeDue = &Label(panel, "timeDue", "", 40, fonts::kBold).GetNode();
  v.textTimeDue->Place({0.5f, 0}, {0, 540}, {600, 50});
  ui::Button& claim = PillButton(panel, "claim", tr::Text("daily.claim"), colors::kMint, 40);
  claim.GetNode().Place({0.5f, 1}, {0, -16}, {340, 96});
  claim.onClick.Add([this] { PlayClick(ctx_.sound); });
  v.buttonClaim = &claim;

  if constexpr (BuildDefine::DebugBuild) {
    // Test controls: move the reward clock and claim at once.
    ui::Node& debug = node_.CreateChild("debug");
    debug.Place({0.5f, 0}, {0, 1080}, {680, 64});
    auto small = [&](const char* name, const char* key, int i) {
      ui::Button& b = PillButton(debug, name, tr::Text(key), colors::kLilac, 26);
      b.GetNode().Place({0, 0}, {i * 172.0f, 0}, {160, 64});
      return &b;
    };
    v.buttonTimeClaim = small("claimNow", "debug.claimNow", 0);
    v.buttonAdvanceDay = small("advanceDay", "debug.plusDay", 1);
    v.buttonAdvanceHour = small("advanceHour", "debug.plusHour", 2);
    v.buttonReset = small("reset", "debug.reset", 3);
  }

  strip_ = std::make_unique<DailyRewardsView>(ctx_, dailyRewards, *this, v, newChar, notice);
}

void UIScreenModeDaily::Initialize() {
  // The strip's own start: by now the game has started the reward clock.
  if (strip_) strip_->Start();
}

UIScreenController* UIScreenModeDaily::Screens() const {
  return ctx_.screenController;
}

void UIScreenModeDaily::OnShowing(const std::string& /*data*/) {
  UpdateUI();
  UpdateDailyStatus();
  SetPlayPressed(false);
  if (OnRewardShowing) OnRewardShowing();
}

void UIScreenModeDaily::OnHiding() {
  // The delayed start of PLAY belongs to this showing: a board must not start later on
  // whatever screen the player went to.
  if (startPending_) {
    waits_.CancelAll();
    startPending_ = false;
  }
  HidePopups({newChar_, notice_, calendar_.get()});
}

void UIScreenModeDaily::Update(float dt) {
  if (strip_) strip_->Step(dt);
  sinceStatus_ += dt;
  if (sinceStatus_ >= 1.0f) UpdateDailyStatus();
}

bool UIScreenModeDaily::CanContinueDaily() const {
  const WordSearchController* c = ctx_.controller;
  if (!c || !c->ActiveBoard() || c->ActiveDailyDate() != c->Today()) return false;
  const auto state = c->ActiveBoardState();
  return state == catalog::BoardState::BoardActive || state == catalog::BoardState::TimesUp;
}

void UIScreenModeDaily::UpdateDailyStatus() {
  sinceStatus_ = 0;
  const WordSearchController* c = ctx_.controller;
  if (!c) return;
  const CalendarDate today = c->Today();
  SetText(dateText_, date_text::Long(today));
  const DailyRecord& record = c->Stats().Daily();
  std::string status = StreakText(record.CurrentStreak(today));
  std::string label = tr::Text("button.play");
  if (CanContinueDaily()) {
    label = tr::Text("daily.continue");
  } else if (record.IsFinished(today)) {
    int secondsLeft = 0;
    if (const IClock* clock = ctx_.services.clock) {
      const DateTime now = clock->NowLocal();
      secondsLeft = 24 * 3600 - (now.Hour() * 3600 + now.Minute() * 60 + now.Second());
    }
    status = ComeBackText(secondsLeft);
    label = tr::Text("daily.playAgain");
  }
  SetText(statusText_, status);
  if (continueButton) SetText(continueButton->GetNode().Find("label"), label);
}

void UIScreenModeDaily::OnBackButtonClicked() {
  // What is open on the screen closes first.
  if (calendar_ && calendar_->IsDisplayed()) {
    calendar_->Hide(true);
    return;
  }
  UIScreen::OnBackButtonClicked();
}

void UIScreenModeDaily::OnCalendarClicked() {
  if (!calendar_ || !ctx_.controller) return;
  calendar_->Show(ctx_.controller->Stats().Daily(), ctx_.controller->Today());
}

void UIScreenModeDaily::UpdateUI() {
  if (!WordSearchController::Exists() || !charImageButton) return;
  if (const auto* ch = WordSearchController::Instance().SelectedChar())
    charImageButton->Get<ui::Image>()->picture = ch->charIcon;
}

void UIScreenModeDaily::OnContinueButtonClicked() {
  if (continueButtonClicked) return;
  // While this screen still slides in, the switch to the board would be refused: the tap
  // must not use up this showing's PLAY, or every later one would do nothing.
  UIScreenController* screens = Screens();
  if (screens && screens->isAnimating) return;
  // Over an unfinished board with found words the player chooses first.
  if (screens) screens->StartNewBoard([this] { StartDailyBoard(); });
  else StartDailyBoard();
}

void UIScreenModeDaily::StartDailyBoard() {
  SetPlayPressed(true);
  if (WordSearchController* c = ctx_.controller) {
    if (CanContinueDaily()) {
      // Back into today's puzzle: its own mode and difficulty, for the way back and the result.
      const auto& modes = c->ModeInfos();
      const auto& difficulties = c->DifficultyInfos();
      for (size_t i = 0; i < modes.size(); ++i)
        if (&modes[i] == c->ActiveMode()) c->SetSelectedMode(static_cast<int>(i));
      for (size_t i = 0; i < difficulties.size(); ++i)
        if (&difficulties[i] == c->ActiveDifficulty()) c->SetSelectedDifficulty(static_cast<int>(i));
      ShowBoard();
      return;
    }
  }
  if (readyToClaim) {
    // The board starts with its showing: a board started here and ended when the player
    // leaves first would already have been read as one to continue by the next screen.
    startPending_ = true;
    waits_.Wait(WaitNextUI, [this] {
      startPending_ = false;
      StartDailyPuzzle();
      ShowBoard();
    });
    return;
  }
  StartDailyPuzzle();
  ShowBoard();
}

void UIScreenModeDaily::StartDailyPuzzle() {
  // Reached from the picker as well as from the mode list: the board is the daily one
  // whatever mode was chosen last, so its rules and its way back are the daily mode's.
  if (WordSearchController* c = ctx_.controller) c->StartDailyPuzzle(c->Today());
}

void UIScreenModeDaily::ShowBoard() {
  UIScreenController* screens = Screens();
  if (!screens) return;
  screens->Show(ScreenId::Game);
  // Refused (a switch was under way): PLAY stays PLAY.
  if (IsDisplayed) SetPlayPressed(false);
}

void UIScreenModeDaily::SetPlayPressed(bool pressed) {
  continueButtonClicked = pressed;
  // Dimmed while its board is on the way (a reward waiting holds it a moment).
  if (continueButton) continueButton->interactable = !pressed;
}

void UIScreenModeDaily::OnClickChar() {
  if (auto* s = Screens()) s->ShowBack(ScreenId::PickChar, {.backGame = true});
}
