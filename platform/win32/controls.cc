// The controls' common part, the routing of child messages, and Form.
#include "platform/win32/controls.h"

#include <uxtheme.h>
#include <windowsx.h>  // after windows.h

#include <algorithm>
#include <compare>
#include <map>
#include <string>
#include <utility>

#include "base/wide_text.h"
#include "platform/application.h"
#include "platform/dpi.h"
#include "platform/placement.h"

namespace tallyhawk::platform {
namespace {

constexpr const wchar_t* kControlProperty = L"TallyhawkControl";
constexpr const wchar_t* kFormClass = L"TallyhawkForm";

const Form* main_form = nullptr;
std::vector<const Form*> forms;
HICON program_icon = nullptr;  // owned by the form it was given to

int CALLBACK Note_Family(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Family_Installed(const std::string& family) {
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

// A font's height for CreateFont at `dpi`: negative for a character height in pixels.
int Font_Height(const Font& font, int dpi) {
  return font.pixels > 0 ? -Scaled(font.pixels, dpi) : -MulDiv(font.points, dpi, 72);
}

// The font of `font` at `dpi`, made on its first use and kept for the program's life: the
// forms have dozens of controls but a handful of looks, and each font made, with the lookup of
// its family, costs time at the start (163 of them at hawkdesk's when each control made its
// own). nullptr when none can be made.
HFONT Shared_Font(const Font& font, int dpi) {
  struct Look {
    std::string family;
    int height;
    bool bold;
    auto operator<=>(const Look&) const = default;
  };
  static std::map<std::string, bool> installed;
  static std::map<Look, HFONT> made;
  auto known = installed.find(font.family);
  if (known == installed.end())
    known = installed.emplace(font.family, Family_Installed(font.family)).first;
  Look look{known->second ? font.family : font.look_alike, Font_Height(font, dpi), font.bold};
  auto it = made.find(look);
  if (it == made.end()) {
    const HFONT handle =
        CreateFontW(look.height, 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH, Wide(look.family).c_str());
    if (handle == nullptr) return nullptr;
    it = made.emplace(std::move(look), handle).first;
  }
  return it->second;
}

// A call of user32 that Windows 10 brought, or nullptr on an older system.
template <typename Call>
Call User32_Call(const char* name) {
  return reinterpret_cast<Call>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The DPI of the monitor that shows `window` (the manifest makes the programs aware of each
// monitor's), or the system's where Windows cannot tell it.
int Window_Dpi(HWND window) {
  static const auto get_dpi = User32_Call<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (get_dpi != nullptr) {
    if (const UINT dpi = get_dpi(window); dpi != 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

bool Is_Window_Of_This_Program(HWND window) {
  DWORD process = 0;
  return window != nullptr && GetWindowThreadProcessId(window, &process) != 0 &&
         process == GetCurrentProcessId();
}

}  // namespace

// Control.

Control::Control(Control* parent, const char* name) : parent_(parent), name_(name) {
  if (parent_ != nullptr) parent_->children_.emplace_back(this);
}

Control* Control::Of(HWND window) {
  return window != nullptr ? static_cast<Control*>(GetPropW(window, kControlProperty)) : nullptr;
}

void Control::Register_Class(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  RegisterClassExW(&window_class);  // fails, harmlessly, when it is registered already
}

Control::~Control() {
  children_.clear();
  if (handle_ != nullptr && IsWindow(handle_)) {
    RemovePropW(handle_, kControlProperty);
    DestroyWindow(handle_);
  }
  if (background_brush_ != nullptr) DeleteObject(background_brush_);
}

void Control::Create(const wchar_t* window_class, DWORD style, DWORD extended_style, Layer layer) {
  const HWND parent_window = parent_ != nullptr ? parent_->handle_ : nullptr;
  if (parent_window != nullptr) style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  handle_ = CreateWindowExW(extended_style, window_class, L"", style, 0, 0, 0, 0, parent_window,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  SetPropW(handle_, kControlProperty, this);
  // Each control lies over those made before it, frames under them all.
  if (parent_window != nullptr) {
    SetWindowPos(handle_, layer == Layer::kFrame ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  if ((style & WS_TABSTOP) != 0) {
    if (auto* form = const_cast<Form*>(Owning_Form())) form->tab_order_.push_back(this);
  }
}

void Control::Set_Bounds(const Rect& bounds) {
  bounds_ = bounds;
  sized_ = true;
  Show_Bounds();
}

void Control::Move_To(int left, int top) {
  bounds_ = {left, top, bounds_ ? bounds_->width : 0, bounds_ ? bounds_->height : 0};
  Show_Bounds();
}

void Control::Show_Bounds() const {
  if (!bounds_) return;
  const Rect shown = Scaled(*bounds_, Dpi());
  SetWindowPos(handle_, nullptr, shown.left, shown.top, shown.width, shown.height,
               SWP_NOZORDER | SWP_NOACTIVATE | (sized_ ? 0 : SWP_NOSIZE));
}

void Control::Set_Font(const Font& font) {
  layout_font_ = font;
  Show_Font();
}

void Control::Show_Font() {
  if (!layout_font_) return;
  const HFONT shared = Shared_Font(*layout_font_, Dpi());
  if (shared == nullptr) return;  // the system's font stays
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(shared), TRUE);
  font_ = shared;
}

int Control::Dpi() const {
  const Form* form = Owning_Form();
  return form != nullptr ? form->Form_Dpi() : kLayoutDpi;
}

void Control::Apply_Dpi() {
  Show_Font();
  if (parent_ != nullptr) Show_Bounds();  // a form keeps the place the system gives it
  for (const auto& child : children_) child->Apply_Dpi();
}

void Control::Set_Font_Colour(Colour colour) {
  // A themed button draws its caption in the theme's colour: a colour of its own needs the
  // classic look.
  SetWindowTheme(handle_, L"", L"");
  has_font_colour_ = true;
  font_colour_ = RGB(colour.red, colour.green, colour.blue);
  InvalidateRect(handle_, nullptr, TRUE);
}

void Control::Set_Enabled(bool enabled) { enabling_.Set(driver_, enabled); }

// The focus may be inside the control (the edit part of a combo box).
bool Win32ControlDriver::Has_Focus() const {
  const HWND focus = GetFocus();
  return focus != nullptr && (focus == control_.Handle() || IsChild(control_.Handle(), focus));
}

void Win32ControlDriver::Drop_Focus() { SetFocus(nullptr); }

void Win32ControlDriver::Set_Native_Enabled(bool enabled) {
  EnableWindow(control_.Handle(), enabled ? TRUE : FALSE);
}

void Win32ControlDriver::Take_Focus() { control_.Focus(); }

bool Control::Enabled() const { return IsWindowEnabled(handle_) != FALSE; }

void Control::Set_Visible(bool visible) { ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE); }

// A form that is hidden or inactive gives the focus to its control when it is next activated:
// focusing a window would activate its form.
void Control::Focus() {
  auto* form = const_cast<Form*>(Owning_Form());
  if (form != nullptr && !form->Is_Active()) {
    form->focus_at_activation_ = handle_;
  } else {
    SetFocus(handle_);
  }
}

void Control::Set_Text(const std::string& text) { SetWindowTextW(handle_, Wide(text).c_str()); }

std::string Control::Text() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

const Form* Control::Owning_Form() const {
  const Control* control = this;
  while (control->parent_ != nullptr) control = control->parent_;
  return dynamic_cast<const Form*>(control);
}

COLORREF Control::Background() const {
  const Form* form = Owning_Form();
  return form != nullptr ? form->Colour_Value() : GetSysColor(COLOR_BTNFACE);
}

std::optional<LRESULT> Control::Route_Child_Message(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      if (Control* control = Control::Of(reinterpret_cast<HWND>(l))) {
        control->Command(HIWORD(w));
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (Control* control = Control::Of(reinterpret_cast<HWND>(l))) {
        const auto dc = reinterpret_cast<HDC>(w);
        const COLORREF background = control->Background();
        SetBkColor(dc, background);
        SetTextColor(
            dc, control->has_font_colour_ ? control->font_colour_ : GetSysColor(COLOR_BTNTEXT));
        if (control->background_brush_ == nullptr ||
            control->background_brush_colour_ != background) {
          if (control->background_brush_ != nullptr) DeleteObject(control->background_brush_);
          control->background_brush_ = CreateSolidBrush(background);
          control->background_brush_colour_ = background;
        }
        return reinterpret_cast<LRESULT>(control->background_brush_);
      }
      break;
    case WM_CHARTOITEM:
      if (Control* control = Control::Of(reinterpret_cast<HWND>(l))) {
        return control->Character(static_cast<wchar_t>(LOWORD(w)));
      }
      break;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      if (Control* control = Control::Of(item.hwndItem)) {
        control->Draw_Item(item);
        return TRUE;
      }
      break;
    }
    case WM_CONTEXTMENU:
      if (Control* control = Control::Of(reinterpret_cast<HWND>(w))) {
        control->Context_Menu({GET_X_LPARAM(l), GET_Y_LPARAM(l)});
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (const Control* control = Control::Of(reinterpret_cast<HWND>(w))) {
        if (const HCURSOR cursor = control->Cursor()) {
          SetCursor(cursor);
          return TRUE;
        }
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Form.

bool Win32FormDriver::Is_Visible() const { return IsWindowVisible(form_.Handle()) != FALSE; }

bool Win32FormDriver::Is_Active() const { return GetActiveWindow() == form_.Handle(); }

void Win32FormDriver::Hide_Window() { ShowWindow(form_.Handle(), SW_HIDE); }

void Win32FormDriver::Activate_Window() { SetForegroundWindow(form_.Handle()); }

Form::Form(const char* name, Form* owner)
    : Control(nullptr, name),
      dpi_(kLayoutDpi),
      activation_(driver_, owner != nullptr ? &owner->activation_ : nullptr,
                  [this] {
                    Tell_Active_Window(this);
                    Activated();
                  }),
      colour_(GetSysColor(COLOR_BTNFACE)) {
  Register_Class(kFormClass, Window_Procedure);
  Create(kFormClass, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_CONTROLPARENT);
  dpi_ = Window_Dpi(Handle());
  if (owner != nullptr) {
    SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner->Handle()));
  }
  if (main_form == nullptr) main_form = this;
  forms.push_back(this);
}

Form::~Form() {
  std::erase(forms, this);
  if (main_form == this) main_form = nullptr;
  if (program_icon == icon_) program_icon = nullptr;
  if (icon_ != nullptr) DestroyIcon(icon_);
  if (brush_ != nullptr) DeleteObject(brush_);
}

void Form::Set_Caption(const std::string& caption) {
  caption_ = caption;
  Show_Caption();
}

// The title bar, and the task bar with it, shows the caption followed by the application title,
// as the window system shows a form on Linux: "Tallyhawk 3.3 — Recording...". A caption
// that ends with the title shows alone.
void Form::Show_Caption() const {
  const std::string title = Application_Title();
  std::string shown = caption_;
  if (!title.empty() && !shown.ends_with(title)) {
    if (!shown.empty()) shown += " \u2014 ";
    shown += title;
  }
  SetWindowTextW(Handle(), Wide(shown).c_str());
}

void Form::Show_Application_Title() {
  for (const Form* form : forms) form->Show_Caption();
}

SIZE Form::Outer_Size(int width, int height) const {
  static const auto adjust_for_dpi =
      User32_Call<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT outer{0, 0, Scaled(width, dpi_), Scaled(height, dpi_)};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
  const auto extended_style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
  if (adjust_for_dpi != nullptr) {
    adjust_for_dpi(&outer, style, FALSE, extended_style, static_cast<UINT>(dpi_));
  } else {
    AdjustWindowRectEx(&outer, style, FALSE, extended_style);
  }
  return {outer.right - outer.left, outer.bottom - outer.top};
}

void Form::Set_Client_Size(int width, int height) {
  client_size_ = SIZE{width, height};
  const SIZE outer = Outer_Size(width, height);
  SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The form keeps its place on the new monitor; its size and its controls follow the DPI.
void Form::Apply_Dpi() {
  Control::Apply_Dpi();
  if (client_size_) Set_Client_Size(client_size_->cx, client_size_->cy);
}

void Form::Set_Colour(Colour colour) {
  colour_ = RGB(colour.red, colour.green, colour.blue);
  if (brush_ != nullptr) DeleteObject(brush_);
  brush_ = CreateSolidBrush(colour_);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Form::Centre_On_Screen(int outer_width, int outer_height) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int width = Scaled(outer_width, dpi_);
  const int height = Scaled(outer_height, dpi_);
  SetWindowPos(Handle(), nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Set_Icon(const char* name) {
  icon_ = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), Wide(name).c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  if (icon_ == nullptr) return;  // the system's icon stays
  if (program_icon == nullptr) program_icon = icon_;
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

HICON Program_Icon() { return program_icon; }

// Measured in one memory DC kept for the program's life rather than in a window's DC got and
// released for each label.
SIZE Text_Size(HFONT font, const std::wstring& text) {
  static const HDC measuring = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous =
      SelectObject(measuring, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(measuring, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(measuring, previous);
  return size;
}

void Form::Move_Beside(const Form& owner) {
  RECT frame{};
  GetWindowRect(owner.Handle(), &frame);
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  if (!GetMonitorInfoW(MonitorFromWindow(owner.Handle(), MONITOR_DEFAULTTONEAREST), &screen)) {
    return;
  }
  const RECT& area = screen.rcWork;
  RECT own{};
  GetWindowRect(Handle(), &own);
  const Rect place =
      Beside({frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
             own.right - own.left, own.bottom - own.top,
             {area.left, area.top, area.right - area.left, area.bottom - area.top});
  // Screen pixels, not layout units: placed as they are, whatever the DPI.
  SetWindowPos(Handle(), nullptr, place.left, place.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The controls named come first, in their order; the others follow as they were made.
void Form::Set_Tab_Order(std::initializer_list<Control*> controls) {
  std::vector<Control*> order(controls);
  for (Control* control : tab_order_) {
    if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
  }
  tab_order_ = std::move(order);
}

void Form::Add_Shortcut(char letter, std::function<void()> handler) {
  shortcuts_.emplace_back(letter, std::move(handler));
}

// A text box keeps Ctrl and a letter for itself (Ctrl+Z undoes its typing), as on Linux.
bool Form::Run_Shortcut(const MSG& message) {
  if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0) return false;
  if (message.wParam < WPARAM{'A'} || message.wParam > WPARAM{'Z'}) return false;
  wchar_t window_class[8] = {};
  GetClassNameW(message.hwnd, window_class, 8);
  if (lstrcmpiW(window_class, L"Edit") == 0) return false;
  const auto* form = dynamic_cast<Form*>(Control::Of(GetAncestor(message.hwnd, GA_ROOT)));
  if (form == nullptr) return false;
  for (const auto& [letter, handler] : form->shortcuts_) {
    if (static_cast<WPARAM>(letter) == message.wParam) {
      handler();
      return true;
    }
  }
  return false;
}

bool Form::Press_Button_Key(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  Button* button = nullptr;
  if (message.wParam == VK_RETURN) {
    button = dynamic_cast<Button*>(Control::Of(message.hwnd));
  } else if (message.wParam == VK_ESCAPE) {
    const auto* form = dynamic_cast<Form*>(Control::Of(GetAncestor(message.hwnd, GA_ROOT)));
    if (form != nullptr) button = form->cancel_button_;
  }
  if (button == nullptr || !button->Enabled() || !IsWindowVisible(button->Handle())) return false;
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  return true;
}

bool Form::Move_Focus(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  const HWND focus = GetFocus();
  auto* form = dynamic_cast<Form*>(Control::Of(GetAncestor(focus, GA_ROOT)));
  if (form == nullptr || form->tab_order_.empty()) return false;
  // The focus may be inside a control (the edit part of a combo box).
  auto current = form->tab_order_.end();
  for (HWND window = focus; window != nullptr && current == form->tab_order_.end();
       window = GetParent(window)) {
    current = std::find(form->tab_order_.begin(), form->tab_order_.end(), Control::Of(window));
  }
  const auto count = static_cast<std::ptrdiff_t>(form->tab_order_.size());
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  const std::ptrdiff_t step = backwards ? count - 1 : 1;  // one back, modulo the count
  std::ptrdiff_t index = current != form->tab_order_.end() ? current - form->tab_order_.begin()
                         : backwards                       ? 0
                                                           : -1;
  for (std::ptrdiff_t tried = 0; tried < count; ++tried) {
    index = (index + step) % count;
    const HWND next = form->tab_order_[static_cast<std::size_t>(index)]->Handle();
    if (IsWindowVisible(next) && IsWindowEnabled(next)) {
      SetFocus(next);
      break;
    }
  }
  return true;
}

// The first show counts as the first activation (platform/form_activation.h).
void Form::Show() {
  if (icon_ == nullptr && program_icon != nullptr) {
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(program_icon));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(program_icon));
  }
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  if (focus_at_activation_ != nullptr) SetFocus(std::exchange(focus_at_activation_, nullptr));
  activation_.Shown();
}

void Form::Hide() { activation_.Hide(); }

void Form::Close() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

bool Form::Is_Visible() const { return driver_.Is_Visible(); }

bool Form::Is_Active() const { return driver_.Is_Active(); }

void Form::On_Active_Window_Change(std::function<void(const void* window)> listener) {
  active_window_listener_ = std::move(listener);
}

void Form::Tell_Active_Window(const void* window) const {
  for (const Form* form : forms) {
    if (form->active_window_listener_) form->active_window_listener_(window);
  }
}

LRESULT CALLBACK Form::Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* form = static_cast<Form*>(Control::Of(window));
  if (form == nullptr) return DefWindowProcW(window, message, w, l);
  if (const std::optional<LRESULT> routed = Route_Child_Message(message, w, l)) return *routed;
  switch (message) {
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(window, &area);
      FillRect(reinterpret_cast<HDC>(w), &area,
               form->brush_ != nullptr ? form->brush_ : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_ACTIVATE:
      if (!IsWindowVisible(window)) break;  // not an activation the user sees
      if (LOWORD(w) != WA_INACTIVE) {
        form->activation_.Window_Activated();
        // The system would focus the form itself.
        if (form->focus_at_activation_ != nullptr) {
          SetFocus(std::exchange(form->focus_at_activation_, nullptr));
          return 0;
        }
      } else {
        // The window that takes the activation: another form tells of itself; another window
        // of the program is told of here, another application as none.
        const auto next = reinterpret_cast<HWND>(l);
        if (!Is_Window_Of_This_Program(next)) {
          form->Tell_Active_Window(nullptr);
        } else if (dynamic_cast<Form*>(Control::Of(next)) == nullptr) {
          form->Tell_Active_Window(next);
        }
      }
      break;
    case WM_DPICHANGED: {
      form->dpi_ = HIWORD(w);
      const auto* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      form->Apply_Dpi();
      return 0;
    }
    case WM_CLOSE:
      // The form is hidden, not destroyed: its handlers may still be running.
      form->Closing();
      form->Hide();
      if (form == main_form) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace tallyhawk::platform
