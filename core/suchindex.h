// Indexes that let a layout find a word's first fitting position without trying
// every cell.
//
// WortIndex describes the word list once: every distinct character gets a small
// number and every word its letters as numbers. It never changes and may be shared
// by the layouts of several threads.
//
// Suchindex belongs to one layout and follows its grid (see Layout::FillGrid). Per
// row and per column it keeps bits of the cells a word along that line may use, of
// the cells holding a word (a crossing), of the cells whose letter such a word must
// repeat, and per letter of the cells holding it: an index of the placed letters
// with which a whole row or column is matched against a word in a few operations
// per letter. Per line it also keeps the number of its newest anchor (a cell that
// received a word a crossing word along the line could cross), so that a word that
// already failed only looks at the lines that gained one since.
//
// The letter bits stay within a small budget: with more distinct letters than fit
// it, letters share slots (letter number modulo the slots), and a match the index
// finds must then be confirmed against the grid (Geteilt).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gitter.h"
#include "wortliste.h"

namespace velmor {

class WortIndex {
 public:
  explicit WortIndex(const Wortliste& liste);

  int LetterCount() const { return static_cast<int>(letters_.size()); }
  // Length of the longest word (the list need not be sorted).
  int MaxLength() const { return maxLength_; }
  // The letter's number, -1 when no word holds it.
  int LetterId(char32_t c) const;
  // The numbers of word i's letters, one after the other.
  const int* Letters(int i) const { return &ids_[static_cast<size_t>(begin_[i])]; }
  // Word i has a blank, which may stand on an empty cell beside another word.
  bool HasBlank(int i) const { return blank_[static_cast<size_t>(i)]; }

 private:
  std::vector<char32_t> letters_;  // sorted distinct characters
  std::vector<int> ids_;           // letter number per character of every word
  std::vector<size_t> begin_;      // word i's characters start at ids_[begin_[i]]
  std::vector<bool> blank_;
  int maxLength_ = 0;
};

enum Richtung : int { kH = 0, kV = 1 };

// The number of the lowest set bit. REQUIRES: l != 0.
inline int NiedrigstesBit(uint64_t l) { return std::countr_zero(l); }
inline int NiedrigstesBit(unsigned __int128 l) {
  const auto lo = static_cast<uint64_t>(l);
  return lo ? std::countr_zero(lo) : 64 + std::countr_zero(static_cast<uint64_t>(l >> 64));
}

class Suchindex {
 public:
  // A row (kH) or column (kV) as bits, bit i for column (row) i.
  using Linie = unsigned __int128;
  static constexpr int kLinieBits = 128;

  // Whether a puzzle of this size can be indexed: rows and columns fit into a Linie.
  static bool Passt(int breite, int hoehe) { return breite <= kLinieBits && hoehe <= kLinieBits; }
  // The letter slots per line for a puzzle of this size and `letters` distinct
  // letters: one per letter while the letter bits of all lines stay within a small
  // budget, fewer (shared) beyond it.
  static int Slots(int breite, int hoehe, int letters) {
    constexpr size_t kBudget = size_t{1} << 20;  // bytes of letter bits per layout
    const size_t most = kBudget / (static_cast<size_t>(breite + hoehe) * sizeof(Linie));
    return static_cast<int>(std::max<size_t>(1, std::min(static_cast<size_t>(letters), most)));
  }

  // Builds everything from the grid as it stands. REQUIRES: Passt(size of g).
  void Rebuild(const Gitter& g, const WortIndex& w);
  // Recomputes the bits of the puzzle cells in x0..x1 × y0..y1.
  void Update(const Gitter& g, int x0, int y0, int x1, int y1);
  // Notes that (x, y) just received a word.
  void NeuesWort(const Gitter& g, int x, int y);
  // The number the next anchor will get.
  int32_t Seq() const { return seq_; }

  // The lines along `richtung` that hold a start of a word of `len` letters
  // (1 <= len <= the longest word) whose cells are all usable, lie inside the puzzle
  // and include a crossing. Kept per length; lines that changed are worked out again.
  Linie Linien(int richtung, int len) const;
  // Those starts on line `i`. REQUIRES: Linien(richtung, len) since the last change.
  Linie Starts(int richtung, int i, int len) const {
    return starts_[LinienIndex(richtung, i) * static_cast<size_t>(maxLen_ + 1) +
                   static_cast<size_t>(len)];
  }
  // Cells of line `i` that hold a letter other than `letter` which a word along the
  // line would have to repeat.
  // With shared slots (Geteilt) these are the cells of the other slots' letters.
  Linie Fremd(int richtung, int i, int letter) const {
    const size_t l = LinienIndex(richtung, i);
    return muss_[l] &
           ~gleich_[l * static_cast<size_t>(slots_) + static_cast<size_t>(letter % slots_)];
  }
  // Letters share slots: a position the index finds may still hold another letter.
  bool Geteilt() const { return slots_ < letters_; }
  // The number of the line's newest anchor, -1 for none.
  int32_t Neuester(int richtung, int i) const { return neuester_[LinienIndex(richtung, i)]; }

 private:
  // Rows first, then columns.
  size_t LinienIndex(int richtung, int i) const {
    return richtung == kH ? static_cast<size_t>(i) : static_cast<size_t>(hoehe_ + i);
  }

  const WortIndex* wortIndex_ = nullptr;
  int breite_ = 0;
  int hoehe_ = 0;
  int maxLen_ = 1;
  int letters_ = 0;
  int slots_ = 1;  // letter slots per line (Slots)
  int32_t seq_ = 0;
  std::vector<Linie> frei_;               // usable: a letter other than a blank may go there
  std::vector<Linie> muss_;               // usable and holding a letter to repeat
  std::vector<Linie> kreuz_;              // usable and holding a word
  std::vector<Linie> gleich_;             // per line and slot: cells holding its letters
  std::vector<int32_t> neuester_;         // per line: newest anchor along it
  mutable std::vector<Linie> starts_;     // per line and length
  mutable std::vector<Linie> geaendert_;  // per direction and length: lines to work out
  mutable std::vector<Linie> mitStart_;   // per direction and length: lines with starts
};

}  // namespace velmor
