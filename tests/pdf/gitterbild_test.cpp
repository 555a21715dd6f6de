// The grid's pictures: their size on paper (SVG in mm, PNG by its dots per metre) and
// their cells, sampled in the PNG and in the SVG as drawn by Qt's SVG renderer:
// blocked, free, numbered, filled with a letter, as the grid has them.
#include "gitterbild.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <regex>

#include "fixtures.h"
#include "nummerierung.h"
#include "puzzlepdf.h"
#include "run.h"
#include "seitenplan.h"

namespace velmor::pdf {
namespace {

using output::Bildformat;

class Gitterbild : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureGuiApplication();
  }
};

Puzzle Tiere() {
  RunRequest r;
  r.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  r.Zuschneiden = true;
  r.Ausgaben.Txt.reset();
  r.Ausgaben.Html.reset();
  testing::RecordingObserver observer;
  auto p = GenerateRun(r, observer);
  EXPECT_TRUE(p.ok());
  return p.ok() ? *p : Puzzle{};
}

QByteArray Bytes(const Puzzle& p, bool loesung, Bildformat format) {
  auto bytes = GridPicture(p, loesung, format);
  EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().Text);
  return bytes.ok() ? QByteArray::fromStdString(*bytes) : QByteArray();
}

// The SVG's width and height attributes, in mm.
QSizeF SvgMm(const QByteArray& svg) {
  std::smatch m;
  const std::string text = svg.toStdString();
  if (!std::regex_search(text, m,
                         std::regex("<svg width=\"([\\d.]+)mm\" height=\"([\\d.]+)mm\""))) {
    return {};
  }
  return {std::stod(m[1]), std::stod(m[2])};
}

// Grids of each kind: small (largest cells), filling the column's width, as high as a
// page allows, and too large for the column (smallest cells, a larger picture whose
// PNG keeps to kBildMaxPixel).
TEST_F(Gitterbild, SizeOnPaper) {
  struct Fall {
    int Breite;
    int Hoehe;
    double ZelleMm;
  };
  for (const Fall& f : {Fall{4, 3, 10.0}, Fall{20, 20, 7.9}, Fall{10, 40, kMinCell},
                        Fall{12, 30, 198.0 / 30}, Fall{100, 100, kMinCell}}) {
    SCOPED_TRACE(std::to_string(f.Breite) + " x " + std::to_string(f.Hoehe));
    const Puzzle p = testing::MakePuzzle(testing::EmptyGrid(f.Breite, f.Hoehe), {});
    const QSizeF mm(f.Breite * f.ZelleMm + 2 * kBildRand, f.Hoehe * f.ZelleMm + 2 * kBildRand);
    const QSizeF size = GridPictureSize(p);
    EXPECT_NEAR(size.width(), mm.width(), 1e-9);
    EXPECT_NEAR(size.height(), mm.height(), 1e-9);

    const QSizeF svg = SvgMm(Bytes(p, false, Bildformat::Svg));
    EXPECT_NEAR(svg.width(), mm.width(), 0.01);
    EXPECT_NEAR(svg.height(), mm.height(), 0.01);

    const QImage png = QImage::fromData(Bytes(p, true, Bildformat::Png), "PNG");
    ASSERT_FALSE(png.isNull());
    const double dotsPerMm = png.dotsPerMeterX() / 1000.0;
    EXPECT_EQ(png.dotsPerMeterY(), png.dotsPerMeterX());
    EXPECT_NEAR(png.width() / dotsPerMm, mm.width(), 1 / dotsPerMm);
    EXPECT_NEAR(png.height() / dotsPerMm, mm.height(), 1 / dotsPerMm);
    EXPECT_LE(std::max(png.width(), png.height()), kBildMaxPixel);
    if (std::max(mm.width(), mm.height()) <= 400) {
      EXPECT_EQ(png.dotsPerMeterX(), 11811);  // 300 dpi
    }
  }
}

// What a cell shows in a picture drawn at `dotsPerMm`: grey at its right (a blocked
// cell), ink in its top left corner (a number) or about its middle (a letter), away
// from the lines and from each other's place.
struct Zellbild {
  bool Grau = false;
  bool Nummer = false;
  bool Buchstabe = false;
  friend bool operator==(const Zellbild&, const Zellbild&) = default;
};

Zellbild Sampled(const QImage& image, double dotsPerMm, double zelle, int x, int y) {
  const double left = (kBildRand + x * zelle) * dotsPerMm;
  const double top = (kBildRand + y * zelle) * dotsPerMm;
  const double c = zelle * dotsPerMm;
  auto ink = [&](double from, double to) {
    for (int py = static_cast<int>(top + from * c); py < static_cast<int>(top + to * c); ++py) {
      for (int px = static_cast<int>(left + from * c); px < static_cast<int>(left + to * c); ++px) {
        if (qGray(image.pixel(px, py)) < 0x60) return true;
      }
    }
    return false;
  };
  const int right =
      qGray(image.pixel(static_cast<int>(left + 0.85 * c), static_cast<int>(top + c / 2)));
  return {std::abs(right - 0x80) < 0x10, ink(0.05, 0.25), ink(0.45, 0.8)};
}

// Every cell of the puzzle and the solution, in the PNG and in the SVG.
TEST_F(Gitterbild, CellsAsTheGridHasThem) {
  testing::HofTor hoftor;
  for (const Puzzle& p : {hoftor.Whole(), Tiere()}) {
    const output::Nummerierung num = output::NumberClues(p.Grid, p.Words);
    const QSizeF mm = GridPictureSize(p);
    const double zelle = (mm.width() - 2 * kBildRand) / p.Grid.Breite();
    for (bool loesung : {false, true}) {
      QImage png = QImage::fromData(Bytes(p, loesung, Bildformat::Png), "PNG");
      ASSERT_FALSE(png.isNull());
      QSvgRenderer svg(Bytes(p, loesung, Bildformat::Svg));
      ASSERT_TRUE(svg.isValid());
      QImage drawn(static_cast<int>(std::ceil(mm.width() * 10)),
                   static_cast<int>(std::ceil(mm.height() * 10)), QImage::Format_RGB32);
      drawn.fill(Qt::red);  // whatever the SVG leaves undrawn shows
      {
        QPainter painter(&drawn);
        svg.render(&painter, QRectF(0, 0, mm.width() * 10, mm.height() * 10));
      }
      for (int y = 0; y < p.Grid.Hoehe(); ++y) {
        for (int x = 0; x < p.Grid.Breite(); ++x) {
          const bool blocked = num.Klasse(x, y) == output::Zellklasse::Blocked;
          const Zellbild expected{blocked,
                                  !loesung && num.Klasse(x, y) == output::Zellklasse::Numbered,
                                  loesung && !blocked};
          SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + (loesung ? " Lösung" : ""));
          EXPECT_EQ(Sampled(png, png.dotsPerMeterX() / 1000.0, zelle, x, y), expected);
          EXPECT_EQ(Sampled(drawn, 10, zelle, x, y), expected);
        }
      }
      EXPECT_EQ(qGray(drawn.pixel(1, 1)), 0xff) << "weißer Rand";
    }
  }
}

// A Schwedenrätsel's picture has its cells as large as on its pages, and each clue cell
// holds its clue.
TEST_F(Gitterbild, SchwedenraetselWithItsClues) {
  RunRequest r;
  r.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  r.Breite = r.Hoehe = "13";
  r.Schweden = true;
  r.Ausgaben.Txt.reset();
  r.Ausgaben.Html.reset();
  testing::RecordingObserver observer;
  auto run = GenerateRun(r, observer);
  ASSERT_TRUE(run.ok());
  const Puzzle& p = *run;
  const QSizeF mm = GridPictureSize(p);
  const double zelle = (mm.width() - 2 * kBildRand) / p.Grid.Breite();
  EXPECT_GE(zelle, kMinClueCell);
  EXPECT_LE(zelle, kMaxClueCell);
  const QImage png = QImage::fromData(Bytes(p, false, Bildformat::Png), "PNG");
  ASSERT_FALSE(png.isNull());
  int clues = 0;
  for (int y = 0; y < p.Grid.Hoehe(); ++y) {
    for (int x = 0; x < p.Grid.Breite(); ++x) {
      if (!p.Grid(x, y).IstHinweisfeld()) continue;
      ++clues;
      EXPECT_TRUE(Sampled(png, png.dotsPerMeterX() / 1000.0, zelle, x, y).Buchstabe)
          << x << "," << y << " ohne Text";
    }
  }
  EXPECT_GT(clues, 0);
}

// The same puzzle gives the same bytes, as every other output.
TEST_F(Gitterbild, SameBytesForTheSamePuzzle) {
  const Puzzle p = testing::HofTor().Whole();
  for (Bildformat format : {Bildformat::Svg, Bildformat::Png}) {
    EXPECT_EQ(Bytes(p, false, format), Bytes(p, false, format));
    EXPECT_NE(Bytes(p, false, format), Bytes(p, true, format));
  }
}

}  // namespace
}  // namespace velmor::pdf
