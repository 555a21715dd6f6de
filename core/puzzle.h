// A finished puzzle: the one value the run hands out and every output reads whole, so
// that what an output shows comes from one place. The grid holds the puzzle's size; the
// marks are in its cells.
#pragma once

#include <string>

#include "gitter.h"
#include "marken.h"
#include "wortliste.h"

namespace velmor {

// Limits of the puzzle size.
inline constexpr int kMinSize = 1;
inline constexpr int kMaxSize = 100;

inline constexpr const char* kDefaultTitle = "Kreuzworträtsel";

struct Puzzle {
  std::string Titel = kDefaultTitle;  // the PDF's heading, the ipuz title
  std::string Quelldatei;             // where the words came from
  Wortliste Words;
  Gitter Grid;        // the kept layout, Grid.Breite() x Grid.Hoehe() cells
  int Startwort = 0;  // index of the start word in Words
  int Placed = 0;     // words in the grid
  int Total = 0;      // words in the list
  Marken Marks;       // Lösungswort, given letters, word breaks; empty without the options
};

}  // namespace velmor
