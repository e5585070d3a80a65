#pragma once
// The share sheet.
#include <string>

class IShare {
 public:
  virtual ~IShare() = default;
  // True when the text was handed on (shared, or copied where there is no sheet).
  virtual bool ShareText(const std::string& text, const std::string& subject = "") = 0;
};
