/*
 * Takes the shared options out of the arguments by name and turns each text into a typed value
 * through the lookup of its kind. A text the lookup does not know ends in a UsageError, so a
 * caller never sees a half-parsed option.
 */
#include "cli/utility_options.h"

#include "base/choice.h"

namespace tallyhawk::cli {

const GameTypeInfo& Game_Type_Option(Arguments& args) {
  const std::optional<std::string> text = args.Option("--type");
  if (!text)
    throw UsageError("missing --type TYPE (" + Quoted_Texts(kGameTypes, '"', " or ") + ")");
  const GameTypeInfo* type = Find_Game_Type(*text);
  if (type == nullptr) throw UsageError(Not_A_Game_Type_Text(*text));
  return *type;
}

RankKey Rank_Key_Option(Arguments& args) {
  // The default passes through the same lookup as a typed text, so it must stay one that
  // Find_Rank_Key knows.
  const std::string text = args.Option("--by").value_or(std::string(kDefaultRankKeyText));
  const std::optional<RankKey> key = Find_Rank_Key(text);
  if (!key) throw UsageError(Not_A_Rank_Key_Text(text));
  return *key;
}

namespace {

std::optional<Day> Day_Option(Arguments& args, const std::string& name) {
  const std::optional<std::string> text = args.Option(name);
  if (!text) return std::nullopt;
  const std::optional<Day> day = Parse_Day(*text);
  if (!day) throw UsageError(name + " needs a date YYYY-MM-DD, not '" + *text + "'");
  return day;
}

}  // namespace

Period Period_Option(Arguments& args) {
  const Period period{Day_Option(args, "--since"), Day_Option(args, "--until")};
  // Compared only when both ends are given; equal days pass, as a period of one day.
  if (period.since && period.until && *period.until < *period.since)
    throw UsageError("--since " + Day_Text(*period.since) + " is after --until " +
                     Day_Text(*period.until));
  return period;
}

}  // namespace tallyhawk::cli
