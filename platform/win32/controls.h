// The Win32 back end of the controls (platform/controls.h): each control owns a native window
// and is owned by its parent, as a Qt widget is. The system's classes serve where they look as
// the forms want ("BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX"); panels, bevels, the image
// and the gauge are drawn by a class of ours. A container's window procedure (a form's, a group
// box's, a panel's) passes a child's notifications, colour requests, cursor and key questions
// to the control they concern. The layout tables' pixels are those of a screen at 96 DPI: each
// control keeps its place and font as the table gives them and shows them scaled to the DPI of
// its form's monitor (platform/dpi.h), again when the form moves to a monitor of another DPI.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/enabling.h"
#include "platform/form_activation.h"
#include "platform/form_driver.h"
#include "platform/gauge_values.h"
#include "platform/picture.h"

namespace tallyhawk::platform {

class Button;
class Control;
class Form;

// A control's native calls: its window's.
class Win32ControlDriver final : public ControlDriver {
 public:
  explicit Win32ControlDriver(Control& control) : control_(control) {}
  bool Has_Focus() const override;
  void Drop_Focus() override;
  void Set_Native_Enabled(bool enabled) override;
  void Take_Focus() override;

 private:
  Control& control_;
};

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND Handle() const { return handle_; }
  const std::string& Name() const { return name_; }
  // The control whose native window `window` is; nullptr for a window not ours.
  static Control* Of(HWND window);

  void Set_Bounds(const Rect& bounds);
  void Move_To(int left, int top);
  void Set_Font(const Font& font);
  void Set_Font_Colour(Colour colour);
  void Set_Enabled(bool enabled);
  bool Enabled() const;
  void Set_Visible(bool visible);
  void Focus();

  // What a container's window procedure passes on for its children: the message `message`
  // about the child window in `l` (or the one under the cursor in `w`); none when the message
  // is not one of them.
  static std::optional<LRESULT> Route_Child_Message(UINT message, WPARAM w, LPARAM l);

 protected:
  // A control of `parent` (owned by it); none for a form.
  Control(Control* parent, const char* name);
  // Registers the window class `name` of ours, drawn by `procedure`; registering it again
  // changes nothing.
  static void Register_Class(const wchar_t* name, WNDPROC procedure);
  // Makes the native window; `parent`'s window is its parent. A frame (a group box, a panel,
  // a bevel, an image) lies under the controls beside it.
  enum class Layer { kControl, kFrame };
  void Create(const wchar_t* window_class, DWORD style, DWORD extended_style = 0,
              Layer layer = Layer::kControl);
  // The caption as the native window holds it.
  void Set_Text(const std::string& text);
  std::string Text() const;
  // The form this control lies on.
  const Form* Owning_Form() const;

  // A notification from the native control (WM_COMMAND).
  virtual void Command(WORD) {}
  // A character typed into a list box that wants them: the row to go to, or -1 for none.
  virtual int Character(wchar_t) { return -1; }
  // A row of a list box that we draw.
  virtual void Draw_Item(const DRAWITEMSTRUCT&) {}
  // The context menu asked for at the screen point `at`, or, for the menu key, (-1, -1).
  virtual void Context_Menu(POINT) {}
  // The cursor over the control; none for the system's.
  virtual HCURSOR Cursor() const { return nullptr; }
  // The colour behind the control's text.
  virtual COLORREF Background() const;

  HFONT font() const { return font_; }
  Control* parent() const { return parent_; }
  // The DPI the control is shown at: its form's.
  int Dpi() const;
  // Shows the control, and the controls on it, at the form's DPI anew.
  virtual void Apply_Dpi();

 private:
  void Show_Bounds() const;
  void Show_Font();

  Control* parent_;
  std::string name_;
  HWND handle_ = nullptr;
  std::optional<Rect> bounds_;  // as the layout table gives it; none before it is placed
  bool sized_ = false;          // the table gave a size, not only a place
  std::optional<Font> layout_font_;
  HFONT font_ = nullptr;  // shared (Shared_Font); the system's font until one is set
  bool has_font_colour_ = false;
  COLORREF font_colour_ = 0;
  HBRUSH background_brush_ = nullptr;  // owned: the brush of the last colour asked for
  COLORREF background_brush_colour_ = 0;
  Win32ControlDriver driver_{*this};
  Enabling enabling_;
  std::vector<std::unique_ptr<Control>> children_;
};

// A form's native calls for its activation: its window's.
class Win32FormDriver final : public FormDriver {
 public:
  explicit Win32FormDriver(const Control& form) : form_(form) {}
  bool Is_Visible() const override;
  bool Is_Active() const override;
  void Hide_Window() override;
  void Activate_Window() override;

 private:
  const Control& form_;
};

class Form : public Control {
 public:
  explicit Form(const char* name, Form* owner = nullptr);
  ~Form() override;

  void Set_Caption(const std::string& caption);
  void Set_Client_Size(int width, int height);
  void Fix_Client_Size(int width, int height) { Set_Client_Size(width, height); }
  void Set_Colour(Colour colour);
  void Centre_On_Screen(int outer_width, int outer_height);
  void Move_Beside(const Form& owner);
  void Set_Cancel_Button(Button* button) { cancel_button_ = button; }
  // The icon resource `name` of the program. A form given none shows the first one given to
  // any form, as the program's message boxes do.
  void Set_Icon(const char* name);
  void Set_Tab_Order(std::initializer_list<Control*> controls);
  // Ctrl+`letter` (A to Z) runs `handler` while the form is active.
  void Add_Shortcut(char letter, std::function<void()> handler);
  void Show();
  void Hide();
  void Close();
  bool Is_Visible() const;
  bool Is_Active() const;

  // Calls `listener` with the program's new active window, for as long as this form lives: a
  // form, another window of the program (a message box), or nullptr for none.
  void On_Active_Window_Change(std::function<void(const void* window)> listener);

  // Shows every form's caption anew, after the application title changed.
  static void Show_Application_Title();

  COLORREF Colour_Value() const { return colour_; }
  int Form_Dpi() const { return dpi_; }

  // Tab and Shift+Tab in a form: the focus moves along its tab order (the order the focusable
  // controls were made in, or Set_Tab_Order's), whatever the stacking of the windows. True
  // when `message` was such a key.
  static bool Move_Focus(const MSG& message);
  // Runs the shortcut of the active form that `message` is the key of; false when it is none.
  static bool Run_Shortcut(const MSG& message);
  // Enter on a focused button presses it, Escape presses the form's cancel button. True when
  // `message` was such a key.
  static bool Press_Button_Key(const MSG& message);

 protected:
  virtual void Activated() {}
  virtual void Closing() {}

 private:
  static LRESULT CALLBACK Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  void Tell_Active_Window(const void* window) const;
  // The form's outer size for a client area of the table's `width` and `height`.
  SIZE Outer_Size(int width, int height) const;
  void Apply_Dpi() override;
  void Show_Caption() const;

  std::string caption_;
  int dpi_;
  std::optional<SIZE> client_size_;  // as the layout table gives it
  Win32FormDriver driver_{*this};
  FormActivation activation_;
  HWND focus_at_activation_ = nullptr;  // the control to focus when the form is next active
  std::vector<Control*> tab_order_;
  std::vector<std::pair<char, std::function<void()>>> shortcuts_;
  friend class Control;
  HICON icon_ = nullptr;
  Button* cancel_button_ = nullptr;
  COLORREF colour_;
  HBRUSH brush_ = nullptr;  // owned, for a colour of its own
  std::function<void(const void*)> active_window_listener_;
};

// The system's static control paints a new caption at once, over its old size; the label
// then repaints what showed the old caption and what shows the new one, background included.
class Label : public Control {
 public:
  Label(Control* parent, const char* name);
  void Set_Auto_Size(bool auto_size) { auto_size_ = auto_size; }
  void Set_Max_Width(int width) { max_width_ = width; }
  void Set_Caption(const std::string& caption);
  void Set_Background(Colour colour);
  void Set_Link_Look() { link_look_ = true; }
  std::function<void()> OnClick;

 protected:
  void Command(WORD code) override;
  void Apply_Dpi() override;
  HCURSOR Cursor() const override;
  COLORREF Background() const override;

 private:
  bool auto_size_ = false;
  int max_width_ = 0;  // 0: no limit
  bool link_look_ = false;
  std::optional<COLORREF> background_;
};

class Button : public Control {
 public:
  Button(Control* parent, const char* name);
  void Set_Caption(const std::string& caption) { Set_Text(caption); }
  std::function<void()> OnClick;

 protected:
  void Command(WORD code) override;
};

class CheckBox : public Control {
 public:
  CheckBox(Control* parent, const char* name);
  void Set_Caption(const std::string& caption) { Set_Text(caption); }
  std::string Caption() const { return Text(); }
  bool Checked() const;
  std::function<void()> OnClick;

 protected:
  void Command(WORD code) override;
};

class GroupBox : public Control {
 public:
  GroupBox(Control* parent, const char* name);
  ~GroupBox() override;
  void Set_Caption(const std::string& caption) { Set_Text(caption); }

 private:
  static LRESULT CALLBACK Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  WNDPROC system_procedure_ = nullptr;
};

class Edit : public Control {
 public:
  Edit(Control* parent, const char* name);
  void Set_Text(const std::string& text) { Control::Set_Text(text); }
  std::string Text() const { return Control::Text(); }
  void Clear() { Set_Text({}); }
};

class ComboBox : public Control {
 public:
  ComboBox(Control* parent, const char* name);
  // The height is the edit part's; the drop-down list opens below it.
  void Set_Bounds(const Rect& bounds);
  void Set_Items(const std::vector<std::string>& items);
  void Select(const std::string& item);
  std::string Text() const { return Control::Text(); }
  std::function<void()> OnChange;
  std::function<void()> OnTextChange;

 protected:
  void Command(WORD code) override;
};

// The rows are ours, drawn on the system's request: a list of any length is set at once.
class ListBox : public Control {
 public:
  ListBox(Control* parent, const char* name);
  void Set_Items(const std::vector<std::string>& items);
  int Selected() const;
  void Set_Item_Height(int pixels);
  // An item of the list box's context menu, below those added before.
  void Add_Menu_Item(const std::string& caption, std::function<void()> handler);
  std::function<void(char)> OnKeyPress;

 protected:
  int Character(wchar_t character) override;
  void Draw_Item(const DRAWITEMSTRUCT& item) override;
  void Context_Menu(POINT at) override;
  void Apply_Dpi() override;

 private:
  std::vector<std::wstring> items_;
  std::vector<std::pair<std::string, std::function<void()>>> menu_items_;
  int item_height_ = 0;  // in the table's pixels; 0: the system's
};

// A control that we draw ourselves; it is also a container of controls.
class DrawnControl : public Control {
 protected:
  DrawnControl(Control* parent, const char* name);
  virtual void Paint(HDC dc, const RECT& area) = 0;

 private:
  static LRESULT CALLBACK Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
};

class Panel : public DrawnControl {
 public:
  Panel(Control* parent, const char* name) : DrawnControl(parent, name) {}

 protected:
  void Paint(HDC dc, const RECT& area) override;
};

class Bevel : public DrawnControl {
 public:
  Bevel(Control* parent, const char* name, BevelShape shape)
      : DrawnControl(parent, name), shape_(shape) {}

 protected:
  void Paint(HDC dc, const RECT& area) override;

 private:
  BevelShape shape_;
};

class Image : public DrawnControl {
 public:
  Image(Control* parent, const char* name) : DrawnControl(parent, name) {}
  ~Image() override;
  void Set_Picture(const Picture& picture);

 protected:
  void Paint(HDC dc, const RECT& area) override;

 private:
  HBITMAP bitmap_ = nullptr;  // owned
  SIZE size_{};
};

// A horizontal bar with a blue fill that shows how much is done as a percentage ("42%"); the
// progress is kept within 0 and the maximum.
class Gauge : public DrawnControl {
 public:
  Gauge(Control* parent, const char* name) : DrawnControl(parent, name) {}
  void SetMaxValue(int max_value);
  void SetProgress(int progress);
  void AddProgress(int amount);
  int MaxValue() const { return values_.Max(); }
  int Progress() const { return values_.Progress(); }

 protected:
  void Paint(HDC dc, const RECT& area) override;

 private:
  void Show_Progress() const;

  GaugeValues values_;
};

// Enables or disables any control (platform/enabling.h).
inline void Enable(Control* control, bool enabled) { control->Set_Enabled(enabled); }

// The first icon given to a form; nullptr before.
HICON Program_Icon();

// The size of `text` on the screen in `font` (the system's GUI font when null).
SIZE Text_Size(HFONT font, const std::wstring& text);

}  // namespace tallyhawk::platform
