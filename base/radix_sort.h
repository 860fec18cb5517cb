// Radix_Sort: a stable sort by keys of a few bytes. It costs one counting pass over the items
// and one moving pass per byte in which the keys differ, whatever the items' order, where a
// comparison sort costs n log n comparisons and some orders cost it more.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace tallyhawk {

// Sorts `items` stably in ascending order of their keys, the key of an item being the bytes
// `byte_of(item, 0)` (the most significant) to `byte_of(item, key_bytes - 1)`, each 0..255.
// The items move through `scratch`, which holds as many and is left in no useful order.
template <typename Item, typename ByteOf>
void Radix_Sort(std::vector<Item>& items, std::span<Item> scratch, std::size_t key_bytes,
                ByteOf byte_of) {
  const std::size_t count = items.size();
  // starts[p][b + 1] counts the items whose byte at position p is b; all counted in one pass.
  std::vector<std::array<std::size_t, 257>> starts(key_bytes);
  for (const Item& item : items) {
    for (std::size_t position = 0; position < key_bytes; ++position)
      ++starts[position][byte_of(item, position) + 1];
  }
  Item* from = items.data();
  Item* to = scratch.data();
  for (std::size_t position = key_bytes; position-- > 0;) {  // lowest byte first
    std::array<std::size_t, 257>& start = starts[position];
    if (std::find(start.begin(), start.end(), count) != start.end()) continue;  // all alike
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (const Item* item = from; item != from + count; ++item)
      to[start[byte_of(*item, position)]++] = *item;
    std::swap(from, to);
  }
  if (from != items.data()) std::copy(from, from + count, items.data());
}

}  // namespace tallyhawk
