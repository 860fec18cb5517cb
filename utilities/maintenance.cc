/*
 * Removes players from a stats file, either by blanking the records of one name or by dropping
 * those at or below a threshold, and deletes whole files. An action holds one StatsSession from
 * its first look at the file to its last write, so the choice of records and the change belong
 * together. Delete_Player writes over the matching records at their offsets, while Delete_Players
 * splits the table with Plan_Deletion and replaces the file with the kept part. Changes that lose
 * data run inside Change_With_Backup, whose take_backup callback has to run before the file is
 * altered.
 */
#include "utilities/maintenance.h"

#include <utility>

#include "base/error.h"
#include "base/str_to_int.h"
#include "stats/stats_session.h"

namespace tallyhawk {

void Blank_Record(PlayerRecord& record) {
  record.bytes()[PlayerRecord::kNameOffset] = 0;
  record.set_kills(0);
  record.set_deaths(0);
  // Plan_Deletion does not skip blank records, so this 1 counts there: a Games Played threshold of
  // 1 removes a blanked record, a threshold of 0 keeps it.
  record.set_games(1);
  record.set_hitper(0);
  record.set_hitsum(0);
  record.set_skill(0);
}

std::uint32_t Delete_Player(Env& env, const std::string& stats_path, std::string_view name) {
  if (name.empty()) return 0;
  StatsSession session(env);
  const std::unique_ptr<File> file = env.Open(stats_path, OpenMode::kReadWrite);
  if (!file) return 0;
  const std::vector<PlayerRecord>* records = session.Records(stats_path);
  if (!records) return 0;
  // Changed copies with their positions in the file; the session's own records stay as they were
  // read. Gathering them first lets a name without a match return before a backup is made.
  std::vector<std::pair<std::uint32_t, PlayerRecord>> blanked;
  for (std::uint32_t index = 0; index < records->size(); ++index) {
    const PlayerRecord& record = (*records)[index];
    if (record.is_blank() || record.name_view() != name) continue;
    blanked.emplace_back(index, record);
    Blank_Record(blanked.back().second);
  }
  if (blanked.empty()) return 0;
  // Written in place: the open for writing above was the check.
  session.Change_With_Backup(stats_path, kDeletePlayerAction, ChangeStep::kInPlace,
                             [&](const auto& take_backup) {
                               // Has to precede the writes, which go straight into the stats file:
                               // a backup taken later would already hold blanked records.
                               take_backup();
                               for (const auto& [index, record] : blanked) {
                                 // Position times record size is the offset, computed in 64 bits
                                 // so that a large index does not wrap.
                                 file->Write_At(std::uint64_t{index} * PlayerRecord::kSize,
                                                record.bytes().data(), PlayerRecord::kSize);
                               }
                               file->Sync();
                             });
  return static_cast<std::uint32_t>(blanked.size());
}

std::optional<DeleteCriterion> Find_Delete_Criterion(std::string_view text) {
  return Find_Choice_Value(kDeleteCriteria, text);
}

std::string Not_A_Delete_Criterion_Text(std::string_view text) {
  return Not_A_Choice_Text("criterion", text, kDeleteCriteria);
}

namespace {

std::optional<DeletionPlan> Plan_Deletion(StatsSession& session, const std::string& stats_path,
                                          DeleteCriterion criterion,
                                          std::string_view threshold_text,
                                          const Progress& progress) {
  // Tested before the file is read, so an empty threshold throws even when the file is missing.
  if (threshold_text.empty()) throw Error(std::string(kNoThresholdText));
  const std::vector<PlayerRecord>* records = session.Records(stats_path);
  if (!records) return std::nullopt;
  const std::int32_t threshold = records->empty() ? 0 : Str_To_Int(threshold_text);
  const auto count = static_cast<std::uint32_t>(records->size());
  DeletionPlan plan;
  plan.kept.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const PlayerRecord& record = (*records)[i];
    // A value equal to the threshold is removed: with 10, a record of 10 games goes and one of 11
    // stays.
    const std::int32_t value =
        criterion == DeleteCriterion::kGamesPlayed ? record.games() : record.skill();
    (value > threshold ? plan.kept : plan.removed).push_back(record);
    if (progress) progress(i + 1, count);
  }
  return plan;
}

}  // namespace

// Shares Plan_Deletion with Delete_Players, so both apply the same rule. The session ends on
// return, and Delete_Players reads the file again, so its result can differ if the file changed in
// between.
std::optional<DeletionPlan> Plan_Delete_Players(Env& env, const std::string& stats_path,
                                                DeleteCriterion criterion,
                                                std::string_view threshold_text) {
  StatsSession session(env);
  return Plan_Deletion(session, stats_path, criterion, threshold_text, {});
}

Deletion Delete_Players(Env& env, const std::string& stats_path, DeleteCriterion criterion,
                        std::string_view threshold_text, const Progress& progress) {
  StatsSession session(env);
  std::optional<DeletionPlan> plan =
      Plan_Deletion(session, stats_path, criterion, threshold_text, progress);
  if (!plan) return {};
  // The counts are taken here because the kept records are moved away below.
  Deletion deletion{.removed = static_cast<std::uint32_t>(plan->removed.size()),
                    .kept = static_cast<std::uint32_t>(plan->kept.size()),
                    .records = {}};
  // With nothing to remove, the file is still rewritten with the same records, but without a
  // backup, as there is nothing to undo.
  if (plan->removed.empty()) {
    session.Replace(stats_path, std::move(plan->kept));
  } else {
    session.Change_With_Backup(
        stats_path, kDeletePlayersAction, ChangeStep::kAtomic, [&](const auto& take_backup) {
          session.Replace(stats_path, std::move(plan->kept),
                          {.mode = std::nullopt, .before_rename = take_backup});
        });
  }
  // Taken while the session is still held, so the list matches the file just written.
  deletion.records =
      std::move(session.Take_Records(stats_path)).value_or(std::vector<PlayerRecord>{});
  return deletion;
}

bool Delete_Stats_File(Env& env, const std::string& stats_path) {
  StatsSession session(env);
  const EntryKind kind = env.Inspect(stats_path).kind;
  if (kind == EntryKind::kMissing) return false;
  if (kind != EntryKind::kRegular) {
    throw IoError("\"" + stats_path + "\" is not a regular file; nothing was deleted.");
  }
  // Set from inside the callback, so the caller learns what Remove reported and not merely that a
  // file was seen above.
  bool removed = false;
  session.Change_With_Backup(
      stats_path, kDeleteFileAction, ChangeStep::kAtomic,
      [&](const auto& take_backup) { removed = session.Remove(stats_path, take_backup); });
  return removed;
}

std::string Delete_Stats_File_Question(std::string_view game_type) {
  return "Are you sure you want to delete your " + std::string(game_type) + " Stats file?";
}

std::string Stats_File_Deleted_Text(std::string_view game_type) {
  return "Your " + std::string(game_type) + " Stats file has been deleted.";
}

std::string No_Stats_File_Text(std::string_view game_type) {
  return "There is no " + std::string(game_type) + " Stats file; nothing was deleted.";
}

}  // namespace tallyhawk
