#pragma once
// A share sheet for tests: records the texts and answers with result.
#include <string>
#include <vector>

#include "platform/IShare.h"

class TestShare : public IShare {
 public:
  ShareResult result = ShareResult::SheetShown;
  std::vector<std::string> shared;
  ShareResult ShareText(const std::string& text, const std::string& = "") override {
    shared.push_back(text);
    return result;
  }
};
