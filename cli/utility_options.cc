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
  const std::string text = args.Option("--by").value_or(std::string(kDefaultRankKeyText));
  const std::optional<RankKey> key = Find_Rank_Key(text);
  if (!key) throw UsageError(Not_A_Rank_Key_Text(text));
  return *key;
}

}  // namespace tallyhawk::cli
