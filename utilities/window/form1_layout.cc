// The main window's layout: every control at its place, with its caption, font and colour, in
// the tab order of the form.
#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyledItemDelegate>

#include "platform/picture.h"
#include "platform/picture_image.h"
#include "stats/error.h"
#include "stats/game_type.h"
#include "stats/version.h"
#include "utilities/banner.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"
#include "utilities/report_settings.h"
#include "utilities/window/fonts.h"
#include "utilities/window/form1.h"

namespace tallyhawk::hawkdesk {
namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);

QFont Window_Font() { return Point_Font(kVerdana, 8); }

void Set_Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette colours = widget->palette();
  colours.setColor(role, colour);
  widget->setPalette(colours);
}

template <typename Control>
Control* Place(Control* control, const char* name, const QRect& geometry,
               const QFont& font = Window_Font()) {
  control->setObjectName(name);
  control->setGeometry(geometry);
  control->setFont(font);
  return control;
}

FormLabel* Add_Label(QWidget* parent, const char* name, int left, int top, const QString& caption,
                     const QFont& font = Window_Font()) {
  auto* label = new FormLabel(parent, name, left, top);
  label->setFont(font);
  label->SetCaption(caption);
  return label;
}

QPushButton* Add_Button(QWidget* parent, const char* name, const char* caption,
                        const QRect& geometry) {
  return Place(new QPushButton(caption, parent), name, geometry);
}

// A box that offers `items` in a drop-down list and also takes typed text, shown exactly as
// typed: no completion, and Enter adds nothing to the list.
QComboBox* Add_Choice_Box(QWidget* parent, const char* name, const QRect& geometry,
                          const QStringList& items, const QString& shown,
                          const QFont& font = Window_Font()) {
  auto* box = Place(new QComboBox(parent), name, geometry, font);
  box->setEditable(true);
  box->setCompleter(nullptr);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(items);
  box->setCurrentIndex(static_cast<int>(items.indexOf(shown)));
  return box;
}

QLineEdit* Add_Edit(QWidget* parent, const char* name, const QRect& geometry,
                    const QString& text = {}, const QFont& font = Window_Font()) {
  return Place(new QLineEdit(text, parent), name, geometry, font);
}

FormLabel* Add_Link(QWidget* parent, const char* name, int top, const std::string& caption) {
  FormLabel* link = Add_Label(parent, name, 440, top, QString::fromStdString(caption),
                              Point_Font(kVerdana, 8, true));
  link->setCursor(Qt::PointingHandCursor);
  return link;
}

template <std::size_t N, typename Entry>
QStringList Texts(const std::array<Entry, N>& entries) {
  QStringList texts;
  for (const Entry& entry : entries) {
    texts << QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
  }
  return texts;
}

// Rows of one fixed height, the list box's item height.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

// The banner, decoded from the bytes built into the program. A picture that cannot be decoded
// leaves the banner empty; the window works without it.
QPixmap Banner_Picture() {
  try {
    return QPixmap::fromImage(platform::To_QImage(platform::Decode_Jpeg(Banner_Jpeg())));
  } catch (const Error& error) {
    qWarning("banner picture: %s", error.what());
    return {};
  }
}

}  // namespace

void TForm1::Create_Controls() {
  setObjectName("TForm1");
  setWindowTitle("Tallyhawk  Version " TALLYHAWK_VERSION);
  setFixedSize(642, 420);
  Set_Colour(this, QPalette::Window, kSilver);
  Set_Colour(this, QPalette::WindowText, Qt::black);
  setFont(Window_Font());

  Panel1 = Place(new QFrame(this), "Panel1", QRect(8, 3, 417, 138));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  Image1 = Place(new QLabel(Panel1), "Image1", QRect(8, 8, 401, 121));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(Banner_Picture());
  Label18 = Add_Label(Panel1, "Label18", 120, 24, "Version " TALLYHAWK_VERSION,
                      Point_Font(kVerdana, 8, true));
  Label18->resize(73, 13);
  Label18->setAutoFillBackground(true);
  Set_Colour(Label18, QPalette::Window, Qt::black);
  Set_Colour(Label18, QPalette::WindowText, Qt::red);

  Bevel1 = Place(new QFrame(this), "Bevel1", QRect(432, 8, 201, 129));
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setLineWidth(1);
  Label13 = Add_Label(this, "Label13", 440, 16, "Tallyhawk for Rogue Spear",
                      Point_Font(kVerdana, 8, true));
  Label14 = Add_Label(this, "Label14", 440, 32, QString::fromStdString(settings_.CreditText));
  Label10 = Add_Label(this, "Label10", 440, 48, "Links:");
  Label15 = Add_Link(this, "Label15", 64, settings_.MailAddress);
  Label6 = Add_Link(this, "Label6", 80, "Support Forum");
  Label17 = Add_Link(this, "Label17", 96, "Tallyhawk Home Page");

  GroupBox1 = Place(new QGroupBox(" HTML File Creation ", this), "GroupBox1",
                    QRect(8, 152, 249, 217), Point_Font(kMsSansSerif, 8, true));
  Label9 = Add_Label(GroupBox1, "Label9", 8, 24, "Select Game Type:");
  ComboBox1 = Add_Choice_Box(GroupBox1, "ComboBox1", QRect(8, 40, 121, 21), Texts(kGameTypes),
                             "Adversarial", Point_Font(kMsSansSerif, 8));
  Label16 = Add_Label(GroupBox1, "Label16", 136, 24, "Rank Players by:");
  ComboBox3 = Add_Choice_Box(GroupBox1, "ComboBox3", QRect(136, 40, 105, 21), Texts(kRankKeys),
                             "Skill Points");
  Label5 = Add_Label(GroupBox1, "Label5", 8, 80, "Add Comment to html:");
  Edit2 = Add_Edit(GroupBox1, "Edit2", QRect(8, 101, 145, 21), {}, Point_Font(kMsSansSerif, 8));
  Button9 = Add_Button(GroupBox1, "Button9", "Clear", QRect(160, 98, 75, 25));
  Label7 = Add_Label(GroupBox1, "Label7", 8, 144, "Enter file name below, then press Save",
                     Point_Font(kMsSansSerif, 8));
  Label8 = Add_Label(GroupBox1, "Label8", 8, 160, "(example: MyStats.html )",
                     Point_Font(kMsSansSerif, 8));
  Edit1 = Add_Edit(GroupBox1, "Edit1", QRect(8, 179, 145, 21), "Tallyhawk.html");
  Button1 = Add_Button(GroupBox1, "Button1", "Save", QRect(160, 176, 75, 25));
  Set_Colour(Button1, QPalette::ButtonText, kSilver);

  GroupBox3 = Place(new QGroupBox(" Player Data Utilities", this), "GroupBox3",
                    QRect(288, 152, 345, 217), Point_Font(kVerdana, 8, true));
  ComboBox2 = Add_Choice_Box(GroupBox3, "ComboBox2", QRect(208, 16, 113, 21), Texts(kGameTypes),
                             "Adversarial");
  Button5 = Add_Button(GroupBox3, "Button5", "Refresh Players", QRect(208, 48, 113, 25));
  Button6 = Add_Button(GroupBox3, "Button6", "Delete Player", QRect(208, 80, 113, 25));
  Label2 = Add_Label(GroupBox3, "Label2", 208, 112, "Total Players: 0", Point_Font(kVerdana, 7));
  Label3 = Add_Label(GroupBox3, "Label3", 208, 128, "Total Kills: 0", Point_Font(kVerdana, 7));
  Label4 = Add_Label(GroupBox3, "Label4", 208, 144, "Total Deaths: 0", Point_Font(kVerdana, 7));
  Label49 = Add_Label(GroupBox3, "Label49", 48, 120, QString());
  Set_Colour(Label49, QPalette::WindowText, Qt::red);
  Button3 = Add_Button(GroupBox3, "Button3", "Delete Player Stats File", QRect(8, 136, 193, 25));
  Button8 = Add_Button(GroupBox3, "Button8", "Delete Players", QRect(8, 176, 97, 25));
  Label11 = Add_Label(GroupBox3, "Label11", 112, 188, "With");
  Edit4 = Add_Edit(GroupBox3, "Edit4", QRect(144, 181, 33, 21));
  Label12 = Add_Label(GroupBox3, "Label12", 184, 188, "or Less");
  ComboBox4 = Add_Choice_Box(GroupBox3, "ComboBox4", QRect(232, 181, 105, 21),
                             Texts(kDeleteCriteria), "Skill Points");

  // The list belongs to the window, over the player data group's frame.
  ListBox1 = Place(new QListWidget(this), "ListBox1", QRect(296, 168, 193, 97));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setItemDelegate(new FixedHeightDelegate(13, ListBox1));

  Button2 = Add_Button(this, "Button2", "Exit", QRect(8, 384, 129, 25));
  Gauge1 = Place(new platform::Gauge(this), "Gauge1", QRect(154, 392, 255, 17));
  Gauge1->hide();
  Button4 = Add_Button(this, "Button4", "View Player Rankings", QRect(424, 384, 209, 25));

  QWidget* const tab_order[] = {Button2, Button1,   Edit1,    ComboBox1, Edit2,     ComboBox3,
                                Button9, Button3,   Button5,  Button6,   ComboBox2, Button8,
                                Edit4,   ComboBox4, ListBox1, Button4};
  for (std::size_t i = 0; i + 1 < std::size(tab_order); ++i) {
    setTabOrder(tab_order[i], tab_order[i + 1]);
  }
  Button2->setFocus();

  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  move(screen.center() - rect().center());
}

}  // namespace tallyhawk::hawkdesk
