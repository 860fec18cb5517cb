/*
 * Keeps a flat map from alias to player and guards it so that every lookup ends after one step.
 * Add makes all its checks before its only change, so a refused alias leaves the map as it was.
 */
#include "stats/aliases.h"

#include "base/error.h"
#include "stats/player_record.h"

namespace tallyhawk {
namespace {

std::string Quoted(std::string_view name) { return "\"" + Quotable(name) + "\""; }

}  // namespace

// The map is keyed by alias, so finding a player's aliases means going through all of it.
std::vector<std::string> Aliases::Other_Names(std::string_view player) const {
  std::vector<std::string> names;
  for (const auto& [alias, named] : player_of_) {
    if (named == player) names.push_back(alias);
  }
  return names;
}

bool Aliases::Add(std::string_view old_name, std::string_view player) {
  if (old_name.empty() || player.empty()) throw Error("An alias needs two names; one is empty.");
  for (const std::string_view name : {old_name, player}) {
    if (name.size() > PlayerRecord::kNameCapacity) {
      throw Error("The name " + Quoted(name) + " is longer than a stats file holds (" +
                  std::to_string(PlayerRecord::kNameCapacity) + " characters).");
    }
  }
  if (old_name == player) throw Error(Quoted(old_name) + " cannot be an alias of itself.");
  if (const auto it = player_of_.find(old_name); it != player_of_.end()) {
    if (it->second == player) return false;
    throw Error(Quoted(old_name) + " is already an alias of " + Quoted(it->second) +
                "; remove that alias first.");
  }
  // The player must not be an alias: with B an alias of A, adding C for B would make the chain C,
  // B, A. The reversed pair, A for B, gets a message of its own.
  if (const auto it = player_of_.find(player); it != player_of_.end()) {
    if (it->second == old_name) {
      throw Error(Quoted(player) + " is an alias of " + Quoted(old_name) +
                  ": the two would be aliases of each other.");
    }
    throw Error(Quoted(player) + " is itself an alias (of " + Quoted(it->second) + "); make " +
                Quoted(old_name) + " an alias of " + Quoted(it->second) + " instead.");
  }
  // The same chain from the other end: if C is an alias of B, making B an alias of A would leave C
  // pointing at an alias.
  const std::vector<std::string> own = Other_Names(old_name);
  if (!own.empty()) {
    throw Error(Quoted(old_name) + " has aliases of its own (" + Quoted(own.front()) +
                (own.size() > 1 ? " and others" : "") + "); remove them and make them aliases of " +
                Quoted(player) + " first.");
  }
  player_of_.emplace(old_name, player);
  return true;
}

bool Aliases::Remove(std::string_view old_name) {
  const auto it = player_of_.find(old_name);
  if (it == player_of_.end()) return false;
  player_of_.erase(it);
  return true;
}

}  // namespace tallyhawk
