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

int Twips::px(int twips) const { return static_cast<int>(std::lround(twips * dpi_ / 1440.0)); }

QRect Twips::rect(int left, int top, int width, int height) const {
  return QRect(px(left), px(top), px(width), px(height));
}

QSize Twips::size(int width, int height) const { return QSize(px(width), px(height)); }

}  // namespace velmor::ui
