// Controls of the settings window that look and behave the same whatever the style:
// the frame with its caption on the border line, the box that shows a path's end, the
// red mark of a box that a run found empty, and Enter on push buttons.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QString>

namespace velmor::ui {

// A frame whose etched border runs through the middle of its caption, as the design
// lays it out. The style only gives the colours: its own group box frame lies lower in
// some styles (below the caption), where it would cut through the controls at the top.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;

  // The border's outer rectangle in the frame's coordinates.
  QRect BorderRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A read-only box for a path. When the path is wider than the box it shows its end,
// the file name, after "…"; text() keeps the whole path.
class PathBox : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

  // What the box shows of text().
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRect() const;
};

// Puts a red frame around `box` and `reason` in its tooltip, until its text changes.
void MarkBox(QLineEdit& box, const QString& reason);
// Takes the mark off again (nothing happens to a box without one).
void UnmarkBox(QLineEdit& box);
bool IsMarked(const QLineEdit& box);

// The width the style leaves for the caption of `button`, a check box or radio button,
// beside its mark and the gap after it.
int CaptionRoom(const QAbstractButton& button);
// Narrows the font of `button`, a check box or radio button of a designed width, until
// its caption fits CaptionRoom (a style's larger mark takes room from the caption); a
// caption that fits keeps the font.
void FitCaption(QAbstractButton& button);

// Moves the top-level `window` so that its frame, title bar first, lies in its screen's
// available area (without panels); a window larger than the area keeps its top left
// corner there.
void KeepFrameOnScreen(QWidget& window);

// Enter and Return on a focused push button of `window` click it, as Space does.
void EnterClicksButtons(QWidget& window);

}  // namespace velmor::ui
