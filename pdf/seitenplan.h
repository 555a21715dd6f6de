// The pages of a puzzle's PDF, laid out in millimetres and drawn by one routine.
//
// The puzzle comes first: the empty grid with its numbers, then the clues under the
// headings Waagerecht and Senkrecht, flowing in two columns below the grid and on
// through further pages (a list that goes on in a new column repeats its heading).
// The print extras (output::PrintOptions) are those of the page for printing: the
// solution on pages of its own after the puzzle only with MitLoesung, the word bank
// (the answers in German order) after the clues with MitWortliste, blocked cells light
// grey with Sparsam; Einpassen plays no part, as the pages fit by themselves. A PDF of
// the solution alone (PdfInhalt::Loesung) holds just its pages. Every page is A4
// portrait.
//
// The puzzle maker's marks (marken.h) are drawn where they exist: the circled numbers of
// the Lösungswort in the cells' bottom right corners (puzzle and solution; a letter in
// such a cell stands left of its circle), the given letters in their cells, the bars at
// the word breaks; the Lösungswort's boxes follow the grid (after its last part, or at
// the top of the next page where they do not fit below it), empty under the puzzle and
// filled under the solution.
//
// Cells are 10 mm at most; smaller ones are taken so that the grid fits the page,
// and so that grid and clues fit one page where cells of at least three quarters of
// that size allow it. Cells are never smaller than kMinCell (nor than the widest
// number at 6 pt needs): a grid that would need smaller ones is cut into parts, in as
// few parts as keep the cells at kMinCell or more, each with its columns and rows
// numbered along its edges and a line naming it. As many parts go on a page as fit
// there, side by side and one below the other in reading order; parts without a letter
// cell are left out (the numbers along the edges of the others still tell how to join
// them). Every text is at least the size it is given, on any device.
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
#include "printextras.h"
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

// Bits of Seite::Inhalt: what a page holds, for the result message (PageContents).
inline constexpr unsigned kSeiteRaetsel = 1;  // the puzzle's grid or its Lösungswort boxes
inline constexpr unsigned kSeiteFragen = 2;
inline constexpr unsigned kSeiteWortliste = 4;
inline constexpr unsigned kSeiteLoesung = 8;

struct Seite {
  std::vector<GitterTeil> Teile;  // the page's parts of the grid, in reading order
  unsigned Inhalt = 0;            // kSeiteRaetsel | …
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
  bool Sparsam = false;                    // blocked cells light grey, sparing ink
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

// Sets the clues of a Schwedenrätsel's clue cells (Hinweisfelder) for cells of `zelle`
// mm, measured on `device`; those that do not fit go to ZuLang.
void SetClues(Seitenplan& plan, double zelle, const QPaintDevice& device);

// The smallest cell (mm) that the pages allow for the grid of `plan` on `device`:
// kMinCell, or more where the widest number at kMinNumberPoints needs it.
double SmallestCell(const Seitenplan& plan, const QPaintDevice& device);

// The pages of `puzzle` with the print extras `extras`: the puzzle's (and with
// extras.MitLoesung the solution's after them), or with PdfInhalt::Loesung the
// solution's alone. The texts are measured on `device`.
Seitenplan PlanPages(const Puzzle& puzzle, const QPaintDevice& device,
                     const output::PrintOptions& extras = {},
                     output::PdfInhalt inhalt = output::PdfInhalt::Raetsel);

// The circle of a Lösungswort cell `zelle` (mm), in its bottom right corner.
QRectF CircleIn(const QRectF& zelle);

// What the pages of `plan` hold, pages of the same content together:
// "Seiten 1–2 Rätsel; Seite 3 Rätsel und Fragen; Seite 4 Lösung".
std::string PageContents(const Seitenplan& plan);

// Draws page `index` of `plan` with `painter`, whose device is the one the plan was
// measured on (or one of the same resolution); the page's top left corner is the
// painter's origin.
void DrawPage(QPainter& painter, const Seitenplan& plan, size_t index);

// Draws part `teil` of the grid as the pages do (`teil` in mm from the painter's origin),
// on a device of any resolution: a page's grid, or the whole grid as a picture.
void DrawGrid(QPainter& painter, const Seitenplan& plan, const GitterTeil& teil);

}  // namespace velmor::pdf
