// The Qt back end of the controls (platform/controls.h): each class is its Qt widget with the
// calls the forms use.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/enabling.h"
#include "platform/form_activation.h"
#include "platform/form_driver.h"
#include "platform/picture.h"

namespace tallyhawk::platform {

QFont Qt_Font(const Font& font);
QColor Qt_Colour(Colour colour);

// A control's native calls: its Qt widget's.
class QtControlDriver final : public ControlDriver {
 public:
  explicit QtControlDriver(QWidget& widget) : widget_(widget) {}
  bool Has_Focus() const override;
  void Drop_Focus() override;
  void Set_Native_Enabled(bool enabled) override;
  void Take_Focus() override;

 private:
  QWidget& widget_;
};

// What every control of ours holds beside its widget.
class ControlState {
 public:
  explicit ControlState(QWidget& widget) : driver_(widget) {}
  void Set_Enabled(bool enabled) { enabling_.Set(driver_, enabled); }

 private:
  QtControlDriver driver_;
  Enabling enabling_;
};

template <class Widget>
class Control : public Widget, public ControlState {
 public:
  Control(QWidget* parent, const char* name)
      : Widget(parent), ControlState(static_cast<QWidget&>(*this)) {
    this->setObjectName(name);
  }

  void Set_Bounds(const Rect& bounds) {
    this->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  }
  void Move_To(int left, int top) { this->move(left, top); }
  void Set_Font(const Font& font) { this->setFont(Qt_Font(font)); }
  void Set_Font_Colour(Colour colour) {
    QPalette colours = this->palette();
    colours.setColor(this->foregroundRole(), Qt_Colour(colour));
    this->setPalette(colours);
  }
  void Set_Visible(bool visible) { this->setVisible(visible); }
  void Focus() { this->setFocus(); }
};

// A form's native calls for its activation: the Qt widget's.
class QtFormDriver final : public FormDriver {
 public:
  explicit QtFormDriver(QWidget& window) : window_(window) {}
  bool Is_Visible() const override;
  bool Is_Active() const override;
  void Hide_Window() override;
  void Activate_Window() override;

 private:
  QWidget& window_;
};

class Form : public Control<QWidget> {
 public:
  explicit Form(const char* name, Form* owner = nullptr);

  void Set_Caption(const std::string& caption);
  // A client area of this size that the user cannot change, as on Windows.
  void Set_Client_Size(int width, int height);
  void Fix_Client_Size(int width, int height) { Set_Client_Size(width, height); }
  void Set_Colour(Colour colour);
  void Centre_On_Screen(int outer_width, int outer_height);
  // Moves the form beside `owner` inside the work area of the owner's screen
  // (platform/placement.h).
  void Move_Beside(const Form& owner);
  // Escape anywhere in the form presses `button` when it is enabled.
  void Set_Cancel_Button(QPushButton* button);
  // The program's icon `name` of the resources (":/icons/<name>.png"). A form given none
  // shows the first one given to any form, as the program's message boxes do.
  void Set_Icon(const char* name);
  void Set_Tab_Order(std::initializer_list<QWidget*> controls);
  // Ctrl+`letter` (A to Z) runs `handler` while the form is active.
  void Add_Shortcut(char letter, std::function<void()> handler);
  void Show();
  void Hide();
  void Close();
  bool Is_Visible() const { return isVisible(); }
  bool Is_Active() const { return isActiveWindow(); }

  // Hiding goes through the form's activation, which gives it back to the owner.
  void setVisible(bool visible) override;

  // Calls `listener` with the program's new active window, for as long as this form lives: a
  // form, another window of the program (a message box), or nullptr for none.
  void On_Active_Window_Change(std::function<void(const void* window)> listener);

 protected:
  virtual void Activated() {}
  virtual void Closing() {}

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtFormDriver driver_{*this};
  FormActivation activation_;
  bool shown_ = false;
};

class Label : public Control<QLabel> {
 public:
  Label(QWidget* parent, const char* name);

  void Set_Auto_Size(bool auto_size) { auto_size_ = auto_size; }
  // The widest an auto-sized label grows.
  void Set_Max_Width(int width) { setMaximumWidth(width); }
  void Set_Caption(const std::string& caption);
  void Set_Background(Colour colour);
  void Set_Link_Look();
  std::function<void()> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool auto_size_ = false;
};

class Button : public Control<QPushButton> {
 public:
  Button(QWidget* parent, const char* name);
  void Set_Caption(const std::string& caption);
  std::function<void()> OnClick;
};

class CheckBox : public Control<QCheckBox> {
 public:
  CheckBox(QWidget* parent, const char* name);
  void Set_Caption(const std::string& caption);
  std::string Caption() const;
  bool Checked() const { return isChecked(); }
  std::function<void()> OnClick;
};

class GroupBox : public Control<QGroupBox> {
 public:
  GroupBox(QWidget* parent, const char* name);
  void Set_Caption(const std::string& caption);
};

class Edit : public Control<QLineEdit> {
 public:
  Edit(QWidget* parent, const char* name);
  void Set_Text(const std::string& text);
  std::string Text() const;
  void Clear() { clear(); }
};

// Shows typed text exactly as typed: no completion, and Enter adds nothing to the list.
class ComboBox : public Control<QComboBox> {
 public:
  ComboBox(QWidget* parent, const char* name);
  void Set_Items(const std::vector<std::string>& items);
  void Select(const std::string& item);
  std::string Text() const;
  std::function<void()> OnChange;
  std::function<void()> OnTextChange;
};

class ListBox : public Control<QListWidget> {
 public:
  ListBox(QWidget* parent, const char* name);
  void Set_Items(const std::vector<std::string>& items);
  int Selected() const;
  void Set_Item_Height(int pixels);
  // An item of the list box's context menu, below those added before.
  void Add_Menu_Item(const std::string& caption, std::function<void()> handler);
  std::function<void(char)> OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class Panel : public Control<QFrame> {
 public:
  Panel(QWidget* parent, const char* name);
};

class Bevel : public Control<QFrame> {
 public:
  Bevel(QWidget* parent, const char* name, BevelShape shape);
};

class Image : public Control<QLabel> {
 public:
  Image(QWidget* parent, const char* name);
  void Set_Picture(const Picture& picture);
};

// Enables or disables any control of ours (platform/enabling.h).
void Enable(QWidget* control, bool enabled);

}  // namespace tallyhawk::platform

#include "platform/qt/gauge.h"
