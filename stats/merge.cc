/*
 * Adds the figures of games to players' running totals and puts the resulting records into a stats
 * file. Planning scans the file for the players concerned, merges the game into those records in
 * memory and returns each one with its index, without writing anything. The in-memory merge finds
 * a player through an open-addressing hash table whose slots refer to positions in the record
 * vector. Writing is a separate step, which keeps the last image of each index, joins nearby
 * records into extents and syncs the file.
 */
#include "stats/merge.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <optional>

#include "base/error.h"
#include "base/int32.h"
#include "stats/game_type.h"
#include "stats/stats_file.h"

namespace tallyhawk {
namespace {

// The record a merge writes for one game's figures `incoming`: the stored record's figures
// added when the player has one, hitper and skill derived anew, the filler zeroed.
PlayerRecord Merged(PlayerRecord incoming, const PlayerRecord* stored) {
  if (stored != nullptr) {
    incoming.set_kills(Add32(incoming.kills(), stored->kills()));
    incoming.set_deaths(Add32(incoming.deaths(), stored->deaths()));
    incoming.set_hitsum(Add32(incoming.hitsum(), stored->hitsum()));
    incoming.set_fired(Add32(incoming.fired(), stored->fired()));
    incoming.set_taken(Add32(incoming.taken(), stored->taken()));
    incoming.set_games(Add32(incoming.games(), stored->games()));
  }
  // Derived after the sums, so that the values come from the new totals and not from one game's
  // figures.
  Derive_Values(incoming);
  incoming.clear_filler();
  return incoming;
}

// One bit for each incoming name, set at a hash of the name's length and its last eight
// characters. A stored name whose bit is clear is none of the incoming names, so one test rules
// out nearly every record of a large file before the exact lookup by name.
class NameFilter {
 public:
  void Add(std::string_view name) { bits_.set(Slot(name)); }
  bool May_Hold(std::string_view name) const { return bits_.test(Slot(name)); }

 private:
  static constexpr int kSlotBits = 12;

  static std::size_t Slot(std::string_view name) {
    std::uint64_t tail = 0;
    // A name shorter than eight characters is taken whole, the remaining bytes of the tail staying
    // zero.
    if (name.size() >= sizeof tail) {
      std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
    } else {
      std::memcpy(&tail, name.data(), name.size());
    }
    // The multiplication carries differences upwards, so the top 12 bits of the product pick one
    // of the 4096 slots.
    return static_cast<std::size_t>((tail ^ name.size()) * 0x9E3779B97F4A7C15u >> (64 - kSlotBits));
  }

  std::bitset<std::size_t{1} << kSlotBits> bits_;
};

}  // namespace

std::vector<RecordWrite> Plan_Merge(Env& env, const std::string& path,
                                    const std::vector<PlayerRecord>& incoming,
                                    const Aliases& aliases) {
  // The names whose records take the game's figures, and where each first lies in the file.
  std::unordered_map<std::string_view, std::optional<std::uint32_t>> first_of_name;
  NameFilter filter;
  for (const PlayerRecord& player : incoming) {
    const std::string_view name = aliases.Player_Of(player.name_view());
    // Two incoming names that are aliases of one player make one key, so the count of unmatched
    // names below is of distinct players.
    if (first_of_name.emplace(name, std::nullopt).second) filter.Add(name);
  }

  std::vector<PlayerRecord> found;  // in record order
  std::vector<std::uint32_t> found_at;
  std::uint32_t count = 0;
  if (const auto file = env.Open(path, OpenMode::kRead)) {
    count = Record_Count(*file, path);
    std::size_t unmatched = first_of_name.size();
    For_Each_Record(*file, path, [&](std::uint32_t index, const PlayerRecord& stored) {
      // Once every name is found, the remaining records are still visited but cost only this test.
      if (unmatched == 0 || !filter.May_Hold(stored.name_view())) return;
      const auto it = first_of_name.find(stored.name_view());
      // When the file holds a name twice, only its first record takes the figures; later ones are
      // left as they are.
      if (it != first_of_name.end() && !it->second) {
        it->second = index;
        found.push_back(stored);
        found_at.push_back(index);
        --unmatched;
      }
    });
  }

  // The found records go in first and in file order, so position i here still matches
  // `found_at[i]` after the merge, with new players behind them.
  MergedRecords merged(std::move(found), aliases);
  try {
    merged.Merge_Game(incoming);
  } catch (const PlayerDivisionByZero& error) {
    throw In_Stats_File(error, path);
  }
  // The records found keep their place; those of new players follow the file's last.
  const std::vector<PlayerRecord>& records = merged.records();
  std::vector<RecordWrite> result;
  result.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    // With 10 records in the file and players found at 2 and 7, a third merged record is new and
    // gets index 10, the next one 11.
    const std::uint32_t index =
        i < found_at.size() ? found_at[i] : count + static_cast<std::uint32_t>(i - found_at.size());
    result.push_back({index, records[i]});
  }
  return result;
}

Error In_Stats_File(const PlayerDivisionByZero& error, std::string_view path) {
  return Error(std::string(error.what()) + " in \"" + std::string(path) + "\" for the player \"" +
               Quotable(error.player()) + "\"");
}

MergedRecords::MergedRecords(std::vector<PlayerRecord> records, Aliases aliases)
    : records_(std::move(records)), aliases_(std::move(aliases)) {
  Rehash(records_.size());
}

void MergedRecords::Reserve(std::size_t records, Env* env) {
  records_.reserve(records);
  if (2 * records > slots_.size()) Rehash(records);
  // Done after the reserve, which may move the records to another buffer.
  if (env) env->Map_Large_Buffer(records_.data(), records_.capacity() * sizeof(PlayerRecord));
}

std::size_t MergedRecords::Slot_Of(std::string_view name, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // A slot holds the upper 32 bits of the hash above the record's position, so most other names
  // are passed over without reading their record. The probe ends only at a match or an empty slot,
  // so the table must never be full, and the mask needs a power of two as its size.
  const std::uint64_t tag = std::uint64_t{hash} >> 32;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t entry = slots_[slot];
    if (entry == kEmptySlot) return slot;
    if (entry >> 32 == tag && records_[static_cast<std::uint32_t>(entry)].name_view() == name)
      return slot;
  }
}

void MergedRecords::Rehash(std::size_t records) {
  // At least two slots for each record: 9 records need 18, so the size doubles from 16 to 32.
  std::size_t size = 16;
  while (size < 2 * records) size *= 2;
  slots_.assign(size, kEmptySlot);
  for (std::uint32_t i = 0; i < records_.size(); ++i) {
    const std::string_view name = records_[i].name_view();
    const std::size_t hash = std::hash<std::string_view>{}(name);
    const std::size_t slot = Slot_Of(name, hash);
    // Of records with the same name the first keeps the slot, and lookups never reach the others.
    if (slots_[slot] == kEmptySlot) slots_[slot] = Slot_Entry(hash, i);
  }
}

void MergedRecords::Merge_Game(const std::vector<PlayerRecord>& incoming,
                               std::vector<std::uint32_t>* written) {
  for (const PlayerRecord& player : incoming) {
    const std::string_view name = aliases_.Player_Of(player.name_view());
    PlayerRecord figures = player;
    // An alias's figures are stored under the player's own name, which is also the name hashed
    // below.
    if (name != player.name_view()) figures.set_name(name);
    const std::size_t hash = std::hash<std::string_view>{}(name);
    const std::size_t slot = Slot_Of(name, hash);
    std::uint32_t at = 0;
    try {
      if (slots_[slot] == kEmptySlot) {
        at = static_cast<std::uint32_t>(records_.size());
        records_.push_back(Merged(figures, nullptr));
        slots_[slot] = Slot_Entry(hash, at);
        // The new record is already in `records_`, so the rebuild covers it too. `at` is a
        // position in the vector and stays valid, unlike `slot`.
        if (2 * records_.size() > slots_.size()) Rehash(records_.size());
      } else {
        at = static_cast<std::uint32_t>(slots_[slot]);
        // The merge returns a new record before the assignment, so a division by zero leaves this
        // player's record unchanged. Players earlier in `incoming` are already merged by then.
        records_[at] = Merged(figures, &records_[at]);
      }
    } catch (const DivisionByZero&) {
      throw PlayerDivisionByZero(std::string(name));
    }
    // Positions are added to what the caller's list already holds, each once, even when several
    // aliases lead to one player.
    if (written && std::find(written->begin(), written->end(), at) == written->end())
      written->push_back(at);
  }
}

std::vector<RecordWrite> Last_Images(std::vector<RecordWrite> writes) {
  // The sort must be stable, so that the last of equal indexes is the latest write: 5 A, 3 B, 5 C
  // gives 3 B, 5 C.
  std::stable_sort(writes.begin(), writes.end(),
                   [](const RecordWrite& a, const RecordWrite& b) { return a.index < b.index; });
  std::vector<RecordWrite> last;
  last.reserve(writes.size());
  for (std::size_t i = 0; i < writes.size(); ++i)
    if (i + 1 == writes.size() || writes[i + 1].index != writes[i].index) last.push_back(writes[i]);
  return last;
}

void Write_Records(Env& env, const std::string& path, const std::vector<RecordWrite>& writes) {
  auto file = env.Open(path, OpenMode::kReadWrite);
  const bool created = !file;
  if (created) file = env.Open(path, OpenMode::kCreateTruncate);
  const std::vector<RecordWrite> last = Last_Images(writes);
  // Records less than a page apart are written as one extent, the records between them as the
  // file holds them: an import writes thousands of records a step, scattered over the file.
  constexpr std::uint64_t kGapRecords = 4096 / PlayerRecord::kSize;
  const std::uint64_t stored = file->Size() / PlayerRecord::kSize;
  std::string extent;
  for (std::size_t first = 0; first < last.size();) {
    // At 96 bytes a record the limit is 42: indexes 10 and 50 share an extent, while 100 starts
    // another.
    std::size_t end = first + 1;
    while (end < last.size() && last[end].index - last[end - 1].index <= kGapRecords) ++end;
    const std::uint64_t start = last[first].index;
    const std::uint64_t records = last[end - 1].index - start + 1;
    extent.assign(records * PlayerRecord::kSize, '\0');
    // An extent without gaps is overwritten completely and needs no read. Gap records beyond the
    // file's end stay zero.
    if (records > end - first && start < stored) {  // gaps, some of them in the file
      file->Read_At(start * PlayerRecord::kSize, extent.data(),
                    std::min(records, stored - start) * PlayerRecord::kSize);
    }
    for (std::size_t i = first; i < end; ++i) {
      std::memcpy(extent.data() + (last[i].index - start) * PlayerRecord::kSize,
                  last[i].record.bytes().data(), PlayerRecord::kSize);
    }
    file->Write_At(start * PlayerRecord::kSize, extent.data(), extent.size());
    first = end;
  }
  file->Sync();
  // A new file's directory entry is synced separately, since syncing the file need not make its
  // name durable.
  if (created) Sync_Directory_Of(env, path);
}

void Merge_Player(Env& env, std::string_view game_type, PlayerRecord record) {
  const std::string path(Known_Game_Type(game_type).stats_file);
  // No aliases are passed, so the figures go to the record's own name.
  Write_Records(env, path, Plan_Merge(env, path, {record}, {}));
}

}  // namespace tallyhawk
