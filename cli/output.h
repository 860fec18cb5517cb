// Output: what a command prints, gathered in one buffer and handed to its stream in large
// blocks. Numbers are formatted with std::to_chars straight into the buffer; names go through
// Append_Name_Text, so that one record is always one line and its fields stay apart, and come
// back through Name_Argument, so that a name given as it was printed finds its record.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace tallyhawk::cli {

// The longest text Append_Name_Text makes of `name`: every byte may become "\xHH".
constexpr std::size_t Name_Text_Capacity(std::string_view name) { return 4 * name.size(); }

// Writes the stored `name` at `out` as the line-oriented output shows it, and returns the end:
// a control character (below 32, or 127) as a backslash escape (\t, \n, \r, else \xHH with
// upper-case hex digits), a backslash as \\, bytes 128-255 (the game's Latin-1) in UTF-8, every
// other byte as stored. `out` has room for Name_Text_Capacity(name) characters.
char* Append_Name_Text(char* out, std::string_view name);

// `name` as Append_Name_Text writes it, as a string of its own.
std::string Name_Text(std::string_view name);

// The stored name that the command-line word `text` gives, the reverse of Name_Text: UTF-8 is
// read back to Latin-1 (a word that is not valid UTF-8 is taken as the Latin-1 bytes it is),
// then the escapes \t, \n, \r, \xHH (either case) and \\ are read. Throws UsageError for a
// character beyond Latin-1 or a backslash that starts no escape.
std::string Name_Argument(std::string_view text);

class Output {
 public:
  explicit Output(std::ostream& stream);
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  Output& operator<<(std::string_view text);
  Output& operator<<(char c) {
    Room(1);
    *end_++ = c;
    return *this;
  }
  template <std::integral Number>
  requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) Output& operator<<(
      Number value) {
    Room(kNumberRoom);
    end_ = std::to_chars(end_, end_ + kNumberRoom, value).ptr;
    return *this;
  }
  // A name, escaped by Append_Name_Text.
  Output& Name(std::string_view name);
  // What `append` writes: it is given room for `capacity` characters and returns its end.
  template <typename Append>
  Output& Write(std::size_t capacity, Append append) {
    Room(capacity);
    end_ = append(end_);
    return *this;
  }
  // Hands what is gathered to the stream.
  void Flush();

 private:
  static constexpr std::size_t kBlock = 256 * 1024;
  static constexpr std::size_t kNumberRoom = 24;
  // Makes room for `size` more characters, handing the block to the stream when it is full.
  void Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - start_.get()) + size > capacity_) Grow(size);
  }
  void Grow(std::size_t size);

  std::ostream& stream_;
  std::size_t capacity_ = kBlock;
  std::unique_ptr<char[]> start_;
  char* end_;
};

}  // namespace tallyhawk::cli
