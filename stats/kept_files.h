// The files Tallyhawk keeps in its working directory: the stats files, the work file, the merge
// journal, the recorder's setting file, the settings of the report and the links, the history
// of recorded games, the backups, and the lock file of the stats lock where the system needs
// one (env/env.h). No output of the programs (the HTML page) may take the place of
// one of them, nor one of their names in any folder (another Tallyhawk's). This table is the one
// list of them: a new kept file or folder is added here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "env/env.h"
#include "stats/game_type.h"

namespace tallyhawk {

struct KeptFile {
  std::string_view name;  // relative to the working directory
  bool folder = false;    // a folder: everything inside it is kept too
};

inline constexpr std::array<KeptFile, 11> kKeptFiles{{
    {kGameTypes[0].stats_file},
    {kGameTypes[1].stats_file},
    {"work.dat"},
    {"Tallyhawk.journal"},
    {"Tallyhawk.journal.new"},
    {"Tallyhawk.inf"},
    {"Tallyhawk.inf.new"},
    {"Tallyhawk.ini"},
    {"Tallyhawk.history", true},
    {"Tallyhawk.backups", true},
    {"Tallyhawk.lock"},
}};

// True when `path` (relative to the working directory, or absolute) has a kept file's or
// folder's name, or lies inside a folder with a kept folder's name, as given or once ".", ".."
// and the symbolic links on the way are resolved. Any directory counts, not only the working
// one: another directory's kept files are another Tallyhawk's. Names compare ignoring the case
// of ASCII letters, as Windows does.
bool Is_Kept_File(Env& env, const std::string& path);

}  // namespace tallyhawk
