// The run as a JSON report for scripts and other tools: the size, the start word, the
// counts, every placed word with its number, direction, first cell and clue, and every
// left-out word with its reason. README.md describes the fields.
//
// The puzzle maker's marks add fields only where they are, after the others: a placed
// answer of several words gets "teile" (the letters of each word, [5, 5]); a Lösungswort
// gives "loesungswort" (the word and its cells in its order with their circled numbers),
// given letters give "vorgaben" (their cells in reading order). Each cell names its
// column, row and letter. A title of its own (titel.h) comes last as "titel", as typed.
#pragma once

#include <string>

#include "puzzle.h"

namespace velmor::output {

// The whole file (UTF-8 JSON, lines ending in LF). Columns and rows count from 1 at
// the top left cell, as the puzzle (trimmed or not) has them.
std::string ReportText(const Puzzle& puzzle);

inline constexpr const char* kWhatReport = "Der Bericht";

}  // namespace velmor::output
