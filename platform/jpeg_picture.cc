#include "platform/jpeg_picture.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include "stats/error.h"

namespace tallyhawk::platform {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it keeps the
// message and jumps back to Decode_Into's setjmp.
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

struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager errors;
  bool too_large = false;
};

// Decodes into `image`. Only trivially destructible objects live in this frame, so the longjmp
// out of libjpeg skips no destructor. False on an error, its text in decoder.errors.message.
bool Decode_Into(Decoder& decoder, const QByteArray& data, QImage& image) {
  jpeg_decompress_struct& info = decoder.info;
  info.err = jpeg_std_error(&decoder.errors.pub);
  decoder.errors.pub.error_exit = Exit_With_Message;
  decoder.errors.pub.output_message = Ignore_Message;
  if (setjmp(decoder.errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB888);
  if (image.isNull()) {
    decoder.too_large = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

QImage Decode_Jpeg(const QByteArray& data) {
  Decoder decoder;
  QImage image;
  if (!Decode_Into(decoder, data, image)) {
    if (decoder.too_large) throw Error("The JPEG picture is too large to show");
    throw Error(decoder.errors.message);
  }
  return image;
}

}  // namespace tallyhawk::platform
