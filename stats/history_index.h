// The history index, "Tallyhawk.history/index": the figures of every readable entry of the
// history without its log, so that the games of a type, or of one player, are found without
// reading and decoding every entry. The entries stay the truth and the index is derived from
// them: each of its records names its entry's id and size, and a reader first lists the
// entries, keeps the records whose entry is there with that size, reads the entries that no
// record stands for and writes the index again (appending when only newer entries were added).
// So an index that is missing, damaged, of another version or out of step (a crash between an
// entry and its record, an entry removed, added or replaced by hand or by a file-sync tool)
// gives the same answer as the entries, and is mended by the read. A reader that finds the
// index in step notes the history folder's stamp in it; while the folder keeps that stamp (no
// name in it created, removed or renamed since), the next reader takes the records as they are
// without listing the entries. The layout is in docs/formats.md.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "stats/history.h"
#include "stats/history_entries.h"

namespace tallyhawk {

// "Tallyhawk.history/index".
std::string History_Index_Path(Env& env);

// A game whose entry was just put in place, and the entry's size in bytes.
struct EnteredGame {
  const HistoryGame* game = nullptr;
  std::uint64_t entry_size = 0;
};

// Adds `games`, ascending by id, to the index when there is one; without one the next reader
// builds it whole. A failure is left for the next reader to mend. The caller holds the
// StatsLock.
void Index_History_Entries(Env& env, const std::vector<EnteredGame>& games);

struct HistoryQuery {
  std::uint32_t after_id = 0;  // only the entries with a higher id
  // Only the games with a block of this name (exact, as stored), when given.
  std::optional<std::string_view> player = {};
  // Only the games whose time of recording (seconds since the epoch) this accepts, when given.
  std::function<bool(std::int64_t)> recorded_in = {};
  // When given, each game asked for is handed to it, in id order, instead of kept in `games`.
  std::function<void(const HistoryGame&)> each_game = {};
};

// As Read_History (stats/history_entries.h), the games without their logs (`log` is empty),
// read from the index, which it mends first; an empty `game_type` gives the games of every type.
// The caller holds the StatsLock. Throws IoError when the history cannot be listed.
HistoryRead Read_History_Figures(Env& env, std::string_view game_type,
                                 const HistoryQuery& query = {});

}  // namespace tallyhawk
