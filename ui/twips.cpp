/*
 * Scales twips by dpi / 1440 to whole pixels, rounding position and size separately.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace velmor::ui {

Twips Twips::ForScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return Twips(dpi > 0 ? dpi : 96.0);
}

// Rounds to the nearest pixel: at 96 dpi, 100 twips are 6.67 and give 7.
int Twips::Px(int twips) const { return static_cast<int>(std::lround(twips * dpi_ / 1440.0)); }

QRect Twips::Rect(int left, int top, int width, int height) const {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

QSize Twips::Size(int width, int height) const { return QSize(Px(width), Px(height)); }

}  // namespace velmor::ui
