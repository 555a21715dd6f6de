// Trimming a finished puzzle: the rows and columns at its edges that hold no letter
// are cut off, so that every output describes the smaller grid. The words keep their
// numbers in the list; the cells move up and left by the cut.
#pragma once

#include "puzzle.h"

namespace velmor {

// The puzzle without its empty edge rows and columns. A puzzle without any letter
// keeps one cell.
Puzzle Trimmed(const Puzzle& puzzle);

}  // namespace velmor
