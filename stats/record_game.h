// Recording a game: one claimed result log, as the recorder parsed it, merged into the stats
// file of its game type, its log disposed of and the game entered in the history, as one
// journalled step (stats/merge_journal.h). A log of a known type that failed part-way has the
// players before the failing block merged and kept in the history, marked as a failed log's,
// and is itself kept aside; a log of an unknown type merges nothing and is kept aside.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "stats/history.h"
#include "stats/player_record.h"
#include "stats/stats_session.h"

namespace tallyhawk {

inline constexpr std::size_t kGameTypeCapacity = 20;

// A result log as read (recorder/results_log.h).
struct ResultsLog {
  std::string game_type;               // at most 20 characters
  std::vector<PlayerRecord> players;   // one game's figures per block read whole, in log order
  std::vector<std::string> statuses;   // each of those blocks' status text, as the log gave it
  std::optional<std::string> failure;  // why reading stopped at a block, if it did
  bool cut_short = false;              // the log ended inside its header or a block
};

// A claimed log and where it goes.
struct ClaimedLog {
  std::string path;        // its claimed name
  std::string kept_aside;  // where it is kept when it is not merged whole; numbered on when taken
  std::string content;     // its bytes, kept in the history
};

struct RecordedLog {
  // Why the log was not merged whole (a block that failed, an unknown game type); empty when
  // it was.
  std::optional<std::string> failure;
  std::string kept_as;  // where a log that was not merged whole was kept
};

// The journalled step failed part-way: its journal may be left for the next action to
// complete, so the session records nothing more.
class RecordingInterrupted : public Error {
 public:
  using Error::Error;
};

// Records the game of `log`, whose claimed log is `claimed`, stamping its records with
// `date_text`; the figures of an alias go to its player. Throws Error, with nothing written,
// when the game cannot be planned (a stats file that cannot be read or written, a record that
// cannot be derived, an aliases file that cannot be read), and RecordingInterrupted
// when the step failed part-way.
RecordedLog Record_Game(StatsSession& session, const ResultsLog& log, ClaimedLog claimed,
                        std::string_view date_text);

// Enters `game`, a game of another history folder first recorded as `origin`, as the next game
// of this one: its figures merged into the stats file of its type as a recorded game's are, and
// the game kept in the history with the time, date text, log and failure it was recorded with
// and its origin, as one journalled step. Throws Error, with nothing written, for a type that
// names no stats file or as Record_Game, and RecordingInterrupted as Record_Game. Gives the
// game's id here.
std::uint32_t Import_Game(StatsSession& session, const HistoryGame& game, const GameOrigin& origin);

}  // namespace tallyhawk
