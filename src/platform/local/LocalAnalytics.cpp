/*
 * Counts app activations and writes the new total to a JSON file after each one; an activation is
 * accepted only once an initialisation posted to calls_ has been run by Update.
 */
#include "platform/local/LocalAnalytics.h"

#include "platform/Log.h"
#include "platform/local/JsonFile.h"

namespace {
constexpr const char* kLocalAnalyticsTag = "[LocalAnalytics]";
}

LocalAnalytics::LocalAnalytics(IFileSystem& files) : files_(files), path_(files.DataPath(FileName)) {
  nlohmann::json doc = jsonfile::ReadObject(files_, path_, kLocalAnalyticsTag);
  // A negative, fractional or non-numeric count fails this test, and counting starts from 0.
  if (auto it = doc.find("activations"); it != doc.end() && it->is_number_unsigned()) activations_ = *it;
}

void LocalAnalytics::Initialise(std::function<void()> completion) {
  initialising_ = true;
  calls_.Post([this, cb = std::move(completion)] {
    // Calling Initialise again adds no second log line, but its completion is still called on the
    // next Update.
    if (!initialised_) Log::Info("{} Initialised", kLocalAnalyticsTag);
    initialised_ = true;
    initialising_ = false;
    if (cb) cb();
  });
}

void LocalAnalytics::LogAppActivation() {
  if (!initialised_) {
    Log::Warning("{} App activation before initialisation ignored", kLocalAnalyticsTag);
    return;
  }
  ++activations_;
  Log::Info("{} App activation {}", kLocalAnalyticsTag, activations_);
  // The count stays in memory on a failure: the next activation writes it whole.
  lastWriteOk_ = jsonfile::Write(files_, path_, nlohmann::json{{"activations", activations_}});
  if (!lastWriteOk_) Log::Error("{} {} cannot be written; the count is kept for the next write", kLocalAnalyticsTag, path_);
}
