// Error: the one exception type of the project. Its text is what the user reads: the windows
// show it in the error report, the command line prints it. Every failure of an action travels
// as an Error (or a subclass) up to the handler that started the action.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tallyhawk {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text) : std::runtime_error(text) {}
};

// A failing file operation; the text names the file and the cause.
class IoError : public Error {
 public:
  explicit IoError(const std::string& text, std::string cause = {})
      : Error(text), cause_(std::move(cause)) {}
  // The system's reason alone ("Permission denied"), or the whole text when it has none.
  std::string cause() const { return cause_.empty() ? std::string(what()) : cause_; }

 private:
  std::string cause_;
};

// A file written by a newer Tallyhawk in a format this one does not know: not damaged, so it is
// left as it is and reported as such.
class NewerFormatError : public Error {
 public:
  using Error::Error;
};

// `text` fit to be quoted in a message: a NUL byte, which would end the message early, is
// shown as '?'.
std::string Quotable(std::string_view text);

// The system's text of errno `error_number`; unlike strerror, safe on any thread.
std::string Error_Number_Text(int error_number);

// Builds the text of an I/O failure from errno: "<what> \"<path>\": <strerror>".
[[nodiscard]] IoError Io_Error(const std::string& what, const std::string& path, int error_number);

}  // namespace tallyhawk
