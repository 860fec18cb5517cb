#include "stats/history.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "stats/error.h"
#include "stats/merge_journal.h"

namespace tallyhawk {
namespace {

constexpr std::string_view kEntrySuffix = ".game";

// The id of an entry's file name; 0 for any other name.
std::uint32_t Id_Of_Name(std::string_view name) {
  if (name.size() <= kEntrySuffix.size() || !name.ends_with(kEntrySuffix)) return 0;
  name.remove_suffix(kEntrySuffix.size());
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (error != std::errc() || end != name.data() + name.size() || name.front() == '+') return 0;
  return id;
}

std::vector<std::uint32_t> Entry_Ids(Env& env) {
  std::vector<std::uint32_t> ids;
  for (const std::string& name : env.List(kHistoryDirName)) {
    if (const std::uint32_t id = Id_Of_Name(name)) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool Has_Entry(Env& env, std::uint32_t id) {
  return env.Inspect(History_Path(env, id)).kind != EntryKind::kMissing;
}

}  // namespace

std::string History_Path(Env& env, std::uint32_t game_id) {
  char name[32];
  std::snprintf(name, sizeof name, "%08u", static_cast<unsigned>(game_id));
  return env.Join_Path(kHistoryDirName, name + std::string(kEntrySuffix));
}

std::string Last_Id_Path(Env& env) { return env.Join_Path(kHistoryDirName, "last"); }

std::uint32_t Next_Game_Id(Env& env) {
  std::string text;
  std::uint32_t last = 0;
  const bool hinted =
      Read_Whole_File(env, Last_Id_Path(env), text) &&
      std::from_chars(text.data(), text.data() + text.size(), last).ec == std::errc() &&
      Has_Entry(env, last);
  if (!hinted) {
    const std::vector<std::uint32_t> ids = Entry_Ids(env);
    last = ids.empty() ? 0 : ids.back();
  }
  while (last < UINT32_MAX && Has_Entry(env, last + 1)) ++last;  // a hint left behind by a crash
  if (last == UINT32_MAX) throw Error("The history \"Tallyhawk.history\" holds no free game id");
  return last + 1;
}

void Note_Last_Game_Id(Env& env, std::uint32_t game_id) {
  try {
    const std::string text = std::to_string(game_id);
    env.Open(Last_Id_Path(env), OpenMode::kCreateTruncate)->WriteAt(0, text.data(), text.size());
  } catch (const IoError&) {
  }
}

HistoryRead Read_History(Env& env, std::string_view game_type, std::uint32_t after_id) {
  HistoryRead read;
  for (const std::uint32_t id : Entry_Ids(env)) {
    if (id <= after_id) continue;
    const std::string path = History_Path(env, id);
    const std::string damaged = "The history entry \"" + path + "\" is damaged";
    std::optional<HistoryGame> game;
    try {
      std::string bytes;
      if (!Read_Whole_File(env, path, bytes)) continue;  // removed since it was listed
      game = Decode_Journal(bytes).game;
      if (!game || game->game_id != id) throw Error(damaged);
    } catch (const NewerFormatError&) {
      read.unreadable.push_back(
          {id, "The history entry \"" + path + "\" was made by a newer Tallyhawk"});
    } catch (const IoError& error) {
      read.unreadable.push_back({id, error.what()});
    } catch (const Error&) {
      read.unreadable.push_back({id, damaged});
    }
    read.ids.push_back(id);
    if (game && game->game_id == id && game->game_type == game_type)
      read.games.push_back(std::move(*game));
  }
  return read;
}

std::uint32_t Newest_Noted_Game_Id(Env& env) {
  const std::vector<std::uint32_t> ids = Entry_Ids(env);
  std::uint32_t newest = ids.empty() ? 0 : ids.back();
  std::string text;
  std::uint32_t hinted = 0;
  if (Read_Whole_File(env, Last_Id_Path(env), text)) {
    if (std::from_chars(text.data(), text.data() + text.size(), hinted).ec == std::errc())
      newest = std::max(newest, hinted);
  }
  return newest;
}

}  // namespace tallyhawk
