#include "utilities/player_list.h"

#include <algorithm>

#include "stats/int32.h"
#include "stats/stats_session.h"

namespace tallyhawk {
namespace {

// A name's place in the list order: its text with the letters A-Z folded to lower case,
// compared byte-wise as unsigned; equal texts in file order, by `index`. The first 16 folded
// bytes, big-endian and padded with zeros, decide most comparisons in two integer compares;
// only names alike that far are compared whole, in the folded texts of all names.
struct ListKey {
  std::uint64_t head[2];
  std::uint32_t offset;  // in the folded texts
  std::uint32_t size;
  std::uint32_t index;  // of the record in the file
};

ListKey Make_List_Key(std::string& folded_texts, std::string_view name, std::uint32_t index) {
  ListKey key{{0, 0},
              static_cast<std::uint32_t>(folded_texts.size()),
              static_cast<std::uint32_t>(name.size()),
              index};
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const auto folded =
        static_cast<unsigned char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    folded_texts += static_cast<char>(folded);
    if (i < 16) key.head[i / 8] |= std::uint64_t{folded} << (56 - 8 * (i % 8));
  }
  return key;
}

}  // namespace

std::optional<PlayerList> Read_Player_List(Env& env, const std::string& stats_path) {
  std::optional<std::vector<PlayerRecord>> records = StatsSession(env).Take_Records(stats_path);
  if (!records) return std::nullopt;
  return Player_List_Of(*records);
}

PlayerList Player_List_Of(const std::vector<PlayerRecord>& records) {
  PlayerList list;
  std::string folded_texts;
  std::vector<ListKey> keys;
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const PlayerRecord& record = records[i];
    if (record.is_blank()) continue;
    keys.push_back(Make_List_Key(folded_texts, record.name_view(), i));
    list.players = Add32(list.players, 1);
    list.kills = Add32(list.kills, record.kills());
    list.deaths = Add32(list.deaths, record.deaths());
  }
  const std::string_view texts = folded_texts;
  std::sort(keys.begin(), keys.end(), [texts](const ListKey& a, const ListKey& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    const int order = texts.substr(a.offset, a.size).compare(texts.substr(b.offset, b.size));
    return order < 0 || (order == 0 && a.index < b.index);
  });
  list.names.reserve(keys.size());
  for (const ListKey& key : keys) list.names.emplace_back(records[key.index].name_view());
  return list;
}

}  // namespace tallyhawk
