/*
 * Reads JSON by recursive descent: Value looks at one character, picks the method for that kind of
 * value, and Object and Array call Value again for their contents. The methods share the position
 * at_, which only moves forward, and any mismatch throws with that position. Blanks between tokens
 * are not skipped, so a text with spaces after its commas is refused.
 */
#include "tests/support/json_value.h"

#include <stdexcept>

namespace tallyhawk::testing {
namespace {

class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  JsonValue Value() {
    if (At_End()) Fail("a value");
    const char c = text_[at_];
    if (c == '{') return Object();
    if (c == '[') return Array();
    if (c == '"') return {String()};
    return {Number()};
  }

  // To be called after Value; it accepts one line feed and nothing else behind the value.
  void Finish() {
    if (!At_End() && text_[at_] == '\n') ++at_;
    if (!At_End()) Fail("the end");
  }

 private:
  bool At_End() const { return at_ >= text_.size(); }
  [[noreturn]] void Fail(const std::string& expected) const {
    throw std::runtime_error("JSON: expected " + expected + " at byte " + std::to_string(at_));
  }
  void Expect(char c) {
    if (At_End() || text_[at_] != c) Fail(std::string("'") + c + "'");
    ++at_;
  }
  // The optional counterpart of Expect: a mismatch leaves at_ where it was and returns false.
  bool Take(char c) {
    if (At_End() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  JsonValue Object() {
    Expect('{');
    std::map<std::string, JsonValue> members;
    // The empty object is settled before the loop, so each comma must be followed by another key
    // and a trailing comma fails.
    if (!Take('}')) {
      do {
        std::string key = String();
        Expect(':');
        // emplace does not overwrite an existing key, so a repeated key is reported instead of
        // hiding one of the two values.
        if (!members.emplace(std::move(key), Value()).second) Fail("keys that differ");
      } while (Take(','));
      Expect('}');
    }
    return {std::move(members)};
  }

  JsonValue Array() {
    Expect('[');
    std::vector<JsonValue> items;
    if (!Take(']')) {
      do items.push_back(Value());
      while (Take(','));
      Expect(']');
    }
    return {std::move(items)};
  }

  // Four hex digits reach at most 0xffff, so three bytes are enough. For example 0xe9 becomes c3
  // a9, and 0x20ac becomes e2 82 ac.
  void Put_Utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xc0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
      out += static_cast<char>(0xe0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    }
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (At_End()) Fail("'\"'");
      // As unsigned char, the bytes of UTF-8 text from 0x80 up are not mistaken for control
      // characters, which negative values of a signed char would be.
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return out;
      if (c < 0x20) Fail("no raw control character");
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (At_End()) Fail("an escape");
      const char e = text_[at_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (text_.size() - at_ < 4) Fail("four hex digits");
          const unsigned code = std::stoul(text_.substr(at_, 4), nullptr, 16);
          at_ += 4;
          Put_Utf8(out, code);
          break;
        }
        default:
          Fail("an escape");
      }
    }
  }

  // Stops at the first character that is no digit, so "1.5" yields 1 and then fails in the caller
  // at the point. Words such as true end up here as well and fail for having no digits.
  std::int64_t Number() {
    const std::size_t start = at_;
    Take('-');
    while (!At_End() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    if (at_ == start || text_[at_ - 1] == '-') Fail("a number");
    return std::stoll(text_.substr(start, at_ - start));
  }

  // Not a copy: the text must outlive the Parser.
  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

JsonValue Parse_Json(const std::string& text) {
  Parser parser(text);
  JsonValue value = parser.Value();
  parser.Finish();
  return value;
}

// A Latin-1 byte is its own code point, so two bytes are enough: 0xe9 becomes c3 a9.
std::string Utf8_Of_Latin1(const std::string& latin1) {
  std::string out;
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xc0 | byte >> 6);
      out += static_cast<char>(0x80 | (byte & 0x3f));
    }
  }
  return out;
}

}  // namespace tallyhawk::testing
