// Choices named by their exact text, case, blanks and length included: the game types, the rank
// keys and the deletion criteria. A choice table is an array of entries with a `text` member,
// in the order the choices are offered; a table of Choice entries names the values of an
// enumeration. These are the one lookup and the one listing of the valid texts for every table.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace tallyhawk {

// The entry of `table` whose text is exactly `text`; nullptr for any other text.
template <typename Table>
constexpr auto Find_Choice(const Table& table, std::string_view text)
    -> decltype(&*std::begin(table)) {
  for (const auto& entry : table) {
    if (entry.text == text) return &entry;
  }
  return nullptr;
}

// An entry of a table that names the values of an enumeration.
template <typename Value>
struct Choice {
  Value value;
  std::string_view text;
};

// The value whose text is exactly `text`; nullopt for any other text.
template <typename Value, std::size_t N>
constexpr std::optional<Value> Find_Choice_Value(const std::array<Choice<Value>, N>& table,
                                                 std::string_view text) {
  const Choice<Value>* entry = Find_Choice(table, text);
  if (entry == nullptr) return std::nullopt;
  return entry->value;
}

// The text that names `value`; empty for a value the table lacks.
template <typename Value, std::size_t N>
constexpr std::string_view Choice_Text(const std::array<Choice<Value>, N>& table, Value value) {
  for (const Choice<Value>& entry : table) {
    if (entry.value == value) return entry.text;
  }
  return {};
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
