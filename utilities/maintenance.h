// Player maintenance: blanking one player's records in place, removing every record at or below
// a threshold of games or skill points, and deleting a whole stats file. Each action takes the
// StatsLock for its length; a stats file that does not exist is left alone. An action that is
// about to remove records first checks that it can (a file the user may not write, or one with
// hard links, is refused), then takes a backup (stats/backups.h), so that it can be undone; when
// the backup cannot be taken the action does not happen and its Error says why, and when the
// action fails after it the backup is removed again (but for Delete Player, which writes in
// place: a failure may leave the file part written, so its backup stays).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/choice.h"
#include "env/env.h"
#include "stats/player_record.h"
#include "utilities/progress.h"

namespace tallyhawk {

// Empties the name (its length only; the 50 character bytes stay) and zeroes the figures:
// kills, deaths, hitper, hitsum and skill 0, games 1. date, fired, taken and filler stay.
void Blank_Record(PlayerRecord& record);

// Blanks, in place, every record whose name is exactly `name`; returns how many. Nothing
// happens for an empty name (blank records are no player), a missing file or no such record.
std::uint32_t Delete_Player(Env& env, const std::string& stats_path, std::string_view name);

enum class DeleteCriterion { kGamesPlayed, kSkillPoints };

inline constexpr std::array<Choice<DeleteCriterion>, 2> kDeleteCriteria{{
    {DeleteCriterion::kGamesPlayed, "Games Played"},
    {DeleteCriterion::kSkillPoints, "Skill Points"},
}};

// The criterion whose text is exactly `text`; nullopt for any other text.
std::optional<DeleteCriterion> Find_Delete_Criterion(std::string_view text);
// The error text for a `text` that names no criterion; it lists the valid texts.
std::string Not_A_Delete_Criterion_Text(std::string_view text);

struct Deletion {
  std::uint32_t removed = 0;
  std::uint32_t kept = 0;
  std::vector<PlayerRecord> records;  // the file's records now, for the player list
};

// What Delete_Players answers an empty threshold.
inline constexpr std::string_view kNoThresholdText =
    "Delete Players needs a threshold: the records whose value is that number or less are "
    "removed. Nothing was deleted.";

struct DeletionPlan {
  std::vector<PlayerRecord> removed;  // in file order
  std::vector<PlayerRecord> kept;
};

// The records of the stats file that Delete_Players would remove and keep; changes nothing.
// nullopt for a missing file. Throws as Delete_Players.
std::optional<DeletionPlan> Plan_Delete_Players(Env& env, const std::string& stats_path,
                                                DeleteCriterion criterion,
                                                std::string_view threshold_text);

// Keeps, in their order, the records whose games or skill is greater than the threshold and
// replaces the file with them atomically; derived values are not recomputed. An empty threshold
// throws kNoThresholdText; nothing happens for a missing file. The threshold is converted
// (Str_To_Int) only when the file has records; a text that is no number throws its Error and
// nothing is written.
// `progress` is called once per record examined.
Deletion Delete_Players(Env& env, const std::string& stats_path, DeleteCriterion criterion,
                        std::string_view threshold_text, const Progress& progress);

// Deletes the stats file, after a backup; false when there was none. Throws IoError when it
// could not be deleted, is not a regular file (a folder of that name is left alone) or is
// refused as Replace_Stats_File refuses one (read-only, hard links).
bool Delete_Stats_File(Env& env, const std::string& stats_path);

// The confirmation asked before Delete_Stats_File, the information shown after it deleted the
// file, and the one shown when there was no file.
std::string Delete_Stats_File_Question(std::string_view game_type);
std::string Stats_File_Deleted_Text(std::string_view game_type);
std::string No_Stats_File_Text(std::string_view game_type);

}  // namespace tallyhawk
