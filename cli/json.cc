/*
 * Places commas from two pieces of state: a stack with one flag per open object or array, and a
 * mark that a key was just written. Before_Value consults them ahead of every key, value and
 * opening bracket, so callers just write in document order. Each End must match its Begin, since
 * it pops the flag that Begin pushed.
 */
#include "cli/json.h"

#include "base/latin1.h"

namespace tallyhawk::cli {

void JsonWriter::Before_Value() {
  // A value right after its key takes no comma: key a, 1, key b gives "a":1,"b":, the comma coming
  // from the second Key.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ << ',';
    first_.back() = false;
  }
}

void JsonWriter::Begin_Object() {
  Before_Value();
  out_ << '{';
  first_.push_back(true);
}

void JsonWriter::End_Object() {
  first_.pop_back();
  out_ << '}';
}

void JsonWriter::Begin_Array() {
  Before_Value();
  out_ << '[';
  first_.push_back(true);
}

void JsonWriter::End_Array() {
  first_.pop_back();
  out_ << ']';
}

void JsonWriter::Key(std::string_view key) {
  Before_Value();
  Write_Json_String(out_, key);
  out_ << ':';
  after_key_ = true;
}

void JsonWriter::String(std::string_view latin1) {
  Before_Value();
  Write_Json_String(out_, latin1);
}

void JsonWriter::Number(std::int64_t value) {
  Before_Value();
  out_ << value;
}

void Write_Json_String(std::ostream& out, std::string_view latin1) {
  static constexpr char kHex[] = "0123456789abcdef";
  out << '"';
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '"':
        out << "\\\"";
        break;
      case '\\':
        out << "\\\\";
        break;
      case '\n':
        out << "\\n";
        break;
      case '\r':
        out << "\\r";
        break;
      case '\t':
        out << "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          out << "\\u00" << kHex[byte >> 4] << kHex[byte & 15];
        } else {
          out << Latin1_To_Utf8(std::string_view(&c, 1));
        }
    }
  }
  out << '"';
}

}  // namespace tallyhawk::cli
