// What the site was last built from, kept beside it in ".site-state" so that an update after a
// game renders only the pages the game changes: per game type the stats file's records as they
// were, the page name of each player, the order of each ranking and of the names, and the ids of
// the games shown, the aliases. An update compares these with what it reads now, field by field and
// byte by byte (nothing is keyed by a digest); whatever it cannot follow (a state missing, damaged
// or of another layout, a record removed or renamed, a game gone, another time zone, other aliases)
// makes it build the whole site. The layout is in docs/formats.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "env/env.h"
#include "site/site_model.h"
#include "site/site_pages.h"
#include "stats/player_record.h"

namespace tallyhawk::site {

inline constexpr std::string_view kStateName = ".site-state";

struct TypeState {
  std::string type;                       // the type's text
  std::vector<PlayerRecord> records;      // the stats file as it was
  std::vector<std::string> pages;         // SitePlayer::page of each player
  RankOrders rankings;                    // as Rank_Type gave them
  std::vector<std::uint32_t> name_order;  // SiteType::name_order
  std::vector<std::uint32_t> game_ids;    // of SiteType::games, in their order
  std::string aliases;                    // the type's aliases as the aliases file writes them

  friend bool operator==(const TypeState&, const TypeState&) = default;
};

struct SiteState {
  // Local_Time_Text of fixed moments: another time zone shows every game's time otherwise.
  std::vector<std::string> time_probes;
  std::vector<TypeState> types;

  friend bool operator==(const SiteState&, const SiteState&) = default;
};

// The state of a site built from `model` with `rankings` (one per type of the model).
SiteState Site_State_Of(Env& env, const SiteModel& model, const std::vector<RankOrders>& rankings);

// The state kept in the site's `directory`; nullopt when there is none or it is damaged or of
// another layout.
std::optional<SiteState> Read_Site_State(Env& env, const std::string& directory);
// Writes it, atomically and not synced (derived data).
void Write_Site_State(Env& env, const std::string& directory, const SiteState& state);
// Removes it, before a build that does not follow it.
void Remove_Site_State(Env& env, const std::string& directory);

// Local_Time_Text of the probe moments, in the order of SiteState::time_probes.
std::vector<std::string> Time_Probes(Env& env);

}  // namespace tallyhawk::site
