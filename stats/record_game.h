// Recording a game: one claimed result log, as the recorder parsed it, merged into the stats
// file of its game type, its log disposed of and the game entered in the history, as one
// journalled step (stats/merge_journal.h). A log of a known type that failed part-way has the
// players before the failing block merged and kept in the history, marked as a failed log's,
// and is itself kept aside; a log of an unknown type merges nothing and is kept aside.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "stats/game_type.h"
#include "stats/history.h"
#include "stats/merge.h"
#include "stats/merge_journal.h"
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

// Games of other history folders entered here, each as the next game of this history: its
// figures merged into the stats file of its type as a recorded game's are, and the game kept in
// the history with the time, date text, log and failure it was recorded with and its origin.
// The games added are held and entered together, each whole, as one journalled step
// (Commit_Merges): when enough are held, and by Commit. The records of each type are read once
// and held for every game after.
class GameImport {
 public:
  explicit GameImport(StatsSession& session) : session_(session) {}
  GameImport(const GameImport&) = delete;
  GameImport& operator=(const GameImport&) = delete;

  // Holds `game`, first recorded as `origin`, to be entered after those added before it, and
  // enters those held when they are enough. Throws Error, holding nothing more, for a type that
  // names no stats file or as Record_Game; RecordingInterrupted as Record_Game.
  void Add(HistoryGame game, const GameOrigin& origin);

  // Enters the games held. Throws RecordingInterrupted as Record_Game.
  void Commit();

  // A game that could not be merged leaves the records held half merged: after an Error from
  // Add, Commit enters the games before it and the import ends.

 private:
  // The records of a stats file as the games held leave them.
  struct HeldFile {
    HeldFile(std::string stats_path, std::vector<PlayerRecord> stored, Aliases aliases)
        : path(std::move(stats_path)), records(std::move(stored), std::move(aliases)) {}
    std::string path;
    MergedRecords records;
  };

  HeldFile& File_Of(const GameTypeInfo& type);

  StatsSession& session_;
  std::map<std::string_view, HeldFile> files_;  // by stats file
  std::vector<MergeJournal> held_;
  std::size_t held_bytes_ = 0;
  std::optional<std::uint32_t> last_id_;  // the id of the last game added
};

}  // namespace tallyhawk
