/*
 * Finds the backup an undo would go back to and words the messages around it. Newest_Backup gives
 * the backup or none; Undo_Question asks about it, Undone_Text reports the result, and
 * Nothing_To_Undo_Text serves the case of none. The question and the report share Action_At and
 * Records_Text, so both name the action, its time and the record count alike.
 */
#include "utilities/window/undo.h"

#include "stats/stats_session.h"

namespace tallyhawk::hawkdesk {
namespace {

std::string Records_Text(const Backup& backup) {
  if (!backup.had_file) return "no file";
  const std::uint64_t records = backup.record_count();
  return std::to_string(records) + (records == 1 ? " record" : " records");
}

// "Delete Player of <time>"; an undone undo is "the Undo of <time>".
std::string Action_At(Env& env, const Backup& backup) {
  const std::string article = backup.action == kUndoAction ? "the " : "";
  return article + Action_Name(backup.action) + " of " + Local_Time_Text(env, backup.taken);
}

}  // namespace

std::optional<Backup> Newest_Backup(Env& env, const GameTypeInfo& type) {
  const StatsSession session(env);
  // An empty list is a normal outcome and gives nullopt. Taking the front relies on the list
  // starting with the newest.
  std::vector<Backup> backups = List_Backups(env, std::string(type.stats_file));
  if (backups.empty()) return std::nullopt;
  return std::move(backups.front());
}

std::string Action_Name(std::string_view action) {
  if (action == kDeletePlayerAction) return "Delete Player";
  if (action == kDeletePlayersAction) return "Delete Players";
  if (action == kDeleteFileAction) return "Delete Player Stats File";
  if (action == kRebuildAction) return "Rebuild";
  if (action == kUndoAction) return "Undo";
  // An action with no name here is shown by its stored text instead of failing.
  return std::string(action);
}

std::string Undo_Question(Env& env, const GameTypeInfo& type, const Backup& backup) {
  return "Undo " + Action_At(env, backup) + " on the " + std::string(type.text) +
         " stats file? The file is put back as it was before it (" + Records_Text(backup) +
         "), and every game recorded since is merged again.";
}

std::string Undone_Text(Env& env, const GameTypeInfo& type, const Undone& undone) {
  // With one game merged the text ends in "1 game recorded since merged again."; 0 and 2 take
  // "games".
  return "The " + std::string(type.text) + " stats file is back as it was before " +
         Action_At(env, undone.backup) + " (" + Records_Text(undone.backup) + "); " +
         std::to_string(undone.games) + (undone.games == 1 ? " game" : " games") +
         " recorded since merged again.";
}

std::string Nothing_To_Undo_Text(const GameTypeInfo& type) {
  return "There is nothing to undo: no action on the " + std::string(type.text) +
         " stats file has been kept.";
}

}  // namespace tallyhawk::hawkdesk
