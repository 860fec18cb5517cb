// tallyhawk report --type TYPE [--by KEY] [--comment TEXT] [--out FILE]: the HTML report.
#include <ctime>

#include "cli/commands.h"
#include "cli/utility_options.h"
#include "utilities/html_report.h"

namespace tallyhawk::cli {

int Report_Command(Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const RankKey key = Rank_Key_Option(args);
  const SaveRequest request{
      .game_type = std::string(type.text),
      .rank_key_text = std::string(Rank_Key_Text(key)),
      .comment_edit_text = args.Option("--comment").value_or(""),
      .file_name = args.Option("--out").value_or(std::string(type.html_file)),
  };
  args.Finish();

  const SaveOutcome outcome = Save_Html_Report(Real_File_System(), request, {}, std::time(nullptr));
  if (outcome.result != SaveResult::kCreated) {
    io.err << outcome.message << "\n";
    return 1;
  }
  io.out << outcome.message << "\n";
  return 0;
}

}  // namespace tallyhawk::cli
