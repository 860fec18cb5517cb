/*
 * Guards both ends of decoding: the input's first bytes before a decoder sees them, and the
 * output's size before memory is taken for it.
 */
#include "platform/jpeg_common.h"

#include <cstdio>
#include <limits>
#include <new>
#include <string>

#include "base/error.h"

namespace tallyhawk::platform {
namespace {

std::string Byte_Text(char byte) {
  char text[8];
  // Without the cast, a negative char would be sign-extended and print as eight hex digits.
  std::snprintf(text, sizeof text, " 0x%02x", static_cast<unsigned char>(byte));
  return text;
}

}  // namespace

void Check_Jpeg_Start(std::string_view jpeg) {
  if (jpeg.empty()) throw Error("Empty input file");
  if (jpeg.starts_with("\xff\xd8")) return;
  std::string text = "Not a JPEG file: starts with";
  // A file of one byte lists just that byte, as substr stops at the end.
  for (const char byte : jpeg.substr(0, 2)) text += Byte_Text(byte);
  throw Error(text);
}

Picture Blank_Picture(std::uint32_t width, std::uint32_t height) {
  constexpr const char* kTooLarge = "The JPEG picture is too large to show";
  constexpr std::uint64_t kMaxBytes = std::numeric_limits<int>::max();
  const std::uint64_t pixels = std::uint64_t{width} * height;  // no overflow: both below 2^32
  // The sides are tested too, since a zero height makes `pixels` 0 however large the width is, and
  // both are cast to int below.
  if (width > kMaxBytes || height > kMaxBytes || pixels > kMaxBytes / 3) throw Error(kTooLarge);
  Picture picture{static_cast<int>(width), static_cast<int>(height), {}};
  try {
    picture.rgb.resize(static_cast<std::size_t>(pixels * 3));
  } catch (const std::bad_alloc&) {
    throw Error(kTooLarge);
  }
  return picture;
}

}  // namespace tallyhawk::platform
