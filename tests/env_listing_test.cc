// The system's Env lists a directory on a real disk with each entry's kind and size as Inspect
// of each name gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "env/env.h"
#include "tests/support/system.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

TEST(EnvListingTest, ListedEntriesAreWhatInspectingEachNameTells) {
  testing::TempDir dir;
  Env& env = Default_Env();
  fs::create_directory("folder");
  testing::Write_File("folder/00000001.game", std::string(1234, 'x'));
  testing::Write_File("folder/empty", "");
  fs::create_directory("folder/inner");
  std::vector<std::string> expected = {"00000001.game", "empty", "inner"};
  if (!testing::kWindows) {  // links need a privilege there
    fs::create_symlink("00000001.game", "folder/link");
    expected.push_back("link");
  }
  std::vector<ListedEntry> listed = env.List_Entries("folder");
  std::sort(listed.begin(), listed.end(),
            [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
  std::vector<std::string> names;
  for (const ListedEntry& entry : listed) {
    names.push_back(entry.name);
    const EntryInfo inspected = env.Inspect(env.Join_Path("folder", entry.name));
    EXPECT_EQ(entry.kind, inspected.kind) << entry.name;
    if (entry.kind == EntryKind::kRegular) {
      EXPECT_EQ(entry.size, inspected.size) << entry.name;
    }
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(listed[0].size, 1234u);
  if (!testing::kWindows) {
    EXPECT_EQ(listed[3].kind, EntryKind::kSymlink);
  }
  EXPECT_TRUE(env.List_Entries("missing").empty());
}

}  // namespace
}  // namespace tallyhawk
