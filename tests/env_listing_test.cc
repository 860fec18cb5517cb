// The system's Env on a real disk: a directory's listing gives each entry's kind and size as
// Inspect of each name gives them, and its stamp moves with its names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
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
  // Kept in sorted order, to match the sorted listing below; "link" sorts after "inner", so
  // appending it keeps the order.
  std::vector<std::string> expected = {"00000001.game", "empty", "inner"};
  if (!testing::kWindows) {  // links need a privilege there
    fs::create_symlink("00000001.game", "folder/link");
    expected.push_back("link");
  }
  std::vector<ListedEntry> listed = env.List_Entries("folder");
  // A directory is listed in no promised order, so the entries are sorted before names and
  // positions are compared.
  std::sort(listed.begin(), listed.end(),
            [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
  std::vector<std::string> names;
  for (const ListedEntry& entry : listed) {
    names.push_back(entry.name);
    const EntryInfo inspected = env.Inspect(env.Join_Path("folder", entry.name));
    EXPECT_EQ(entry.kind, inspected.kind) << entry.name;
    // Sizes are compared for regular files only; what a folder or a link reports as its size is
    // left open.
    if (entry.kind == EntryKind::kRegular) {
      EXPECT_EQ(entry.size, inspected.size) << entry.name;
    }
  }
  EXPECT_EQ(names, expected);
  // Position 0 is "00000001.game". The fixed number catches a listing and an Inspect that agree on
  // the same wrong size.
  EXPECT_EQ(listed[0].size, 1234u);
  if (!testing::kWindows) {
    // The link points to a regular file, so this kind shows that the listing does not follow
    // links.
    EXPECT_EQ(listed[3].kind, EntryKind::kSymlink);
  }
  EXPECT_TRUE(env.List_Entries("missing").empty());
}

// The stamp of `directory` once its last change is old enough to be told from the next one.
DirectoryStamp Settled_Stamp(Env& env, const std::string& directory) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < give_up) {
    // An empty result means the last change is still too recent, so this asks again every 20 ms
    // until the deadline.
    if (const std::optional<DirectoryStamp> stamp = env.Directory_Stamp(directory)) return *stamp;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // ADD_FAILURE rather than FAIL, which returns without a value and so cannot be used in a
  // function that returns one.
  ADD_FAILURE() << "no stamp ten seconds after the last change";
  return {};
}

TEST(EnvListingTest, DirectoryStampMovesWithNamesNotWithBytesWrittenInPlace) {
  testing::TempDir dir;
  Env& env = Default_Env();
  fs::create_directory("folder");
  testing::Write_File("folder/entry", "first");
  const DirectoryStamp listed = Settled_Stamp(env, "folder");

  testing::Write_File("folder/entry", "rewritten in place, longer");
  // The file's size changes but no name in the folder does. An empty optional would compare
  // unequal, so this also requires a stamp to be given at once.
  EXPECT_EQ(env.Directory_Stamp("folder"), listed);

  // The order matters: the last change removes the file that the first one adds.
  const struct {
    const char* what;
    void (*change)();
  } changes[] = {
      {"a name added", [] { testing::Write_File("folder/new", ""); }},
      {"a file renamed over an entry",
       [] {
         // Written outside the folder, so only the rename touches it. The folder's names are the
         // same afterwards, yet the stamp has to move.
         testing::Write_File("entry.new", "a copy");
         fs::rename("entry.new", "folder/entry");
       }},
      {"a name removed", [] { fs::remove("folder/new"); }},
  };
  DirectoryStamp before = listed;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    // Taken before the change, so the span measured below is never shorter than the stamp's real
    // age. On a slow run of 100 ms or more the check is skipped, as a stamp may then rightly be
    // given.
    const auto changed_at = std::chrono::steady_clock::now();
    c.change();
    const std::optional<DirectoryStamp> at_once = env.Directory_Stamp("folder");
    if (std::chrono::steady_clock::now() - changed_at < std::chrono::milliseconds(100)) {
      EXPECT_FALSE(at_once) << "a change within the clock's step could follow unseen";
    }
    const DirectoryStamp after = Settled_Stamp(env, "folder");
    EXPECT_NE(after, before);
    // Each change is compared with the stamp just before it, not with the first one.
    before = after;
  }
  EXPECT_FALSE(env.Directory_Stamp("missing"));
  EXPECT_FALSE(env.Directory_Stamp("folder/entry")) << "not a directory";
}

}  // namespace
}  // namespace tallyhawk
