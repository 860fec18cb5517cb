#include "platform/win32/controls.h"

#include "stats/windows_calls.h"

namespace tallyhawk::platform {
namespace {

constexpr const wchar_t* kFormClass = L"TallyhawkForm";

const void* main_form = nullptr;

Control* Control_Of(HWND window) {
  return reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int CALLBACK Note_Family(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Family_Installed(const char* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  const std::wstring name = Wide(family);
  lstrcpynW(wanted.lfFaceName, name.c_str(), LF_FACESIZE);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, Note_Family, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

void Register_Form_Class() {
  static const bool registered = [] {
    WNDCLASSEXW form_class{};
    form_class.cbSize = sizeof form_class;
    form_class.lpfnWndProc = DefWindowProcW;  // replaced by Form's own once it is made
    form_class.hInstance = GetModuleHandleW(nullptr);
    form_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form_class.lpszClassName = kFormClass;
    return RegisterClassExW(&form_class) != 0;
  }();
  (void)registered;
}

}  // namespace

Control::Control(Control* parent, const char* name) : parent_(parent), name_(name) {
  if (parent_ != nullptr) parent_->children_.emplace_back(this);
}

Control::~Control() {
  children_.clear();
  if (handle_ != nullptr && IsWindow(handle_)) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
  if (font_ != nullptr) DeleteObject(font_);
}

void Control::Create(const wchar_t* window_class, DWORD style, DWORD extended_style) {
  const HWND parent_window = parent_ != nullptr ? parent_->handle_ : nullptr;
  if (parent_window != nullptr) style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  handle_ = CreateWindowExW(extended_style, window_class, L"", style, 0, 0, 0, 0, parent_window,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
}

void Control::Set_Bounds(const Rect& bounds) {
  SetWindowPos(handle_, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::Move_To(int left, int top) {
  SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::Set_Font(const Font& font) {
  const char* family = Family_Installed(font.family) ? font.family : font.look_alike;
  const HFONT made = CreateFontW(-font.pixels, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                 FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                 Wide(family).c_str());
  if (made == nullptr) return;  // the system's font stays
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = made;
}

void Control::Set_Font_Colour(Colour colour) {
  has_font_colour_ = true;
  font_colour_ = RGB(colour.red, colour.green, colour.blue);
  InvalidateRect(handle_, nullptr, TRUE);
}

void Control::Set_Enabled(bool enabled) { EnableWindow(handle_, enabled ? TRUE : FALSE); }

bool Control::Enabled() const { return IsWindowEnabled(handle_) != FALSE; }

void Control::Bring_To_Front() {
  SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::Set_Text(const std::string& text) { SetWindowTextW(handle_, Wide(text).c_str()); }

std::string Control::Text() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

void Control::Pass_Command(HWND child, WORD code) {
  if (Control* control = Control_Of(child)) control->Command(code);
}

HBRUSH Control::Child_Colours(HWND child, HDC dc) {
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const Control* control = Control_Of(child);
  SetTextColor(dc, control != nullptr && control->has_font_colour_ ? control->font_colour_
                                                                   : GetSysColor(COLOR_BTNTEXT));
  return GetSysColorBrush(COLOR_BTNFACE);
}

// Form.

Form::Form(const char* name) : Control(nullptr, name) {
  Register_Form_Class();
  Create(kFormClass, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
         WS_EX_CONTROLPARENT);
  SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Window_Procedure));
  if (main_form == nullptr) main_form = this;
}

Form::~Form() {
  if (main_form == this) main_form = nullptr;
  if (icon_ != nullptr) DestroyIcon(icon_);
}

void Form::Set_Caption(const std::string& caption) { Set_Text(caption); }

void Form::Set_Client_Size(int width, int height) {
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Centre_On_Screen(int outer_width, int outer_height) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  Move_To(area.left + (area.right - area.left - outer_width) / 2,
          area.top + (area.bottom - area.top - outer_height) / 2);
}

void Form::Set_Icon(const char* name) {
  icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), Wide(name).c_str(), IMAGE_ICON,
                                        0, 0, LR_DEFAULTSIZE));
  if (icon_ == nullptr) return;  // the system's icon stays
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void Form::Show() {
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
}

void Form::Close() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

LRESULT CALLBACK Form::Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* form = static_cast<Form*>(Control_Of(window));
  if (form != nullptr) {
    switch (message) {
      case WM_COMMAND:
        if (l != 0) Pass_Command(reinterpret_cast<HWND>(l), HIWORD(w));
        return 0;
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(
            Child_Colours(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w)));
      case WM_ACTIVATE:
        if (LOWORD(w) != WA_INACTIVE) form->Activated();
        break;
      case WM_CLOSE:
        // The form is hidden, not destroyed: its handlers may still be running.
        form->Closing();
        ShowWindow(window, SW_HIDE);
        if (form == main_form) PostQuitMessage(0);
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, w, l);
}

// Label.

Label::Label(Control* parent, const char* name) : Control(parent, name) {
  Create(L"STATIC", SS_LEFT | SS_NOPREFIX);
}

void Label::Set_Caption(const std::string& caption) {
  Set_Text(caption);
  if (!auto_size_) return;
  HDC dc = GetDC(Handle());
  const HGDIOBJ previous = SelectObject(dc, font() != nullptr ? font() : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring text = Wide(caption);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(Handle(), dc);
  RECT bounds{};
  GetClientRect(Handle(), &bounds);
  SetWindowPos(Handle(), nullptr, 0, 0, size.cx, bounds.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Button and CheckBox.

Button::Button(Control* parent, const char* name) : Control(parent, name) {
  Create(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP);
}

void Button::Command(WORD code) {
  if (code == BN_CLICKED && OnClick) OnClick();
}

CheckBox::CheckBox(Control* parent, const char* name) : Control(parent, name) {
  Create(L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP);
}

bool CheckBox::Checked() const {
  return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::Command(WORD code) {
  if (code == BN_CLICKED && OnClick) OnClick();
}

// GroupBox: the system's group box, which passes its children's notifications up to us.

GroupBox::GroupBox(Control* parent, const char* name) : Control(parent, name) {
  Create(L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT);
  system_procedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Window_Procedure)));
}

GroupBox::~GroupBox() {
  SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system_procedure_));
}

LRESULT CALLBACK GroupBox::Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      if (l != 0) Pass_Command(reinterpret_cast<HWND>(l), HIWORD(w));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(
          Child_Colours(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w)));
    default:
      break;
  }
  const auto* box = static_cast<GroupBox*>(Control_Of(window));
  return CallWindowProcW(box->system_procedure_, window, message, w, l);
}

}  // namespace tallyhawk::platform
