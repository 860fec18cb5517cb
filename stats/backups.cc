#include "stats/backups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "base/coding.h"
#include "base/error.h"
#include "stats/history.h"
#include "stats/stats_file.h"

namespace tallyhawk {
namespace {

// "THB1", the length of the header that follows, the header, then the file's bytes. The header
// grows at its end: the mode field was added later, so a header may end before it.
constexpr char kMagic[4] = {'T', 'H', 'B', '1'};
constexpr std::string_view kSuffix = ".backup";
constexpr std::uint32_t kLongestHeader = 4096;

std::string Damaged_Text(const std::string& path) {
  return "The backup \"" + path + "\" is damaged";
}

// The number of a backup's file name for the stats file `stats_name`; 0 for any other name.
std::uint32_t Number_Of_Name(std::string_view name, std::string_view stats_name) {
  if (!name.starts_with(stats_name) || !name.ends_with(kSuffix)) return 0;
  name.remove_prefix(stats_name.size());
  name.remove_suffix(kSuffix.size());
  if (name.size() < 2 || name.front() != '.') return 0;
  name.remove_prefix(1);
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return 0;
  return number;
}

// The numbers of the backups of `stats_path`, newest first.
std::vector<std::uint32_t> Backup_Numbers(Env& env, const std::string& stats_path) {
  std::vector<std::uint32_t> numbers;
  for (const std::string& name : env.List(kBackupDirName)) {
    if (const std::uint32_t number = Number_Of_Name(name, stats_path)) numbers.push_back(number);
  }
  std::sort(numbers.rbegin(), numbers.rend());
  return numbers;
}

std::string Backup_Path(Env& env, const std::string& stats_path, std::uint32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(number));
  return env.Join_Path(kBackupDirName, stats_path + "." + digits + std::string(kSuffix));
}

// Reads the header of the backup at `path`; `records_at` is where the file's bytes begin.
Backup Read_Header(Env& env, const std::string& path, std::uint64_t& records_at) {
  const auto file = env.Open(path, OpenMode::kRead);
  if (!file) throw Error(Damaged_Text(path) + ": it is gone");
  char start[8];
  if (file->Read_At(0, start, sizeof start) != sizeof start ||
      std::memcmp(start, kMagic, sizeof kMagic) != 0)
    throw Error(Damaged_Text(path));
  Decoder length(std::string_view(start + 4, 4), Damaged_Text(path));
  const std::uint32_t header_size = length.U32();
  if (header_size > kLongestHeader) throw Error(Damaged_Text(path));
  std::string header(header_size, '\0');
  if (file->Read_At(sizeof start, header.data(), header.size()) != header.size())
    throw Error(Damaged_Text(path));
  Decoder in(header, Damaged_Text(path));
  Backup backup;
  backup.path = path;
  backup.action = in.Text();
  backup.taken = static_cast<std::int64_t>(in.U64());
  backup.last_game_id = in.U32();
  backup.had_file = in.U32() != 0;
  backup.size = in.U64();
  if (!in.Done()) {
    const std::uint32_t mode = in.U32();
    if (backup.had_file) backup.mode = mode;
  }
  records_at = sizeof start + header.size();
  if (file->Size() != records_at + backup.size) throw Error(Damaged_Text(path));
  return backup;
}

// A backup just taken, and the numbers of the backups of its file before it, newest first.
struct Taken {
  std::string path;
  std::vector<std::uint32_t> older;
};

// Keeps the stats file at `stats_path` as it is now (`as_read`, or read here), before `action`.
// Throws IoError saying why when the backup cannot be taken whole, and leaves nothing of it then.
Taken Take_Backup(Env& env, const std::string& stats_path, std::string_view action,
                  std::optional<std::string_view> as_read) {
  try {
    std::string read;
    const bool had_file = as_read || Read_Whole_File(env, stats_path, read);
    const std::string_view content = as_read ? *as_read : read;
    std::string header;
    Put_Text(header, action);
    Put_U64(header, static_cast<std::uint64_t>(std::chrono::system_clock::to_time_t(env.Now())));
    Put_U32(header, Next_Game_Id(env) - 1);
    Put_U32(header, had_file ? 1 : 0);
    Put_U64(header, content.size());
    Put_U32(header, had_file ? env.Inspect(stats_path).mode : 0);
    std::string bytes(kMagic, sizeof kMagic);
    Put_U32(bytes, static_cast<std::uint32_t>(header.size()));
    bytes += header;
    bytes += content;

    Make_Directory_Durably(env, kBackupDirName);
    const std::vector<std::uint32_t> numbers = Backup_Numbers(env, stats_path);
    const std::uint32_t newest = numbers.empty() ? 0 : numbers.front();
    if (newest == UINT32_MAX) throw Error("no backup number is left");
    const std::string path = Backup_Path(env, stats_path, newest + 1);
    try {
      Write_File_Atomically(env, path, bytes, {.temporary = path + ".new"});
    } catch (const NotSyncedError&) {
      Remove_Quietly(env, path);  // one that may not outlast a power cut is no backup to rely on
      throw;
    }
    return {path, numbers};
  } catch (const Error& error) {
    throw IoError("No backup of \"" + stats_path + "\" could be taken before " +
                  std::string(action) + ", so nothing was changed: " + error.what());
  }
}

}  // namespace

void Change_With_Backup(Env& env, const std::string& stats_path, std::string_view action,
                        ChangeStep step,
                        const std::function<void(const std::function<void()>& take_backup)>& change,
                        const std::string& restored, std::optional<std::string_view> as_read) {
  std::optional<Taken> taken;
  try {
    change([&] { taken = Take_Backup(env, stats_path, action, as_read); });
  } catch (const NotSyncedError&) {
    throw;  // the file was changed: its backup stays
  } catch (const Error&) {
    if (taken && step == ChangeStep::kAtomic) Remove_Quietly(env, taken->path);
    throw;
  }
  if (!taken) return;
  std::size_t kept = 1;  // the one just taken
  for (const std::uint32_t number : taken->older) {
    const std::string path = Backup_Path(env, stats_path, number);
    if (path == restored || kept++ < kBackupsKept) continue;
    Remove_Quietly(env, path);  // the action is done; one left over goes with the next
  }
}

std::vector<Backup> List_Backups(Env& env, const std::string& stats_path) {
  std::vector<Backup> backups;
  for (const std::uint32_t number : Backup_Numbers(env, stats_path)) {
    const std::string path = Backup_Path(env, stats_path, number);
    std::uint64_t records_at = 0;
    try {
      backups.push_back(Read_Header(env, path, records_at));
    } catch (const IoError&) {
      throw;  // a failing read, not a damaged backup
    } catch (const Error& error) {
      Backup damaged;
      damaged.path = path;
      damaged.damage = error.what();
      backups.push_back(std::move(damaged));
    }
  }
  return backups;
}

std::uint32_t Newest_Backup_Game_Id(Env& env, const std::string& stats_path) {
  for (const std::uint32_t number : Backup_Numbers(env, stats_path)) {
    std::uint64_t records_at = 0;
    try {
      return Read_Header(env, Backup_Path(env, stats_path, number), records_at).last_game_id;
    } catch (const IoError&) {
      throw;  // a failing read, not a damaged backup
    } catch (const Error&) {
      // damaged: passed over here, reported by `undo` and `backups`
    }
  }
  return 0;
}

std::optional<std::vector<PlayerRecord>> Read_Backup_Records(Env& env, const Backup& backup) {
  if (!backup.damage.empty()) throw Error(backup.damage);
  std::uint64_t records_at = 0;
  const Backup header = Read_Header(env, backup.path, records_at);
  if (!header.had_file) return std::nullopt;
  if (header.size % PlayerRecord::kSize != 0) {
    throw Error("The backup \"" + backup.path +
                "\" holds a stats file that is not a whole number of 96-byte records");
  }
  std::vector<PlayerRecord> records(header.size / PlayerRecord::kSize);
  const auto file = env.Open(backup.path, OpenMode::kRead);
  if (!file || file->Read_At(records_at, records.data(), header.size) != header.size)
    throw Error(Damaged_Text(backup.path));
  return records;
}

}  // namespace tallyhawk
