// TForm1's layout: every control at its place, with its caption and font, and the wiring of
// the handlers. Positions are in pixels of the client area (the labels: of GroupBox1).
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/handler.h"
#include "recorder/window/form1.h"

namespace tallyhawk::hawkrec {
namespace {

constexpr int kOuterWidth = 329;
constexpr int kOuterHeight = 170;

// The form's fonts, 11 pixels high: by name where installed, else a look-alike of about the
// same width (DejaVu Sans is Verdana's; the condensed cut is MS Sans Serif's).
QFont Form_Font(const char* family, const char* look_alike, bool bold) {
  QFont font;
  font.setFamilies({family, look_alike});
  font.setPixelSize(11);
  font.setBold(bold);
  return font;
}

QFont Verdana(bool bold = false) { return Form_Font("Verdana", "DejaVu Sans", bold); }
QFont Ms_Sans_Serif() { return Form_Font("MS Sans Serif", "DejaVu Sans Condensed", false); }

template <class Control>
Control* Make(QWidget* parent, const char* name) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  return control;
}

}  // namespace

TForm1::TForm1(Env& env, QWidget* parent)
    : QWidget(parent),
      CheckBox1(Make<QCheckBox>(this, "CheckBox1")),
      Button1(Make<QPushButton>(this, "Button1")),
      Button2(Make<QPushButton>(this, "Button2")),
      GroupBox1(Make<QGroupBox>(this, "GroupBox1")),
      Label2(Make<QLabel>(GroupBox1, "Label2")),
      Label1(Make<QLabel>(GroupBox1, "Label1")),
      Button3(Make<QPushButton>(this, "Button3")),
      env_(env) {
  Lay_Out();
  Connect_Handlers();
}

void TForm1::Lay_Out() {
  setObjectName("Form1");
  setWindowTitle("Tallyhawk 3.3");
  setWindowIcon(QIcon(":/hawkrec/hawkrec.png"));
  setFont(Ms_Sans_Serif());
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  resize(kClientWidth, kClientHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - kOuterWidth) / 2,
         area.y() + (area.height() - kOuterHeight) / 2);
  }

  GroupBox1->setGeometry(8, 8, 305, 129);
  GroupBox1->setTitle(" Tallyhawk Recorder ");
  GroupBox1->setFont(Verdana(true));

  Label2->setGeometry(8, 56, 136, 13);
  Label2->setText("Rogue Spear Directory:");
  Label2->setFont(Verdana());

  Label1->move(8, 72);
  Label1->setFont(Ms_Sans_Serif());
  Label1->setTextFormat(Qt::PlainText);  // a directory name is never markup
  Set_Label1(kSetupPrompt);

  CheckBox1->setGeometry(16, 32, 209, 17);
  CheckBox1->setFont(Verdana(true));
  Show_Switch(kOffCaption, Qt::black);

  Button1->setGeometry(232, 104, 75, 25);
  Button1->setText("Exit");
  Button1->setFont(Verdana());

  Button2->setGeometry(16, 104, 129, 25);
  Button2->setText("Tallyhawk Utilities");
  Button2->setFont(Verdana());

  Button3->setGeometry(152, 104, 75, 25);
  Button3->setText("Setup");

  // The switch and the buttons lie above the group box.
  for (QWidget* control : std::initializer_list<QWidget*>{CheckBox1, Button1, Button2, Button3}) {
    control->raise();
  }
}

void TForm1::Connect_Handlers() {
  connect(CheckBox1, &QCheckBox::clicked, this, platform::Handler(this, &TForm1::CheckBox1Click));
  connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm1::Button1Click));
  connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm1::Button2Click));
  connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm1::Button3Click));
}

// Label1 is sized to its text.
void TForm1::Set_Label1(const QString& text) {
  Label1->setText(text);
  Label1->resize(Label1->fontMetrics().horizontalAdvance(text), 13);
}

void TForm1::Show_Switch(const char* caption, const QColor& font_colour) {
  QPalette colours = CheckBox1->palette();
  colours.setColor(CheckBox1->foregroundRole(), font_colour);
  CheckBox1->setPalette(colours);
  CheckBox1->setText(caption);
}

}  // namespace tallyhawk::hawkrec
