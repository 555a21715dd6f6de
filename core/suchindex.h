// Indexes that let a layout find a word's first fitting position without trying
// every cell.
//
// WortIndex describes the word list once: every distinct character gets a small
// number, and each word lists its (letter, offsets) groups. It never changes and may
// be shared by the layouts of several threads.
//
// Suchindex belongs to one layout and follows its grid (see Layout::FillGrid):
//   - per row and per column a bit set of the cells that no letter other than a blank
//     can be written to in that direction (not allowed, already used in that
//     direction, or empty beside another word), and one of the cells whose letter a
//     word in that direction must repeat;
//   - the anchors: every cell that received a word, numbered in the order it did, with
//     the direction a crossing word there would take. A fitting position must cross a
//     placed word at an equal letter, so its candidates come from these anchors.
//     Beside the plain log the live anchors are kept per direction, letter and
//     room (the run of usable cells around them), so a word only visits anchors
//     with room for it.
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
  // The letter's number, -1 when no word holds it.
  int LetterId(char32_t c) const;
  // The number of word i's k-th letter.
  int LetterAt(int i, int k) const { return ids_[static_cast<size_t>(begin_[i] + k)]; }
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
};

enum Richtung : uint8_t { kH = 0, kV = 1 };

class Suchindex {
 public:
  // One anchor in the plain log; its number is its index there.
  struct Eintrag {
    int16_t x;
    int16_t y;
    int32_t letter;
    uint8_t richtung;  // direction of a word that would cross here
    bool tot;          // no word of two or more letters can ever cross here
  };
  // A live anchor with the run of usable cells along its direction: columns (for
  // kH) or rows (for kV) von .. bis, both inclusive, at the time it was last looked at.
  // Beside it, the nearest cells in the run before and after it whose letters a word
  // there must repeat: `vorAbstand` cells before with `vor`, `nachAbstand` cells after
  // with `nach`; a distance of 0 means there is none.
  struct Platz {
    int16_t x;
    int16_t y;
    int16_t von;
    int16_t bis;
    int16_t vorAbstand;
    int16_t nachAbstand;
    char32_t vor;
    char32_t nach;
  };
  // Room classes: a word of length L visits the classes c >= KlasseFor(L).
  static constexpr int kKlassen = 8;
  static int KlasseFor(int len) { return len >= 16 ? kKlassen - 1 : (len - 2) / 2; }

  // Builds everything from the grid as it stands.
  void Rebuild(const Gitter& g, const WortIndex& w, int maxLen);
  // Recomputes the bits of the puzzle cells in x0..x1 × y0..y1.
  void Update(const Gitter& g, int x0, int y0, int x1, int y1);
  // Logs an anchor. REQUIRES: the bits around it are up to date.
  void AddAnker(const Gitter& g, int letter, int x, int y);
  // Recomputes every live anchor's run and class; drops the dead ones.
  void Refresh(const Gitter& g);

  int32_t Seq() const { return static_cast<int32_t>(log_.size()); }
  const std::vector<Eintrag>& Log() const { return log_; }
  const std::vector<Platz>& Plaetze(int richtung, int letter, int klasse) const {
    return plaetze_[Slot(richtung, letter, klasse)];
  }

  // The run of usable cells through (x, y) along `richtung`, or false when the cell
  // itself is blocked. Runs are cut at maxLen - 1 cells on each side.
  bool Run(int richtung, int x, int y, int& von, int& bis) const;

  // No blocked cell among (x, y) ... (x + len - 1, y). REQUIRES: inside the puzzle.
  bool FreiH(int x, int y, int len) const { return RangeClear(ZeileH(y), x, len); }
  bool FreiV(int x, int y, int len) const { return RangeClear(SpalteV(x), y, len); }
  // Cells among them whose letter must be repeated, as bits from x (from y).
  const uint64_t* MussH(int y) const { return &mussH_[Off(y, proZeile_)]; }
  const uint64_t* MussV(int x) const { return &mussV_[Off(x, proSpalte_)]; }
  int ProZeile() const { return proZeile_; }
  int ProSpalte() const { return proSpalte_; }

 private:
  static bool RangeClear(const uint64_t* bits, int from, int len);
  static size_t Off(int i, int per) { return static_cast<size_t>(i) * static_cast<size_t>(per); }
  const uint64_t* ZeileH(int y) const { return &sperrH_[Off(y, proZeile_)]; }
  const uint64_t* SpalteV(int x) const { return &sperrV_[Off(x, proSpalte_)]; }
  size_t Slot(int richtung, int letter, int klasse) const {
    return (static_cast<size_t>(richtung) * static_cast<size_t>(letters_) +
            static_cast<size_t>(letter)) * kKlassen + static_cast<size_t>(klasse);
  }
  // Puts a live anchor into its class; false when it is dead.
  bool Einordnen(const Gitter& g, const Eintrag& e);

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
  std::vector<Eintrag> log_;
  std::vector<std::vector<Platz>> plaetze_;
};

}  // namespace velmor
