// One attempt's layout: its grid, the placed words and the placement rules.
//
// In Schwedenrätsel mode (the compact search only) every placed word also gets a clue
// cell: the cell before its first letter in its own direction, or, where that is off
// the puzzle or holds two clues already, the cell beside its first letter across its
// direction. The cell must be in the puzzle, hold no letter and have a free half; the
// cell before the word must hold no letter, nor the cell after it. Both then never
// take a letter, so that every run of letters is exactly one word.
//
// FillGrid places each unplaced word at its first fitting position in reading order
// (rows top to bottom, columns left to right, horizontal before vertical at the same
// cell), pass after pass, exactly as trying every cell would. It finds that position
// from an index of the placed letters per row and column (see suchindex.h), and in
// later passes it only looks at the rows and columns that gained a letter a word
// could cross since the word was last tried: cells only gain letters and lose
// permission, and a position can only start to fit when one of its own cells gains
// a letter, so every other position still fails.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gitter.h"
#include "message.h"
#include "suchindex.h"
#include "wortliste.h"

namespace velmor {

struct FillResult {
  bool AllPlaced = false;  // every word is placed
  int Placed = 0;          // placed words after the last pass

  friend bool operator==(const FillResult&, const FillResult&) = default;
};

// One attempt's grid and placed flags, with the placement operations. The word list
// must outlive the layout.
class Layout {
 public:
  // REQUIRES: breite, hoehe >= 1; the longest word's start column breite/2 - L/2 >= -1.
  Layout(const Wortliste& liste, int breite, int hoehe, bool freiraum, MessageSink* sink);
  // The same with a word index built once for `liste` and shared with other layouts.
  Layout(const Wortliste& liste, int breite, int hoehe, bool freiraum, MessageSink* sink,
         std::shared_ptr<const WortIndex> wortIndex, bool schweden = false);

  void ResetGrid();
  void PlaceStartWord(int i);
  bool FitsHorizontal(int i, int x, int y) const;
  bool FitsVertical(int i, int x, int y) const;
  void PlaceHorizontal(int i, int x, int y);
  void PlaceVertical(int i, int x, int y);
  FillResult FillGrid();

  // The clue cell of word i placed at x, y in direction `richtung` (kH, kV) as the grid
  // stands; none when it has none or the cells before and after it break the rules.
  // Schwedenrätsel mode only.
  struct Hinweisplatz {
    int X = 0;
    int Y = 0;
    Pfeil Art = Pfeil::Keiner;
  };
  std::optional<Hinweisplatz> ClueCell(int i, int x, int y, int richtung) const;
  // Whether the first word of a layout, which crosses nothing, may go at x, y: in
  // Schwedenrätsel mode it needs its clue cell, otherwise it always may.
  bool FitsFirst(int i, int x, int y, int richtung) const;

  const Gitter& Grid() const { return gitter_; }
  Gitter& Grid() { return gitter_; }
  const std::vector<bool>& Benutzt() const { return benutzt_; }
  const Wortliste& Words() const { return liste_; }
  bool Freiraum() const { return freiraum_; }
  bool Schweden() const { return schweden_; }

 private:
  void Say(const char* code);
  // Tries word i once at its first fitting position; true when it was placed.
  bool TryWord(int i);
  template <typename Bits>
  int64_t SucheLinien(int i, int len, int32_t seit) const;
  bool ScanAllCells(int i);
  void PlaceAndIndexH(int i, int x, int y);
  void PlaceAndIndexV(int i, int x, int y);
  void PlaceClue(int i, int x, int y, int richtung);

  const Wortliste& liste_;
  bool freiraum_;
  bool schweden_ = false;
  MessageSink* sink_;
  Gitter gitter_;
  std::vector<bool> benutzt_;
  std::shared_ptr<const WortIndex> wortIndex_;
  // Kept by FillGrid only.
  bool indexiert_ = false;
  Suchindex index_;
  std::vector<int32_t> zuletzt_;  // per word: Seq() at its last try, 0 before the first
  std::vector<bool> neu_;         // scratch: which cells of a word are new
};

}  // namespace velmor
