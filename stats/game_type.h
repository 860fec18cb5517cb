// The two game types and what follows from each: its stats file, the default name of its HTML
// report and the caption over its player list. A game type is named by its exact text, case and
// length included. This table is the one list of them, for the recorder and the utilities alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tallyhawk {

struct GameTypeInfo {
  std::string_view text;             // "Adversarial", "Cooperative"
  std::string_view stats_file;       // relative to the current directory
  std::string_view html_file;        // default name of the report
  std::string_view players_caption;  // caption over the player list
};

inline constexpr std::array<GameTypeInfo, 2> kGameTypes{{
    {"Adversarial", "stats.log", "Stats_adver.html", "Adversarial Players"},
    {"Cooperative", "coop_stats.log", "Stats_coop.html", "Cooperative Players"},
}};

// The game type whose text is exactly `text`; nullptr for any other text.
const GameTypeInfo* Find_Game_Type(std::string_view text);

// The game type whose text is exactly `text`; throws Error(Unknown_Game_Type_Text) for any other.
const GameTypeInfo& Known_Game_Type(std::string_view text);

// The recorder's text for a log whose game type names no stats file:
// "'<text>' is not a game type (expected 'Adversarial' or 'Cooperative')".
std::string Unknown_Game_Type_Text(std::string_view text);

// The utilities' text for a typed `text` that names no game type; it lists the valid texts.
std::string Not_A_Game_Type_Text(std::string_view text);

}  // namespace tallyhawk
