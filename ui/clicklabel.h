// ClickLabel: a label that reports a click (press and release of the left button on
// it). The quick-info popup closes on a click on its text; the About box's links
// open their address, and underline themselves while the mouse moves over them.
#pragma once

#include <QLabel>

namespace velmor::ui {

class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // When on, the first mouse move over the label underlines it (the label needs mouse
  // tracking for that); whoever owns it takes the underline away again.
  void SetUnderlineOnHover(bool on) { underlineOnHover_ = on; }
  void SetUnderlined(bool on);

 signals:
  void clicked();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool underlineOnHover_ = false;
  bool pressed_ = false;
};

}  // namespace velmor::ui
