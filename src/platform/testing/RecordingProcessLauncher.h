#pragma once
// A process launcher that starts nothing: it records what would have run. installed
// lists the programs IsOnPath finds; runStatus is what Run reports.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/local/ProcessLauncher.h"

class RecordingProcessLauncher : public IProcessLauncher {
 public:
  std::set<std::string> installed;
  bool launchSucceeds = true;
  std::optional<int> runStatus = 0;

  struct Call {
    std::vector<std::string> argv;
    std::string stdinText;
  };
  std::vector<Call> launched;
  std::vector<Call> runs;

  bool IsOnPath(const std::string& program) const override { return installed.count(program) > 0; }
  bool Launch(const std::vector<std::string>& argv) override {
    launched.push_back({argv, {}});
    return launchSucceeds;
  }
  std::optional<int> Run(const std::vector<std::string>& argv, std::string_view stdinText, double) override {
    runs.push_back({argv, std::string(stdinText)});
    return runStatus;
  }
};
