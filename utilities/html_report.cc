#include "utilities/html_report.h"

#include <filesystem>

#include "stats/error.h"
#include "stats/merge_journal.h"
#include "stats/regional.h"
#include "stats/stats_file.h"
#include "utilities/game_type.h"
#include "utilities/html_page.h"

namespace tallyhawk {
namespace {

// Refuses a page name that resolves to a file holding the players' data: writing the page
// there would destroy the statistics it reports.
void Require_Page_Name(const std::string& file_name) {
  if (file_name.empty()) throw Error("The HTML file needs a name; nothing was written.");
  namespace fs = std::filesystem;
  const auto resolved = [](const fs::path& path) {
    std::error_code ignored;
    return fs::weakly_canonical(fs::absolute(path, ignored), ignored);
  };
  std::vector<std::string_view> own_files = {kWorkFileName, kJournalFileName};
  for (const GameTypeInfo& type : kGameTypes) own_files.push_back(type.stats_file);
  const fs::path page = resolved(file_name);
  for (const std::string_view own : own_files) {
    if (page == resolved(own)) {
      throw Error("\"" + file_name + "\" holds Tallyhawk's own data; choose another name for the " +
                  "HTML file. Nothing was written.");
    }
  }
}

// The first ranked records, as many as hold the best `top` rows (blank records get none).
std::vector<PlayerRecord> Best_Rows(const std::vector<PlayerRecord>& ranked, std::uint32_t top) {
  std::uint32_t rows = 0;
  auto end = ranked.begin();
  while (end != ranked.end() && (end->is_blank() || rows++ < top)) ++end;
  return std::vector<PlayerRecord>(ranked.begin(), end);
}

}  // namespace

SaveOutcome Save_Html_Report(FileSystem& fs, const SaveRequest& request,
                             const RankProgress& progress, std::time_t now) {
  const GameTypeInfo* type = Find_Game_Type(request.game_type);
  if (type == nullptr) return {SaveResult::kNoGameType, kSelectGameTypeText, {}};
  const std::string stats_path(type->stats_file);
  if (!fs.Open(stats_path, OpenMode::kRead)) {
    return {SaveResult::kStatsFileMissing, kStatsFileNotFoundText, {}};
  }
  Require_Page_Name(request.file_name);
  const std::optional<RankKey> key = Find_Rank_Key(request.rank_key_text);
  if (!key) throw Error(Not_A_Rank_Key_Text(request.rank_key_text) + ". Nothing was written.");
  const std::string comment = Comment_Text(request.comment_edit_text);

  const std::unique_ptr<File> page_file = fs.Open(request.file_name, OpenMode::kCreateTruncate);
  std::optional<std::vector<PlayerRecord>> ranked = Rank_Players(fs, stats_path, *key, progress);
  if (!ranked) {  // removed since it was found
    fs.Remove(request.file_name);
    return {SaveResult::kStatsFileMissing, kStatsFileNotFoundText, {}};
  }
  const ReportFacts facts{Short_Date_Text(now), Long_Time_Text(now), std::string(type->text),
                          std::string(request.rank_key_text), comment};
  const std::string page = request.top == 0 ? Html_Page(Default_Report_Settings(), facts, *ranked)
                                            : Html_Page(Default_Report_Settings(), facts,
                                                        Best_Rows(*ranked, request.top));
  page_file->WriteAt(0, page.data(), page.size());
  return {SaveResult::kCreated, kReportCreatedText, std::move(*ranked)};
}

}  // namespace tallyhawk
