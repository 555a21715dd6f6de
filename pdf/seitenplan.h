// The pages of a puzzle's PDF, laid out in millimetres and drawn by one routine.
//
// The puzzle comes first: the empty grid with its numbers, then the clues under the
// headings Waagerecht and Senkrecht, flowing in two columns below the grid and on
// through further pages (a list that goes on in a new column repeats its heading).
// The solution follows on a page of its own. Every page is A4 portrait.
//
// The puzzle maker's marks (marken.h) are drawn where they exist: the circled numbers of
// the Lösungswort in the cells' bottom right corners (puzzle and solution), the given
// letters in their cells, the bars at the word breaks; the Lösungswort's boxes follow
// the grid (after its last part, or at the top of the next page where they do not fit
// below it), empty under the puzzle and filled under the solution.
//
// Cells are 10 mm at most; smaller ones are taken so that the grid fits the page,
// and so that grid and clues fit one page where cells of at least three quarters of
// that size allow it. Cells are never smaller than kMinCell (nor than the widest
// number at 6 pt needs): a grid that would need smaller ones is cut into parts, each
// on a page of its own with its columns and rows numbered along its edges, in as few
// parts as keep the cells at kMinCell or more.
//
// PlanPages measures the texts on the device the pages are for; DrawPage draws one
// page with a QPainter on any paint device (the PDF writer, or a preview), DrawGrid
// one part of the grid alone.
#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "hinweissatz.h"
#include "nummerierung.h"
#include "puzzle.h"

namespace velmor::pdf {

inline constexpr double kPageWidth = 210.0;  // A4 portrait, mm
inline constexpr double kPageHeight = 297.0;
inline constexpr double kMaxCell = 10.0;  // mm
inline constexpr double kMinCell = 5.0;   // mm
inline constexpr double kMinNumberPoints = 6.0;

// A text in its box (mm from the page's top left corner).
struct Textblock {
  QString Inhalt;
  QRectF Rahmen;
  double Punkt = 9.0;
  bool Fett = false;
  bool Grau = false;
  Qt::Alignment Ausrichtung = Qt::AlignLeft | Qt::AlignTop;
  // Wrapped within the box's width: 0 (not wrapped), Qt::TextWordWrap, or for a text
  // with a word wider than the box Qt::TextWrapAnywhere, so that it never overflows.
  int Umbruch = 0;
};

struct Strich {
  QLineF Strecke;         // mm
  double Staerke = 0.25;  // mm
};

// The cells Spalte..Spalte+Spalten-1, Zeile..Zeile+Zeilen-1 of the grid on a page.
struct GitterTeil {
  int Spalte = 0;
  int Zeile = 0;
  int Spalten = 0;
  int Zeilen = 0;
  double Links = 0;  // mm: the top left corner of the part's first cell
  double Oben = 0;
  double ZelleMm = 0;        // the side of a cell
  bool Loesung = false;      // the letters instead of the numbers
  bool Koordinaten = false;  // column and row numbers along the top and left edges
};

struct Seite {
  std::optional<GitterTeil> Teil;  // the page's part of the grid, if it has one
  std::vector<Textblock> Texte;
  std::vector<Strich> Striche;
  std::vector<QRectF> Kaesten;  // mm: the Lösungswort's boxes
};

// Bits of Seitenplan::Trennlinien: a thick line on the cell's left or top edge, where a
// neighbour holds a letter of another word (the pages' BoundaryStyle). The bars at the
// word breaks of multi-word answers are marks (Marken::Balken), on the right and bottom.
inline constexpr unsigned char kTrennLinks = 1;
inline constexpr unsigned char kTrennOben = 2;

// A Schwedenrätsel's cells are larger, to hold the clues: 15 mm at most, and cut into
// parts below 12 mm, where clues of a few words still fit a half cell at 6 pt or more.
inline constexpr double kMaxClueCell = 15.0;  // mm
inline constexpr double kMinClueCell = 12.0;  // mm

// A clue cell of a Schwedenrätsel: its clues (1 or 2, the upper half first), each with
// its arrow and its text as set for the cell.
struct Hinweiszelle {
  int Anzahl = 0;
  Pfeil Art[2] = {Pfeil::Keiner, Pfeil::Keiner};
  GesetzterHinweis Satz[2];
  QString Text[2];  // the clue as the list has it, without markup
};

// What every page draws from: the cells as the other outputs number them.
struct Seitenplan {
  output::Nummerierung Num;
  std::vector<char32_t> Buchstaben;        // row-major, the solution letters
  std::vector<unsigned char> Trennlinien;  // row-major: kTrennLinks | kTrennOben
  velmor::Marken Marks;                    // circles, given letters, bars; empty without them
  double ZelleMm = 0;                      // as every grid part has it
  double ZifferPunkt = 0;                  // the numbers' size
  std::vector<Seite> Seiten;
  // A Schwedenrätsel: the clue cells, row-major (Anzahl 0 elsewhere), and the clues that
  // do not fit their cells at kClueMinPoints. No clue lists below the grid.
  bool Schweden = false;
  std::vector<Hinweiszelle> Hinweisfelder;
  QStringList ZuLang;
};

// The cells of `puzzle` as the pages draw them, without pages; ZelleMm and
// ZifferPunkt as for cells of `zelleMm`.
Seitenplan PlanGrid(const Puzzle& puzzle, double zelleMm);

// The smallest cell (mm) that the pages allow for the grid of `plan` on `device`:
// kMinCell, or more where the widest number at kMinNumberPoints needs it.
double SmallestCell(const Seitenplan& plan, const QPaintDevice& device);

// The pages of `puzzle`, with the texts measured on `device`.
Seitenplan PlanPages(const Puzzle& puzzle, const QPaintDevice& device);

// Draws page `index` of `plan` with `painter`, whose device is the one the plan was
// measured on (or one of the same resolution); the page's top left corner is the
// painter's origin.
void DrawPage(QPainter& painter, const Seitenplan& plan, size_t index);

// Draws part `teil` of the grid as the pages do (`teil` in mm from the painter's origin),
// on a device of any resolution: a page's grid, or the whole grid as a picture.
void DrawGrid(QPainter& painter, const Seitenplan& plan, const GitterTeil& teil);

}  // namespace velmor::pdf
