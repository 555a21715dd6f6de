// Esc while a run keeps the user-interface thread busy.
#pragma once

#include <QObject>

namespace velmor::ui {

// Poll() lets the windows repaint and notices Esc meanwhile. Every other key press
// and click in those moments is dropped: it would otherwise act on the windows only
// once the run is over (a second Start, a menu, typing into a box).
class EscapeWatch : public QObject {
  Q_OBJECT
 public:
  // Handles the events that wait; true when Esc was pressed among them.
  bool Poll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace velmor::ui
