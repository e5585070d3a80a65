/*
 * Reads a gettext Plural-Forms value and picks the plural form for a number. Parse cuts out the
 * nplurals and plural fields, checks the count and hands the expression to a recursive descent
 * parser, which builds a tree of nodes. FormFor evaluates that tree for n and keeps the result
 * below the count. A null node means failure all the way up the parser, with the reason kept in
 * error_.
 */
#include "platform/PluralRule.h"

#include <cctype>
#include <vector>

struct PluralRule::Node {
  enum class Kind { Number, N, Not, Binary, Choice } kind = Kind::Number;
  std::string op;  // the operator of a Binary node
  uint64_t value = 0;
  std::vector<std::shared_ptr<const Node>> args;

  // Arithmetic is on uint64_t and wraps: n - 1 for n = 0 gives the largest value, which FormFor
  // then turns into the last form.
  uint64_t Eval(uint64_t n) const {
    switch (kind) {
      case Kind::Number: return value;
      case Kind::N: return n;
      case Kind::Not: return args[0]->Eval(n) == 0 ? 1 : 0;
      case Kind::Choice: return args[0]->Eval(n) != 0 ? args[1]->Eval(n) : args[2]->Eval(n);
      case Kind::Binary: break;
    }
    // && and || evaluate their right side only when it decides, as in C.
    if (op == "&&") return args[0]->Eval(n) != 0 && args[1]->Eval(n) != 0;
    if (op == "||") return args[0]->Eval(n) != 0 || args[1]->Eval(n) != 0;
    const uint64_t a = args[0]->Eval(n), b = args[1]->Eval(n);
    if (op == "*") return a * b;
    if (op == "/") return b == 0 ? 0 : a / b;  // a catalog's fault must not stop the game
    if (op == "%") return b == 0 ? 0 : a % b;
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    // Comparisons yield 1 or 0, so one can serve as a form index by itself: n != 1 gives form 0
    // for 1 and form 1 for 5.
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "==") return a == b;
    return a != b;  // "!="
  }
};

namespace {

using NodePtr = std::shared_ptr<const PluralRule::Node>;
using Node = PluralRule::Node;

// Recursive descent over C's precedence levels, lowest first.
class ExpressionParser {
 public:
  explicit ExpressionParser(std::string_view text) : s_(text) {}

  NodePtr ParseAll(std::string* problem) {
    NodePtr root = Choice();
    Skip();
    // Text left after a complete expression is an error too: "n 1" yields a tree for n, then
    // "unexpected '1' at character 3".
    if (root && pos_ != s_.size()) Fail("unexpected '" + std::string(1, s_[pos_]) + "'");
    if (!error_.empty()) {
      if (problem) *problem = error_;
      return nullptr;
    }
    return root;
  }

 private:
  void Fail(const std::string& why) {
    // The first failure is kept, because callers may fail in turn as they unwind, for example over
    // a missing ')' after a bad operand. Positions count from 1 within the expression, not the
    // whole header.
    if (error_.empty()) error_ = why + " at character " + std::to_string(pos_ + 1);
  }
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool Take(std::string_view token) {
    Skip();
    if (s_.substr(pos_, token.size()) != token) return false;
    // "<" must not take the first half of "<=", nor "!" of "!=", nor "=" alone.
    if (token.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' &&
        std::string_view("<>!").find(token[0]) != std::string_view::npos)
      return false;
    pos_ += token.size();
    return true;
  }
  static NodePtr Make(Node::Kind kind, std::string op, std::vector<NodePtr> args, uint64_t value = 0) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->op = std::move(op);
    node->args = std::move(args);
    node->value = value;
    return node;
  }

  NodePtr Choice() {
    NodePtr cond = Binary(0);
    if (!cond || !Take("?")) return cond;
    NodePtr yes = Choice();
    if (!Take(":")) {
      Fail("expected ':'");
      return nullptr;
    }
    // Parsing the last branch with Choice makes chains nest to the right: in n==1 ? 0 : n==2 ? 1 :
    // 2, the value 2 fails the first test, passes the second and gives 1.
    NodePtr no = Choice();
    if (!yes || !no) return nullptr;
    return Make(Node::Kind::Choice, "", {cond, yes, no});
  }

  // Levels: || , && , == != , < <= > >= , + - , * / %.
  NodePtr Binary(int level) {
    static const std::vector<std::vector<std::string_view>> kLevels = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    if (level == static_cast<int>(kLevels.size())) return Unary();
    NodePtr left = Binary(level + 1);
    while (left) {
      std::string_view found;
      for (std::string_view op : kLevels[static_cast<size_t>(level)])
        if (Take(op)) {
          found = op;
          break;
        }
      if (found.empty()) break;
      NodePtr right = Binary(level + 1);
      if (!right) return nullptr;
      // The tree so far becomes the left operand, so operators of one level group from the left: 9
      // - 3 - 2 is (9 - 3) - 2 = 4.
      left = Make(Node::Kind::Binary, std::string(found), {left, right});
    }
    return left;
  }

  NodePtr Unary() {
    if (Take("!")) {
      // Takes just the operand that follows, so !n % 2 means (!n) % 2.
      NodePtr inner = Unary();
      return inner ? Make(Node::Kind::Not, "", {inner}) : nullptr;
    }
    if (Take("(")) {
      NodePtr inner = Choice();
      if (!Take(")")) {
        Fail("expected ')'");
        return nullptr;
      }
      return inner;
    }
    Skip();
    // n must not be followed by a letter or digit, so a longer name such as nx is an error.
    if (pos_ < s_.size() && s_[pos_] == 'n' && (pos_ + 1 == s_.size() || !std::isalnum(static_cast<unsigned char>(s_[pos_ + 1])))) {
      ++pos_;
      return Make(Node::Kind::N, "", {});
    }
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      uint64_t v = 0;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
        // Tested before the multiplication, so v cannot grow past 10,000,000,009 and does not
        // overflow.
        if (v > 1'000'000'000) {
          Fail("number too large");
          return nullptr;
        }
        v = v * 10 + static_cast<uint64_t>(s_[pos_++] - '0');
      }
      return Make(Node::Kind::Number, "", {}, v);
    }
    Fail(pos_ < s_.size() ? "unexpected '" + std::string(1, s_[pos_]) + "'" : "the expression ends too soon");
    return nullptr;
  }

  std::string_view s_;
  size_t pos_ = 0;
  std::string error_;
};

// The value after "name=" up to the next ';' (or the end), trimmed; nullopt when absent.
std::optional<std::string_view> Field(std::string_view header, std::string_view name) {
  for (size_t at = header.find(name); at != std::string_view::npos; at = header.find(name, at + 1)) {
    // Skips a match inside a longer name: looking for plural in "nplurals=2; plural=n>1;" first
    // hits the one after the n, then goes on to the real field.
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(header[at - 1])) || header[at - 1] == '_')) continue;
    size_t eq = at + name.size();
    while (eq < header.size() && header[eq] == ' ') ++eq;
    if (eq >= header.size() || header[eq] != '=') continue;
    const size_t end = std::min(header.find(';', eq), header.size());
    std::string_view value = header.substr(eq + 1, end - eq - 1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view header, std::string* problem) {
  auto fail = [&](std::string why) -> std::optional<PluralRule> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  const auto count = Field(header, "nplurals");
  const auto plural = Field(header, "plural");
  if (!count || !plural) return fail("needs nplurals=N; plural=EXPRESSION;");
  // Exactly one digit is accepted, so subtracting '0' below gives the whole count, and FormFor has
  // at least one form to return.
  if (count->size() != 1 || (*count)[0] < '1' || (*count)[0] > '6') return fail("nplurals must be 1 to 6");
  std::string why;
  NodePtr root = ExpressionParser(*plural).ParseAll(&why);
  if (!root) return fail("plural expression: " + why);
  return PluralRule((*count)[0] - '0', std::move(root));
}

// The literal is well formed, so the optional holds a value. 1 gives form 0; every other number, 0
// included, gives form 1.
PluralRule PluralRule::Default() { return *Parse("nplurals=2; plural=(n != 1);", nullptr); }

int PluralRule::FormFor(uint64_t n) const {
  const uint64_t form = root_ ? root_->Eval(n) : (n != 1 ? 1 : 0);
  // The comparison is made on the unsigned value before the cast, so a huge result cannot turn
  // negative. With a count of 2, a result of 5 gives form 1.
  return form < static_cast<uint64_t>(count_) ? static_cast<int>(form) : count_ - 1;
}
