// Esc while a run keeps the user-interface thread busy.
#pragma once

#include <QObject>

class QWidget;

namespace velmor::ui {

// Poll() lets the windows repaint and notices Esc meanwhile. Every other key press
// and click in those moments is dropped: it would otherwise act on the windows only
// once the run is over (a second Start, a menu, typing into a box). Only the mouse
// may work the window given to LetThrough (the progress window's cancel button).
class EscapeWatch : public QObject {
  Q_OBJECT
 public:
  // Handles the events that wait; true when Esc was pressed among them.
  bool Poll();
  // Mouse input to `window` and its controls goes through.
  void LetThrough(QWidget* window) { open_ = window; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ForOpenWindow(QObject* watched) const;

  bool pressed_ = false;
  QWidget* open_ = nullptr;
};

}  // namespace velmor::ui
