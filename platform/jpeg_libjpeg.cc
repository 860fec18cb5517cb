// Decode_Jpeg on Linux: libjpeg's own API, reading from memory.
#include <csetjmp>

// jpeglib.h needs FILE and size_t declared first.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include "base/error.h"
#include "platform/jpeg_common.h"
#include "platform/picture.h"

namespace tallyhawk::platform {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it keeps the
// message and jumps back to the setjmp of the step that called libjpeg.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void Exit_With_Message(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings (a truncated file, say) leave a picture that is still shown; nothing is printed.
extern "C" void Ignore_Message(j_common_ptr) {}

// libjpeg's decompressor, released on every way out of Decode_Jpeg.
struct Decoder {
  jpeg_decompress_struct info{};
  ErrorManager errors{};

  Decoder() {
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = Exit_With_Message;
    errors.pub.output_message = Ignore_Message;
  }
  ~Decoder() { jpeg_destroy_decompress(&info); }  // nothing to release before the create
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
};

// The two steps that call libjpeg keep only trivially destructible objects in their frames, so
// that the longjmp out of libjpeg skips no destructor. Each is false on an error, its text in
// decoder.errors.message.

// Reads the header and starts decompressing into RGB: the picture's size is then known.
bool Start(Decoder& decoder, std::string_view jpeg) {
  jpeg_decompress_struct& info = decoder.info;
  if (setjmp(decoder.errors.jump)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  return true;
}

bool Read_Rows(Decoder& decoder, Picture& picture) {
  jpeg_decompress_struct& info = decoder.info;
  if (setjmp(decoder.errors.jump)) return false;
  const std::size_t row_bytes = std::size_t{info.output_width} * 3;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.rgb.data() + info.output_scanline * row_bytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

Picture Decode_Jpeg(std::string_view jpeg) {
  Check_Jpeg_Start(jpeg);
  Decoder decoder;
  if (!Start(decoder, jpeg)) throw Error(decoder.errors.message);
  Picture picture = Blank_Picture(decoder.info.output_width, decoder.info.output_height);
  if (!Read_Rows(decoder, picture)) throw Error(decoder.errors.message);
  return picture;
}

}  // namespace tallyhawk::platform
