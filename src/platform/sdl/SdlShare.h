#pragma once
// Sharing on the desktop: there is no share sheet, so the text goes to the clipboard
// through SDL (the window system's own clipboard, no helper program).
#include "platform/IShare.h"

class SdlShare : public IShare {
 public:
  ShareResult ShareText(const std::string& text, const std::string& subject = "") override;
};
