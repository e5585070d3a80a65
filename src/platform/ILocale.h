#pragma once
// The languages the player's system prefers, most preferred first, as the system names
// them ("es_ES.UTF-8", "pt-BR", "de"): the desktop's locale variables, the browser's
// navigator.languages.
#include <string>
#include <utility>
#include <vector>

class ILocale {
 public:
  virtual ~ILocale() = default;
  virtual std::vector<std::string> PreferredLanguages() const = 0;
};

// A locale whose list was read once (the browser's, a test's).
class ListedLocale : public ILocale {
 public:
  explicit ListedLocale(std::vector<std::string> languages) : languages_(std::move(languages)) {}
  std::vector<std::string> PreferredLanguages() const override { return languages_; }

 private:
  std::vector<std::string> languages_;
};
