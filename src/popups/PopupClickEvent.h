#pragma once
// A result-popup button's choice: on click it tells the popup which one was made.
#include <cstdint>

#include "ui/Action.h"
#include "ui/Component.h"

class PopupClickEvent : public ui::ComponentOf<PopupClickEvent> {
 public:
  enum class YouWinPopupMode : int32_t { Next = 0, X2 = 1, Quit = 2 };
  using YouWinPopupModeEvent = ui::ActionOf<YouWinPopupMode>;

  PopupClickEvent() = default;
  explicit PopupClickEvent(YouWinPopupMode mode) : youWinPopupMode(mode) {}

  YouWinPopupMode youWinPopupMode = YouWinPopupMode::Next;
  YouWinPopupModeEvent OnYouWinPopupModeEvent;

  // The button's click handler.
  void OnClick() { OnYouWinPopupModeEvent.Invoke(youWinPopupMode); }
};

const char* Name(PopupClickEvent::YouWinPopupMode mode);
