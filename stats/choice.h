// Choices named by their exact text, case, blanks and length included: the game types, the rank
// keys and the deletion criteria. A choice table is an array of entries with a `text` member,
// in the order the choices are offered; these are the one lookup and the one listing of the
// valid texts for every such table.
#pragma once

#include <iterator>
#include <string>
#include <string_view>

namespace tallyhawk {

// The entry of `table` whose text is exactly `text`; nullptr for any other text.
template <typename Table>
auto Find_Choice(const Table& table, std::string_view text) -> decltype(&*std::begin(table)) {
  for (const auto& entry : table) {
    if (entry.text == text) return &entry;
  }
  return nullptr;
}

// The texts of `table`, each between two `quote`s, separated by ", " and before the last one by
// `last_separator`: "\"A\", \"B\", \"C\"" or "'A' or 'B'".
template <typename Table>
std::string Quoted_Texts(const Table& table, char quote, std::string_view last_separator) {
  std::string list;
  const std::size_t count = std::size(table);
  std::size_t i = 0;
  for (const auto& entry : table) {
    if (i != 0) list.append(i + 1 == count ? last_separator : ", ");
    list.append(1, quote).append(entry.text).append(1, quote);
    ++i;
  }
  return list;
}

// The answer to a typed text that names none of the choices of `table` (the game-type, ranking
// and criterion boxes accept typed text, and so does the command line):
// "'<text>' is not a <what>; the valid texts are "A", "B", ...".
template <typename Table>
std::string Not_A_Choice_Text(std::string_view what, std::string_view text, const Table& table) {
  std::string message = "'";
  message.append(text).append("' is not a ").append(what).append("; the valid texts are ");
  return message + Quoted_Texts(table, '"', ", ");
}

}  // namespace tallyhawk
