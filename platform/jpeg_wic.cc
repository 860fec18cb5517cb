// Decode_Jpeg on Windows: the Windows Imaging Component reads the bytes through a stream on
// memory, and its format converter gives the rows as red, green, blue.
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdio>
#include <limits>
#include <string>

#include "base/error.h"
#include "platform/jpeg_common.h"
#include "platform/picture.h"

namespace tallyhawk::platform {
namespace {

using Microsoft::WRL::ComPtr;

// Throws unless `result` is a success: the text names the step that failed.
void Check(HRESULT result, const char* step) {
  if (SUCCEEDED(result)) return;
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  throw Error(std::string("Cannot decode the JPEG picture: ") + step + " failed (HRESULT " + code +
              ")");
}

// COM for this thread while decoding. A thread that has COM in another apartment model already
// keeps it, and WIC works in either.
class ComScope {
 public:
  ComScope() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {
    if (result_ != RPC_E_CHANGED_MODE) Check(result_, "CoInitializeEx");
  }
  ~ComScope() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

}  // namespace

Picture Decode_Jpeg(std::string_view jpeg) {
  Check_Jpeg_Start(jpeg);
  // libjpeg's memory source ends a cut-off file with an end-of-image marker, and the rows
  // before the cut show; WIC refuses such a file, so it gets the marker here. A decoder stops
  // at a file's own marker and never reads this one.
  std::string ended(jpeg);
  ended += "\xff\xd9";
  if (ended.size() > std::numeric_limits<DWORD>::max())
    throw Error("The JPEG picture is too large to show");
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(&factory)),
        "CoCreateInstance(WICImagingFactory)");
  ComPtr<IWICStream> stream;
  Check(factory->CreateStream(&stream), "CreateStream");
  Check(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(ended.data()),
                                     static_cast<DWORD>(ended.size())),
        "InitializeFromMemory");
  ComPtr<IWICBitmapDecoder> decoder;
  Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                         &decoder),
        "CreateDecoderFromStream");
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, &frame), "GetFrame");
  ComPtr<IWICFormatConverter> converter;
  Check(factory->CreateFormatConverter(&converter), "CreateFormatConverter");
  Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat24bppRGB, WICBitmapDitherTypeNone,
                              nullptr, 0.0, WICBitmapPaletteTypeCustom),
        "IWICFormatConverter::Initialize");
  UINT width = 0;
  UINT height = 0;
  Check(converter->GetSize(&width, &height), "GetSize");
  Picture picture = Blank_Picture(width, height);
  Check(converter->CopyPixels(nullptr, width * 3, static_cast<UINT>(picture.rgb.size()),
                              picture.rgb.data()),
        "CopyPixels");
  return picture;
}

}  // namespace tallyhawk::platform
