#include "base/coding.h"

#include <cstring>

#include "base/error.h"

namespace tallyhawk {

void Put_U32(std::string& out, std::uint32_t value) {
  std::uint8_t bytes[4];
  Store_U32(bytes, value);
  out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void Put_U64(std::string& out, std::uint64_t value) {
  Put_U32(out, static_cast<std::uint32_t>(value));
  Put_U32(out, static_cast<std::uint32_t>(value >> 32));
}

void Put_Text(std::string& out, std::string_view text) {
  Put_U32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

void Put_Varint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7f) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

void Put_Signed(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  Put_Varint(out, bits << 1 ^ (value < 0 ? 0xffffffffu : 0u));
}

void Put_Short_Text(std::string& out, std::string_view text) {
  Put_Varint(out, text.size());
  out += text;
}

std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

void Decoder::Take(void* data, std::size_t size) {
  if (bytes_.size() - position_ < size) Fail();
  std::memcpy(data, bytes_.data() + position_, size);
  position_ += size;
}

std::uint32_t Decoder::U32() {
  std::uint8_t bytes[4];
  Take(bytes, sizeof bytes);
  return Load_U32(bytes);
}

std::uint64_t Decoder::U64() {
  const std::uint64_t low = U32();
  return low | std::uint64_t{U32()} << 32;
}

std::string Decoder::Text() {
  const std::uint32_t size = U32();
  if (bytes_.size() - position_ < size) Fail();
  std::string text(bytes_.substr(position_, size));
  position_ += size;
  return text;
}

std::uint64_t Decoder::Varint() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (position_ == bytes_.size()) Fail();
    const auto byte = static_cast<std::uint8_t>(bytes_[position_++]);
    value |= std::uint64_t{byte & 0x7fu} << shift;
    if ((byte & 0x80) == 0) return value;
  }
  Fail();
}

std::int32_t Decoder::Signed() {
  const std::uint64_t value = Varint();
  if (value > 0xffffffffu) Fail();
  const auto bits = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>(bits >> 1 ^ (0u - (bits & 1)));
}

std::string_view Decoder::Short_Text() {
  const std::uint64_t size = Varint();
  if (bytes_.size() - position_ < size) Fail();
  const std::string_view text = bytes_.substr(position_, size);
  position_ += size;
  return text;
}

void Decoder::Fail() const { throw Error(damaged_); }

}  // namespace tallyhawk
