/*
 * Parses a result log into player records, and separately judges from line counts alone whether it
 * is complete. Both walk the text with a LogText, whose reads must follow the order of the lines,
 * since each one moves on to the next.
 */
#include "recorder/results_log.h"

#include "base/error.h"
#include "base/str_to_int.h"
#include "recorder/log_text.h"

namespace tallyhawk {
namespace {

constexpr std::size_t kHeaderLines = 7;
constexpr std::size_t kBlockLines = 12;

std::int32_t Deaths_Of_Status(std::string_view status) {
  return status == "2" || status == "3" ? 1 : 0;
}

PlayerRecord Read_Block(LogText& log, std::string_view date_text, std::string& status) {
  for (int line = 1; line <= 3; ++line) log.Pass_Line();
  status = log.Text_Value(16);
  GameFigures figures;
  figures.deaths = Deaths_Of_Status(status);
  const std::string name = log.Text_Value(15);
  figures.kills = Str_To_Int(log.Number_Text(19));
  figures.hitsum = Str_To_Int(log.Number_Text(18));
  figures.fired = Str_To_Int(log.Number_Text(23));
  figures.taken = Str_To_Int(log.Number_Text(23));
  for (int line = 10; line <= 12; ++line) log.Pass_Line();
  return Game_Record(name, date_text, figures);
}

}  // namespace

ResultsLog Parse_Results_Log(std::string_view content, std::string_view date_text) {
  LogText log(content);
  ResultsLog result;
  result.game_type = log.Text_Value(8).substr(0, kGameTypeCapacity);
  for (std::size_t line = 2; line <= kHeaderLines; ++line) log.Pass_Line();
  while (!log.At_End()) {
    try {
      std::string status;
      result.players.push_back(Read_Block(log, date_text, status));
      // Reached only when the whole block converted, so statuses and players keep the same length
      // and order.
      result.statuses.push_back(std::move(status));
    } catch (const Error& conversion) {
      result.failure = conversion.what();
      break;
    }
  }
  // Lines missing from the last block read as empty text; this flag is what tells them from lines
  // that were really there.
  result.cut_short = log.Read_Past_End();
  return result;
}

bool Looks_Whole(std::string_view content) {
  LogText log(content);
  std::size_t lines = 0;
  for (; !log.At_End(); ++lines) log.Pass_Line();
  const bool ended = content.find('\x1a') != std::string_view::npos || content.ends_with('\r') ||
                     content.ends_with("\r\n");
  // The test for the header comes first because the unsigned subtraction would wrap below 7. 31
  // lines are a header and two blocks; 30 leave a remainder of 11 and do not pass.
  return ended && lines >= kHeaderLines && (lines - kHeaderLines) % kBlockLines == 0;
}

}  // namespace tallyhawk
