// Builds result logs in the game's layout for tests: a 7-line header and 12 lines per player,
// every value followed by one blank (the character the reader drops), CR LF line ends.
#pragma once

#include <string>
#include <vector>

namespace tallyhawk::testing {

struct LogBlock {
  std::string status = "1";
  std::string name;
  std::string kills = "0";
  std::string hit = "0";
  std::string fired = "0";
  std::string taken = "0";
};

std::string Result_Log(const std::string& game_type, const std::vector<LogBlock>& blocks);

}  // namespace tallyhawk::testing
