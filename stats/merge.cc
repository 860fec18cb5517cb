#include "stats/merge.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <map>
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
    if (name.size() >= sizeof tail) {
      std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
    } else {
      std::memcpy(&tail, name.data(), name.size());
    }
    return static_cast<std::size_t>((tail ^ name.size()) * 0x9E3779B97F4A7C15u >> (64 - kSlotBits));
  }

  std::bitset<std::size_t{1} << kSlotBits> bits_;
};

}  // namespace

std::vector<RecordWrite> Plan_Merge(Env& env, const std::string& path,
                                    const std::vector<PlayerRecord>& incoming) {
  // Record number and current image of the first record of each incoming name.
  std::map<std::string, std::optional<RecordWrite>, std::less<>> first_of_name;
  NameFilter filter;
  for (const PlayerRecord& player : incoming) {
    first_of_name.emplace(player.name(), std::nullopt);
    filter.Add(player.name_view());
  }

  std::uint32_t count = 0;
  if (const auto file = env.Open(path, OpenMode::kRead)) {
    count = Record_Count(*file, path);
    std::size_t unmatched = first_of_name.size();
    For_Each_Record(*file, path, [&](std::uint32_t index, const PlayerRecord& stored) {
      if (unmatched == 0 || !filter.May_Hold(stored.name_view())) return;
      const auto it = first_of_name.find(stored.name_view());
      if (it != first_of_name.end() && !it->second) {
        it->second = RecordWrite{index, stored};
        --unmatched;
      }
    });
  }

  std::map<std::uint32_t, PlayerRecord> writes;
  for (const PlayerRecord& player : incoming) {
    std::optional<RecordWrite>& slot = first_of_name.find(player.name_view())->second;
    try {
      if (slot) {
        slot->record = Merged(player, &slot->record);
      } else {
        slot = RecordWrite{count++, Merged(player, nullptr)};
      }
    } catch (const DivisionByZero& error) {
      throw Error(std::string(error.what()) + " in \"" + path + "\" for the player \"" +
                  Quotable(player.name_view()) + "\"");
    }
    writes[slot->index] = slot->record;
  }

  std::vector<RecordWrite> result;
  result.reserve(writes.size());
  for (const auto& [index, record] : writes) result.push_back({index, record});
  return result;
}

MergedRecords::MergedRecords(std::vector<PlayerRecord> records) : records_(std::move(records)) {
  first_of_name_.reserve(records_.size());
  for (std::uint32_t i = 0; i < records_.size(); ++i) first_of_name_.emplace(records_[i].name(), i);
}

void MergedRecords::Merge_Game(const std::vector<PlayerRecord>& incoming) {
  for (const PlayerRecord& player : incoming) {
    const auto [it, added] =
        first_of_name_.emplace(player.name(), static_cast<std::uint32_t>(records_.size()));
    if (added) {
      records_.push_back(Merged(player, nullptr));
    } else {
      records_[it->second] = Merged(player, &records_[it->second]);
    }
  }
}

void Write_Records(Env& env, const std::string& path, const std::vector<RecordWrite>& writes) {
  auto file = env.Open(path, OpenMode::kReadWrite);
  const bool created = !file;
  if (created) file = env.Open(path, OpenMode::kCreateTruncate);
  for (const RecordWrite& write : writes) {
    file->Write_At(std::uint64_t{write.index} * PlayerRecord::kSize, write.record.bytes().data(),
                   PlayerRecord::kSize);
  }
  file->Sync();
  if (created) Sync_Directory_Of(env, path);
}

void Merge_Player(Env& env, std::string_view game_type, PlayerRecord record) {
  const std::string path(Known_Game_Type(game_type).stats_file);
  Write_Records(env, path, Plan_Merge(env, path, {record}));
}

}  // namespace tallyhawk
