// The words of a finished puzzle that the layout left out, and why.
#pragma once

#include <string>
#include <vector>

#include "puzzle.h"

namespace velmor {

// A run refuses a list with a word longer than the puzzle's width before the layout, so a
// word is only ever left out for want of a crossing (or of room for its clue cell).
// Measured against a trimmed grid, a left-out word may be longer than both its sides;
// that says nothing about why it is missing.
enum class LeftOutReason {
  NoCrossing,  // no fitting crossing with the placed words was found
  NoClueCell,  // Schwedenrätsel: crossings fit, but none with room for a clue cell
};

struct LeftOutWord {
  int Index = 0;  // in puzzle.Words
  LeftOutReason Reason = LeftOutReason::NoCrossing;

  friend bool operator==(const LeftOutWord&, const LeftOutWord&) = default;
};

// The words that are nowhere in the grid, in source order (list order for a list
// built in code).
std::vector<LeftOutWord> LeftOutWords(const Puzzle& puzzle);
std::vector<LeftOutWord> LeftOutWords(const Wortliste& liste, const Gitter& gitter);

// The left-out entries as a word list: each source line as it stood (UTF-8), CR LF.
std::string LeftOutList(const Puzzle& puzzle, const std::vector<LeftOutWord>& left);

// "keine passende Kreuzung gefunden" or "kein Platz für ein Hinweisfeld gefunden".
std::string ReasonText(LeftOutReason reason);

// The text for the details of the result message: a heading, then one line per word:
// word, clue and reason.
std::string LeftOutDetails(const Wortliste& liste, const std::vector<LeftOutWord>& left);

}  // namespace velmor
