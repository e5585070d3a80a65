#pragma once
// Sharing on the desktop: the text is copied to the clipboard with wl-copy (Wayland),
// xclip or xsel (X11), whichever is installed; the text reaches the tool on its
// standard input, never on a command line.
#include "platform/IShare.h"
#include "platform/local/ProcessLauncher.h"

class LocalShare : public IShare {
 public:
  explicit LocalShare(IProcessLauncher& launcher) : launcher_(launcher) {}
  ShareResult ShareText(const std::string& text, const std::string& subject = "") override;

 private:
  IProcessLauncher& launcher_;
};
