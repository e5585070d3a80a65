#pragma once
// A line of text typed on the keyboard or on on-screen keys: a title, the field, a line
// that tells what is wrong, the keys, and Cancel and OK. The owner judges the text: an
// empty answer closes the popup, any other is shown under the field and the popup stays.
// Used for "Enter a code" and for naming an own word list.
#include <functional>
#include <string>
#include <vector>

#include "popups/Popup.h"
#include "platform/Texts.h"

struct GameContext;
class SoundController;
namespace ui {
class Button;
class Node;
}  // namespace ui

class TextEntryPopup : public Popup {
 public:
  struct Options {
    std::string title;
    std::string hint;        // under the field while nothing is wrong
    std::string okLabel = tr::Text("button.ok");
    std::string keys;        // the on-screen keys, one character each (ASCII)
    size_t maxLength = 10;
    bool upperCase = true;   // typed letters become capitals
    bool anyText = false;    // the keyboard may type characters that have no key
  };
  // Returns what is wrong with the text, or empty to close.
  using Judge = std::function<std::string(const std::string& text)>;

  TextEntryPopup(GameContext& ctx, std::string name, Options options);

  using Popup::Show;
  void Open(const std::string& text, Judge judge);
  // Keyboard text (UTF-8); "\b" removes the last character, "\n" presses OK.
  void Type(const std::string& utf8);
  void Submit();
  void Cancel();

  const std::string& Text() const { return text_; }
  const std::string& Problem() const { return problem_; }

 private:
  void Refresh();
  bool Accepts(char32_t c) const;

  Options options_;
  std::string text_;
  std::string problem_;
  Judge judge_;
  std::vector<ui::Button*> keys_;
  ui::Button* erase_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Node* field_ = nullptr;
  ui::Node* message_ = nullptr;
  SoundController* sound_ = nullptr;
};
