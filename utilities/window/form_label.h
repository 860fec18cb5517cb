// FormLabel: a label as the forms place them: plain text (a player name with markup characters
// shows literally), its top left corner fixed and its size following its caption; a click on
// it is reported by Clicked.
#pragma once

#include <QLabel>
#include <QString>

namespace tallyhawk::hawkdesk {

class FormLabel : public QLabel {
  Q_OBJECT

 public:
  FormLabel(QWidget* parent, const char* name, int left, int top, const QString& caption = {});

  // Sets the text and resizes the label to it.
  void SetCaption(const QString& caption);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tallyhawk::hawkdesk
