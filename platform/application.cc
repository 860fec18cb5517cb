/*
 * Keeps no state of its own: the title lives in Qt's application display name, and pending events
 * run through Qt's event processing.
 */
#include "platform/application.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace tallyhawk::platform {

void Set_Application_Title(const QString& title) {
  QGuiApplication::setApplicationDisplayName(title);
}

QString Application_Title() { return QGuiApplication::applicationDisplayName(); }

void Process_Messages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace tallyhawk::platform
