// The puzzle maker's marks on the page for solving online: the Lösungswort's circled
// cells and its boxes under the grid, the given letters and the bars at the word
// breaks. online.zrb stays as it is; only a puzzle with marks gets these additions: the
// object Marken in the page's script data, classes and the circle numbers in the cells,
// before </head> a style (onlinemarken.css) and a script that puts the given letters
// into the stored progress (onlinemarken-kopf.js), before </body> the script that gives
// the page its marks through the page script's interface, or through what a page
// without it offers (onlinemarken.js); the three are built into the program.
#pragma once

#include <string>

#include "puzzle.h"

namespace velmor::output {

// The script data, each line ending in CR LF; empty without marks:
//   const Marken = {
//     loesungswort: [[x, y], ...],  // the Lösungswort's cells in the word's order
//     vorgaben: [[x, y], ...]       // the cells whose letter is given
//   };
std::string OnlineMarksData(const Puzzle& puzzle);

// The class attribute of a letter cell's <td> (" class='kreis vorgabe balkenR balkenU'",
// the marks it has), or empty.
std::string OnlineCellClass(const Puzzle& puzzle, int x, int y);

// What follows a letter cell's letter span: the circle number of a Lösungswort cell,
// or empty.
std::string OnlineCellNumber(const Puzzle& puzzle, int x, int y);

// OnlineMarksHead() before the first </head> and OnlineMarksScript() before the last
// </body> (the head's part before </body> without </head>, both at the end without
// </body>); the page unchanged without marks.
std::string InsertOnlineMarks(std::string page, const Puzzle& puzzle);

// What is inserted, each line ending in CR LF: the <style> and the first <script>; the
// <script> at the end.
std::string OnlineMarksHead();
std::string OnlineMarksScript();

}  // namespace velmor::output
