// PlayerRecord: one player's cumulative statistics for one game type, kept exactly as it lies
// in a stats file: 96 bytes, little-endian signed 32-bit integers, length-prefixed short texts.
//
//   offset size field
//        0   51 name    (length byte + up to 50 characters)
//       51   11 date    (length byte + up to 10 characters)
//       62    2 filler
//       64    4 kills    68 4 deaths   72 4 games   76 4 hitper
//       80    4 hitsum   84 4 fired    88 4 taken   92 4 skill
//
// The bytes of a text field after its last character are not significant, but they are part of
// the file: readers carry them through untouched and only writers of a new text change them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/coding.h"

namespace tallyhawk {

class PlayerRecord {
 public:
  static constexpr std::size_t kSize = 96;
  static constexpr std::size_t kNameCapacity = 50;
  static constexpr std::size_t kDateCapacity = 10;

  using Bytes = std::array<std::uint8_t, kSize>;

  PlayerRecord() : bytes_{} {}
  // A record whose bytes are left unset, for storage that a read fills at once.
  struct Unset {};
  explicit PlayerRecord(Unset) {}
  explicit PlayerRecord(const Bytes& bytes) : bytes_(bytes) {}

  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  // Texts. A length byte above the capacity (a damaged file) is read as the capacity. Setters cut
  // the text to the capacity, write the length and the characters, and leave the tail as it was.
  std::string name() const { return std::string(name_view()); }
  std::string_view name_view() const { return Text_View(kNameOffset, kNameCapacity); }
  void set_name(std::string_view name) { Set_Text(kNameOffset, kNameCapacity, name); }
  std::string date() const { return std::string(Text_View(kDateOffset, kDateCapacity)); }
  void set_date(std::string_view date) { Set_Text(kDateOffset, kDateCapacity, date); }
  bool is_blank() const { return bytes_[kNameOffset] == 0; }

  std::int32_t kills() const { return Int(kKillsOffset); }
  std::int32_t deaths() const { return Int(kDeathsOffset); }
  std::int32_t games() const { return Int(kGamesOffset); }
  std::int32_t hitper() const { return Int(kHitperOffset); }
  std::int32_t hitsum() const { return Int(kHitsumOffset); }
  std::int32_t fired() const { return Int(kFiredOffset); }
  std::int32_t taken() const { return Int(kTakenOffset); }
  std::int32_t skill() const { return Int(kSkillOffset); }

  void set_kills(std::int32_t v) { Set_Int(kKillsOffset, v); }
  void set_deaths(std::int32_t v) { Set_Int(kDeathsOffset, v); }
  void set_games(std::int32_t v) { Set_Int(kGamesOffset, v); }
  void set_hitper(std::int32_t v) { Set_Int(kHitperOffset, v); }
  void set_hitsum(std::int32_t v) { Set_Int(kHitsumOffset, v); }
  void set_fired(std::int32_t v) { Set_Int(kFiredOffset, v); }
  void set_taken(std::int32_t v) { Set_Int(kTakenOffset, v); }
  void set_skill(std::int32_t v) { Set_Int(kSkillOffset, v); }
  void clear_filler() { bytes_[kFillerOffset] = bytes_[kFillerOffset + 1] = 0; }

  friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;

  static constexpr std::size_t kNameOffset = 0;
  static constexpr std::size_t kDateOffset = 51;
  static constexpr std::size_t kFillerOffset = 62;
  static constexpr std::size_t kKillsOffset = 64;
  static constexpr std::size_t kDeathsOffset = 68;
  static constexpr std::size_t kGamesOffset = 72;
  static constexpr std::size_t kHitperOffset = 76;
  static constexpr std::size_t kHitsumOffset = 80;
  static constexpr std::size_t kFiredOffset = 84;
  static constexpr std::size_t kTakenOffset = 88;
  static constexpr std::size_t kSkillOffset = 92;

 private:
  // Inline: ranking and the merge read the name and fields of every record of a file.
  std::string_view Text_View(std::size_t offset, std::size_t capacity) const {
    const std::size_t length = bytes_[offset] < capacity ? bytes_[offset] : capacity;
    return std::string_view(reinterpret_cast<const char*>(&bytes_[offset + 1]), length);
  }
  void Set_Text(std::size_t offset, std::size_t capacity, std::string_view text);
  std::int32_t Int(std::size_t offset) const {
    return static_cast<std::int32_t>(Load_U32(&bytes_[offset]));
  }
  void Set_Int(std::size_t offset, std::int32_t value) {
    Store_U32(&bytes_[offset], static_cast<std::uint32_t>(value));
  }

  Bytes bytes_;
};

static_assert(sizeof(PlayerRecord) == PlayerRecord::kSize, "a record is its 96 bytes");
static_assert(std::is_trivially_copyable_v<PlayerRecord>, "records are read and written as bytes");
static_assert(PlayerRecord::kDateOffset == 1 + PlayerRecord::kNameCapacity);
static_assert(PlayerRecord::kFillerOffset ==
              PlayerRecord::kDateOffset + 1 + PlayerRecord::kDateCapacity);
static_assert(PlayerRecord::kSkillOffset + 4 == PlayerRecord::kSize);

// Recomputes hitper and skill from the other fields; a record with games 0 is left unchanged.
// hitper = hitsum / games; skill = kills * 100 / (deaths + 1) + hitper, in wrapping 32-bit
// arithmetic. Throws DivisionByZero when deaths is -1 (only a damaged file holds that).
void Derive_Values(PlayerRecord& record);

// One game's figures of a player, as a block of a result log gives them.
struct GameFigures {
  std::int32_t kills = 0;
  std::int32_t deaths = 0;
  std::int32_t hitsum = 0;
  std::int32_t fired = 0;
  std::int32_t taken = 0;
};

// The record of one game that a log's block makes: the player's figures, one game and the
// game's date; hitper, skill and the filler zero until the merge derives them.
PlayerRecord Game_Record(std::string_view name, std::string_view date_text,
                         const GameFigures& figures);

}  // namespace tallyhawk
