/*
 * Builds the whole log as a list of lines, the header first and then one group per block, and
 * joins them with CR LF at the end. Values go in as given, unchecked, so a test can also produce
 * malformed numbers.
 */
#include "tests/support/result_log.h"

namespace tallyhawk::testing {
namespace {

// Pads the label with blanks to `skip` characters, where the value starts: "Type:" with 8 gets
// three blanks. A label longer than `skip` would be cut.
std::string Field(std::string label, std::size_t skip, const std::string& value) {
  label.resize(skip, ' ');
  return label + value + " ";
}

}  // namespace

std::string Result_Log(const std::string& game_type, const std::vector<LogBlock>& blocks) {
  std::vector<std::string> lines = {Field("Type:", 8, game_type),
                                    "Map: Embassy ",
                                    "Rounds: 1 ",
                                    "Time: 10:00 ",
                                    "Server: Local ",
                                    "Options: none ",
                                    "Players: " + std::to_string(blocks.size()) + " "};
  for (const LogBlock& block : blocks) {
    lines.insert(
        lines.end(),
        {"--------", "Player ", "Team: Red ", Field("Status Code:", 16, block.status),
         Field("Player Name:", 15, block.name), Field("Number of Kills:", 19, block.kills),
         Field("Hit Percentage:", 18, block.hit), Field("Rounds Fired:", 23, block.fired),
         Field("Rounds Taken:", 23, block.taken), "Weapon: MP5 ", "Kit: Assault ", "End "});
  }
  std::string log;
  for (const std::string& line : lines) log += line + "\r\n";
  return log;
}

}  // namespace tallyhawk::testing
