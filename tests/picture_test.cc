// JPEG decoding on this system (libjpeg on Linux, WIC on Windows): the banner, a cut-off file,
// and data that is refused with its message.
#include "platform/picture.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <string_view>

#include "base/error.h"
#include "utilities/banner.h"

namespace tallyhawk::platform {
namespace {

struct Rgb {
  int red;
  int green;
  int blue;
};

Rgb Pixel(const Picture& picture, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
  return {picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]};
}

// The banner with its frame header (SOF0) claiming `width` x `height` pixels.
std::string Banner_Claiming(int width, int height) {
  std::string jpeg(Banner_Jpeg());
  std::size_t at = 2;  // past the start-of-image marker: segments of marker, length, contents
  while (static_cast<unsigned char>(jpeg[at + 1]) != 0xc0)
    at += 2 + static_cast<unsigned char>(jpeg[at + 2]) * 256 +
          static_cast<unsigned char>(jpeg[at + 3]);
  jpeg[at + 5] = static_cast<char>(height >> 8);
  jpeg[at + 6] = static_cast<char>(height);
  jpeg[at + 7] = static_cast<char>(width >> 8);
  jpeg[at + 8] = static_cast<char>(width);
  return jpeg;
}

TEST(PictureTest, DecodesTheBanner) {
  const Picture picture = Decode_Jpeg(Banner_Jpeg());
  ASSERT_EQ(picture.width, 468);
  ASSERT_EQ(picture.height, 134);
  ASSERT_EQ(picture.rgb.size(), 468u * 134 * 3);
  // Decoded, not blank: the banner's top left corner is dark green, its bottom darker still.
  const Rgb top = Pixel(picture, 2, 2);
  EXPECT_GT(top.green, top.red);
  EXPECT_GT(top.green, top.blue);
  EXPECT_LT(top.green, 0x50);
  EXPECT_LT(Pixel(picture, 2, 131).green, top.green - 20) << "rows bottom to top";
  // Red first: the banner has more red than blue throughout.
  long red_over_blue = 0;
  for (std::size_t at = 0; at < picture.rgb.size(); at += 3)
    red_over_blue += picture.rgb[at] - picture.rgb[at + 2];
  EXPECT_GT(red_over_blue, 468 * 134) << "blue first";
}

TEST(PictureTest, ACutOffFileStillDecodes) {
  const std::string_view banner = Banner_Jpeg();
  const Picture whole = Decode_Jpeg(banner);
  const Picture half = Decode_Jpeg(banner.substr(0, banner.size() / 2));
  ASSERT_EQ(half.width, 468);
  ASSERT_EQ(half.height, 134);
  // The rows before the cut are the banner's own.
  const std::size_t top_rows = 10 * 468 * 3;
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(half.rgb.data()), top_rows),
            std::string_view(reinterpret_cast<const char*>(whole.rgb.data()), top_rows));
}

// The text of the Error that decoding `jpeg` throws.
std::string Refusal(std::string_view jpeg) {
  try {
    Decode_Jpeg(jpeg);
  } catch (const Error& error) {
    return error.what();
  }
  return "decoded";
}

// Both systems check the start of the file themselves, in libjpeg's words.
TEST(PictureTest, RefusesDataThatIsNoJpegFile) {
  struct Refused {
    std::string data;
    const char* message;
  };
  const Refused cases[] = {
      {"cmake_minimum_required", "Not a JPEG file: starts with 0x63 0x6d"},
      {"\xff", "Not a JPEG file: starts with 0xff"},
      {"\xd8\xff", "Not a JPEG file: starts with 0xd8 0xff"},
      {"", "Empty input file"},
  };
  for (const Refused& c : cases) EXPECT_EQ(Refusal(c.data), c.message) << "'" << c.data << "'";
}

TEST(PictureTest, RefusesAFileWithNoImage) {
  const std::string text = Refusal(Banner_Jpeg().substr(0, 2));
#ifdef _WIN32
  // WIC gives a code, no cause: the text names the step that failed and its HRESULT, which
  // differ between Windows and Wine.
  EXPECT_TRUE(text.starts_with("Cannot decode the JPEG picture: ")) << text;
  EXPECT_NE(text.find(" failed (HRESULT 0x"), std::string::npos) << text;
#else
  EXPECT_EQ(text, "JPEG datastream contains no image");
#endif
}

TEST(PictureTest, RefusesAPictureTooLargeToHold) {
#ifdef _WIN32
  // Wine's decoder (8.0) decodes the whole picture at once into a buffer whose size overflows.
  if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
    GTEST_SKIP() << "Wine's JPEG decoder overflows on this size";
#endif
  EXPECT_EQ(Refusal(Banner_Claiming(65500, 65500)), "The JPEG picture is too large to show");
}

}  // namespace
}  // namespace tallyhawk::platform
