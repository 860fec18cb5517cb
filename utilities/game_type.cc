/*
 * Matches a text against the game type table exactly, case included, and words the refusal from
 * that same table.
 */
#include "utilities/game_type.h"

#include "utilities/choice_text.h"

namespace tallyhawk {

const GameTypeInfo* Find_Game_Type(std::string_view text) {
  for (const GameTypeInfo& type : kGameTypes) {
    if (type.text == text) return &type;
  }
  return nullptr;
}

std::string Not_A_Game_Type_Text(std::string_view text) {
  // Sized by the table, so a type added there is listed too.
  std::array<std::string_view, kGameTypes.size()> texts;
  for (std::size_t i = 0; i < kGameTypes.size(); ++i) texts[i] = kGameTypes[i].text;
  return Not_A_Choice_Text("game type", text, texts);
}

}  // namespace tallyhawk
