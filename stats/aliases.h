// Aliases of one game type: other names of players. A name made an alias (OLD) of a player
// (NEW) has its figures of every game counted to NEW's record; the history keeps the names as
// they were played, so ending an alias and rebuilding splits the figures again. Every alias
// names a player that is no alias itself, so a name is looked up in one step and no chain or
// cycle can form. Names are exact, as stored (Latin-1 bytes).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

class Aliases {
 public:
  // The name whose record counts the figures of `name`: its player when it is an alias, else
  // the name itself. The view lives as long as `name` and these aliases.
  std::string_view Player_Of(std::string_view name) const {
    if (player_of_.empty()) return name;  // the common case costs no lookup
    const auto it = player_of_.find(name);
    return it == player_of_.end() ? name : std::string_view(it->second);
  }

  // The aliases of `player`, in byte order.
  std::vector<std::string> Other_Names(std::string_view player) const;

  // Makes `old_name` an alias of `player`; false when it is already. Throws Error, changing
  // nothing, when a name is empty, the two are the same name, `old_name` is an alias of another
  // player or has aliases of its own, or `player` is itself an alias (or the alias would close
  // a cycle).
  bool Add(std::string_view old_name, std::string_view player);

  // Ends the alias `old_name`; false when it is none.
  bool Remove(std::string_view old_name);

  // Each alias and its player, in byte order of the aliases.
  const std::map<std::string, std::string, std::less<>>& by_alias() const { return player_of_; }
  bool empty() const { return player_of_.empty(); }

  friend bool operator==(const Aliases&, const Aliases&) = default;

 private:
  std::map<std::string, std::string, std::less<>> player_of_;
};

}  // namespace tallyhawk
