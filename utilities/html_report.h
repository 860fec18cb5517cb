// The HTML report: its Save, the action behind the main window's Save button and `tallyhawk
// report`: ranks the stats file of the game type and writes the ranked table as one page.
//
// Steps: no game type → kNoGameType; no stats file → kStatsFileMissing, nothing written. Then
// the request is checked (a file name, no name of a file the programs keep in any folder, not a
// folder or link, not the banner's name) and the settings file read (report_settings.h); an Error
// is thrown before anything is written. The page is written into a new file beside it
// ("<page>.new"), made before the ranking, so a name that cannot be written leaves the stats
// file as it was; the ranking then rewrites the stats file (ranking.h), and the complete page
// is renamed over the page file, keeping its permissions. Without a logo setting the page links
// the program's banner, written beside it just before (banner.h). A failure leaves the earlier
// page as it was and removes the new file; its message names only files the user knows.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "stats/game_type.h"
#include "stats/player_record.h"
#include "utilities/html_page.h"
#include "utilities/ranking.h"

namespace tallyhawk {

// What an action that needs a game type answers when none is selected.
inline constexpr std::string_view kSelectGameTypeText = " You must select a game type. ";
inline constexpr std::string_view kStatsFileNotFoundText =
    " .log file not found.  HTML file was NOT created.";
inline constexpr std::string_view kReportCreatedText = "Your HTML File was created successfully.";

struct SaveRequest {
  const GameTypeInfo* game_type = nullptr;  // the current game type; nullptr for none
  RankKey rank_key = RankKey::kSkillPoints;
  std::string comment_edit_text;  // the comment box, UTF-8
  std::string file_name;          // the page file, relative to the current directory
  std::uint32_t top = 0;          // rows for the best `top` players only; 0 for every player
  // The records to rank in place of the stats file's (a period's, stats/period.h); the stats
  // file is then neither read nor rewritten.
  std::optional<std::vector<PlayerRecord>> records = std::nullopt;
};

enum class SaveResult { kNoGameType, kStatsFileMissing, kCreated };

struct SaveOutcome {
  SaveResult result;
  std::string_view message;          // the text to show the user
  std::vector<PlayerRecord> ranked;  // kCreated: the ranked records, blank ones included
};

// Runs the Save. `progress` follows the ranking; `now` gives the page's date and time in the
// user's regional formats. Throws Error for a refused request and for any I/O failure.
SaveOutcome Save_Html_Report(Env& env, const SaveRequest& request, const RankProgress& progress,
                             std::time_t now);

}  // namespace tallyhawk
