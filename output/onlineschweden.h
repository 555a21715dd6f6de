// The page for solving online of a Schwedenrätsel: the clue cells show their clues, and
// a click on a clue selects its answer. Only a grid with clue cells gets these
// additions: the array Hinweisfelder in the page's script data, the clue cells' content
// in the table, before </head> a style (onlineschweden.css) and before </body> a script
// (onlineschweden.js) that draws the arrows, fits the clue texts to their cells and
// ties the clues to their answers through the page's own clue lists; both are built
// into the program.
#pragma once

#include <string>

#include "puzzle.h"

namespace velmor::output {

// The script data, each line ending in CR LF; empty without clue cells:
//   const Hinweisfelder = [
//     { x: 0, y: 0, haelfte: 0, anzahl: 2, pfeil: 'rechts', wort: [1, 0, 'waagerecht'] },
//     ...
//   ];
// in reading order; `wort` is the answer's first cell and its direction.
std::string OnlineCluesData(const Puzzle& puzzle);

// The <td> of the clue cell at x, y with its clues (one <div class='hw'> per half),
// ending in CR LF. REQUIRES: puzzle.Grid(x, y).IstHinweisfeld()
std::string OnlineClueCell(const Puzzle& puzzle, int x, int y);

// The style before the first </head> and the script before the last </body>; the
// page unchanged without clue cells.
std::string InsertOnlineClues(std::string page, const Puzzle& puzzle);

}  // namespace velmor::output
