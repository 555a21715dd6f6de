/*
 * Copies a puzzle cut down to the smallest rectangle that holds every cell used by a word.
 */
#include "zuschnitt.h"

#include <algorithm>

namespace velmor {

Puzzle Trimmed(const Puzzle& p) {
  int minX = p.Breite, minY = p.Hoehe, maxX = -1, maxY = -1;
  for (int y = 0; y < p.Hoehe; ++y) {
    for (int x = 0; x < p.Breite; ++x) {
      if (p.Grid(x, y).FreiVonWorten()) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // Without a used cell maxX is still -1 and the size would come out negative, so cell (0, 0)
  // alone is kept.
  if (maxX < 0) minX = minY = maxX = maxY = 0;
  Puzzle t = p;
  t.Breite = maxX - minX + 1;
  t.Hoehe = maxY - minY + 1;
  t.Grid = Gitter(t.Breite, t.Hoehe, BorderFor(p.Words.MaxLength()));
  t.Grid.Reset();
  for (int y = 0; y < t.Hoehe; ++y) {
    for (int x = 0; x < t.Breite; ++x) t.Grid(x, y) = p.Grid(x + minX, y + minY);
  }
  return t;
}

}  // namespace velmor
