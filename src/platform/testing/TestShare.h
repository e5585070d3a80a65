#pragma once
#include <string>
#include <vector>

#include "platform/IShare.h"

class TestShare : public IShare {
 public:
  bool succeeds = true;
  std::vector<std::string> shared;
  bool ShareText(const std::string& text, const std::string& = "") override {
    shared.push_back(text);
    return succeeds;
  }
};
