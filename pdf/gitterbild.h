// The grid as a picture for worksheets: the whole grid as one part, drawn by the pages'
// grid drawing (DrawGrid), on white with a margin of kBildRand around it; the empty
// grid with its numbers, or the solution with its letters.
//
// The size suits a text column of an A4 page in a word processor (16 cm wide with the
// usual margins of 2 to 2.5 cm): cells of kMaxCell at most, smaller so that the picture
// is at most kBildBreite wide and kBildHoehe high, but never smaller than the pages
// allow (SmallestCell), so that a large grid gives a larger picture, which the word
// processor scales down to the column when it is placed. A Schwedenrätsel's cells, which
// hold its clues, are kMinClueCell to kMaxClueCell, as on its pages. The SVG states its width and
// height in mm; the PNG has kBildDpi (its dots per metre set), fewer where the longer
// side would exceed kBildMaxPixel pixels, and so the same size on paper.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <string>

#include "outputs.h"
#include "puzzle.h"
#include "result.h"

namespace velmor::pdf {

inline constexpr double kBildBreite = 160.0;  // mm
inline constexpr double kBildHoehe = 200.0;   // mm
inline constexpr double kBildRand = 1.0;      // mm of white around the grid's frame
inline constexpr int kBildDpi = 300;
inline constexpr int kBildMaxPixel = 4800;

// The picture's width and height in mm.
// REQUIRES (as for the functions below): a grid of at least one cell.
QSizeF GridPictureSize(const Puzzle& puzzle);

// The picture as SVG, and as an image (white, 8-bit grey) for the PNG and the
// clipboard; a null image where it could not be made (no memory for it).
QByteArray GridSvg(const Puzzle& puzzle, bool loesung);
QImage GridImage(const Puzzle& puzzle, bool loesung);

// The file's bytes in `format` (output::PictureBuilder). Needs a QGuiApplication
// (EnsureGuiApplication) on this thread; without one, or when the picture cannot be
// made, the message says so.
Result<std::string> GridPicture(const Puzzle& puzzle, bool loesung, output::Bildformat format);

}  // namespace velmor::pdf
