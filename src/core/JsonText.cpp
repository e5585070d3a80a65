/*
 * Builds JSON by appending to one string. A flag records that a value has just ended, and the next
 * key or value then writes the comma before itself. The nesting is the caller's duty: nothing
 * checks that a key precedes each member or that what was begun is ended.
 */
#include "core/JsonText.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

// Clearing the flag keeps a comma from following an opening bracket or a key. Key a, Int 1, Key b
// inside an object gives {"a":1,"b": with the one comma written by the second key.
void JsonTextWriter::Separate() {
  if (needComma_) out_.push_back(',');
  needComma_ = false;
}

void JsonTextWriter::BeginObject() { Separate(); out_.push_back('{'); }
void JsonTextWriter::EndObject() { out_.push_back('}'); needComma_ = true; }
void JsonTextWriter::BeginArray() { Separate(); out_.push_back('['); }
void JsonTextWriter::EndArray() { out_.push_back(']'); needComma_ = true; }

void JsonTextWriter::Key(std::string_view key) {
  Separate();
  out_.push_back('"');
  AppendEscaped(out_, key);
  out_.append("\":");
}

void JsonTextWriter::String(std::string_view value) {
  Separate();
  out_.push_back('"');
  AppendEscaped(out_, value);
  out_.push_back('"');
  needComma_ = true;
}

void JsonTextWriter::Int(int64_t value) {
  Separate();
  out_.append(std::to_string(value));
  needComma_ = true;
}

void JsonTextWriter::Bool(bool value) {
  Separate();
  out_.append(value ? "true" : "false");
  needComma_ = true;
}

void JsonTextWriter::Float(float value) {
  Separate();
  out_.append(FloatText(value));
  needComma_ = true;
}

std::string JsonTextWriter::FloatText(float value) {
  // JSON has no NaN or infinity; such a clock is meaningless, so it is written as 0.
  if (!std::isfinite(value)) return "0";
  // General form with 7 significant digits, exponent written as E+XX / E-XX.
  std::string s = fmt::format("{:.7G}", static_cast<double>(value));
  // Rebuilds the exponent with a sign and at least two digits, so 1e10 is written as 1E+10
  // whatever form the formatter gave it.
  auto e = s.find('E');
  if (e != std::string::npos) {
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
      sign = exponent[0];
      exponent.erase(0, 1);
    }
    s = fmt::format("{}E{}{:0>2}", mantissa, sign, exponent);
  }
  return s;
}

void JsonTextWriter::AppendEscaped(std::string& out, std::string_view s) {
  for (char ch : s) {
    // Where char is signed, the bytes of a non-ASCII letter are negative and would pass the test
    // for control characters below; as unsigned values they are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      default:
        if (c < 0x20) out.append(fmt::format("\\u{:04x}", c));
        else out.push_back(ch);
    }
  }
}
