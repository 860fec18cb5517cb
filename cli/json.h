// A small JSON writer for the commands' --json output: objects, arrays, strings and integers,
// written compactly to a stream with the commas placed for the caller. Texts are the stored
// bytes of the stats files and logs, read as Latin-1 and written as UTF-8 JSON strings.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace tallyhawk::cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void Begin_Object();
  void End_Object();
  void Begin_Array();
  void End_Array();
  // The key of the next value in an object.
  void Key(std::string_view key);
  void String(std::string_view latin1);
  void Number(std::int64_t value);

 private:
  void Before_Value();

  std::ostream& out_;
  std::vector<bool> first_;  // per open object or array: nothing written in it yet
  bool after_key_ = false;
};

// `latin1` as a JSON string literal in UTF-8, quotes included.
void Write_Json_String(std::ostream& out, std::string_view latin1);

}  // namespace tallyhawk::cli
