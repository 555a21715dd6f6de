// frmVersuchNr: the borderless progress window of the attempt series.
//
// One large button, `cmdVersuchNr`, names the attempt under way. The run keeps the
// user-interface thread busy, so SetCaption() paints the new caption at once instead
// of waiting for the event loop. Below it, the line "Esc bricht ab" and the button
// "Abbrechen" say how to stop the run. The window takes no focus and is not in the
// taskbar.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace velmor::ui {

// A push button whose caption wraps onto further lines when it is wider than the button.
class WrappingButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class frmVersuchNr : public QWidget {
  Q_OBJECT
 public:
  explicit frmVersuchNr(QWidget* parent = nullptr);

  // Sets the caption of cmdVersuchNr and puts it on the screen before returning.
  void SetCaption(const QString& caption);
  // Shows the window centred over `anchor` (when given) and paints it at once.
  void ShowOver(const QWidget* anchor);

 signals:
  void captionChanged(const QString& caption);
  // A click on "Abbrechen".
  void cancelClicked();

 protected:
  // Keeps the window out of the taskbar, where it would show as "Form1".
  void showEvent(QShowEvent* event) override;

 private:
  WrappingButton* cmdVersuchNr;
  QPushButton* cmdAbbrechen;
};

}  // namespace velmor::ui
