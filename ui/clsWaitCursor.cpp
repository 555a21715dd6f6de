#include "clsWaitCursor.h"

#include <QGuiApplication>

namespace velmor::ui {

void clsWaitCursor::Show() {
  if (shown_) return;  // the hourglass is already up and the earlier pointer remembered
  const QCursor* current = QGuiApplication::overrideCursor();
  SavedPointer = current ? std::optional<QCursor>(*current) : std::nullopt;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  shown_ = true;
}

clsWaitCursor::~clsWaitCursor() {
  if (shown_) {
    // The hourglass is the top of Qt's override stack; below it lies SavedPointer.
    QGuiApplication::restoreOverrideCursor();
    return;
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace velmor::ui
