// Twips (1/1440 inch) to pixels: the one place where window geometry is converted.
//
// The windows give every position and size in twips, as laid out at design time.
// At 96 dots per inch 15 twips make a pixel; on other screens the factor follows the
// screen's logical resolution, so the windows keep their proportions.
#pragma once

#include <QRect>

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

}  // namespace velmor::ui
