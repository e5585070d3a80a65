/*
 * Checks a parsed JSON document against tables of named readers that the caller builds. Parse
 * fills root_; Fields, Section and Object then look up each JSON member in a table and call its
 * reader, which either stores the value in the caller's variable or reports through Fault. Faults
 * accumulate instead of stopping the run, so one pass reports the problems of many fields. Parse
 * must come first, because the walking methods read root_.
 */
#include "platform/SettingsReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/ContentLimits.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

// The two lists are kept by reference and pointer, not copied, so they must outlive this reader.
SettingsReader::SettingsReader(std::string file, std::vector<std::string>& faults, std::string logTag,
                               std::vector<std::string>* missing)
    : file_(std::move(file)), faults_(faults), logTag_(std::move(logTag)), missing_(missing) {}

bool SettingsReader::ReadFile(const std::string& path, std::string& text) {
  RegularFileRead r = ReadRegularFile(path, content_limits::kSettingsBytes);
  if (!r.text) {
    // An absent file returns false without a log line; the other failures are logged. In both
    // cases the caller's text stays untouched.
    if (!r.missing) Log::Error("[SettingsReader] {} {}", path, r.problem);
    return false;
  }
  text = std::move(*r.text);
  return true;
}

void SettingsReader::Fault(const std::string& field, const std::string& reason) {
  faults_.push_back(file_ + ": " + field + ": " + reason);
  Log::Error("{} {}", logTag_, faults_.back());
}

bool SettingsReader::Parse(std::string_view jsonText) {
  try {
    root_ = Json::parse(jsonText);
  } catch (const Json::exception& e) {
    // A throwing parse leaves root_ unassigned, so it is reset here; otherwise the document of an
    // earlier Parse would still be read.
    root_ = Json();
    Fault("(file)", std::string("not valid JSON: ") + e.what());
    return false;
  }
  if (!root_.is_object()) {
    Fault("(file)", "must be a JSON object");
    return false;
  }
  return true;
}

void SettingsReader::OnlyMembers(std::initializer_list<std::string_view> names) {
  for (const auto& [key, value] : root_.items()) {
    (void)value;
    if (std::find(names.begin(), names.end(), key) == names.end()) Fault(key, "unknown field");
  }
}

void SettingsReader::Section(const std::string& name, const Members& members) {
  auto it = root_.find(name);
  if (it == root_.end()) {
    // An absent section adds a single entry for itself; its members are not listed one by one.
    if (missing_) missing_->push_back(file_ + ": " + name + ": is missing");
    return;
  }
  if (!it->is_object()) {
    Fault(name, "must be an object");
    return;
  }
  Object(*it, name, members);
}

void SettingsReader::Object(const Json& object, const std::string& prefix, const Members& members) {
  for (const auto& [key, value] : object.items()) {
    // Prefix "audio" and key "volume" give "audio.volume"; at the root the key stands alone.
    const std::string field = prefix.empty() ? key : prefix + "." + key;
    auto m = members.find(key);
    if (m == members.end()) Fault(field, "unknown field");
    else m->second(value, field);
  }
  // This second pass goes from the table to the JSON, and tests presence only: a member with a bad
  // value has been reported as a fault and is not listed again as missing.
  if (!missing_) return;
  for (const auto& [name, member] : members) {
    (void)member;
    if (!object.contains(name)) missing_->push_back(file_ + ": " + (prefix.empty() ? name : prefix + "." + name) + ": is missing");
  }
}

// Shared by Number and Seconds, which differ only in the reason text. Both bounds are inclusive.
template <typename T>
SettingsReader::Member SettingsReader::Ranged(T& out, double lo, double hi, std::string reason) {
  // The reader holds this and the target by reference, so both must still exist when it is called.
  return [this, &out, lo, hi, reason = std::move(reason)](const Json& v, const std::string& field) {
    // The type test has to come first, since get throws on a value of another type.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) Fault(field, reason);
    else out = v.get<T>();
  };
}

SettingsReader::Member SettingsReader::Number(double& out, double lo, double hi) {
  return Ranged(out, lo, hi, fmt::format("must be a number from {} to {}", lo, hi));
}
SettingsReader::Member SettingsReader::Number(float& out, double lo, double hi) {
  return Ranged(out, lo, hi, fmt::format("must be a number from {} to {}", lo, hi));
}
SettingsReader::Member SettingsReader::Seconds(double& out, double lo, double hi) {
  return Ranged(out, lo, hi, fmt::format("must be a number of seconds from {} to {}", lo, hi));
}
SettingsReader::Member SettingsReader::Seconds(float& out, double lo, double hi) {
  return Ranged(out, lo, hi, fmt::format("must be a number of seconds from {} to {}", lo, hi));
}

SettingsReader::Member SettingsReader::Whole(int& out, int64_t lo, int64_t hi) {
  return [this, &out, lo, hi](const Json& v, const std::string& field) {
    // A number written as 3.0 is a float to the parser and is refused here. The bounds must lie
    // within int, because the accepted value is stored as one.
    if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi)
      Fault(field, fmt::format("must be a whole number from {} to {}", lo, hi));
    else
      out = v.get<int>();
  };
}

SettingsReader::Member SettingsReader::Unsigned(uint64_t& out) {
  return [this, &out](const Json& v, const std::string& field) {
    // The parser stores non-negative integers as unsigned, so -1 and 1.5 both fail this test while
    // the full 64-bit range passes.
    if (!v.is_number_unsigned()) Fault(field, "must be a whole number, 0 or more");
    else out = v.get<uint64_t>();
  };
}

SettingsReader::Member SettingsReader::Flag(bool& out) {
  return [this, &out](const Json& v, const std::string& field) {
    if (!v.is_boolean()) Fault(field, "must be true or false");
    else out = v.get<bool>();
  };
}

SettingsReader::Member SettingsReader::Text(std::string& out) {
  return [this, &out](const Json& v, const std::string& field) {
    if (!v.is_string()) Fault(field, "must be a text");
    else out = v.get<std::string>();
  };
}

SettingsReader::Member SettingsReader::NonEmptyText(std::string& out, std::string reason) {
  return [this, &out, reason = std::move(reason)](const Json& v, const std::string& field) {
    if (!v.is_string() || v.get<std::string>().empty()) Fault(field, reason);
    else out = v.get<std::string>();
  };
}
