/*
 * Turns stored names into printable fields and back, and gathers output in one owned buffer.
 * Append_Name_Text writes through a bare pointer, so its callers first reserve Name_Text_Capacity
 * characters, as Name_Text and Output::Name do. Name_Argument undoes the two encodings in turn,
 * UTF-8 first and escapes second. Output appends at end_ once Room has found space, and Grow
 * empties the block when a piece does not fit.
 */
#include "cli/output.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "base/latin1.h"
#include "cli/arguments.h"

namespace tallyhawk::cli {

char* Append_Name_Text(char* out, std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127 && byte != '\\') {
      out = Append_Utf8_Of_Latin1(out, byte);
      continue;
    }
    *out++ = '\\';
    switch (byte) {
      case '\\':
        *out++ = '\\';
        break;
      case '\t':
        *out++ = 't';
        break;
      case '\n':
        *out++ = 'n';
        break;
      case '\r':
        *out++ = 'r';
        break;
      default:
        *out++ = 'x';
        *out++ = kHex[byte >> 4];
        *out++ = kHex[byte & 0xF];
    }
  }
  return out;
}

std::string Name_Text(std::string_view name) {
  std::string text(Name_Text_Capacity(name), '\0');
  // Cuts the worst-case size to what was written: a, tab, b reserves 12 characters and keeps 4.
  text.resize(Append_Name_Text(text.data(), name) - text.data());
  return text;
}

namespace {

// The value of the hex digit `c`, either case; nullopt for any other character.
std::optional<unsigned> Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// `text` read from UTF-8 as Latin-1 bytes; bytes that are not UTF-8 as they are.
std::string Latin1_Of_Argument(std::string_view text) {
  const std::optional<std::u32string> points = Utf8_Code_Points(text);
  if (!points) return std::string(text);
  std::string latin1;
  latin1.reserve(points->size());
  for (const char32_t point : *points) {
    // Latin-1 is the first 256 code points, so U+00E9 becomes the byte 0xE9 while U+20AC is
    // refused.
    if (point > 0xFF) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
      throw UsageError("the name '" + std::string(text) + "' holds " + code +
                       ", which is not a Latin-1 character: no stored name holds it");
    }
    latin1 += static_cast<char>(point);
  }
  return latin1;
}

}  // namespace

std::string Name_Argument(std::string_view text) {
  const std::string latin1 = Latin1_Of_Argument(text);
  std::string name;
  name.reserve(latin1.size());
  for (std::size_t at = 0; at < latin1.size(); ++at) {
    if (latin1[at] != '\\') {
      name += latin1[at];
      continue;
    }
    // A backslash at the very end reads as '\0', which matches no case and so reaches the throw.
    const char escape = at + 1 < latin1.size() ? latin1[at + 1] : '\0';
    at += 1;
    switch (escape) {
      case '\\':
        name += '\\';
        // Here continue moves on to the next character of the name; a break would leave only the
        // switch and land on the throw below.
        continue;
      case 't':
        name += '\t';
        continue;
      case 'n':
        name += '\n';
        continue;
      case 'r':
        name += '\r';
        continue;
      case 'x':
        // `at` already stands on the x, so the digits are the next two characters: \x41 gives 4 <<
        // 4 | 1 = 65, the letter A.
        if (at + 2 < latin1.size()) {
          const std::optional<unsigned> high = Hex_Digit(latin1[at + 1]);
          const std::optional<unsigned> low = Hex_Digit(latin1[at + 2]);
          if (high && low) {
            name += static_cast<char>(*high << 4 | *low);
            at += 2;
            continue;
          }
        }
        break;
    }
    throw UsageError("the name '" + std::string(text) +
                     "' holds a backslash that starts no escape: write \\t, \\n, \\r, \\xHH, "
                     "or \\\\ for a backslash");
  }
  return name;
}

Output::Output(std::ostream& stream)
    : stream_(stream), start_(std::make_unique_for_overwrite<char[]>(kBlock)), end_(start_.get()) {}

Output& Output::operator<<(std::string_view text) {
  Room(text.size());
  end_ = std::copy(text.begin(), text.end(), end_);
  return *this;
}

Output& Output::Name(std::string_view name) {
  return Write(Name_Text_Capacity(name), [name](char* out) { return Append_Name_Text(out, name); });
}

void Output::Flush() {
  stream_.write(start_.get(), end_ - start_.get());
  end_ = start_.get();
}

void Output::Grow(std::size_t size) {
  // Flushing first keeps the gathered text ahead of the new piece and lets the old buffer be
  // replaced. With 200 KiB gathered, a 100 KiB piece then fits the emptied block, while a 300 KiB
  // piece gets a larger buffer, which stays for later output.
  Flush();
  if (size <= capacity_) return;
  capacity_ = size;  // one piece larger than a block: a long text
  start_ = std::make_unique_for_overwrite<char[]>(capacity_);
  end_ = start_.get();
}

}  // namespace tallyhawk::cli
