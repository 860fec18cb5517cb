/*
 * Looks game types up in the constant table kGameTypes and words the two messages for a text that
 * is not in it.
 */
#include "stats/game_type.h"

#include "base/choice.h"
#include "base/error.h"

namespace tallyhawk {

const GameTypeInfo* Find_Game_Type(std::string_view text) { return Find_Choice(kGameTypes, text); }

// The reference points into the table itself, so it stays valid for the whole run.
const GameTypeInfo& Known_Game_Type(std::string_view text) {
  const GameTypeInfo* type = Find_Game_Type(text);
  if (type == nullptr) throw Error(Unknown_Game_Type_Text(text));
  return *type;
}

std::string Unknown_Game_Type_Text(std::string_view text) {
  std::string message = "'";
  message.append(text).append("' is not a game type (expected ");
  return message + Quoted_Texts(kGameTypes, '\'', " or ") + ")";
}

std::string Not_A_Game_Type_Text(std::string_view text) {
  return Not_A_Choice_Text("game type", text, kGameTypes);
}

}  // namespace tallyhawk
