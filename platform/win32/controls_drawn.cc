// The controls we draw ourselves: panels, bevels, the image and the gauge.
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/dpi.h"
#include "platform/win32/controls.h"

namespace tallyhawk::platform {
namespace {

constexpr const wchar_t* kDrawnClass = L"TallyhawkDrawn";

void Fill(HDC dc, const RECT& area, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

}  // namespace

DrawnControl::DrawnControl(Control* parent, const char* name) : Control(parent, name) {
  Register_Class(kDrawnClass, Window_Procedure);
  Create(kDrawnClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, Layer::kFrame);
}

LRESULT CALLBACK DrawnControl::Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (const std::optional<LRESULT> routed = Route_Child_Message(message, w, l)) return *routed;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers the whole control
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT area;
      GetClientRect(window, &area);
      if (auto* control = static_cast<DrawnControl*>(Of(window))) {
        Fill(dc, area, control->Background());
        control->Paint(dc, area);
      }
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

void Panel::Paint(HDC dc, const RECT& area) {
  RECT edge = area;
  DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
}

void Bevel::Paint(HDC dc, const RECT& area) {
  RECT edge = area;
  switch (shape_) {
    case BevelShape::kBox:
      DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
      break;
    case BevelShape::kHorizontalLine:
      DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
      break;
    case BevelShape::kVerticalLine:
      DrawEdge(dc, &edge, EDGE_ETCHED, BF_LEFT);
      break;
  }
}

// Image: the picture at the top left corner, cut to the control.

Image::~Image() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

void Image::Set_Picture(const Picture& picture) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = picture.width;
  format.bmiHeader.biHeight = -picture.height;  // rows top to bottom
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 24;
  format.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  const HBITMAP made = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (made == nullptr) return;  // no memory for it: the image stays as it was
  // Rows of a device-independent bitmap are blue, green, red, padded to four bytes.
  const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t{3};
  auto* out = static_cast<std::uint8_t*>(pixels);
  const std::uint8_t* in = picture.rgb.data();
  for (int row = 0; row < picture.height; ++row) {
    std::uint8_t* pixel = out + stride * static_cast<std::size_t>(row);
    for (int column = 0; column < picture.width; ++column, in += 3, pixel += 3) {
      pixel[0] = in[2];
      pixel[1] = in[1];
      pixel[2] = in[0];
    }
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = made;
  size_ = {picture.width, picture.height};
  InvalidateRect(Handle(), nullptr, FALSE);
}

void Image::Paint(HDC dc, const RECT&) {
  if (bitmap_ == nullptr) return;
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(source, bitmap_);
  // The picture's pixels are the layout's: scaled with it, cut off at the image's edge.
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, 0, 0, Scaled(size_.cx, Dpi()), Scaled(size_.cy, Dpi()), source, 0, 0, size_.cx,
             size_.cy, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

// Gauge.

void Gauge::SetMaxValue(int max_value) {
  if (values_.Set_Max(max_value)) Show_Progress();
}

void Gauge::SetProgress(int progress) {
  if (values_.Set_Progress(progress)) Show_Progress();
}

void Gauge::AddProgress(int amount) {
  if (values_.Add_Progress(amount)) Show_Progress();
}

void Gauge::Show_Progress() const { InvalidateRect(Handle(), nullptr, FALSE); }

// A sunken frame around a white bar filled in blue from the left; the percentage in the middle
// is black over white and white over blue.
void Gauge::Paint(HDC dc, const RECT& area) {
  RECT inside = area;
  DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  const int percent = values_.Percent();
  RECT done = inside;
  done.right = inside.left + static_cast<LONG>((inside.right - inside.left) * percent / 100);
  RECT rest = inside;
  rest.left = done.right;
  Fill(dc, done, RGB(0, 0, 255));
  Fill(dc, rest, RGB(255, 255, 255));

  const std::wstring text = std::to_wstring(percent) + L"%";
  const HGDIOBJ previous =
      SelectObject(dc, font() != nullptr ? font() : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (const auto& [part, colour] :
       {std::pair{done, RGB(255, 255, 255)}, std::pair{rest, RGB(0, 0, 0)}}) {
    SaveDC(dc);
    IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    SetTextColor(dc, colour);
    RECT text_area = inside;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RestoreDC(dc, -1);
  }
  SelectObject(dc, previous);
}

}  // namespace tallyhawk::platform
