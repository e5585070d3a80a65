/*
 * Maps a result-popup choice to a fixed name; a value outside the enum gives "Unknown".
 */
#include "popups/PopupClickEvent.h"

const char* Name(PopupClickEvent::YouWinPopupMode mode) {
  switch (mode) {
    case PopupClickEvent::YouWinPopupMode::Next: return "Next";
    case PopupClickEvent::YouWinPopupMode::X2: return "X2";
    case PopupClickEvent::YouWinPopupMode::Quit: return "Quit";
  }
  return "Unknown";
}
