#pragma once
// Lenient readers for the save file: an absent member reads as 0, the empty text or an
// empty list; an integer is the member's text parsed as a 32-bit integer, 0 when that fails.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace jsonread {
using json = nlohmann::json;

std::string TextOf(const json& obj, const char* name);
int32_t IntOf(const json& obj, const char* name);
int32_t IntOfElement(const json& e);
double DoubleOf(const json& obj, const char* name);
const json& ListOf(const json& obj, const char* name);
std::string ElementText(const json& e);

}  // namespace jsonread
