#include "stats/record_game.h"

#include <algorithm>
#include <chrono>

#include "stats/alias_file.h"
#include "stats/game_type.h"
#include "stats/history.h"
#include "stats/history_index.h"
#include "stats/merge.h"
#include "stats/merge_journal.h"

namespace tallyhawk {
namespace {

// What becomes of the claimed log of a game whose every block was merged: it leaves the game
// directory for the history, as the game `game`.
LogDisposal Finished_Log(const std::string& claimed_path) {
  return {LogDisposal::Kind::kHistory, claimed_path, {}};
}

// The game of a log of a known type, as the history keeps it: the blocks merged, and why
// reading stopped when it failed part-way.
HistoryGame Game_Of(Env& env, const ResultsLog& log, std::string_view date_text,
                    std::string content) {
  return {.game_id = Next_Game_Id(env),
          .recorded = std::chrono::system_clock::to_time_t(env.Now()),
          .game_type = log.game_type,
          .date_text = std::string(date_text.substr(0, PlayerRecord::kDateCapacity)),
          .players = log.players,
          .statuses = log.statuses,
          .log = std::move(content),
          .failure = log.failure.value_or("")};
}

// Plans the merge of `players` into the stats file of `type` into `journal`.
void Plan_Records(Env& env, const GameTypeInfo& type, const std::vector<PlayerRecord>& players,
                  MergeJournal& journal) {
  const std::string stats_path(type.stats_file);
  env.Open(stats_path, OpenMode::kReadWrite);  // a stats file we cannot write fails here
  journal.stats_path = stats_path;
  journal.writes = Plan_Merge(env, stats_path, players, Read_Aliases(env, type.text));
}

// Commits the journal of a game and adds the game to the history index. Gives the name a log
// kept aside took.
std::string Commit(Env& env, const MergeJournal& journal) {
  CommittedMerge committed;
  try {
    committed = Commit_Merge(env, journal);
  } catch (const Error& error) {
    throw RecordingInterrupted(error.what());
  }
  if (journal.game) Index_History_Entries(env, {{&*journal.game, committed.entry_size}});
  return committed.kept_as;
}

}  // namespace

RecordedLog Record_Game(StatsSession& session, const ResultsLog& log, ClaimedLog claimed,
                        std::string_view date_text) {
  Env& env = session.env();
  MergeJournal journal;
  const GameTypeInfo* type = Find_Game_Type(log.game_type);
  RecordedLog recorded{.failure = type ? log.failure : Unknown_Game_Type_Text(log.game_type),
                       .kept_as = {}};
  journal.disposal = recorded.failure
                         ? LogDisposal{LogDisposal::Kind::kRename, claimed.path, claimed.kept_aside}
                         : Finished_Log(claimed.path);
  if (type && !log.players.empty()) Plan_Records(env, *type, log.players, journal);
  if (type) journal.game = Game_Of(env, log, date_text, std::move(claimed.content));
  recorded.kept_as = Commit(env, journal);
  return recorded;
}

GameImport::HeldFile& GameImport::File_Of(const GameTypeInfo& type) {
  const auto found = files_.find(type.stats_file);
  if (found != files_.end()) return found->second;
  Env& env = session_.env();
  std::string path(type.stats_file);
  env.Open(path, OpenMode::kReadWrite);  // a stats file we cannot write fails here
  std::vector<PlayerRecord> records =
      session_.Take_Records(path).value_or(std::vector<PlayerRecord>{});
  return files_
      .try_emplace(type.stats_file, std::move(path), std::move(records),
                   Read_Aliases(env, type.text))
      .first->second;
}

void GameImport::Add(HistoryGame game, const GameOrigin& origin) {
  // A step pays its syncs once for all its games; the games wait in memory until it is taken.
  constexpr std::size_t kGamesPerStep = 1000;
  constexpr std::size_t kBytesPerStep = std::size_t{16} << 20;

  const GameTypeInfo* type = Find_Game_Type(game.game_type);
  if (!type) throw Error(Unknown_Game_Type_Text(game.game_type));
  const std::uint32_t game_id = last_id_ ? Game_Id_After(*last_id_) : Next_Game_Id(session_.env());
  MergeJournal journal;  // no log to dispose of
  if (!game.players.empty()) {
    HeldFile& file = File_Of(*type);
    std::vector<std::uint32_t> written;
    try {
      file.records.Merge_Game(game.players, &written);
    } catch (const PlayerDivisionByZero& error) {
      throw In_Stats_File(error, file.path);
    }
    std::sort(written.begin(), written.end());
    journal.stats_path = file.path;
    for (const std::uint32_t index : written)
      journal.writes.push_back({index, file.records.records()[index]});
  }
  held_bytes_ += game.log.size() + journal.writes.size() * PlayerRecord::kSize;
  journal.game = std::move(game);
  journal.game->game_id = game_id;
  journal.game->origin = origin;
  last_id_ = game_id;
  held_.push_back(std::move(journal));
  if (held_.size() >= kGamesPerStep || held_bytes_ >= kBytesPerStep) Commit();
}

void GameImport::Commit() {
  if (held_.empty()) return;
  const std::vector<MergeJournal> journals = std::move(held_);
  held_.clear();
  held_bytes_ = 0;
  std::vector<std::uint64_t> entry_sizes;
  try {
    entry_sizes = Commit_Merges(session_.env(), journals);
  } catch (const Error& error) {
    throw RecordingInterrupted(error.what());
  }
  std::vector<EnteredGame> entered;
  entered.reserve(journals.size());
  for (std::size_t i = 0; i < journals.size(); ++i)
    entered.push_back({&*journals[i].game, entry_sizes[i]});
  Index_History_Entries(session_.env(), entered);
}

}  // namespace tallyhawk
