#pragma once
// The plural rule of a message catalog: the "Plural-Forms" header of a .po file
// ("nplurals=2; plural=(n != 1);") parsed into an expression tree and evaluated for a
// count. The expression is the C subset gettext defines: n, whole numbers, ! * / % + -
// < <= > >= == != && || ?: and parentheses.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PluralRule {
 public:
  struct Node;
  // The rule of a header value; nullopt with the reason in *problem when it does not parse,
  // nplurals is not 1 to 6, or the expression names anything but n.
  static std::optional<PluralRule> Parse(std::string_view header, std::string* problem);
  // English's rule (one, other), the rule of a catalog without the header.
  static PluralRule Default();

  int Count() const { return count_; }
  // The form for n: always in [0, Count()), also when the expression answers beyond it.
  int FormFor(uint64_t n) const;

 private:
  PluralRule(int count, std::shared_ptr<const Node> root) : count_(count), root_(std::move(root)) {}
  int count_ = 2;
  std::shared_ptr<const Node> root_;
};
