#include "clsWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace velmor::ui {

void clsWaitCursor::Show() {
  if (shown_) return;  // the hourglass is already up
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  shown_ = true;
}

clsWaitCursor::~clsWaitCursor() {
  if (shown_) {
    // The hourglass is the top of Qt's override stack; below it lies the earlier pointer.
    QGuiApplication::restoreOverrideCursor();
    return;
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace velmor::ui
