// One attempt's layout: its grid, the placed words and the placement rules.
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
         std::shared_ptr<const WortIndex> wortIndex);

  void ResetGrid();
  void PlaceStartWord(int i);
  bool FitsHorizontal(int i, int x, int y) const;
  bool FitsVertical(int i, int x, int y) const;
  void PlaceHorizontal(int i, int x, int y);
  void PlaceVertical(int i, int x, int y);
  FillResult FillGrid();

  const Gitter& Grid() const { return gitter_; }
  Gitter& Grid() { return gitter_; }
  const std::vector<bool>& Benutzt() const { return benutzt_; }
  const Wortliste& Words() const { return liste_; }
  bool Freiraum() const { return freiraum_; }

 private:
  void Say(const char* code);
  // Tries word i once at its first fitting position; true when it was placed.
  bool TryWord(int i);
  template <typename Bits>
  int64_t SucheLinien(int i, int len, int32_t seit) const;
  bool ScanAllCells(int i);
  void PlaceAndIndexH(int i, int x, int y);
  void PlaceAndIndexV(int i, int x, int y);

  const Wortliste& liste_;
  bool freiraum_;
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
