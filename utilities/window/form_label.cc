/*
 * Places a plain-text label that resizes to its caption and turns a left-button release into
 * Clicked.
 */
#include "utilities/window/form_label.h"

#include <QMouseEvent>

namespace tallyhawk::hawkdesk {

FormLabel::FormLabel(QWidget* parent, const char* name, int left, int top, const QString& caption)
    : QLabel(parent) {
  setObjectName(name);
  setTextFormat(Qt::PlainText);
  move(left, top);
  SetCaption(caption);
}

void FormLabel::SetCaption(const QString& caption) {
  setText(caption);
  adjustSize();
}

void FormLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A release after the mouse was dragged off the label is not a click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Clicked();
  }
}

}  // namespace tallyhawk::hawkdesk
