// Indexes that let a layout find a word's first fitting position without trying
// every cell.
//
// WortIndex describes the word list once: every distinct character gets a small
// number, and each word lists its (letter, offsets) groups. It never changes and may
// be shared by the layouts of several threads.
//
// Suchindex belongs to one layout and follows its grid (see Layout::FillGrid):
//   - per row and per column bits of the cells that no letter other than a blank can
//     be written to in that direction (not allowed, already used in that direction,
//     or empty beside another word), of the cells whose letter a word in that
//     direction must repeat, and per letter of the cells holding it; with these a
//     whole row or column is matched against a word in a few operations per letter;
//   - the anchors: every cell that received a word, numbered in the order it did,
//     with the direction a crossing word there would take. A fitting position must
//     cross a placed word at an equal letter, so a word that already failed only
//     needs the positions through anchors that came since.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "feld.h"
#include "wortliste.h"

namespace velmor {

class WortIndex {
 public:
  explicit WortIndex(const Wortliste& liste);

  // A run of one word's offsets that all hold the same letter.
  struct Gruppe {
    int letter;
    std::span<const int> offsets;
  };

  int LetterCount() const { return static_cast<int>(letters_.size()); }
  // Length of the longest word (the list need not be sorted).
  int MaxLength() const { return maxLength_; }
  // The letter's number, -1 when no word holds it.
  int LetterId(char32_t c) const;
  // The number of word i's k-th letter.
  const int& LetterAt(int i, int k) const { return ids_[static_cast<size_t>(begin_[i] + k)]; }
  // Word i has a blank, which may stand on an empty cell beside another word.
  bool HasBlank(int i) const { return blank_[static_cast<size_t>(i)]; }
  // Word i's groups, ordered by letter number.
  std::span<const Gruppe> Gruppen(int i) const {
    return {gruppen_.data() + gruppenBegin_[i],
            static_cast<size_t>(gruppenBegin_[i + 1] - gruppenBegin_[i])};
  }
  // Word i's group of `letter`, nullptr when the word lacks it.
  const Gruppe* FindGruppe(int i, int letter) const;

 private:
  static constexpr int kMaskBits = 63;  // letters from 63 on share the last bit

  std::vector<char32_t> letters_;   // sorted distinct characters
  std::vector<int> ids_;            // letter number per character of every word
  std::vector<int> begin_;          // word i's characters start at ids_[begin_[i]]
  std::vector<int> offsets_;        // offsets grouped by letter, word after word
  std::vector<Gruppe> gruppen_;
  std::vector<int> gruppenBegin_;   // word i's groups: gruppen_[gruppenBegin_[i] ...]
  std::vector<uint64_t> masken_;    // per word: bit per letter it holds
  std::vector<bool> blank_;
  int maxLength_ = 0;
};

enum Richtung : uint8_t { kH = 0, kV = 1 };

class Suchindex {
 public:
  // One anchor: a cell that received a word. Its number is its index in the log.
  struct Eintrag {
    int16_t x;
    int16_t y;
    int32_t letter;
    uint8_t richtung;  // direction of a word that would cross here
    bool tot;          // no word of two or more letters can ever cross here
  };
  // A row (kH) or column (kV) as bits, bit i for column (row) i.
  using Linie = unsigned __int128;
  static constexpr int kLinieBits = 128;

  // Builds everything from the grid as it stands.
  void Rebuild(const Gitter& g, const WortIndex& w);
  // Recomputes the bits of the puzzle cells in x0..x1 × y0..y1.
  void Update(const Gitter& g, int x0, int y0, int x1, int y1);
  // Logs the anchors of a cell that just received a word.
  // REQUIRES: the bits around it are up to date.
  void AddAnker(const Gitter& g, int letter, int x, int y);
  // Marks the anchors that lost all room as dead.
  void Refresh();

  int32_t Seq() const { return static_cast<int32_t>(log_.size()); }
  const std::vector<Eintrag>& Log() const { return log_; }

  // The run of usable cells through (x, y) along `richtung`, or false when the cell
  // itself is blocked. Runs are cut at maxLen - 1 cells on each side.
  bool Run(int richtung, int x, int y, int& von, int& bis) const;

  // No blocked cell among (x, y) ... (x + len - 1, y). REQUIRES: inside the puzzle.
  bool FreiH(int x, int y, int len) const { return RangeClear(ZeileH(y), x, len); }
  bool FreiV(int x, int y, int len) const { return RangeClear(SpalteV(x), y, len); }
  // The cells of a row (column) whose letter a word along it must repeat.
  const uint64_t* MussH(int y) const { return &mussH_[Off(y, proZeile_)]; }
  const uint64_t* MussV(int x) const { return &mussV_[Off(x, proSpalte_)]; }

  // Whole lines as bits, kept while rows and columns fit into a Linie.
  bool HatLinien() const { return linien_; }
  // Cells of line `i` along `richtung` that hold a letter other than `letter` which a
  // word along the line would have to repeat.
  Linie Fremd(int richtung, int i, int letter) const {
    const size_t l = LinienIndex(richtung, i);
    return muss_[l] & ~gleich_[l * static_cast<size_t>(letters_) + static_cast<size_t>(letter)];
  }
  // The number of the line's newest anchor along it, -1 for none.
  int32_t Neuester(int richtung, int i) const { return neuester_[LinienIndex(richtung, i)]; }
  // Cells of the line that hold a word (a crossing inside the usable cells).
  Linie Kreuzung(int richtung, int i) const { return kreuz_[LinienIndex(richtung, i)]; }
  // The lines along `richtung` that hold a start of a word of `len` letters
  // (1 <= len <= maxLen) whose cells are all unblocked, lie inside the puzzle and
  // include a crossing. Kept per length; lines that changed are worked out again.
  Linie Linien(int richtung, int len) const;
  // Those starts on line `i`. REQUIRES: Linien(richtung, len) since the last change.
  Linie Starts(int richtung, int i, int len) const {
    return starts_[LinienIndex(richtung, i) * static_cast<size_t>(maxLen_ + 1) +
                   static_cast<size_t>(len)];
  }

 private:
  static bool RangeClear(const uint64_t* bits, int from, int len);
  static size_t Off(int i, int per) { return static_cast<size_t>(i) * static_cast<size_t>(per); }
  const uint64_t* ZeileH(int y) const { return &sperrH_[Off(y, proZeile_)]; }
  const uint64_t* SpalteV(int x) const { return &sperrV_[Off(x, proSpalte_)]; }
  // Rows first, then columns.
  size_t LinienIndex(int richtung, int i) const {
    return richtung == kH ? static_cast<size_t>(i) : static_cast<size_t>(hoehe_ + i);
  }
  bool Lebt(const Eintrag& e) const;

  const WortIndex* wortIndex_ = nullptr;
  int breite_ = 0;
  int hoehe_ = 0;
  int maxLen_ = 1;
  int letters_ = 0;
  int proZeile_ = 0;   // 64-bit words per row
  int proSpalte_ = 0;  // 64-bit words per column
  std::vector<uint64_t> sperrH_;
  std::vector<uint64_t> sperrV_;
  std::vector<uint64_t> mussH_;
  std::vector<uint64_t> mussV_;
  bool linien_ = false;
  std::vector<Linie> frei_;    // not blocked
  std::vector<Linie> muss_;    // letter to repeat
  std::vector<Linie> kreuz_;   // not blocked and holding a word
  std::vector<Linie> gleich_;  // per line and letter: cells holding that letter
  std::vector<int32_t> neuester_;         // per line: newest anchor along it
  mutable std::vector<Linie> starts_;     // per line and length
  mutable std::vector<Linie> geaendert_;  // per direction and length: lines to work out
  mutable std::vector<Linie> mitStart_;   // per direction and length: lines with starts
  std::vector<Eintrag> log_;
};

}  // namespace velmor
