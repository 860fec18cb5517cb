// A strict reader of the JSON that tallyhawk writes, for tests: objects, arrays, strings (with
// every escape of the standard, \u included, decoded to UTF-8) and integers. Anything else, or
// bytes after the value, makes Parse_Json throw std::runtime_error.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tallyhawk::testing {

struct JsonValue {
  std::variant<std::int64_t, std::string, std::vector<JsonValue>, std::map<std::string, JsonValue>>
      value;

  std::int64_t Number() const { return std::get<std::int64_t>(value); }
  const std::string& String() const { return std::get<std::string>(value); }
  const std::vector<JsonValue>& Array() const { return std::get<std::vector<JsonValue>>(value); }
  const std::map<std::string, JsonValue>& Object() const {
    return std::get<std::map<std::string, JsonValue>>(value);
  }
  const JsonValue& operator[](const std::string& key) const { return Object().at(key); }
};

// One JSON value, optionally followed by one line feed.
JsonValue Parse_Json(const std::string& text);

// `latin1` bytes as UTF-8, as the JSON strings of tallyhawk hold them.
std::string Utf8_Of_Latin1(const std::string& latin1);

}  // namespace tallyhawk::testing
