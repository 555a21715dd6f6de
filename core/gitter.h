// The grid of cells of a layout (Gitter).
//
// Gitter holds the puzzle's cells, columns 0..Breite-1 and rows 0..Hoehe-1, inside a
// border of blocked cells that starts at -1 and reaches far enough right and down
// for the longest word. Cells outside even that border read as blocked, empty cells,
// exactly as the border itself does, so no read can leave the grid.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

#include "feld.h"

namespace velmor {

class Gitter {
 public:
  Gitter() = default;
  // REQUIRES: breite >= 1, hoehe >= 1, rand >= 1 (cells right of / below the puzzle).
  Gitter(int breite, int hoehe, int rand)
      : breite_(breite),
        hoehe_(hoehe),
        spalten_(breite + rand + 1),
        zeilen_(hoehe + rand + 1),
        cells_(static_cast<size_t>(spalten_) * static_cast<size_t>(zeilen_)) {
    assert(breite >= 1 && hoehe >= 1 && rand >= 1);
  }

  int Breite() const { return breite_; }
  int Hoehe() const { return hoehe_; }
  // Stored cells: x in MinX()..MaxX(), y in MinY()..MaxY().
  int MinX() const { return -1; }
  int MinY() const { return -1; }
  int MaxX() const { return spalten_ - 2; }
  int MaxY() const { return zeilen_ - 2; }

  bool Stored(int x, int y) const { return x >= -1 && y >= -1 && x <= MaxX() && y <= MaxY(); }
  bool InPuzzle(int x, int y) const { return x >= 0 && y >= 0 && x < breite_ && y < hoehe_; }

  const Feld& operator()(int x, int y) const {
    static const Feld kOutside{};
    return Stored(x, y) ? cells_[Index(x, y)] : kOutside;
  }
  // REQUIRES: Stored(x, y)
  Feld& operator()(int x, int y) {
    assert(Stored(x, y));
    return cells_[Index(x, y)];
  }

  // Every cell back to its reset state: Erlaubt exactly inside the puzzle.
  void Reset() {
    for (int y = -1; y <= MaxY(); ++y) {
      for (int x = -1; x <= MaxX(); ++x) {
        Feld& f = cells_[Index(x, y)];
        f = Feld{};
        f.Erlaubt = InPuzzle(x, y);
      }
    }
  }

  friend bool operator==(const Gitter&, const Gitter&) = default;

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y + 1) * static_cast<size_t>(spalten_) + static_cast<size_t>(x + 1);
  }

  int breite_ = 0;
  int hoehe_ = 0;
  int spalten_ = 0;
  int zeilen_ = 0;
  std::vector<Feld> cells_;
};

// Border needed right of and below the puzzle for a list whose longest word has
// `maxLength` letters.
inline int BorderFor(int maxLength) { return maxLength + 1; }

}  // namespace velmor
