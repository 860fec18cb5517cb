// The Win32 back end of the controls (platform/controls.h): each control owns a native window
// of the system's classes ("BUTTON", "STATIC") and is owned by its parent, as a Qt widget is.
// A form's window procedure passes a child's notifications (a click) and its colour requests
// to the control that sent them; a group box passes those of its own children up the same way.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace tallyhawk::platform {

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND Handle() const { return handle_; }
  const std::string& Name() const { return name_; }

  void Set_Bounds(const Rect& bounds);
  void Move_To(int left, int top);
  void Set_Font(const Font& font);
  void Set_Font_Colour(Colour colour);
  void Set_Enabled(bool enabled);
  bool Enabled() const;
  void Bring_To_Front();

  // The control `child` of this control's window notified with `code` (WM_COMMAND).
  static void Pass_Command(HWND child, WORD code);
  // Sets up the colours of the child `child` drawn on `dc`; the brush of its background.
  static HBRUSH Child_Colours(HWND child, HDC dc);

 protected:
  // A control of `parent` (owned by it); none for a form.
  Control(Control* parent, const char* name);
  // Makes the native window; `parent`'s window is its parent.
  void Create(const wchar_t* window_class, DWORD style, DWORD extended_style = 0);
  // The caption as the native window holds it.
  void Set_Text(const std::string& text);
  std::string Text() const;

  // A notification from the native control.
  virtual void Command(WORD) {}

  HFONT font() const { return font_; }

 private:
  Control* parent_;
  std::string name_;
  HWND handle_ = nullptr;
  HFONT font_ = nullptr;  // owned; the system's font until one is set
  bool has_font_colour_ = false;
  COLORREF font_colour_ = 0;
  std::vector<std::unique_ptr<Control>> children_;
};

class Form : public Control {
 public:
  explicit Form(const char* name);
  ~Form() override;

  void Set_Caption(const std::string& caption);
  void Set_Client_Size(int width, int height);
  void Centre_On_Screen(int outer_width, int outer_height);
  // The icon resource `name` of the program.
  void Set_Icon(const char* name);
  void Show();
  void Close();

 protected:
  virtual void Activated() {}
  virtual void Closing() {}

 private:
  // Closing the first form made, the program's main form, ends the program.
  static LRESULT CALLBACK Window_Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  HICON icon_ = nullptr;
};

class Label : public Control {
 public:
  Label(Control* parent, const char* name);
  void Set_Auto_Size(bool auto_size) { auto_size_ = auto_size; }
  void Set_Caption(const std::string& caption);

 private:
  bool auto_size_ = false;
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

// Enables or disables any control.
inline void Enable(Control* control, bool enabled) { control->Set_Enabled(enabled); }

}  // namespace tallyhawk::platform
