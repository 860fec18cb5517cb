/*
 * Gives tests a scratch directory to work in and moves whole files and player records as raw
 * bytes. Relative paths given to Read_File and Write_File resolve inside a live TempDir, because
 * its constructor changes the working directory of the whole process. Nested objects must
 * therefore be destroyed in reverse order, each going back to the directory it found.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace tallyhawk::testing {

TempDir::TempDir() : previous_(std::filesystem::current_path()) {
  std::random_device random;
  for (;;) {  // a name nobody has taken, made by this process alone
    char name[32];
    std::snprintf(name, sizeof name, "tallyhawk-%08x", static_cast<unsigned>(random()));
    path_ = std::filesystem::temp_directory_path() / name;
    // False means the directory already exists, so another name is drawn; other errors throw.
    if (std::filesystem::create_directory(path_)) break;
  }
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  // Leaving comes first, since Windows does not remove a process's current directory.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // A test may have taken write permission from the directory, and its entries could not then be
  // deleted.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string Read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // A missing or empty file inserts nothing, and the result is an empty string.
  content << in.rdbuf();
  return content.str();
}

void Write_File(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

PlayerRecord Make_Record(const std::string& name, std::int32_t kills, std::int32_t deaths,
                         std::int32_t games, std::int32_t hitsum, std::int32_t fired,
                         std::int32_t taken, const std::string& date) {
  PlayerRecord record;
  record.set_name(name);
  record.set_date(date);
  record.set_kills(kills);
  record.set_deaths(deaths);
  record.set_games(games);
  record.set_hitsum(hitsum);
  record.set_fired(fired);
  record.set_taken(taken);
  Derive_Values(record);
  return record;
}

std::vector<std::string> Names(const std::vector<PlayerRecord>& records) {
  std::vector<std::string> names;
  for (const PlayerRecord& record : records) names.push_back(record.name());
  return names;
}

std::string Records_Bytes(const std::vector<PlayerRecord>& records) {
  // Copying the vector as one block needs sizeof(PlayerRecord) to equal kSize.
  return std::string(reinterpret_cast<const char*>(records.data()),
                     records.size() * PlayerRecord::kSize);
}

std::vector<PlayerRecord> Parse_Records(const std::string& bytes) {
  // A failed EXPECT does not stop the parse: kSize + 4 bytes give one record, and the last 4 are
  // dropped.
  EXPECT_EQ(bytes.size() % PlayerRecord::kSize, 0u);
  std::vector<PlayerRecord> records(bytes.size() / PlayerRecord::kSize);
  if (!records.empty())  // an empty vector's data() may be null, which memcpy must not get
    std::memcpy(records.data(), bytes.data(), records.size() * PlayerRecord::kSize);
  return records;
}

}  // namespace tallyhawk::testing
