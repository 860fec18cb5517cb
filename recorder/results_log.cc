#include "recorder/results_log.h"

#include "recorder/log_text.h"
#include "stats/error.h"
#include "stats/str_to_int.h"

namespace tallyhawk {
namespace {

constexpr std::size_t kHeaderLines = 7;
constexpr std::size_t kBlockLines = 12;

std::int32_t Deaths_Of_Status(std::string_view status) {
  return status == "2" || status == "3" ? 1 : 0;
}

PlayerRecord Read_Block(LogText& log, std::string_view date_text, std::string& status) {
  PlayerRecord player;
  for (int line = 1; line <= 3; ++line) log.PassLine();
  status = log.TextValue(16);
  player.set_deaths(Deaths_Of_Status(status));
  player.set_name(log.TextValue(15));
  player.set_kills(StrToInt(log.NumberText(19)));
  player.set_hitsum(StrToInt(log.NumberText(18)));
  player.set_fired(StrToInt(log.NumberText(23)));
  player.set_taken(StrToInt(log.NumberText(23)));
  player.set_games(1);
  player.set_date(date_text);
  for (int line = 10; line <= 12; ++line) log.PassLine();
  return player;
}

}  // namespace

ResultsLog Parse_Results_Log(std::string_view content, std::string_view date_text) {
  LogText log(content);
  ResultsLog result;
  result.game_type = log.TextValue(8).substr(0, kGameTypeCapacity);
  for (std::size_t line = 2; line <= kHeaderLines; ++line) log.PassLine();
  while (!log.AtEnd()) {
    try {
      std::string status;
      result.players.push_back(Read_Block(log, date_text, status));
      result.statuses.push_back(std::move(status));
    } catch (const Error& conversion) {
      result.failure = conversion.what();
      break;
    }
  }
  result.cut_short = log.ReadPastEnd();
  return result;
}

bool Looks_Whole(std::string_view content) {
  LogText log(content);
  std::size_t lines = 0;
  for (; !log.AtEnd(); ++lines) log.PassLine();
  const bool ended = content.find('\x1a') != std::string_view::npos || content.ends_with('\r') ||
                     content.ends_with("\r\n");
  return ended && lines >= kHeaderLines && (lines - kHeaderLines) % kBlockLines == 0;
}

}  // namespace tallyhawk
