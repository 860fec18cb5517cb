// Little-endian encoding, the one codec of every binary file of the programs: the integers of a
// stats file's records (stats/player_record.h), and for the files beside the stats files (the
// merge journal, the history, the backups) fixed-width integers and length-prefixed byte texts
// appended to a string, and a Decoder that reads them back and throws a given Error text when
// the bytes run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallyhawk {

// The u32 in the four bytes at `bytes`; inline, as ranking and the merge read every record.
inline std::uint32_t Load_U32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

// Writes `value` into the four bytes at `bytes`.
inline void Store_U32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Put_U32(std::string& out, std::uint32_t value);
void Put_U64(std::string& out, std::uint64_t value);
// A u32 length, then the bytes.
void Put_Text(std::string& out, std::string_view text);
// Seven bits a byte, lowest first, the top bit set on every byte but the last.
void Put_Varint(std::string& out, std::uint64_t value);
// A signed value as a varint, small magnitudes of either sign in few bytes (zigzag).
void Put_Signed(std::string& out, std::int32_t value);
// A varint length, then the bytes.
void Put_Short_Text(std::string& out, std::string_view text);

// 64-bit FNV-1a of `bytes`: a check that a stored block was written whole.
std::uint64_t Checksum(std::string_view bytes);

class Decoder {
 public:
  // `damaged` is the text of the Error thrown when the bytes end before a field does.
  Decoder(std::string_view bytes, std::string damaged)
      : bytes_(bytes), damaged_(std::move(damaged)) {}

  void Take(void* data, std::size_t size);
  std::uint32_t U32();
  std::uint64_t U64();
  std::string Text();
  std::uint64_t Varint();
  std::int32_t Signed();
  // A text of Put_Short_Text, as a view into the bytes.
  std::string_view Short_Text();
  bool Done() const { return position_ == bytes_.size(); }
  // Throws the damaged-file Error.
  [[noreturn]] void Fail() const;

 private:
  std::string_view bytes_;
  std::string damaged_;
  std::size_t position_ = 0;
};

}  // namespace tallyhawk
