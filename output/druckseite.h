// The extras of the page for printing: an answer sheet on a page of its own, a word
// bank under the clues, the ink saver and a layout fitted to one A4 page.
//
// They come into the merged page through three optional placeholder lines:
// "##Druckstil##" (a <style> element), "##Wortliste##" and "##Loesung##". A template
// without such a line still works: the style goes before the first "</head>", the
// word bank and then the answer sheet before the last "</body>" (or at the page's
// end when it has none). Without any extra the placeholder lines are removed and the
// page is the one the template gives on its own.
#pragma once

#include <string>
#include <vector>

#include "gitter.h"
#include "nummerierung.h"
#include "wortliste.h"

namespace velmor::output {

struct PrintOptions {
  bool MitLoesung = false;  // the answer sheet after the puzzle
  bool Wortliste = false;   // the answers in alphabetical order under the clues
  bool Sparsam = false;     // blocked cells light grey with a thin outline
  bool Einpassen = false;   // the layout fitted to one A4 page
  // Any extra fits the layout to the page; without one the page stays as it was.
  bool Any() const { return MitLoesung || Wortliste || Sparsam || Einpassen; }
};

// Sizes on paper, chosen so that the header, grid, clues and word bank fill one A4
// page where they can.
struct PrintLayout {
  double ZelleMm = 7.5;    // edge of a grid cell
  double ZifferPt = 6.5;   // clue numbers in the grid
  double HinweisPt = 8.0;  // clue texts and the word bank
  bool EineSeite = true;   // false: the clues continue on the next page
};

// `clues`: the clue lines as printed ("7. Eingang"), horizontal ones first;
// `words`: the word bank, empty without one.
PrintLayout FitPrintLayout(int breite, int hoehe, const std::vector<std::string>& horizontal,
                           const std::vector<std::string>& vertikal,
                           const std::vector<std::u32string>& words);

// The answers in the grid (each placed word once per placement), sorted by German
// collation (ICU, locale "de").
std::vector<std::u32string> PlacedWordsSorted(const Gitter& gitter, int breite, int hoehe,
                                              const Wortliste& liste);

// The answer sheet: a heading and a table of the solved grid, blocked cells with
// class 'X', the others with their letter; each line ending in CR LF.
std::string AnswerSheet(const Gitter& gitter, int breite, int hoehe);

// The word bank: a heading and the words, each line ending in CR LF.
std::string WordBank(const std::vector<std::u32string>& words);

// A clue list as a table whose heading row repeats on every page it runs over.
std::string ClueTable(const std::string& heading, const std::vector<ClueEntry>& entries);

// The <style> element of the extras for `layout` (fitted sizes apply when printing).
std::string PrintStyle(const PrintOptions& options, const PrintLayout& layout, int breite,
                       int hoehe);

// The merged page with the extras in place of their placeholder lines or where the
// fixed rule puts them; placeholder lines without an extra are removed.
std::string InsertPrintExtras(std::string page, const std::string& style,
                              const std::string& wordBank, const std::string& answerSheet);

}  // namespace velmor::output
