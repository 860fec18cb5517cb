/*
 * Names and lists the entry files of the history, finds the next free game id, and turns a game
 * into bytes and back. The newest id is the highest one that the hint "last", or the entries when
 * there is no readable hint, and the backups give, moved up past entries that directly follow it.
 * Put_Game and Take_Game share one field order that the bytes themselves do not mark, so both must
 * change together. Id 0 stands for no game, and file names that yield it are left out of listings.
 */
#include "stats/history.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/coding.h"
#include "base/error.h"
#include "stats/backups.h"
#include "stats/game_type.h"

namespace tallyhawk {
namespace {

constexpr std::string_view kEntrySuffix = ".game";

// Whether `text` is a decimal number and nothing else.
bool Whole_Number(std::string_view text, std::uint32_t& number) {
  // from_chars takes no blanks or signs here and reports a number too large for 32 bits. For "12x"
  // it sets `number` to 12, but `end` stops at the x, so the result is false and `number` must not
  // be used.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// The id of an entry's file name; 0 for any other name.
std::uint32_t Id_Of_Name(std::string_view name) {
  if (name.size() <= kEntrySuffix.size() || !name.ends_with(kEntrySuffix)) return 0;
  name.remove_suffix(kEntrySuffix.size());
  std::uint32_t id = 0;
  return Whole_Number(name, id) ? id : 0;
}

std::string Entry_Name(std::uint32_t game_id) {
  char name[32];
  // Eight digits is a minimum: id 7 gives "00000007", while 4294967295 keeps all its ten digits.
  std::snprintf(name, sizeof name, "%08u", static_cast<unsigned>(game_id));
  return name + std::string(kEntrySuffix);
}

std::vector<std::uint32_t> Entry_Ids(Env& env, const std::string& folder = kHistoryDirName) {
  std::vector<std::uint32_t> ids;
  for (const std::string& name : env.List(folder)) {
    if (const std::uint32_t id = Id_Of_Name(name)) ids.push_back(id);
  }
  // Sorted as numbers, because List promises no order and names of nine digits would sort before
  // some of eight. Newest_Given_Game_Id relies on the last id being the highest.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The newest game id that a backup of either stats file noted; 0 when there is none.
std::uint32_t Newest_Backed_Up_Id(Env& env) {
  std::uint32_t newest = 0;
  for (const GameTypeInfo& type : kGameTypes)
    newest = std::max(newest, Newest_Backup_Game_Id(env, std::string(type.stats_file)));
  return newest;
}

// An entry of any kind under that name counts, so its id is not given again.
bool Has_Entry(Env& env, std::uint32_t id) {
  return env.Inspect(History_Path(env, id)).kind != EntryKind::kMissing;
}

}  // namespace

std::string History_Path(Env& env, std::uint32_t game_id) {
  return History_Path(env, kHistoryDirName, game_id);
}

std::string History_Path(Env& env, const std::string& folder, std::uint32_t game_id) {
  return env.Join_Path(folder, Entry_Name(game_id));
}

std::string Last_Id_Path(Env& env) { return env.Join_Path(kHistoryDirName, "last"); }

std::uint32_t Newest_Given_Game_Id(Env& env) {
  std::string text;
  std::uint32_t last = 0;
  // A missing "last" and one that is not a plain number are treated alike: the entries are listed
  // instead, and whatever was parsed into `last` is overwritten.
  const bool hinted = Read_Whole_File(env, Last_Id_Path(env), text) && Whole_Number(text, last);
  if (!hinted) {
    const std::vector<std::uint32_t> ids = Entry_Ids(env);
    last = ids.empty() ? 0 : ids.back();
  }
  // With "last" at 7, a newest backup that noted 9 and entries 10 and 11 present, the result goes
  // from 7 to 9 to 11. The step upwards stops at the first missing id, and the check against
  // UINT32_MAX keeps last + 1 from wrapping to 0.
  last = std::max(last, Newest_Backed_Up_Id(env));
  while (last < UINT32_MAX && Has_Entry(env, last + 1)) ++last;  // a hint left behind by a crash
  return last;
}

std::uint32_t Next_Game_Id(Env& env) { return Game_Id_After(Newest_Given_Game_Id(env)); }

std::uint32_t Game_Id_After(std::uint32_t game_id) {
  // Adding one to the highest id would give 0, which means no game.
  if (game_id == UINT32_MAX) throw Error("The history \"Tallyhawk.history\" holds no free game id");
  return game_id + 1;
}

void Note_Last_Game_Id(Env& env, std::uint32_t game_id) {
  // A hint lost to a power cut is found again from the entries, which are synced.
  try {
    Write_File_Atomically(
        env, Last_Id_Path(env), std::to_string(game_id),
        {.temporary = env.Join_Path(kHistoryDirName, "last.new"), .durable = false});
  } catch (const IoError&) {
  }
}

// Only an imported game needs format '4'; one recorded here stays in '3', which has no origin
// field.
char Game_Format(const HistoryGame& game) { return game.origin ? '4' : '3'; }

void Put_Game(std::string& out, const HistoryGame& game, char version) {
  Put_U32(out, game.game_id);
  Put_U64(out, static_cast<std::uint64_t>(game.recorded));
  Put_Text(out, game.game_type);
  Put_Text(out, game.date_text);
  Put_U32(out, static_cast<std::uint32_t>(game.players.size()));
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    out.append(reinterpret_cast<const char*>(game.players[i].bytes().data()), PlayerRecord::kSize);
    // A player without a status gets an empty text, since Take_Game reads one after each record; a
    // game read back therefore has as many statuses as players.
    Put_Text(out, i < game.statuses.size() ? game.statuses[i] : std::string());
  }
  Put_Text(out, game.log);
  Put_Text(out, game.failure);
  // Versions are digit characters, so they compare in order. An origin is dropped without notice
  // when the caller passes an older version than Game_Format gives.
  if (version < '4') return;
  Put_U32(out, game.origin ? 1 : 0);
  if (!game.origin) return;
  out.append(reinterpret_cast<const char*>(game.origin->recorder.bytes.data()),
             game.origin->recorder.bytes.size());
  Put_U32(out, game.origin->game_id);
}

HistoryGame Take_Game(Decoder& in, char version) {
  HistoryGame game;
  game.game_id = in.U32();
  game.recorded = static_cast<std::int64_t>(in.U64());
  game.game_type = in.Text();
  game.date_text = in.Text();
  const std::uint32_t count = in.U32();
  // The count is not used to reserve memory: a damaged, huge one ends with the Decoder's error as
  // soon as the bytes run out.
  for (std::uint32_t i = 0; i < count; ++i) {
    PlayerRecord player;
    in.Take(player.bytes().data(), PlayerRecord::kSize);
    game.players.push_back(player);
    game.statuses.push_back(in.Text());
  }
  game.log = in.Text();
  if (version >= '3') game.failure = in.Text();
  if (version >= '4') {
    const std::uint32_t origins = in.U32();
    // The number is a flag, 0 or 1; any other value means that the bytes are damaged.
    if (origins > 1) in.Fail();
    if (origins == 1) {
      GameOrigin& origin = game.origin.emplace();
      in.Take(origin.recorder.bytes.data(), origin.recorder.bytes.size());
      origin.game_id = in.U32();
    }
  }
  return game;
}

std::vector<std::uint32_t> History_Entry_Ids(Env& env) { return Entry_Ids(env); }

std::vector<std::uint32_t> History_Entry_Ids(Env& env, const std::string& folder) {
  return Entry_Ids(env, folder);
}

std::vector<ListedHistoryEntry> List_History_Entries(Env& env) {
  std::vector<ListedHistoryEntry> entries;
  for (const ListedEntry& entry : env.List_Entries(std::string(kHistoryDirName))) {
    if (const std::uint32_t id = Id_Of_Name(entry.name)) entries.push_back({id, entry.size});
  }
  std::sort(entries.begin(), entries.end(),
            [](const ListedHistoryEntry& a, const ListedHistoryEntry& b) {
              return a.game_id < b.game_id;
            });
  return entries;
}

}  // namespace tallyhawk
