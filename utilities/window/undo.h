// hawkdesk's undo: the newest backed-up action on the stats file of a game type (stats/backups.h),
// and the texts of the boxes around its undo (utilities/replay.h): the question that names the
// action, its time and what the undo does, what the undo put back, and that there is nothing to
// undo.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "env/env.h"
#include "stats/backups.h"
#include "stats/game_type.h"
#include "utilities/replay.h"

namespace tallyhawk::hawkdesk {

// The caption of the undo in menus, with its shortcut.
inline constexpr const char* kUndoMenuCaption = "Undo\tCtrl+Z";

// The newest backup of the type's stats file, read under the StatsLock after completing a merge
// that a crash interrupted; none when no action has been backed up.
std::optional<Backup> Newest_Backup(Env& env, const GameTypeInfo& type);

// The action as the windows name it: "Delete Player", "Delete Players", ...
std::string Action_Name(std::string_view action);

std::string Undo_Question(Env& env, const GameTypeInfo& type, const Backup& backup);
std::string Undone_Text(Env& env, const GameTypeInfo& type, const Undone& undone);
std::string Nothing_To_Undo_Text(const GameTypeInfo& type);

}  // namespace tallyhawk::hawkdesk
