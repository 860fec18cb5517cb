/*
 * Turns the calls the forms make into Qt calls: texts cross as UTF-8, and fonts, colours and
 * rectangles become Qt's own types. A form's show, activation, clicks and hiding are reported to
 * its FormActivation, which reaches the window through QtFormDriver. Enabling a control of ours
 * runs likewise through ControlState to QtControlDriver. Qt signals end in handler members that
 * are looked up when the signal fires, so a form may set them after construction or leave them
 * empty.
 */
#include "platform/qt/controls.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QWindow>

#include "platform/picture_image.h"
#include "platform/placement.h"

namespace tallyhawk::platform {
namespace {

QString Qt_Text(const std::string& text) { return QString::fromStdString(text); }

QStringList Qt_Texts(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) list << Qt_Text(text);
  return list;
}

// Rows of one fixed height, the list box's item height.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  // Only the height is replaced; the width still follows the text.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

// The window the program's active window is reported as: its form, or the Qt window itself
// for another window (a message box).
const void* Window_Identity(QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == window) {
      // The Form pointer itself is turned into `const void*`, so a listener can compare it with
      // its own Form pointers. A pointer to the ControlState base of the same form would hold
      // another address.
      if (const auto* form = dynamic_cast<const Form*>(widget)) return form;
    }
  }
  return window;
}

}  // namespace

QFont Qt_Font(const Font& font) {
  QFont qt_font;
  // Qt tries the families in this order, so the look-alike serves where the first is not
  // installed.
  qt_font.setFamilies({font.family, font.look_alike});
  // A pixel size above 0 wins over the point size.
  if (font.pixels > 0) {
    qt_font.setPixelSize(font.pixels);
  } else {
    qt_font.setPointSize(font.points);
  }
  qt_font.setBold(font.bold);
  return qt_font;
}

QColor Qt_Colour(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

// Form.

bool QtFormDriver::Is_Visible() const { return window_.isVisible(); }

bool QtFormDriver::Is_Active() const { return window_.isActiveWindow(); }

// Names QWidget's version on purpose: a plain setVisible(false) would land in Form::setVisible(),
// which hands hiding to the activation that this driver serves, and so go round in circles.
void QtFormDriver::Hide_Window() { window_.QWidget::setVisible(false); }

void QtFormDriver::Activate_Window() { window_.activateWindow(); }

// The Qt parent is null even when there is an owner: the form is a top-level window that Qt does
// not delete with its owner. Only the activations are linked. `driver_` is declared before
// `activation_` and must stay so, as the activation is built on it.
Form::Form(const char* name, Form* owner)
    : Control<QWidget>(nullptr, name),
      activation_(driver_, owner != nullptr ? &owner->activation_ : nullptr,
                  [this] { Activated(); }) {
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

void Form::Set_Caption(const std::string& caption) { setWindowTitle(Qt_Text(caption)); }

void Form::Set_Client_Size(int width, int height) { setFixedSize(width, height); }

void Form::Set_Colour(Colour colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt_Colour(colour));
  setPalette(colours);
  // The constructor chose the Button role for the background, so the new Window colour shows only
  // after this switch.
  setBackgroundRole(QPalette::Window);
}

void Form::Centre_On_Screen(int outer_width, int outer_height) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // QRect's own centre: exact also for a form wider than a scaled screen's odd width
    QRect frame(0, 0, outer_width, outer_height);
    // For example, an outer size of 400 x 300 in an area of 1920 x 1040 at 0,0 has its centre put
    // at 959,519 and its top left corner at 760,370. move() places the frame of a window, hence
    // the outer size.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

// A window not shown yet has no frame: it is taken to get one like its owner's.
void Form::Move_Beside(const Form& owner) {
  const QScreen* screen = owner.screen();
  if (screen == nullptr) return;
  const QRect frame = owner.frameGeometry();
  const QRect area = screen->availableGeometry();
  const QSize margins = frame.size() - owner.size();
  // The form's own frame counts only once its window exists and reports a frame larger than the
  // client area. Otherwise the owner's margins are added: an owner of 400 x 300 with a frame of
  // 410 x 330 gives 10 x 30, so a form of 200 x 100 is placed as 210 x 130.
  const QSize outer = testAttribute(Qt::WA_WState_Created) && frameGeometry().size() != size()
                          ? frameGeometry().size()
                          : size() + margins;
  const Rect place = Beside({frame.x(), frame.y(), frame.width(), frame.height()}, outer.width(),
                            outer.height(), {area.x(), area.y(), area.width(), area.height()});
  move(place.left, place.top);
}

void Form::Set_Cancel_Button(QPushButton* button) {
  // One call per form: two Escape shortcuts in the same window are ambiguous to Qt, which then
  // emits activatedAmbiguously instead of activated.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  QObject::connect(escape, &QShortcut::activated, button, [button] {
    if (button->isEnabled()) button->click();
  });
}

// The first icon given to a form is the program's: a form given none and the message boxes
// show it, as on Windows.
void Form::Set_Icon(const char* name) {
  const QIcon icon(QString(":/icons/%1.png").arg(name));
  setWindowIcon(icon);
  if (QGuiApplication::windowIcon().isNull()) QGuiApplication::setWindowIcon(icon);
}

void Form::Set_Tab_Order(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    // Each call puts the second control right after the first, so the pairs must be linked from
    // front to back: A, B, C becomes A-B, then B-C.
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

void Form::Add_Shortcut(char letter, std::function<void()> handler) {
  // 'C' is 2 past 'A' and gives Key_C. Only capitals map onto letter keys this way.
  const int key = Qt::Key_A + (letter - 'A');
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(key)), this);
  QObject::connect(shortcut, &QShortcut::activated, this, std::move(handler));
}

void Form::Show() {
  show();
  activateWindow();  // also where no window manager hands out the focus
}

void Form::Hide() { hide(); }

void Form::Close() { close(); }

// show() and hide() arrive here too. Showing needs no detour, since the Show event tells the
// activation.
void Form::setVisible(bool visible) {
  if (visible) {
    QWidget::setVisible(true);
  } else {
    activation_.Hide();
  }
}

// The platform's own events: the show, its activation and a click into the form.
bool Form::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // Done at the first show because the constructor runs before the form has children. The
      // search covers nested widgets as well, but a control created after the first show gets no
      // filter here.
      if (!std::exchange(shown_, true)) {
        for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
      }
      activation_.Shown();
      break;
    case QEvent::WindowActivate:
      activation_.Window_Activated();
      break;
    case QEvent::MouseButtonPress:
      activation_.Clicked();
      break;
    case QEvent::Close:
      // Runs before the base class handles the event, so before the close hides the window.
      Closing();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

// A click into a control of the form.
bool Form::eventFilter(QObject* watched, QEvent* event) {
  // The press is only noted and still reaches the control. One that the control ignores travels on
  // to its parents, so a single click may be reported more than once.
  if (event->type() == QEvent::MouseButtonPress) activation_.Clicked();
  return QWidget::eventFilter(watched, event);
}

void Form::On_Active_Window_Change(std::function<void(const void* window)> listener) {
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                   [listener = std::move(listener)](QWindow* window) {
                     // Null must not reach Window_Identity(): a form never shown has a null
                     // windowHandle() too and would be taken for the active window.
                     listener(window != nullptr ? Window_Identity(window) : nullptr);
                   });
}

// Label.

Label::Label(QWidget* parent, const char* name) : Control<QLabel>(parent, name) {
  setTextFormat(Qt::PlainText);  // a name from a file is never markup
}

void Label::Set_Caption(const std::string& caption) {
  setText(Qt_Text(caption));
  // Set_Auto_Size() only stores the flag, so it takes effect with the next caption.
  if (auto_size_) adjustSize();
}

void Label::Set_Background(Colour colour) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt_Colour(colour));
  setPalette(colours);
}

void Label::Set_Link_Look() { setCursor(Qt::PointingHandCursor); }

void Label::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A press that is dragged off the label before the release is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      OnClick) {
    OnClick();
  }
}

// Buttons.

// Enter presses the focused button, as Space does.
Button::Button(QWidget* parent, const char* name) : Control<QPushButton>(parent, name) {
  setAutoDefault(true);
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

void Button::Set_Caption(const std::string& caption) { setText(Qt_Text(caption)); }

CheckBox::CheckBox(QWidget* parent, const char* name) : Control<QCheckBox>(parent, name) {
  // Unlike toggled, clicked stays silent when code calls setChecked(). The box already has its new
  // state when OnClick runs.
  connect(this, &QCheckBox::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

void CheckBox::Set_Caption(const std::string& caption) { setText(Qt_Text(caption)); }

std::string CheckBox::Caption() const { return text().toStdString(); }

GroupBox::GroupBox(QWidget* parent, const char* name) : Control<QGroupBox>(parent, name) {
  lower();  // a frame lies under the controls beside it
}

void GroupBox::Set_Caption(const std::string& caption) { setTitle(Qt_Text(caption)); }

// Texts.

Edit::Edit(QWidget* parent, const char* name) : Control<QLineEdit>(parent, name) {}

void Edit::Set_Text(const std::string& text) { setText(Qt_Text(text)); }

std::string Edit::Text() const { return text().toStdString(); }

ComboBox::ComboBox(QWidget* parent, const char* name) : Control<QComboBox>(parent, name) {
  // Comes before the completer and lineEdit() below, since a combo box that is not editable has no
  // line edit.
  setEditable(true);
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  const auto changed = [this] {
    if (OnChange) OnChange();
  };
  // These two signals come from the user, whereas currentTextChanged also follows changes made by
  // code. Typing therefore runs both handlers, and Select() at most OnTextChange.
  connect(this, &QComboBox::activated, this, changed);
  connect(lineEdit(), &QLineEdit::textEdited, this, changed);
  connect(this, &QComboBox::currentTextChanged, this, [this] {
    if (OnTextChange) OnTextChange();
  });
}

void ComboBox::Set_Items(const std::vector<std::string>& items) {
  // Emptying and refilling can change the current text, so OnTextChange may run in the middle of
  // this call.
  clear();
  addItems(Qt_Texts(items));
}

void ComboBox::Select(const std::string& item) {
  // The first of equal items is taken. Without a match the index is -1, which leaves the text
  // empty.
  setCurrentIndex(findText(Qt_Text(item), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

std::string ComboBox::Text() const { return currentText().toStdString(); }

ListBox::ListBox(QWidget* parent, const char* name) : Control<QListWidget>(parent, name) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setTextElideMode(Qt::ElideNone);  // a long name runs to the edge, whole as far as it shows
}

void ListBox::Set_Items(const std::vector<std::string>& items) {
  clear();
  addItems(Qt_Texts(items));
}

int ListBox::Selected() const {
  // Asks for the selection and not the current row, because a row can be current without being
  // selected.
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void ListBox::Set_Item_Height(int pixels) {
  // The view does not own its delegate; the list box as parent does, and deletes it at its own
  // end.
  setItemDelegate(new FixedHeightDelegate(pixels, this));
}

void ListBox::Add_Menu_Item(const std::string& caption, std::function<void()> handler) {
  setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* item = new QAction(Qt_Text(caption), this);
  QObject::connect(item, &QAction::triggered, this, std::move(handler));
  addAction(item);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Arrow keys carry no text and are left out, as is "é" (0xE9), which would not fit one ASCII
  // char. Enter passes as 13. The handler runs before the list acts on the key, so it still sees
  // the old selection.
  if (typed.size() == 1 && typed.front().unicode() < 0x80 && OnKeyPress) {
    OnKeyPress(static_cast<char>(typed.front().unicode()));
  }
  QListWidget::keyPressEvent(event);
}

// Frames and pictures.

Panel::Panel(QWidget* parent, const char* name) : Control<QFrame>(parent, name) {
  lower();
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

Bevel::Bevel(QWidget* parent, const char* name, BevelShape shape) : Control<QFrame>(parent, name) {
  lower();
  switch (shape) {
    case BevelShape::kBox:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      setLineWidth(1);
      break;
    case BevelShape::kHorizontalLine:
      setFrameShape(QFrame::HLine);
      setFrameShadow(QFrame::Sunken);
      break;
    case BevelShape::kVerticalLine:
      setFrameShape(QFrame::VLine);
      setFrameShadow(QFrame::Sunken);
      break;
  }
}

Image::Image(QWidget* parent, const char* name) : Control<QLabel>(parent, name) {
  lower();
  // QLabel centres its content vertically by default; this keeps a picture smaller than the bounds
  // in the corner.
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::Set_Picture(const Picture& picture) {
  setPixmap(QPixmap::fromImage(To_QImage(picture)));
}

bool QtControlDriver::Has_Focus() const { return widget_.hasFocus(); }

// Qt would move the focus on to the next control; it is kept by nobody instead.
void QtControlDriver::Drop_Focus() { widget_.clearFocus(); }

void QtControlDriver::Set_Native_Enabled(bool enabled) { widget_.setEnabled(enabled); }

void QtControlDriver::Take_Focus() { widget_.setFocus(); }

void Enable(QWidget* control, bool enabled) {
  // The cast goes sideways from the QWidget base to the ControlState base and gives null for a
  // plain Qt widget. `control` itself must not be null.
  if (auto* ours = dynamic_cast<ControlState*>(control)) {
    ours->Set_Enabled(enabled);
  } else {
    control->setEnabled(enabled);
  }
}

}  // namespace tallyhawk::platform
