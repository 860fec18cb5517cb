#include "utilities/player_list.h"

#include <algorithm>
#include <memory>

#include "base/int32.h"
#include "base/radix_sort.h"
#include "stats/stats_session.h"

namespace tallyhawk {
namespace {

// A name's place in the list order: its text with the letters A-Z folded to lower case,
// compared byte-wise as unsigned; equal texts in file order, by `index`. The first 16 folded
// bytes, big-endian and padded with zeros, are the key of a radix sort; only names alike that
// far are compared on, folding as they go.
struct ListKey {
  std::uint64_t head[2];
  std::uint32_t index;  // of the record in the file
};

unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return static_cast<unsigned char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
}

ListKey Make_List_Key(std::string_view name, std::uint32_t index) {
  ListKey key{{0, 0}, index};
  for (std::size_t i = 0; i < name.size() && i < 16; ++i)
    key.head[i / 8] |= std::uint64_t{Folded(name[i])} << (56 - 8 * (i % 8));
  return key;
}

// The order of two names whose keys have the same head, so that their first bytes, up to 16,
// fold alike: by their folded bytes after those, then the shorter first.
bool Folded_Less(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = std::min<std::size_t>(16, common); i < common; ++i) {
    if (Folded(a[i]) != Folded(b[i])) return Folded(a[i]) < Folded(b[i]);
  }
  return a.size() < b.size();
}

}  // namespace

std::optional<PlayerList> Read_Player_List(Env& env, const std::string& stats_path) {
  std::optional<std::vector<PlayerRecord>> records = StatsSession(env).Take_Records(stats_path);
  if (!records) return std::nullopt;
  return Player_List_Of(env, *records);
}

PlayerList Player_List_Of(Env& env, const std::vector<PlayerRecord>& records) {
  PlayerList list;
  std::vector<ListKey> keys;
  keys.reserve(records.size());
  env.Map_Large_Buffer(keys.data(), keys.capacity() * sizeof(ListKey));
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const PlayerRecord& record = records[i];
    if (record.is_blank()) continue;
    keys.push_back(Make_List_Key(record.name_view(), i));
    list.players = Add32(list.players, 1);
    list.kills = Add32(list.kills, record.kills());
    list.deaths = Add32(list.deaths, record.deaths());
  }
  const std::unique_ptr<ListKey[]> scratch = New_Mapped_Array<ListKey>(env, keys.size());
  Radix_Sort(keys, {scratch.get(), keys.size()}, 16, [](const ListKey& key, std::size_t position) {
    return static_cast<std::size_t>(key.head[position / 8] >> (56 - 8 * (position % 8)) & 0xFF);
  });
  // Names alike in their first 16 folded bytes are now together in file order: put those that
  // go on in order by the rest.
  const auto same_head = [](const ListKey& a, const ListKey& b) {
    return a.head[0] == b.head[0] && a.head[1] == b.head[1];
  };
  for (auto run = keys.begin(); run != keys.end();) {
    const auto end = std::find_if_not(run + 1, keys.end(),
                                      [&](const ListKey& key) { return same_head(*run, key); });
    if (end - run > 1) {
      std::stable_sort(run, end, [&records](const ListKey& a, const ListKey& b) {
        return Folded_Less(records[a.index].name_view(), records[b.index].name_view());
      });
    }
    run = end;
  }
  list.names.reserve(keys.size());
  env.Map_Large_Buffer(list.names.data(), list.names.capacity() * sizeof(std::string));
  for (const ListKey& key : keys) list.names.emplace_back(records[key.index].name_view());
  return list;
}

}  // namespace tallyhawk
