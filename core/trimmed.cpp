/*
 * Cuts a puzzle down to the smallest rectangle that holds its used cells, clue cells included, and
 * copies them into a new grid.
 */
#include "trimmed.h"

#include <algorithm>

namespace velmor {

Puzzle Trimmed(const Puzzle& p) {
  const int breite = p.Grid.Breite();
  const int hoehe = p.Grid.Hoehe();
  int minX = breite, minY = hoehe, maxX = -1, maxY = -1;
  for (int y = 0; y < hoehe; ++y) {
    for (int x = 0; x < breite; ++x) {
      if (p.Grid(x, y).FreiVonWorten() && !p.Grid(x, y).IstHinweisfeld()) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // maxX is still -1 when no cell was used; the bounds then shrink to cell (0, 0).
  if (maxX < 0) minX = minY = maxX = maxY = 0;
  Puzzle t = p;
  t.Grid = Gitter(maxX - minX + 1, maxY - minY + 1, BorderFor(p.Words.MaxLength()));
  t.Grid.Reset();
  for (int y = 0; y < t.Grid.Hoehe(); ++y) {
    for (int x = 0; x < t.Grid.Breite(); ++x) t.Grid(x, y) = p.Grid(x + minX, y + minY);
  }
  return t;
}

}  // namespace velmor
