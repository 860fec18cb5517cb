#include "utilities/html_report.h"

#include "base/error.h"
#include "stats/game_type.h"
#include "stats/kept_files.h"
#include "stats/stats_file.h"
#include "utilities/banner.h"
#include "utilities/html_page.h"
#include "utilities/report_settings.h"

namespace tallyhawk {
namespace {

// Tries of a scratch name beside the page: "<page>.new", "<page>.new2", ...
constexpr int kScratchNames = 100;

IoError Page_Error(const std::string& file_name, const std::string& cause) {
  return IoError("Cannot write the HTML file \"" + file_name + "\": " + cause, cause);
}

// Refuses a page name that is empty, that names a file the programs keep (writing the page
// there would destroy it) or that names anything but a file.
void Require_Page_Name(Env& env, const std::string& file_name) {
  if (file_name.empty()) throw Error("The HTML file needs a name; nothing was written.");
  if (Is_Kept_File(env, file_name)) {
    throw Error("\"" + file_name + "\" holds Tallyhawk's own data; choose another name for the " +
                "HTML file. Nothing was written.");
  }
  const EntryKind kind = env.Inspect(file_name).kind;
  if (kind != EntryKind::kMissing && kind != EntryKind::kRegular) {
    throw Error("\"" + file_name + "\" is not a regular file; choose another name for the HTML " +
                "file. Nothing was written.");
  }
}

// The name of a new, empty file beside the page, never one that existed already: made before
// the ranking rewrites the stats file, so that a page that cannot be written stops it.
std::string Create_Scratch(Env& env, const std::string& file_name) {
  try {
    for (int n = 1; n <= kScratchNames; ++n) {
      std::string name = file_name + ".new" + (n == 1 ? "" : std::to_string(n));
      if (env.Open(name, OpenMode::kCreateNew)) return name;
    }
  } catch (const IoError& error) {
    throw Page_Error(file_name, error.cause());
  }
  throw Page_Error(file_name, "no free name for a file beside it");
}

// The first ranked records, as many as hold the best `top` rows (blank records get none).
std::vector<PlayerRecord> Best_Rows(const std::vector<PlayerRecord>& ranked, std::uint32_t top) {
  std::uint32_t rows = 0;
  auto end = ranked.begin();
  while (end != ranked.end() && (end->is_blank() || rows++ < top)) ++end;
  return std::vector<PlayerRecord>(ranked.begin(), end);
}

// The banner beside the page `file_name`; throws Error when the page would take its name.
std::string Banner_Path(Env& env, const std::string& file_name) {
  std::string banner = env.Beside(file_name, kBannerFileName);
  if (banner == file_name) {
    throw Error("\"" + file_name + "\" is the name of the page's banner picture; choose another " +
                "name for the HTML file. Nothing was written.");
  }
  return banner;
}

// True when the banner at `path` is there already, byte for byte.
bool Banner_Present(Env& env, const std::string& path) {
  std::string present;
  return Read_Whole_File(env, path, present) && present == Banner_Jpeg();
}

void Write_Banner(Env& env, const std::string& path) {
  const std::string_view jpeg = Banner_Jpeg();
  env.Open(path, OpenMode::kCreateTruncate)->Write_At(0, jpeg.data(), jpeg.size());
}

}  // namespace

SaveOutcome Save_Html_Report(Env& env, const SaveRequest& request, const RankProgress& progress,
                             std::time_t now) {
  const GameTypeInfo* type = request.game_type;
  if (type == nullptr) return {SaveResult::kNoGameType, kSelectGameTypeText, {}};
  const std::string stats_path(type->stats_file);
  if (!request.records && !Stats_File_Exists(env, stats_path)) {
    return {SaveResult::kStatsFileMissing, kStatsFileNotFoundText, {}};
  }
  Require_Page_Name(env, request.file_name);
  const std::string comment = Comment_Text(request.comment_edit_text);
  const std::string banner_path = Banner_Path(env, request.file_name);
  ReportSettings settings = Read_Report_Settings(env);

  const std::string scratch = Create_Scratch(env, request.file_name);
  std::optional<std::vector<PlayerRecord>> ranked;
  try {
    ranked = request.records ? Rank_Records(*request.records, request.rank_key, progress)
                             : Rank_Players(env, stats_path, request.rank_key, progress);
  } catch (const Error&) {
    env.Remove(scratch);
    throw;
  }
  if (!ranked) {  // removed since it was found
    env.Remove(scratch);
    return {SaveResult::kStatsFileMissing, kStatsFileNotFoundText, {}};
  }
  const ReportFacts facts{env.Short_Date_Text(now), env.Long_Time_Text(now),
                          std::string(type->text), std::string(Rank_Key_Text(request.rank_key)),
                          comment};
  // Without a logo of its own the page shows the program's banner, written beside it.
  const bool own_banner = settings.LogoImageUrl.empty();
  if (own_banner) settings.LogoImageUrl = kBannerFileName;
  bool writes_banner = false;
  try {
    if (own_banner && !Banner_Present(env, banner_path)) {
      writes_banner = true;
      Write_Banner(env, banner_path);
    }
    // Written through the scratch file, with the earlier page's permissions.
    Write_File_Atomically(env, request.file_name,
                          request.top == 0
                              ? Html_Page(settings, facts, *ranked)
                              : Html_Page(settings, facts, Best_Rows(*ranked, request.top)),
                          {.temporary = scratch, .keep_mode = true});
  } catch (const NotSyncedError&) {
    throw;  // the page is written, with its banner
  } catch (const IoError& error) {
    env.Remove(scratch);
    if (writes_banner) env.Remove(banner_path);
    throw Page_Error(request.file_name, error.cause());
  }
  return {SaveResult::kCreated, kReportCreatedText, std::move(*ranked)};
}

}  // namespace tallyhawk
