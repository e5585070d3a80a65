#include "platform/AdSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/Log.h"

namespace {

using nlohmann::json;

class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>& faults) : file_(file), faults_(faults) {}

  void Fault(const std::string& field, const std::string& reason) {
    faults_.push_back(file_ + ": " + field + ": " + reason);
  }

  // Reads one section: each known member through its reader, unknown members are faults.
  void Section(const json& root, const std::string& name,
               const std::map<std::string, std::function<void(const json&, const std::string&)>>& members) {
    auto it = root.find(name);
    if (it == root.end()) return;
    if (!it->is_object()) {
      Fault(name, "must be an object");
      return;
    }
    for (const auto& [key, value] : it->items()) {
      const std::string field = name + "." + key;
      auto m = members.find(key);
      if (m == members.end())
        Fault(field, "unknown field");
      else
        m->second(value, field);
    }
  }

  auto Seconds(double& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 3600)
        Fault(field, "must be a number of seconds from 0 to 3600");
      else
        out = v.get<double>();
    };
  }
  auto Rate(double& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
        Fault(field, "must be a number from 0 to 1");
      else
        out = v.get<double>();
    };
  }
  auto Amount(int& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1000000)
        Fault(field, "must be a whole number from 0 to 1000000");
      else
        out = v.get<int>();
    };
  }
  auto Seed(uint64_t& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_number_unsigned())
        Fault(field, "must be a whole number, 0 or more");
      else
        out = v.get<uint64_t>();
    };
  }
  auto Name(std::string& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_string() || v.get<std::string>().empty())
        Fault(field, "must be a non-empty text");
      else
        out = v.get<std::string>();
    };
  }
  auto Flag(bool& out) {
    return [this, &out](const json& v, const std::string& field) {
      if (!v.is_boolean())
        Fault(field, "must be true or false");
      else
        out = v.get<bool>();
    };
  }

 private:
  const std::string& file_;
  std::vector<std::string>& faults_;
};

void LogFaults(const AdSettingsLoad& load) {
  for (const auto& f : load.faults) Log::Error("[AdSettings] {}", f);
}

}  // namespace

AdSettingsLoad ParseAdSettings(std::string_view jsonText, const std::string& fileName) {
  AdSettingsLoad load;
  Reader r(fileName, load.faults);
  json root;
  try {
    root = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    r.Fault("(file)", std::string("not valid JSON: ") + e.what());
    LogFaults(load);
    return load;
  }
  if (!root.is_object()) {
    r.Fault("(file)", "must be a JSON object");
    LogFaults(load);
    return load;
  }

  AdSettings& s = load.settings;
  for (const auto& [key, value] : root.items()) {
    (void)value;
    if (key != "local" && key != "audienceNetwork" && key != "videoNetwork" && key != "tapjoy")
      r.Fault(key, "unknown field");
  }
  r.Section(root, "local",
            {{"seed", r.Seed(s.local.seed)},
             {"loadDelaySeconds", r.Seconds(s.local.loadDelaySeconds)},
             {"fillRate", r.Rate(s.local.fillRate)},
             {"interstitialSeconds", r.Seconds(s.local.interstitialSeconds)},
             {"rewardedSeconds", r.Seconds(s.local.rewardedSeconds)},
             {"offerWallSeconds", r.Seconds(s.local.offerWallSeconds)},
             {"skippableAfterSeconds", r.Seconds(s.local.skippableAfterSeconds)}});
  r.Section(root, "audienceNetwork",
            {{"interstitialPlacementId", r.Name(s.audienceNetwork.interstitialPlacementId)},
             {"rewardedPlacementId", r.Name(s.audienceNetwork.rewardedPlacementId)}});
  r.Section(root, "videoNetwork", {{"zoneId", r.Name(s.videoNetwork.zoneId)}});
  r.Section(root, "tapjoy",
            {{"connectDelaySeconds", r.Seconds(s.tapjoy.connectDelaySeconds)},
             {"currencyPerOfferWall", r.Amount(s.tapjoy.currencyPerOfferWall)},
             {"currencyName", r.Name(s.tapjoy.currencyName)},
             {"debugPrint", r.Flag(s.tapjoy.debugPrint)},
             {"testCoin", r.Flag(s.tapjoy.testCoin)}});
  LogFaults(load);
  return load;
}

AdSettingsLoad LoadAdSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    AdSettingsLoad load;
    load.faults.push_back(path + ": (file): cannot be read");
    LogFaults(load);
    return load;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseAdSettings(text.str(), path);
}
