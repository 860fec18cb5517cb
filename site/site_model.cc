/*
 * Reads aliases, records and games into a SiteModel and derives each type's players, page names,
 * name order and months. For the whole history the records come from the stats files; for a
 * limited period they are folded from the period's games. Find_Blocks runs later, once it is known
 * which players' pages will be rendered, and links those players to their games. The parts refer
 * to each other by index, and player_of_name holds views into the players' records, so these
 * vectors must not grow or be reordered after they are filled.
 */
#include "site/site_model.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "site/site_months.h"
#include "stats/alias_file.h"
#include "stats/history_index.h"
#include "stats/stats_session.h"
#include "utilities/player_list.h"

namespace tallyhawk::site {
namespace {

// 64-bit FNV-1a.
std::uint64_t Hash(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    // The cast matters where char is signed: byte 0xE9 would otherwise be widened with its upper
    // bits set, giving another hash and so another page name on that platform. The multiplication
    // wraps modulo 2^64.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

constexpr std::uint64_t kHashStart = 0xcbf29ce484222325u;

std::uint64_t Player_Hash(std::string_view game_type, std::string_view name) {
  // The zero byte keeps type and name apart: without it "ab" with "c" would hash like "a" with
  // "bc". Its length is given explicitly because a view made from the bare literal would be empty.
  return Hash(Hash(Hash(kHashStart, game_type), std::string_view("\0", 1)), name);
}

std::string Hex_Text(std::uint64_t value) {
  // Sixteen digits and the terminator. Leading zeros are kept, so 255 becomes "00000000000000ff"
  // and names have a fixed length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// One player per name, in the order the names first appear in the file.
void Add_Players(SiteType& site_type) {
  std::unordered_map<std::string_view, std::uint32_t> seen;
  seen.reserve(site_type.records.size());
  site_type.players.reserve(site_type.records.size());
  for (std::uint32_t i = 0; i < site_type.records.size(); ++i) {
    const PlayerRecord& record = site_type.records[i];
    // The first record of a name becomes the player. Later ones with that name stay in the records
    // but get no page of their own.
    if (record.is_blank() || seen.contains(record.name_view())) continue;
    seen.emplace(record.name_view(), static_cast<std::uint32_t>(site_type.players.size()));
    SitePlayer player;
    player.record = record;
    player.record_index = i;
    Derive_Values(player.record);
    site_type.players.push_back(std::move(player));
  }
  // The names are looked up in the players' own records, which no longer move.
  site_type.player_of_name.reserve(site_type.players.size());
  // A separate pass, because a view taken while players was still growing could dangle. Moving the
  // model keeps the same storage, but a copy's map would still point into the original.
  for (std::uint32_t i = 0; i < site_type.players.size(); ++i)
    site_type.player_of_name.emplace(site_type.players[i].record.name_view(), i);
}

void Name_Pages(SiteType& site_type) {
  std::map<std::uint64_t, std::vector<std::uint32_t>> by_hash;
  for (std::uint32_t i = 0; i < site_type.players.size(); ++i) {
    by_hash[Player_Hash(site_type.type->text, site_type.players[i].record.name_view())].push_back(
        i);
  }
  for (auto& [hash, indexes] : by_hash) {
    // Sorting players whose hashes collide makes the suffixes independent of the order in the
    // file: the first name keeps the bare hash, the second gets "-2".
    std::sort(indexes.begin(), indexes.end(), [&](std::uint32_t a, std::uint32_t b) {
      return site_type.players[a].record.name_view() < site_type.players[b].record.name_view();
    });
    for (std::size_t k = 0; k < indexes.size(); ++k) {
      std::string page = Hex_Text(hash);
      if (k > 0) {
        page += '-';
        page += std::to_string(k + 1);
      }
      site_type.players[indexes[k]].page = std::move(page);
    }
  }
}

void Order_Names(SiteType& site_type, const std::optional<PlayerList>& list) {
  // Without a list the name order stays empty.
  if (!list) return;
  std::vector<bool> placed(site_type.players.size());
  for (const std::string& name : list->names) {
    const auto it = site_type.player_of_name.find(name);
    // Skips names that have no player and names already placed, so a player appears once in the
    // order.
    if (it == site_type.player_of_name.end() || placed[it->second]) continue;
    placed[it->second] = true;
    site_type.name_order.push_back(it->second);
  }
  // A name recorded after the list was read goes last.
  for (std::uint32_t i = 0; i < placed.size(); ++i) {
    if (!placed[i]) site_type.name_order.push_back(i);
  }
}

}  // namespace

const SitePlayer* SiteType::Find_Player(std::string_view name) const {
  // The alias is resolved first, so either name finds the same player.
  const auto it = player_of_name.find(aliases.Player_Of(name));
  return it == player_of_name.end() ? nullptr : &players[it->second];
}

// Gives the bare hash, without the suffix that Name_Pages adds on a collision.
std::string Player_Hash_Name(std::string_view game_type, std::string_view name) {
  return Hex_Text(Player_Hash(game_type, name));
}

SiteModel Read_Site_Model(Env& env, const std::vector<const GameTypeInfo*>& types,
                          const Period& period) {
  // Holds one entry per type in the order of the types. Just one of the two loops that fill it
  // runs its push, depending on the period.
  std::vector<std::optional<PlayerList>> lists;  // the list order of the names
  SiteModel model;
  model.types.resize(types.size());
  {
    StatsSession session(env);
    for (std::size_t t = 0; t < types.size(); ++t) {
      SiteType& site_type = model.types[t];
      site_type.type = types[t];
      site_type.aliases = Read_Aliases(env, types[t]->text);
      // The stats file's totals also count games outside a limited period, so they are not used
      // for one.
      if (!period.Whole()) continue;  // the records of the period's games below
      std::optional<std::vector<PlayerRecord>> records =
          session.Take_Records(std::string(types[t]->stats_file));
      // The list must be made before the next line moves the records away. When there are no
      // records to take, the type gets no list and an empty record vector.
      lists.push_back(records ? std::optional(Player_List_Of(env, *records)) : std::nullopt);
      site_type.records = std::move(records).value_or(std::vector<PlayerRecord>{});
    }
    // The games of every type.
    HistoryRead read = Read_History_Figures(env, "", {.recorded_in = Recorded_In(env, period)});
    model.unreadable = std::move(read.unreadable);
    for (HistoryGame& game : read.games) {
      for (SiteType& site_type : model.types) {
        // A game goes to the first type whose text matches, and the loop must stop there because
        // the game has been moved from. Games of types not being built are dropped.
        if (game.game_type != site_type.type->text) continue;
        site_type.game_times.push_back(Local_Time_Text(env, game.recorded));
        site_type.games.push_back(std::move(game));
        break;
      }
    }
  }
  // Has to wait until the games have been sorted into their types, since the records are computed
  // from them.
  if (!period.Whole()) {
    for (SiteType& site_type : model.types) {
      site_type.records = Fold_Games(site_type.games, site_type.aliases);
      lists.push_back(Player_List_Of(env, site_type.records));
    }
  }
  // The order matters: page names need the players, and the name order needs the lookup that
  // Add_Players fills.
  for (std::size_t t = 0; t < types.size(); ++t) {
    SiteType& site_type = model.types[t];
    Add_Players(site_type);
    Name_Pages(site_type);
    Order_Names(site_type, lists[t]);
    Add_Months(site_type);
  }
  return model;
}

void Find_Blocks(SiteType& site_type, const PageSet& players) {
  // A few players are looked up among their own names only.
  std::unordered_map<std::string_view, std::uint32_t> some;
  for (const std::size_t p : players.some())
    some.emplace(site_type.players[p].record.name_view(), static_cast<std::uint32_t>(p));
  const auto& wanted = players.all() ? site_type.player_of_name : some;
  // With nobody wanted, the walk through all games is skipped.
  if (wanted.empty()) return;
  // Blocks are appended in game order, which the charts and the first and last game rely on.
  // Nothing clears them, so this must run once per type; a second run would list each game twice.
  for (std::uint32_t g = 0; g < site_type.games.size(); ++g) {
    const HistoryGame& game = site_type.games[g];
    for (std::uint32_t b = 0; b < game.players.size(); ++b) {
      // Blocks played under an alias go to the player it counts to. If a game holds both names,
      // the player gets two blocks for that game.
      const auto it = wanted.find(site_type.aliases.Player_Of(game.players[b].name_view()));
      if (it != wanted.end()) site_type.players[it->second].blocks.push_back({g, b});
    }
  }
  for (const auto& [name, p] : wanted) {
    SitePlayer& player = site_type.players[p];
    player.months.clear();
    for (const GameBlock& block : player.blocks)
      player.months.push_back(site_type.month_of_game[block.game]);
    // Unique removes only neighbouring duplicates, so the sort must come first: months 3, 5, 3
    // become 3, 3, 5 and then 3, 5.
    std::sort(player.months.begin(), player.months.end());
    player.months.erase(std::unique(player.months.begin(), player.months.end()),
                        player.months.end());
  }
}

}  // namespace tallyhawk::site
