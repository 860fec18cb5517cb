// The aliases file, "Tallyhawk.aliases" beside the stats files: the aliases of both game types
// (stats/aliases.h), one text file, rewritten whole with the durable writer and read under the
// StatsLock. Its layout is in docs/formats.md.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "env/env.h"
#include "stats/aliases.h"

namespace tallyhawk {

inline constexpr const char* kAliasFileName = "Tallyhawk.aliases";

// The aliases of each game type, by the type's text. A type this version does not know is kept
// as it is.
using AliasBook = std::map<std::string, Aliases, std::less<>>;

// The file's text for `book`, and the book its text gives. Parse_Alias_File throws Error naming
// the line when the text is damaged, NewerFormatError when a later version wrote it.
std::string Alias_File_Text(const AliasBook& book);
AliasBook Parse_Alias_File(std::string_view text);

// The aliases file read whole; empty when there is none. Throws IoError when it cannot be read,
// and as Parse_Alias_File.
AliasBook Read_Alias_File(Env& env);

// The aliases of `game_type`, as Read_Alias_File.
Aliases Read_Aliases(Env& env, std::string_view game_type);

// Replaces the aliases file with `book` (Write_File_Atomically).
void Write_Alias_File(Env& env, const AliasBook& book);

}  // namespace tallyhawk
