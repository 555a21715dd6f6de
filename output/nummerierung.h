// Clue numbering shared by every puzzle output: one walk over the puzzle's cells,
// rows top to bottom, columns left to right. Cells are blocked (no word), numbered
// (a word starts there) or open; numbered cells get 1, 2, 3, ... in walk order, and
// each direction gets its list of clue entries. The same grid always gives the same
// numbers, so the text puzzle and both pages agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gitter.h"
#include "wortliste.h"

namespace velmor::output {

enum class Zellklasse { Blocked, Numbered, Open };

struct ClueEntry {
  int Nummer = 0;
  std::string Beschreibung;  // the clue exactly as stored (UTF-8)
  int X = 0;                 // the numbered cell where the word starts
  int Y = 0;

  friend bool operator==(const ClueEntry&, const ClueEntry&) = default;
};

struct Nummerierung {
  int Breite = 0;
  int Hoehe = 0;
  std::vector<Zellklasse> Klassen;  // row-major, Breite * Hoehe
  std::vector<int> Nummern;         // row-major; 0 for cells that are not numbered
  std::vector<ClueEntry> Horizontal;
  std::vector<ClueEntry> Vertikal;

  // REQUIRES: 0 <= x < Breite, 0 <= y < Hoehe
  Zellklasse Klasse(int x, int y) const { return Klassen[Index(x, y)]; }
  int Nummer(int x, int y) const { return Nummern[Index(x, y)]; }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(Breite) + static_cast<size_t>(x);
  }
};

// Classifies the puzzle's cells and collects the entries: a numbered cell gives a
// horizontal entry when Anfang is 1 or 3 and WortH is set, a vertical one when Anfang is
// 2 or 3 and WortV is set; its number is used up either way.
// REQUIRES: a grid of at least one cell; the word indices are valid for `liste`.
Nummerierung NumberClues(const Gitter& gitter, const Wortliste& liste);

// The thick word-boundary lines of a cell that is not blocked, as a style attribute
// that starts with a blank: the left mark when the left neighbour is not blocked and
// holds another horizontal word, the top mark likewise upwards with the vertical word.
// Empty without marks.
std::string BoundaryStyle(const Gitter& gitter, int x, int y);

// number + ". " + clue ("7. Eingang").
std::string EntryText(const ClueEntry& entry);

// A clue for a page: the harmless inline tags b, i, u, em, strong, sub, sup (opening and
// closing) and br (also "<br/>", "<br />"), without attributes and in any case, pass
// exactly as written; every other "<" and ">" becomes "&lt;" and "&gt;", so that a word
// list from elsewhere cannot run script in a solver's browser. "&" stays as written.
std::string HtmlClue(std::string_view clue);

// EntryText with HtmlClue.
std::string HtmlEntryText(const ClueEntry& entry);

}  // namespace velmor::output
