// Twips (1/1440 inch) to pixels: the one place where window geometry is converted.
//
// The windows give every position and size in twips, as laid out at design time.
// At 96 dots per inch 15 twips make a pixel; on other screens the factor follows the
// screen's logical resolution, so the windows keep their proportions.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace velmor::ui {

class Twips {
 public:
  // REQUIRES: dpi > 0
  explicit Twips(double dpi) : dpi_(dpi) {}

  // The logical resolution of the primary screen (96 dpi when there is none).
  static Twips ForScreen();

  double Dpi() const { return dpi_; }
  int Px(int twips) const;
  // A rectangle given as left, top, width, height in twips.
  QRect Rect(int left, int top, int width, int height) const;
  QSize Size(int width, int height) const;

 private:
  double dpi_;
};

// A control of the design: created with its caption or text in `parent`, named, and
// placed at its rectangle in twips.
template <class Control>
Control* MakeControl(const Twips& tw, QWidget* parent, const char* name, const QString& caption,
                     int left, int top, int width, int height) {
  auto* control = new Control(caption, parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(tw.Rect(left, top, width, height));
  return control;
}

}  // namespace velmor::ui
