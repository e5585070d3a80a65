#pragma once
// The save file's JSON text writer: members in insertion order, no whitespace, and
// strings escaped the JSON way (names and words never need it, but a stray quote
// must not corrupt the file).
#include <cstdint>
#include <string>
#include <string_view>

class JsonTextWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view value);
  void Int(int64_t value);
  void Bool(bool value);
  // A 32-bit float in its general form: up to 7 significant digits.
  void Float(float value);
  const std::string& Text() const { return out_; }

  static std::string FloatText(float value);
  static void AppendEscaped(std::string& out, std::string_view s);

 private:
  void Separate();
  std::string out_;
  bool needComma_ = false;
};
