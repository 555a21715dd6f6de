// The text puzzle: with a title of its own (titel.h) that title, underlined with "~",
// then the empty grid drawn with ASCII characters (clue numbers in the
// cells where words start, blocked cells filled with X), the horizontal and the
// vertical clues, the footer line. It shows no solution letter but the given ones.
//
// Every cell is "|" and four characters wide and two lines high; its first line holds
// the clue number. The puzzle maker's marks (marken.h) change the grid only where
// they are:
//   - a given letter stands in the cell's second line, one blank in: "| A  ";
//   - a Lösungswort cell shows its number in brackets at the end of its second line:
//     "| (3)", "|(12)"; with a given letter in the same cell the letter moves to the
//     front ("|A(3)"), or, where both do not fit in four characters, to the end of the
//     first line ("|12 A" over "|(10)"), so that the grid's lines stay aligned; a field
//     grows only where even that does not fit, as a clue number of five digits does;
//   - a word break is a "#" in place of the "|" between the two cells and "====" in
//     place of the "----" under the cell above it;
//   - with a Lösungswort a block "Lösungswort:" follows the grid: one numbered box per
//     letter, drawn as the grid's cells with the number as in the circled cell, at most
//     as many a line as the grid is wide and no wider than 80 characters.
#pragma once

#include <string>

#include "puzzle.h"

namespace velmor::output {

// The whole file (UTF-8, every line ending in CR LF).
// REQUIRES: as NumberClues.
std::string TxtPuzzleText(const Puzzle& puzzle);

inline constexpr const char* kWhatTxt = "Die TXT-Ausgabe";

}  // namespace velmor::output
