/*
 * Joins the refused text, the kind expected and the choices, quoted in the order given, into one
 * sentence; with no choices it ends after "are ".
 */
#include "utilities/choice_text.h"

namespace tallyhawk {

std::string Not_A_Choice_Text(std::string_view what, std::string_view text,
                              std::span<const std::string_view> choices) {
  std::string message = "'";
  message.append(text).append("' is not a ").append(what).append("; the valid texts are ");
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i != 0) message += ", ";
    message.append("\"").append(choices[i]).append("\"");
  }
  return message;
}

}  // namespace tallyhawk
