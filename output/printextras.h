// The extras of the two print outputs, the page for printing and the PDF: an answer
// sheet on a page of its own, a word bank under the clues, the ink saver and (the page
// only; the PDF fits its pages by itself) a layout fitted to one A4 page.
//
// They come into the merged page through three optional placeholder lines:
// "##Druckstil##" (a <style> element), "##Wortliste##" and "##Loesung##". A template
// without such a line still works: the style goes before the first "</head>", the
// word bank and then the answer sheet before the last "</body>" (or at the page's
// end when it has none). Without any extra the placeholder lines are removed and the
// page is the one the template gives on its own.
//
// The puzzle maker's marks (marken.h) need no extra: with any of them the page gets
// their style and, with a Lösungswort, its boxes right after the grid table (or at a
// line "##Loesungswort##"); the sizes stay the template's unless an extra fits them.
#pragma once

#include <string>
#include <vector>

#include "nummerierung.h"
#include "puzzle.h"

namespace velmor::output {

// One list of extras, read by both print outputs.
struct PrintOptions {
  bool MitLoesung = false;    // the answer sheet after the puzzle
  bool MitWortliste = false;  // the answers in alphabetical order under the clues
  bool Sparsam = false;       // blocked cells light grey with a thin outline
  bool Einpassen = false;     // the layout fitted to one A4 page
  // Any extra fits the layout to the page; without one the page stays as it was.
  bool Any() const { return MitLoesung || MitWortliste || Sparsam || Einpassen; }
};

// What a PDF holds: the puzzle's pages (the answers after them only with MitLoesung),
// or the answers' pages alone.
enum class PdfInhalt { Raetsel, Loesung };

// Sizes on paper, chosen so that the header, grid, clues and word bank fill one A4
// page where they can.
struct PrintLayout {
  double ZelleMm = 7.5;    // edge of a grid cell
  double ZifferPt = 6.5;   // clue numbers in the grid
  double HinweisPt = 8.0;  // clue texts and the word bank
  bool EineSeite = true;   // false: the clues continue on the next page
};

// The sizes for a grid of `gitter`'s size. `horizontal`, `vertikal`: the clue lines as
// printed ("7. Eingang"); `words`: the word bank, empty without one; `loesungsLaenge`:
// the boxes of the Lösungswort under the grid, 0 without one.
PrintLayout FitPrintLayout(const Gitter& gitter, const std::vector<std::string>& horizontal,
                           const std::vector<std::string>& vertikal,
                           const std::vector<std::u32string>& words, int loesungsLaenge);

// The answers in the grid (each placed word once per placement), sorted by German
// collation (ICU, locale "de").
std::vector<std::u32string> PlacedWordsSorted(const Puzzle& puzzle);

// The answer sheet: a heading and a table of the solved grid, blocked cells with
// class 'X', the others with their letter; each line ending in CR LF. With marks the
// cells carry the circled numbers and the bars, and the filled Lösungswort boxes follow
// the table.
std::string AnswerSheet(const Puzzle& puzzle);

// A grid cell that is not blocked, for a page's table: "<td" + style + ">" + text +
// "</td>" without marks. With marks the bars join `style` (BoundaryStyle's attribute or
// empty) as 3px right and bottom borders, and after `text` (the cell's number or letter)
// come the given letter `letter` centred (class 'vorgabe', where `given` asks for it;
// 'vorgabe links', left of the circle, in a cell with both) and the circled number
// bottom right (class 'kreis'); a cell with either gets class 'marke'.
std::string MarkedCell(const Puzzle& puzzle, int x, int y, const std::string& style,
                       const std::string& text, char32_t letter, bool given);

// The Lösungswort under the grid: a heading and a row of numbered boxes, one per
// letter, that wraps when it is wider than the page; `filled`: with the letters (the
// answer sheet). Empty without a Lösungswort. Each line ends in CR LF.
std::string SolutionWordBoxes(const Puzzle& puzzle, bool filled);

// The <style> element of the marks: circles, given letters, the Lösungswort boxes
// (on the answer sheet as large as its cells). `zelleMm`: the fitted cell on paper
// (PrintLayout), 0 for the template's own sizes; the answer sheet's cells follow from
// the size of `gitter`. With `answerSheet` a circled cell's letter there stands left of
// its circle.
std::string MarksStyle(double zelleMm, const Gitter& gitter, bool answerSheet = false);

// The word bank: a heading and the words, each line ending in CR LF.
std::string WordBank(const std::vector<std::u32string>& words);

// A clue list as a table whose heading row repeats on every page it runs over.
std::string ClueTable(const std::string& heading, const std::vector<ClueEntry>& entries);

// The <style> element of the extras for `layout` (fitted sizes apply when printing) and
// the answer sheet of a grid of `gitter`'s size.
std::string PrintStyle(const PrintOptions& options, const PrintLayout& layout,
                       const Gitter& gitter);

// The merged page with the extras in place of their placeholder lines or where the
// fixed rule puts them; placeholder lines without an extra are removed.
std::string InsertPrintExtras(std::string page, const std::string& style,
                              const std::string& wordBank, const std::string& answerSheet);

// The merged page with `boxes` (SolutionWordBoxes) in place of a line
// "##Loesungswort##", else right after the grid: after the first "</table>" (and its
// line end) that follows the table rows `tabelle`, else before the last "</body>" or
// at the end. Without boxes a "##Loesungswort##" line is removed.
std::string InsertSolutionWord(std::string page, const std::string& tabelle,
                               const std::string& boxes);

}  // namespace velmor::output
