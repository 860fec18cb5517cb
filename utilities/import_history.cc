#include "utilities/import_history.h"

#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "base/coding.h"
#include "base/error.h"
#include "stats/game_type.h"
#include "stats/record_game.h"
#include "stats/recorder_id.h"
#include "stats/stats_session.h"

namespace tallyhawk {
namespace {

constexpr const char* kCannotTell = "; whether the games to import are here already cannot be told";

// The games a history holds: by identity, and by the checksum of their log's bytes.
class GamesHere {
 public:
  GamesHere(Env& env, std::optional<RecorderId> own_id) : env_(env), own_id_(own_id) {
    for (const std::uint32_t id : History_Entry_Ids(env)) {
      EntryRead entry = Read_History_Entry(env, id);
      // Its game might be one of those to import: taking them could count it twice.
      if (entry.unreadable) throw Error(entry.unreadable->text + kCannotTell);
      if (entry.game) Add(*entry.game, Checksum(entry.game->log), {kHistoryDirName, id});
    }
  }

  // An entry, in this history or in the one imported from.
  struct EntryPlace {
    std::string folder;
    std::uint32_t id = 0;
  };

  // `game`, whose log's checksum is `log_sum` and whose entry is at `place`, as a game here: of
  // this history, or taken by the import.
  void Add(const HistoryGame& game, std::uint64_t log_sum, EntryPlace place) {
    if (game.origin) identities_.insert(*game.origin);
    if (!game.log.empty()) entries_of_log_[log_sum].push_back(std::move(place));
  }

  // Whether the game `game`, whose identity is `identity` and whose log's checksum is `log_sum`,
  // is here.
  bool Holds(const HistoryGame& game, const GameOrigin& identity, std::uint64_t log_sum) {
    if (own_id_ && identity.recorder == *own_id_) return true;
    if (identities_.contains(identity)) return true;
    if (game.log.empty()) return false;
    const auto found = entries_of_log_.find(log_sum);
    if (found == entries_of_log_.end()) return false;
    for (const EntryPlace& place : found->second) {
      const EntryRead entry = Read_History_Entry(env_, place.folder, place.id);
      if (entry.unreadable) throw Error(entry.unreadable->text + kCannotTell);
      if (entry.game && entry.game->log == game.log) return true;
    }
    return false;
  }

 private:
  Env& env_;
  std::optional<RecorderId> own_id_;
  std::set<GameOrigin> identities_;  // of the imported games
  std::unordered_map<std::uint64_t, std::vector<EntryPlace>> entries_of_log_;
};

void Check_Folder(Env& env, const std::string& folder) {
  switch (env.Inspect(folder).kind) {
    case EntryKind::kDirectory:
    case EntryKind::kSymlink:  // listed as the folder it names
      return;
    case EntryKind::kMissing:
      throw Error("The history folder \"" + folder + "\" does not exist");
    default:
      throw Error("\"" + folder + "\" is not a history folder");
  }
}

}  // namespace

Imported Import_History(Env& env, const std::string& folder, const ImportOptions& options) {
  Check_Folder(env, folder);
  StatsSession session(env);
  const std::optional<RecorderId> own_id =
      options.dry_run ? Read_Recorder_Id(env, kHistoryDirName) : Recorder_Id(env, kHistoryDirName);
  const std::optional<RecorderId> their_id =
      options.dry_run ? Read_Recorder_Id(env, folder) : Recorder_Id(env, folder);
  GamesHere here(env, own_id);
  Imported imported;
  GameImport import(session);
  try {
    for (const std::uint32_t id : History_Entry_Ids(env, folder)) {
      EntryRead entry = Read_History_Entry(env, folder, id);
      if (entry.unreadable) imported.unreadable.push_back(std::move(*entry.unreadable));
      if (!entry.game) continue;
      HistoryGame& game = *entry.game;
      if (!Find_Game_Type(game.game_type)) continue;  // a type this version does not know
      // A folder without an id, seen by a dry run, has none of its own games here by identity:
      // its id would be made now.
      const GameOrigin identity =
          game.origin.value_or(GameOrigin{their_id.value_or(RecorderId{}), id});
      const std::uint64_t log_sum = Checksum(game.log);
      if (here.Holds(game, identity, log_sum)) {
        ++imported.already_here;
        continue;
      }
      game.origin = identity;
      here.Add(game, log_sum, {folder, id});
      if (!options.dry_run) import.Add(std::move(game), identity);
      ++imported.imported;
    }
  } catch (const RecordingInterrupted&) {
    throw;
  } catch (const Error&) {
    import.Commit();  // the games before the one that failed
    throw;
  }
  import.Commit();
  return imported;
}

}  // namespace tallyhawk
