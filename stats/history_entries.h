// Reading the history's entries. An entry is its game's merge journal kept whole
// (stats/merge_journal.h), so reading one decodes a journal: the history's names, ids and game
// layout (stats/history.h) come before the journal, the reading of entries after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "stats/history.h"

namespace tallyhawk {

// An entry of the history that cannot be read; its game's type is unknown.
struct UnreadableEntry {
  std::uint32_t game_id = 0;
  // Why: "The history entry \"<path>\" is damaged", "... was made by a newer Tallyhawk", or
  // the read's own error.
  std::string text;
};

// One entry read: its game, or why it cannot be read; neither when it was removed meanwhile.
struct EntryRead {
  std::optional<HistoryGame> game;
  std::optional<UnreadableEntry> unreadable;
  std::uint64_t size = 0;  // the entry's bytes
};

// Reads the entry of `game_id`, log and all. Throws nothing for a damaged entry: `unreadable`
// says why.
EntryRead Read_History_Entry(Env& env, std::uint32_t game_id);
// The same in the history folder `folder`, another recorder's.
EntryRead Read_History_Entry(Env& env, const std::string& folder, std::uint32_t game_id);

struct HistoryRead {
  std::vector<HistoryGame> games;           // of the type asked for, oldest first
  std::vector<UnreadableEntry> unreadable;  // oldest first
  std::vector<std::uint32_t> ids;  // of every entry, of both types, readable or not, ascending
};

// The entries with an id above `after_id`: the games of `game_type`, and those that cannot be
// read, which are reported and passed over. The caller holds the StatsLock. Throws IoError when
// the history cannot be listed.
HistoryRead Read_History(Env& env, std::string_view game_type, std::uint32_t after_id = 0);

}  // namespace tallyhawk
