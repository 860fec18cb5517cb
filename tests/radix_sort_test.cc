#include "base/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <span>
#include <vector>

namespace tallyhawk {
namespace {

// An item sorted by its 3-byte key; `order` tells items of equal keys apart, so that a sort that
// is not stable is caught.
struct Item {
  std::uint32_t key;
  std::uint32_t order;
  bool operator==(const Item&) const = default;
};

std::size_t Key_Byte(const Item& item, std::size_t position) {
  return item.key >> (16 - 8 * position) & 0xFF;
}

struct KeysCase {
  const char* what;
  std::uint32_t key_mask;  // the key bits that vary
  std::size_t count;
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.what; }

class RadixSortTest : public testing::TestWithParam<KeysCase> {};

// Every case beside std::stable_sort: keys that differ in one, two or three bytes (an odd or an
// even number of moving passes), keys that are all alike (no pass moves anything), many ties.
TEST_P(RadixSortTest, SortsAsAStableSortDoes) {
  const KeysCase& c = GetParam();
  std::mt19937 random(7);
  std::vector<Item> items;
  for (std::uint32_t i = 0; i < c.count; ++i)
    items.push_back({static_cast<std::uint32_t>(random()) & c.key_mask, i});
  std::vector<Item> expected = items;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Item& a, const Item& b) { return a.key < b.key; });

  std::vector<Item> scratch(items.size());
  Radix_Sort(items, std::span<Item>(scratch), 3, Key_Byte);

  EXPECT_EQ(items, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RadixSortTest,
    testing::Values(KeysCase{"low byte", 0x0000FF, 1000}, KeysCase{"two bytes", 0x00FF0F, 1000},
                    KeysCase{"three bytes", 0xFFFFFF, 5000},
                    KeysCase{"middle byte only", 0x00FF00, 1000}, KeysCase{"all alike", 0, 100},
                    KeysCase{"many ties", 0x030003, 2000}, KeysCase{"one item", 0xFFFFFF, 1},
                    KeysCase{"none", 0xFFFFFF, 0}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
}  // namespace tallyhawk
