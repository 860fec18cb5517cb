#include "cli/output.h"

#include <algorithm>

namespace tallyhawk::cli {

char* Append_Name_Text(char* out, std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127 && byte != '\\') {
      *out++ = c;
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
  text.resize(Append_Name_Text(text.data(), name) - text.data());
  return text;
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
  Flush();
  if (size <= capacity_) return;
  capacity_ = size;  // one piece larger than a block: a long text
  start_ = std::make_unique_for_overwrite<char[]>(capacity_);
  end_ = start_.get();
}

}  // namespace tallyhawk::cli
