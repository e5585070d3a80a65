#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads one JSON settings file: every problem becomes a fault "<file>: <field>: <reason>",
// recorded in the caller's list and logged under the owner's tag, and the field in
// question keeps its default. A field the file leaves out is no fault (its default
// serves) but is listed, in the same form, in the caller's list of missing fields.
class SettingsReader {
 public:
  using Json = nlohmann::json;
  // Checks one member value; field is its full name for the fault text.
  using Member = std::function<void(const Json& value, const std::string& field)>;
  using Members = std::map<std::string, Member>;

  // logTag is the owner's "[ClassName]"; missing, when given, receives the fields of
  // Fields, Section and Object that the file leaves out.
  SettingsReader(std::string file, std::vector<std::string>& faults, std::string logTag,
                 std::vector<std::string>* missing = nullptr);

  // The whole file as text; false when it cannot be read.
  static bool ReadFile(const std::string& path, std::string& text);

  void Fault(const std::string& field, const std::string& reason);

  // Parses the text as the root object; false (with a fault) when it is not one.
  bool Parse(std::string_view jsonText);
  const Json& Root() const { return root_; }

  // Top-level members outside the list are unknown fields.
  void OnlyMembers(std::initializer_list<std::string_view> names);
  // Each member of the root object through its reader; unknown members are faults.
  void Fields(const Members& members) { Object(root_, "", members); }
  // The same for the root member `name`, when present; it must be an object.
  void Section(const std::string& name, const Members& members);
  void Object(const Json& object, const std::string& prefix, const Members& members);

  Member Number(double& out, double lo, double hi);
  Member Number(float& out, double lo, double hi);
  Member Seconds(double& out, double lo, double hi);
  Member Seconds(float& out, double lo, double hi);
  Member Whole(int& out, int64_t lo, int64_t hi);
  Member Unsigned(uint64_t& out);
  Member Flag(bool& out);
  // Any text, empty included.
  Member Text(std::string& out);
  Member NonEmptyText(std::string& out, std::string reason = "must be a non-empty text");

 private:
  template <typename T>
  Member Ranged(T& out, double lo, double hi, std::string reason);

  std::string file_;
  std::vector<std::string>& faults_;
  std::string logTag_;
  std::vector<std::string>* missing_;
  Json root_;
};
