#include "fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>

namespace velmor::ui {

namespace {

// The longest captions of the settings window, and their width in Arial (and in the
// metric-compatible Liberation Sans) in ems.
const char* const kSample = "Anzahl an Versuchen: Freiraum vor und nach Wort zum online Lösen";
constexpr double kArialSampleEms = 30.55;

// The sample's width in ems in `font`, measured large and unhinted so that rounding
// plays no part.
double SampleEms(QFont font) {
  constexpr int kPixels = 2048;
  font.setPixelSize(kPixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(kSample)) / kPixels;
}

}  // namespace

QFont FittedFont(const QStringList& families, double points, QFont::Weight weight) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(weight);
  // The family that is really used, with nothing of the list left to fall back to.
  QFont used(QFontInfo(font).family());
  used.setStyleHint(QFont::SansSerif);
  // Compared in the regular weight, as the design's widths are.
  const double widthRatio = SampleEms(used) / kArialSampleEms;
  used.setWeight(weight);
  // A metric-compatible family (within 1 %) keeps the designed size.
  used.setPointSizeF(widthRatio > 1.01 ? points / widthRatio : points);
  return used;
}

QFont FormsFont(double points, QFont::Weight weight) {
  static const QStringList kFamilies = {
      QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Arimo")};
  return FittedFont(kFamilies, points, weight);
}

void UseFormsFontEverywhere() { QApplication::setFont(FormsFont()); }

}  // namespace velmor::ui
