// Radix_Sort: a stable sort by keys of a few bytes. It costs one counting pass over the items
// per key byte and one moving pass per byte in which the keys differ, whatever the items'
// order, where a comparison sort costs n log n comparisons and some orders cost it more.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace tallyhawk {

// Sorts `items` stably in ascending order of their keys, the key of an item being the bytes
// `byte_of(item, 0)` (the most significant) to `byte_of(item, key_bytes - 1)`, each 0..255.
template <typename Item, typename ByteOf>
void Radix_Sort(std::vector<Item>& items, std::size_t key_bytes, ByteOf byte_of) {
  std::vector<Item> sorted;
  for (std::size_t position = key_bytes; position-- > 0;) {  // lowest byte first
    std::array<std::size_t, 257> start{};  // start[b + 1] counts the items whose byte is b
    for (const Item& item : items) ++start[byte_of(item, position) + 1];
    if (std::find(start.begin(), start.end(), items.size()) != start.end()) continue;
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    sorted.resize(items.size());
    for (const Item& item : items) sorted[start[byte_of(item, position)]++] = item;
    items.swap(sorted);
  }
}

}  // namespace tallyhawk
