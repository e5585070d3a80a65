#pragma once
// The screen on which a board is played ("game"): the letter grid and the word list it
// hosts, and around them the category, the found count, the clock of timed mode, coins
// and hints, the avatar with its reactions, voice and greeting, the pause and back
// buttons and, in the featured variant, the difficulty chooser and the voice buttons.
// It follows the controller's board state and opens the popups each state calls for.
#include <memory>
#include <string>
#include <vector>

#include "core/CatalogTypes.h"
#include "core/Event.h"
#include "ui/Action.h"
#include "ui/Scheduler.h"
#include "ui/ViewShape.h"
#include <optional>
#include <utility>
#include "screens/GameScreenSettings.h"
#include "screens/UIScreen.h"

struct GameContext;
struct PlayfieldSettings;
class CharacterGrid;
class DragHowTo;
class EmoticonPopup;
class Popup;
class UIScreenController;
class WordList;
class YouWinPopup;
namespace ui {
class Button;
class Dropdown;
class Image;
class Node;
}  // namespace ui

class UIScreenGame : public UIScreen, public GameScreenSettings {
 public:
  enum class SoundType { All = 0, TimeWarning = 1, Hints = 2 };
  using IndexType = catalog::EmoticonInfo::IndexType;

  // Builds the screen's tree under node, the grid and the word list included (both
  // initialised, ready for the controller's SetBoardViews). playfield: their look and
  // timings (null: defaults).
  UIScreenGame(GameContext& ctx, ui::Node& node, const GameScreenSettings& settings = {},
               const PlayfieldSettings* playfield = nullptr);
  ~UIScreenGame() override;

  // ---- the screen controller's hooks
  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void OnBackButtonClicked() override;
  void OnHiding() override;
  void UpdateUIScreen() override;
  void Update(float dt) override;

  // ---- the controller's events
  void UpdateUI();
  void WordFound();
  void WordFoundFail();

  // ---- controls and completion actions
  void OnClickChar();
  void OnClickPause();
  void OnClickHints();
  void OnClickPopupHintsViewAd();
  void OnClickHintAd();
  void OnClickTimesUp();
  void OnClickTimesUpAd();
  void OnClickGiveUp();
  void OnBackButtonClickedShowAd();
  void OnValueChanged(int value);
  void OnClickSoundON();
  void OnClickSoundOFF();
  void ToggleSoundValueChanged(bool change);
  void SetTalk(bool IsGenerating);
  void OnClickCloseTalk();
  // The first board's how-to: shown while a newcomer's board waits for its first drag.
  void UpdateHowTo();
  DragHowTo* HowTo() const { return howTo_.get(); }
  void ShowEmoticon();
  void HideEmoticon();

  // ---- internal steps
  void UpdateTime();
  void UpdateFoundCount();
  void UpdateHints();
  void UpdateCharSound();
  bool GetCharSoundToggle() const;
  void SetCharSoundToggle(bool on);
  void SetEmoticon(IndexType type);
  void SoundON(SoundType type);
  void SoundOFF(SoundType type);
  void UpdateHintsSound();

  // "m:ss" of a clock value in whole seconds (negative values read 0:00).
  static std::string ClockText(int seconds);

  CharacterGrid& Grid() const { return *grid_; }
  WordList& List() const { return *list_; }

  // ---- configured views and popups (the popups are set by whoever builds them)
  ui::Node* loadingObject = nullptr;
  EmoticonPopup* emoticonPopup = nullptr;
  YouWinPopup* youWinPopup = nullptr;
  YouWinPopup* sequentialYouWinPopup = nullptr;
  Popup* timesUpPopup = nullptr;
  Popup* hintsPopup = nullptr;
  std::vector<Popup*> hidePopups;
  ui::Node* categoryIconImage = nullptr;
  ui::Node* categoryNameText = nullptr;
  ui::Dropdown* difficultyDropDown = nullptr;
  ui::Node* wordsFoundText = nullptr;
  ui::Node* timeLeftText = nullptr;
  ui::Node* CoinsText = nullptr;
  ui::Node* HintsText = nullptr;
  ui::Button* hintButton = nullptr;
  ui::Node* charImageButton = nullptr;
  ui::Node* charTalk = nullptr;
  ui::Node* buttonSoundON = nullptr;
  ui::Node* buttonSoundOFF = nullptr;
  ui::Action clickSoundEvent;
  ui::Action backCompleted;
  ui::Action timesUpCompleted;
  ui::Action hintCompleted;

  // ---- run-time state
  float OldTimeLeft = 0;
  bool SoundBGPlay = false;
  bool SoundHintsPlay = false;
  std::string sb;
  bool showEmoticon = false;

 private:
  UIScreenController* Screens() const;
  void BuildHeader();
  void BuildStatusRow();
  void BuildAvatar();
  void BuildPlayfield(const PlayfieldSettings* playfield);
  // Portrait: the grid under the header, the word list at the foot. Landscape: the grid
  // as tall as the view beside the portrait column of header, status, avatar and list.
  void Arrange(ui::Arrangement arrangement, ui::Vec2 view);
  // The arrangement and view last laid out for (none before the first layout).
  std::optional<std::pair<ui::Arrangement, ui::Vec2>> arranged_;
  void BuildLoading();
  void ShowLoading(bool show);
  void ShowTalkContent(bool show);
  void UpdateBoardPanel();
  void Unsubscribe();

  GameContext& ctx_;
  std::unique_ptr<CharacterGrid> grid_;
  std::unique_ptr<WordList> list_;
  ui::Node* clockPill_ = nullptr;
  ui::Image* boardPanel_ = nullptr;
  ui::Node* spinner_ = nullptr;
  ui::Node* talkBubble_ = nullptr;
  ui::Scheduler::Scope waits_;
  ui::WaitId talkWait_ = 0;
  bool talkHolds_ = false;  // the greeting holds the timed clock
  std::unique_ptr<DragHowTo> howTo_;  // before grid_ goes: it reads the grid's cells
  Event::Handle onState_ = 0, onFound_ = 0, onFail_ = 0;
  bool subscribed_ = false;
};
