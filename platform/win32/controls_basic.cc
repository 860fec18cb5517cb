// The controls of the system's own classes: labels, buttons, group boxes, edits and lists.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "base/wide_text.h"
#include "platform/dpi.h"
#include "platform/win32/controls.h"

namespace tallyhawk::platform {

// Label.

Label::Label(Control* parent, const char* name) : Control(parent, name) {
  Create(L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY);
}

void Label::Set_Caption(const std::string& caption) {
  RECT shown{};
  GetWindowRect(Handle(), &shown);
  Set_Text(caption);
  if (auto_size_) {
    const SIZE size = Text_Size(font(), Wide(caption.empty() ? " " : caption));
    const int width = caption.empty() ? 0 : size.cx;
    const int max_width = Scaled(max_width_, Dpi());
    SetWindowPos(Handle(), nullptr, 0, 0, max_width > 0 ? std::min(width, max_width) : width,
                 size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  }
  RECT now{};
  GetWindowRect(Handle(), &now);
  RECT both{};
  UnionRect(&both, &shown, &now);
  const HWND parent_window = GetParent(Handle());
  MapWindowPoints(HWND_DESKTOP, parent_window, reinterpret_cast<POINT*>(&both), 2);
  RedrawWindow(parent_window, &both, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Label::Apply_Dpi() {
  Control::Apply_Dpi();
  if (auto_size_) Set_Caption(Text());
}

void Label::Set_Background(Colour colour) {
  background_ = RGB(colour.red, colour.green, colour.blue);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Label::Command(WORD code) {
  if (code == STN_CLICKED && OnClick) OnClick();
}

HCURSOR Label::Cursor() const { return link_look_ ? LoadCursorW(nullptr, IDC_HAND) : nullptr; }

COLORREF Label::Background() const { return background_.value_or(Control::Background()); }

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

bool CheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::Command(WORD code) {
  if (code == BN_CLICKED && OnClick) OnClick();
}

// GroupBox: the system's group box, which passes its children's messages up to us.

GroupBox::GroupBox(Control* parent, const char* name) : Control(parent, name) {
  Create(L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT, Layer::kFrame);
  system_procedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Window_Procedure)));
}

GroupBox::~GroupBox() {
  SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system_procedure_));
}

// The system's group box leaves its inside unpainted: a label's repaint there starts with
// the form's colour.
LRESULT CALLBACK GroupBox::Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (const std::optional<LRESULT> routed = Route_Child_Message(message, w, l)) return *routed;
  // Ours from the subclassing in the constructor to the restoring in the destructor.
  const auto* box = static_cast<GroupBox*>(Of(window));
  if (message == WM_ERASEBKGND) {
    RECT area;
    GetClientRect(window, &area);
    const HBRUSH brush = CreateSolidBrush(box->Background());
    FillRect(reinterpret_cast<HDC>(w), &area, brush);
    DeleteObject(brush);
    return 1;
  }
  // A themed button inside draws the box under it into its own device context, then its text:
  // the box's font, which the system's box leaves selected there, must not become the button's.
  if (message == WM_PRINTCLIENT) {
    const auto dc = reinterpret_cast<HDC>(w);
    const int saved = SaveDC(dc);
    const LRESULT result = CallWindowProcW(box->system_procedure_, window, message, w, l);
    RestoreDC(dc, saved);
    return result;
  }
  return CallWindowProcW(box->system_procedure_, window, message, w, l);
}

// Edit.

Edit::Edit(Control* parent, const char* name) : Control(parent, name) {
  Create(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

// ComboBox: typed text stays as typed; picking an item puts its text in the edit part before
// the handlers read it.

ComboBox::ComboBox(Control* parent, const char* name) : Control(parent, name) {
  Create(L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP);
}

void ComboBox::Set_Bounds(const Rect& bounds) {
  constexpr int kListHeight = 160;
  Control::Set_Bounds({bounds.left, bounds.top, bounds.width, bounds.height + kListHeight});
}

void ComboBox::Set_Items(const std::vector<std::string>& items) {
  SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
}

// Items are matched exactly, case included (the system's own search ignores case).
void ComboBox::Select(const std::string& item) {
  const std::wstring wanted = Wide(item);
  const auto count = static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0)),
                      L'\0');
    SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    if (text == wanted) {
      SendMessageW(Handle(), CB_SETCURSEL, index, 0);
      if (OnTextChange) OnTextChange();
      return;
    }
  }
}

void ComboBox::Command(WORD code) {
  if (code == CBN_SELCHANGE) {
    const auto index = SendMessageW(Handle(), CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return;
    std::wstring text(static_cast<std::size_t>(SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0)),
                      L'\0');
    SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    SetWindowTextW(Handle(), text.c_str());
  } else if (code != CBN_EDITCHANGE) {
    return;
  }
  if (OnTextChange) OnTextChange();
  if (OnChange) OnChange();
}

// ListBox.

ListBox::ListBox(Control* parent, const char* name) : Control(parent, name) {
  Create(L"LISTBOX",
         LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT | LBS_NODATA |
             LBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP,
         WS_EX_CLIENTEDGE);
}

void ListBox::Set_Items(const std::vector<std::string>& items) {
  items_.clear();
  items_.reserve(items.size());
  for (const std::string& item : items) items_.push_back(Wide(item));
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  SendMessageW(Handle(), LB_SETCOUNT, items_.size(), 0);
  InvalidateRect(Handle(), nullptr, TRUE);
}

// A row as the system's list box draws its own: the text from the left, the selected row in
// the highlight colours, the focus as a dotted frame.
void ListBox::Draw_Item(const DRAWITEMSTRUCT& item) {
  if (item.itemAction == ODA_FOCUS || item.itemID >= items_.size()) {
    if ((item.itemState & ODS_FOCUS) != 0 || item.itemAction == ODA_FOCUS) {
      DrawFocusRect(item.hDC, &item.rcItem);
    }
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(item.hDC, TRANSPARENT);
  const std::wstring& text = items_[item.itemID];
  RECT area = item.rcItem;
  area.left += 2;
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

int ListBox::Selected() const {
  const auto index = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

void ListBox::Set_Item_Height(int pixels) {
  item_height_ = pixels;
  SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scaled(pixels, Dpi()));
}

// The font sets the system's item height: the table's comes after it.
void ListBox::Apply_Dpi() {
  Control::Apply_Dpi();
  if (item_height_ > 0) Set_Item_Height(item_height_);
}

void ListBox::Add_Menu_Item(const std::string& caption, std::function<void()> handler) {
  menu_items_.emplace_back(caption, std::move(handler));
}

// The menu opens at the pointer, or for the menu key at the list box's top left corner.
void ListBox::Context_Menu(POINT at) {
  if (menu_items_.empty()) return;
  if (at.x == -1 && at.y == -1) {
    at = {0, 0};
    ClientToScreen(Handle(), &at);
  }
  const HMENU menu = CreatePopupMenu();
  UINT id = 1;
  for (const auto& item : menu_items_) {
    AppendMenuW(menu, MF_STRING, id++, Wide(item.first).c_str());
  }
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, Handle(), nullptr));
  DestroyMenu(menu);
  if (chosen != 0) menu_items_[chosen - 1].second();
}

// A letter or digit goes to the next row whose text starts with it, in either case, as the
// system's own list goes.
int ListBox::Character(wchar_t character) {
  if (character < 0x80 && OnKeyPress) OnKeyPress(static_cast<char>(character));
  if (character < L' ' || items_.empty()) return -1;
  const auto folded = [](wchar_t c) {
    return static_cast<wchar_t>(reinterpret_cast<std::uintptr_t>(
        CharUpperW(reinterpret_cast<wchar_t*>(static_cast<std::uintptr_t>(c)))));
  };
  const std::size_t count = items_.size();
  const std::size_t from = static_cast<std::size_t>(Selected() + 1);
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t row = (from + step) % count;
    if (!items_[row].empty() && folded(items_[row][0]) == folded(character)) {
      return static_cast<int>(row);
    }
  }
  return -1;
}

}  // namespace tallyhawk::platform
