/*
 * Draws the puzzle's grid, empty or solved, as a single picture in SVG or PNG. PlanPicture picks
 * the cell size and lays out the grid in millimetres; GridSvg and GridImage turn that into units
 * or pixels and share Draw for the painting. GridPicture chooses between them by format and turns
 * their empty results into an error message.
 */
#include "gitterbild.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "footerline.h"
#include "seitenplan.h"

namespace velmor::pdf {

namespace {

constexpr double kMmPerInch = 25.4;
// The SVG's user unit: a hundredth of a millimetre.
constexpr int kSvgDpi = 2540;

// A device of kBildDpi for measuring the numbers (SmallestCell).
QImage MeasuringImage() {
  // One pixel is enough, as only the resolution matters for measuring.
  QImage image(1, 1, QImage::Format_RGB32);
  // Qt wants dots per metre: 300 dpi, for example, would be 11811.
  const int dpm = static_cast<int>(std::lround(kBildDpi / kMmPerInch * 1000));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  return image;
}

// The grid of `puzzle` as one part at the picture's cell size.
struct Bildplan {
  Seitenplan Plan;
  GitterTeil Teil;
  QSizeF Mm;
};

Bildplan PlanPicture(const Puzzle& puzzle, bool loesung) {
  const int breite = puzzle.Grid.Breite();
  const int hoehe = puzzle.Grid.Hoehe();
  // A first plan without a cell size, needed to tell the kind of puzzle and to measure the
  // smallest cell; the real one follows once the size is known.
  Seitenplan plan = PlanGrid(puzzle, 0);
  const QImage measuring = MeasuringImage();
  // A Schwedenrätsel's cells hold its clues, and are as large as on its pages.
  const double largest = plan.Schweden ? kMaxClueCell : kMaxCell;
  const double smallest = plan.Schweden ? kMinClueCell : SmallestCell(plan, measuring);
  const double fit = std::min(
      {largest, (kBildBreite - 2 * kBildRand) / breite, (kBildHoehe - 2 * kBildRand) / hoehe});
  // The smallest size wins over the fit: with a fit of 4 and a smallest of 5 the cell is 5, and
  // the picture grows past its intended width or height rather than becoming unreadable.
  const double zelle = std::max(fit, smallest);
  plan = PlanGrid(puzzle, zelle);
  // Has to follow the second PlanGrid, which replaces the whole plan.
  if (plan.Schweden) SetClues(plan, zelle, measuring);
  GitterTeil teil{0, 0, breite, hoehe, kBildRand, kBildRand, zelle, loesung, false};
  const QSizeF mm(breite * zelle + 2 * kBildRand, hoehe * zelle + 2 * kBildRand);
  return {std::move(plan), teil, mm};
}

void Draw(QPainter& painter, const Bildplan& b, const QRectF& all) {
  painter.setRenderHint(QPainter::Antialiasing);
  // A new QImage has undefined pixels and an SVG no background, so the whole area is filled first.
  painter.fillRect(all, Qt::white);
  DrawGrid(painter, b.Plan, b.Teil);
}

Message Failed(bool loesung) {
  return ErrorMessage(std::string(loesung ? output::kWhatBildLoesung : output::kWhatBild) +
                      " konnte nicht erstellt werden.");
}

}  // namespace

// The solution flag does not affect the size, so either value would do.
QSizeF GridPictureSize(const Puzzle& puzzle) { return PlanPicture(puzzle, false).Mm; }

QByteArray GridSvg(const Puzzle& puzzle, bool loesung) {
  const Bildplan b = PlanPicture(puzzle, loesung);
  // 2540 / 25.4 makes 100 units a millimetre; rounding up keeps the last fraction of a unit inside
  // the picture.
  const QSize units(static_cast<int>(std::ceil(b.Mm.width() * kSvgDpi / kMmPerInch)),
                    static_cast<int>(std::ceil(b.Mm.height() * kSvgDpi / kMmPerInch)));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(kSvgDpi);
  svg.setSize(units);
  svg.setViewBox(QRect(QPoint(0, 0), units));
  svg.setTitle(QString::fromStdString(loesung ? "Lösung" : puzzle.Titel));
  svg.setDescription(QString::fromStdString(output::FooterLine()));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  Draw(painter, b, QRectF(QPointF(0, 0), units));
  // The SVG is complete in `bytes` only after the painter has ended.
  if (!painter.end()) return {};
  return bytes;
}

QImage GridImage(const Puzzle& puzzle, bool loesung) {
  const Bildplan b = PlanPicture(puzzle, loesung);
  const double longer = std::max(b.Mm.width(), b.Mm.height()) / kMmPerInch;
  // Lowers the resolution for a large picture so that its longer side keeps to kBildMaxPixel: 20
  // inches with a limit of 4000 pixels would give at most 200 dpi. Both sides use the same value,
  // which keeps the cells square.
  const int dpi = std::min(kBildDpi, static_cast<int>(kBildMaxPixel / longer));
  QImage image(static_cast<int>(std::ceil(b.Mm.width() / kMmPerInch * dpi)),
               static_cast<int>(std::ceil(b.Mm.height() / kMmPerInch * dpi)), QImage::Format_RGB32);
  if (image.isNull()) return {};
  const int dpm = static_cast<int>(std::lround(dpi / kMmPerInch * 1000));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  {
    // The inner scope ends the painter before the image is converted.
    QPainter painter;
    if (!painter.begin(&image)) return {};
    Draw(painter, b, image.rect());
  }
  // Black, grey and white only: grey levels hold every pixel at a quarter of the size.
  return image.convertToFormat(QImage::Format_Grayscale8);
}

Result<std::string> GridPicture(const Puzzle& puzzle, bool loesung, output::Bildformat format) {
  // Drawing text with Qt needs a QGuiApplication, so without one the call fails with a message
  // before any painting.
  if (QGuiApplication::instance() == nullptr) return Failed(loesung);
  QByteArray bytes;
  if (format == output::Bildformat::Svg) {
    bytes = GridSvg(puzzle, loesung);
  } else {
    const QImage image = GridImage(puzzle, loesung);
    if (image.isNull()) return Failed(loesung);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return Failed(loesung);
  }
  // GridSvg reports its failure as an empty array, which is caught here.
  if (bytes.isEmpty()) return Failed(loesung);
  return bytes.toStdString();
}

}  // namespace velmor::pdf
