#include "core/WordFile.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "board/BoardLetter.h"
#include "platform/ContentLimits.h"
#include "platform/Log.h"
#include "platform/Texts.h"
#include "platform/Utf.h"

namespace {
// Lines longer than this cannot be a word of any difficulty; they are dropped before
// decoding so a hostile file cannot make the loader do much work per line.
constexpr size_t kMaxLineBytes = content_limits::kLineBytes;

// Finds, for a word, the first filter word in list order that it contains. Filter words
// are looked up by every substring of the word whose length some filter word has, so the
// cost grows with the word's length, not with the number of filter words.
class CategoryFilter {
 public:
  explicit CategoryFilter(const std::vector<std::u16string>& filters) {
    for (size_t i = 0; i < filters.size(); ++i) {
      const auto& f = filters[i];
      if (f.empty()) {
        if (!emptyIndex_) emptyIndex_ = i;
        continue;
      }
      first_.try_emplace(f, i);
      lengths_.insert(f.size());
    }
    sortedLengths_.assign(lengths_.begin(), lengths_.end());
    std::sort(sortedLengths_.begin(), sortedLengths_.end());
  }

  // Index of the first filter word contained in word, or -1.
  long FirstContained(const std::u16string& word) const {
    size_t best = emptyIndex_ ? *emptyIndex_ : SIZE_MAX;
    for (size_t len : sortedLengths_) {
      if (len > word.size()) break;
      for (size_t start = 0; start + len <= word.size(); ++start) {
        auto it = first_.find(std::u16string_view(word).substr(start, len));
        if (it != first_.end() && it->second < best) best = it->second;
      }
    }
    return best == SIZE_MAX ? -1 : static_cast<long>(best);
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
  };
  std::unordered_map<std::u16string, size_t, Hash, Eq> first_;
  std::unordered_set<size_t> lengths_;
  std::vector<size_t> sortedLengths_;
  std::optional<size_t> emptyIndex_;
};

}  // namespace


std::vector<std::u16string> CleanWordFileText(const std::string& t, const std::string& path,
                                              const std::string& categoryName, int minLength, int maxLength,
                                              const std::vector<std::u16string>& filterWords,
                                              std::vector<WordRefusal>* refusals) {
  std::vector<std::u16string> words;
  auto refuse = [refusals](int line, std::string text, WordRefusal::Reason reason, std::string filterWord = {}) {
    if (refusals) refusals->push_back({line, std::move(text), reason, std::move(filterWord)});
  };
  std::vector<int> lineOf;
  // Split at every line feed; remove every carriage return; bad lines are dropped here.
  std::vector<std::u16string> entries;
  size_t lineStart = t.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // a byte-order mark is no letter
  int lineNo = 0;
  while (lineStart <= t.size()) {
    size_t lineEnd = t.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = t.size();
    ++lineNo;
    std::string_view raw(t.data() + lineStart, lineEnd - lineStart);
    if (raw.size() > kMaxLineBytes) {
      Log::Warning("[WordSearchController] Word file {} line {}: line too long, dropped.", path, lineNo);
      refuse(lineNo, utf::ToUtf8(utf::FromUtf8Lenient(raw.substr(0, 40))) + "...", WordRefusal::Reason::TooLong);
    } else if (raw.find('\0') != std::string_view::npos) {
      Log::Warning("[WordSearchController] Word file {} line {}: NUL byte, dropped.", path, lineNo);
      refuse(lineNo, {}, WordRefusal::Reason::NotText);
    } else if (auto decoded = utf::FromUtf8(raw)) {
      std::erase(*decoded, u'\r');
      entries.push_back(std::move(*decoded));
      lineOf.push_back(lineNo);
    } else {
      Log::Warning("[WordSearchController] Word file {} line {}: invalid UTF-8, dropped.", path, lineNo);
      refuse(lineNo, utf::ToUtf8(utf::FromUtf8Lenient(raw)), WordRefusal::Reason::NotText);
    }
    if (lineEnd == t.size()) break;
    lineStart = lineEnd + 1;
  }

  // Of repeated entries only the last stays.
  std::unordered_map<std::u16string, size_t> lastIndex;
  lastIndex.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) lastIndex[entries[i]] = i;

  CategoryFilter filter(filterWords);
  words.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    const int line = lineOf[i];
    // Blank lines are no words at all: not worth a line in the report.
    const bool empty = entry.empty();
    if (lastIndex[entry] != i) {
      if (!empty) refuse(line, utf::ToUtf8(entry), WordRefusal::Reason::Repeated);
      continue;
    }
    const int len = static_cast<int>(entry.size());
    if (len > maxLength || len < minLength) {
      if (!empty) refuse(line, utf::ToUtf8(entry), len > maxLength ? WordRefusal::Reason::TooLong : WordRefusal::Reason::TooShort);
      continue;
    }
    if (entry.find(u' ') != std::u16string::npos) {
      refuse(line, utf::ToUtf8(entry), WordRefusal::Reason::Blank);
      continue;
    }
    if (FirstNonBoardLetter(entry) != std::u16string::npos) {
      refuse(line, utf::ToUtf8(entry), WordRefusal::Reason::Unshowable);
      Log::Warning("[WordSearchController] Word file {}: \"{}\" holds a letter no board cell can show; dropped.", path,
                   utf::ToUtf8(entry));
      continue;
    }
    long f = filter.FirstContained(entry);
    if (f >= 0) {
      refuse(line, utf::ToUtf8(entry), WordRefusal::Reason::FilterWord, utf::ToUtf8(filterWords[static_cast<size_t>(f)]));
      Log::Warning(
          "[WordSearchController] A category word contains a filter word, it cannot be placed on a board. "
          "Category: {}, Word: {}, Filter Word: {}",
          categoryName, utf::ToUtf8(entry), utf::ToUtf8((filterWords)[static_cast<size_t>(f)]));
      continue;
    }
    words.push_back(entry);
  }
  return words;
}

std::string Describe(const WordRefusal& r) {
  using R = WordRefusal::Reason;
  std::string why;
  switch (r.reason) {
    case R::NotText: why = tr::Text("refusal.notText"); break;
    case R::Repeated: why = tr::Text("refusal.repeated"); break;
    case R::TooLong: why = tr::Text("refusal.tooLong"); break;
    case R::TooShort: why = tr::Text("refusal.tooShort"); break;
    case R::Blank: why = tr::Text("refusal.blank"); break;
    case R::FilterWord: why = tr::Text("refusal.filterWord"); break;
    case R::Unshowable: why = tr::Text("refusal.unshowable"); break;
    case R::CombiningScript: why = tr::Text("refusal.combining", {{"script", r.filterWord}}); break;
  }
  const std::string line = std::to_string(r.line);
  return r.text.empty() ? tr::Text("refusal.line", {{"line", line}, {"why", why}})
                        : tr::Text("refusal.lineText", {{"line", line}, {"text", r.text}, {"why", why}});
}
