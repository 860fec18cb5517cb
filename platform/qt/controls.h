// The Qt back end of the controls (platform/controls.h): each class is its Qt widget with the
// calls the forms use.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/controls.h"

namespace tallyhawk::platform {

QFont Qt_Font(const Font& font);
QColor Qt_Colour(Colour colour);

template <class Widget>
class Control : public Widget {
 public:
  Control(QWidget* parent, const char* name) : Widget(parent) { this->setObjectName(name); }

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
  void Set_Enabled(bool enabled) { this->setEnabled(enabled); }
  void Bring_To_Front() { this->raise(); }
};

class Form : public Control<QWidget> {
 public:
  explicit Form(const char* name);

  void Set_Caption(const std::string& caption);
  void Set_Client_Size(int width, int height);
  void Centre_On_Screen(int outer_width, int outer_height);
  // The program's icon `name` of the resources (":/icons/<name>.png").
  void Set_Icon(const char* name);
  void Show();
  void Close();

 protected:
  virtual void Activated() {}
  virtual void Closing() {}

  bool event(QEvent* event) override;

 private:
  bool shown_ = false;
  bool activation_at_show_ = false;  // the platform's first activation is still to come
};

class Label : public Control<QLabel> {
 public:
  Label(QWidget* parent, const char* name);

  void Set_Auto_Size(bool auto_size) { auto_size_ = auto_size; }
  void Set_Caption(const std::string& caption);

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

}  // namespace tallyhawk::platform
