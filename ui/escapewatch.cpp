/*
 * Pumps the event queue on demand, with an application-wide filter in place just for that moment.
 * Poll() clears pressed_ and installs the filter; eventFilter() then runs inside processEvents(),
 * swallows input and notes Esc in pressed_, which Poll() returns.
 */
#include "escapewatch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace velmor::ui {

bool EscapeWatch::Poll() {
  pressed_ = false;
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(this);
  QCoreApplication::processEvents();
  app->removeEventFilter(this);
  return pressed_;
}

bool EscapeWatch::ForOpenWindow(QObject* watched) const {
  if (!open_) return false;
  // A click passes the filter first for the native QWindow and then for the widget under the
  // pointer; both must get through, or the button never sees it.
  if (watched == open_->windowHandle()) return true;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return widget && widget->window() == open_;
}

bool EscapeWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) pressed_ = true;
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      return !ForOpenWindow(watched);
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    // Paint and timer events, among others, pass, so the windows can repaint.
    default:
      return false;
  }
}

}  // namespace velmor::ui
