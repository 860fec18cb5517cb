/*
 * Appends numbers and texts to a byte string and reads them back through a Decoder, which moves a
 * position over its bytes. Nothing in the bytes tells a number from a text, so reads must follow
 * the order of the writes. A read beyond the end throws the Decoder's damage text.
 */
#include "stats/coding.h"

#include <cstring>

#include "stats/error.h"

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

void Decoder::Take(void* data, std::size_t size) {
  // Comparing with what is left, instead of adding to the position, keeps a huge `size` from
  // wrapping past the check.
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
  // Read in a statement of its own, since the operands of `|` have no fixed order and the low half
  // was put first.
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

void Decoder::Fail() const { throw Error(damaged_); }

}  // namespace tallyhawk
