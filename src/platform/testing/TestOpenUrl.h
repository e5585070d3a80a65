/*
 * OpenUrl records the address even when succeeds is false, so refused attempts show too.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/IOpenUrl.h"

class TestOpenUrl : public IOpenUrl {
 public:
  bool succeeds = true;
  std::vector<std::string> opened;
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return succeeds;
  }
};
