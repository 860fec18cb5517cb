#include "platform/qt/controls.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace tallyhawk::platform {

QFont Qt_Font(const Font& font) {
  QFont qt_font;
  qt_font.setFamilies({font.family, font.look_alike});
  qt_font.setPixelSize(font.pixels);
  qt_font.setBold(font.bold);
  return qt_font;
}

QColor Qt_Colour(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

Form::Form(const char* name) : Control<QWidget>(nullptr, name) {
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

void Form::Set_Caption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void Form::Set_Client_Size(int width, int height) { resize(width, height); }

void Form::Centre_On_Screen(int outer_width, int outer_height) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - outer_width) / 2,
         area.y() + (area.height() - outer_height) / 2);
  }
}

void Form::Set_Icon(const char* name) {
  setWindowIcon(QIcon(QString(":/icons/%1.png").arg(name)));
}

void Form::Show() {
  show();
  activateWindow();  // also where no window manager hands out the focus
}

void Form::Close() { close(); }

// The first show is the first activation, whether or not the platform activates the window
// then (without a window manager it does not); the activation that comes with it is not
// counted twice.
bool Form::event(QEvent* event) {
  bool activated = false;
  if (event->type() == QEvent::Show && !shown_) {
    shown_ = true;
    activated = activation_at_show_ = true;
  } else if (event->type() == QEvent::WindowActivate) {
    activated = !activation_at_show_;
    activation_at_show_ = false;
  } else if (event->type() == QEvent::Close) {
    Closing();
  }
  if (activated) Activated();
  return QWidget::event(event);
}

Label::Label(QWidget* parent, const char* name) : Control<QLabel>(parent, name) {
  setTextFormat(Qt::PlainText);  // a name from a file is never markup
}

void Label::Set_Caption(const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  setText(text);
  if (auto_size_) resize(fontMetrics().horizontalAdvance(text), height());
}

Button::Button(QWidget* parent, const char* name) : Control<QPushButton>(parent, name) {
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

void Button::Set_Caption(const std::string& caption) { setText(QString::fromStdString(caption)); }

CheckBox::CheckBox(QWidget* parent, const char* name) : Control<QCheckBox>(parent, name) {
  connect(this, &QCheckBox::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

void CheckBox::Set_Caption(const std::string& caption) {
  setText(QString::fromStdString(caption));
}

std::string CheckBox::Caption() const { return text().toStdString(); }

GroupBox::GroupBox(QWidget* parent, const char* name) : Control<QGroupBox>(parent, name) {}

void GroupBox::Set_Caption(const std::string& caption) {
  setTitle(QString::fromStdString(caption));
}

}  // namespace tallyhawk::platform
