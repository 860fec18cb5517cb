// TempDir: a fresh directory that is the process's current directory for the life of the
// object, removed afterwards. The cores address stats files relative to the current directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "stats/player_record.h"

namespace tallyhawk::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

std::string Read_File(const std::filesystem::path& path);
void Write_File(const std::filesystem::path& path, const std::string& content);

// A record with the given figures, derived values computed, the rest zero.
PlayerRecord Make_Record(const std::string& name, std::int32_t kills, std::int32_t deaths,
                         std::int32_t games, std::int32_t hitsum, std::int32_t fired = 0,
                         std::int32_t taken = 0, const std::string& date = "12/16/2026");

// The records' names, in order.
std::vector<std::string> Names(const std::vector<PlayerRecord>& records);

std::string Records_Bytes(const std::vector<PlayerRecord>& records);
std::vector<PlayerRecord> Parse_Records(const std::string& bytes);

}  // namespace tallyhawk::testing
