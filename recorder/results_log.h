// The result log "RSResults0.log" as the recorder consumes it: by line counts and fixed numbers
// of leading characters, not by labels. A header of 7 lines (line 1: skip 8, the game type)
// and then one block of 12 lines per player:
//
//   block line  4  skip 16  status code   ("2" or "3" count a death)
//               5  skip 15  name          (cut to 50 characters)
//               6  skip 19  kills         number
//               7  skip 18  hit percentage number
//               8  skip 23  rounds fired   number
//               9  skip 23  rounds taken   number
//
// Lines 1-3 and 10-12 of a block and header lines 2-7 are passed over. The end of the log is
// tested only before each block.
#pragma once

#include <string_view>

#include "stats/record_game.h"

namespace tallyhawk {

// Reads a result log. Every player record gets games 1 and `date_text` (cut to 10 characters);
// hitper and skill are left to the merge. A number that does not convert ends the reading:
// `failure` holds the conversion error and `players` the blocks before it.
ResultsLog Parse_Results_Log(std::string_view content, std::string_view date_text);

// Whether a log reads as the game leaves it when done, whatever its values: the header and every
// block whole, and a line end (or the end-of-file byte) after its last line.
bool Looks_Whole(std::string_view content);

}  // namespace tallyhawk
