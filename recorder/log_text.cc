/*
 * Moves one position forward through a view of the log, never beyond its end. Text_Value and
 * Number_Text share a fixed order: note whether the text has already ended, skip the label, take
 * the value, then go to the next line. The content is not copied, so it must outlive the LogText.
 */
#include "recorder/log_text.h"

#include <algorithm>

namespace tallyhawk {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kEndOfText = 26;
constexpr std::size_t kNumberCapacity = 50;

std::string Drop_Last(std::string_view text) {
  if (!text.empty()) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

LogText::LogText(std::string_view content)
    : content_(content.substr(0, content.find(kEndOfText))) {}

// Has to run before any skipping: a line that merely turns out too short is not a read past the
// end.
void LogText::Start_Line() {
  if (At_End()) read_past_end_ = true;
}

void LogText::Skip(std::size_t n) { position_ = std::min(content_.size(), position_ + n); }

std::string_view LogText::Take(std::size_t limit) {
  const std::size_t line_end = std::min(content_.find(kCarriageReturn, position_), content_.size());
  const std::size_t length = std::min(limit, line_end - position_);
  const std::string_view taken = content_.substr(position_, length);
  position_ += length;
  return taken;
}

void LogText::Skip_Line_End() {
  position_ = std::min(content_.find(kCarriageReturn, position_), content_.size());
  if (At_End()) return;
  ++position_;
  if (!At_End() && content_[position_] == kLineFeed) ++position_;
}

void LogText::Pass_Line() {
  Start_Line();
  Skip_Line_End();
}

// With skip 6, "Name: Bob \r\n" gives "Bob": the rest is "Bob " and its last character is dropped.
std::string LogText::Text_Value(std::size_t skip) {
  Start_Line();
  Skip(skip);
  const std::string value = Drop_Last(Take(std::string_view::npos));
  Skip_Line_End();
  return value;
}

// The limit applies before the drop, so at most 49 characters are returned; the rest of a longer
// line is discarded.
std::string LogText::Number_Text(std::size_t skip) {
  Start_Line();
  Skip(skip);
  const std::string value = Drop_Last(Take(kNumberCapacity));
  Skip_Line_End();
  return value;
}

}  // namespace tallyhawk
