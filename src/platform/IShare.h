#pragma once
// The share sheet.
#include <string>

// How a text was handed on: the game tells the player what happened without knowing
// the platform.
enum class ShareResult {
  NotShared,   // no sheet and no clipboard took it
  SheetShown,  // the platform's share sheet has it
  Copied,      // no sheet here: the text is on the clipboard
};

class IShare {
 public:
  virtual ~IShare() = default;
  virtual ShareResult ShareText(const std::string& text, const std::string& subject = "") = 0;
};
