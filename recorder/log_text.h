// LogText: reads a result log by the text rules of the game's files. A line ends at a carriage
// return (13); a line feed (10) right after it belongs to the line end, anywhere else it is an
// ordinary character. The text ends at its physical end or at the first byte 26. Reading at
// the end yields nothing and is no error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallyhawk {

class LogText {
 public:
  explicit LogText(std::string_view content);

  bool At_End() const { return position_ >= content_.size(); }

  // Passes over the next n characters one by one, line ends included.
  void Skip(std::size_t n);
  // Reads up to `limit` characters of the current line, without its line end.
  std::string_view Take(std::size_t limit);
  // Passes over a whole line (the rest of the current one) and its line end.
  void Pass_Line();

  // skip `skip`; the rest of the line less its last character; then the next line.
  std::string Text_Value(std::size_t skip);
  // skip `skip`; at most 50 characters of the line less the last one; then the next line.
  std::string Number_Text(std::size_t skip);

  // True once a line was asked for after the text had ended: the log was cut short.
  bool Read_Past_End() const { return read_past_end_; }

 private:
  void Start_Line();
  void Skip_Line_End();

  std::string_view content_;
  std::size_t position_ = 0;
  bool read_past_end_ = false;
};

}  // namespace tallyhawk
