/*
 * Turns a left press and a release inside the label into clicked(), with pressed_ carrying the
 * state from one event to the other.
 */
#include "clicklabel.h"

#include <QMouseEvent>

namespace velmor::ui {

void ClickLabel::SetUnderlined(bool on) {
  if (font().underline() == on) return;
  QFont f = font();
  f.setUnderline(on);
  setFont(f);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
  if (!underlineOnHover_) {
    QLabel::mouseMoveEvent(event);
    return;
  }
  SetUnderlined(true);
  event->accept();  // the owner's background does not see it
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // Sent last, with pressed_ already reset, so no member is touched after a slot that may delete
  // the label.
  if (click) emit clicked();
}

}  // namespace velmor::ui
