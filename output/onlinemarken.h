// The puzzle maker's marks on the page for solving online: the Lösungswort's circled
// cells and its boxes under the grid, the given letters and the bars at the word
// breaks. online.zrb stays as it is; only a puzzle with marks gets these additions: the
// object Marken in the page's script data, classes and the circle numbers in the cells,
// a style before </head> and a script before </body> (onlinemarken.css and
// onlinemarken.js, built into the program) that work through what the page's own
// script offers.
#pragma once

#include <string>

#include "marken.h"

namespace velmor::output {

// The script data, each line ending in CR LF; empty without marks:
//   const Marken = {
//     loesungswort: [[x, y], ...],  // the Lösungswort's cells in the word's order
//     vorgaben: [[x, y], ...]       // the cells whose letter is given
//   };
std::string OnlineMarksData(const Marken& marken);

// The class attribute of a letter cell's <td> (" class='kreis vorgabe balkenR balkenU'",
// the marks it has), or empty.
std::string OnlineCellClass(const Marken& marken, int x, int y);

// What follows a letter cell's letter span: the circle number of a Lösungswort cell,
// or empty.
std::string OnlineCellNumber(const Marken& marken, int x, int y);

// The marks' style before the first </head> and their script before the last </body>
// (both at the end when the tag is missing); the page unchanged without marks.
std::string InsertOnlineMarks(std::string page, const Marken& marken);

// The style and the script as they are inserted, each line ending in CR LF.
std::string OnlineMarksStyle();
std::string OnlineMarksScript();

}  // namespace velmor::output
