// Indexes that let a layout find a word's first fitting position without trying
// every cell.
//
// WortIndex describes the word list once: every distinct character gets a small
// number, and each word lists its (letter, offset) pairs grouped by letter. It never
// changes and may be shared by the layouts of several threads.
//
// Suchindex belongs to one layout and follows its grid:
//   - an anchor log per letter: every cell that received a word, in the order it
//     received it, with a running sequence number. A fitting position must cross a
//     placed word at an equal letter, so its candidates come from these anchors;
//   - per row and per column a bit set of the cells that no letter (other than a
//     blank) can be written to in that direction: outside the puzzle or not
//     allowed, already used in that direction, or empty beside another word. A
//     position that covers such a cell cannot fit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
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
  bool HasBlank(int i) const { return blank_[static_cast<size_t>(i)]; }
  std::span<const Gruppe> Gruppen(int i) const {
    return {gruppen_.data() + gruppenBegin_[i],
            static_cast<size_t>(gruppenBegin_[i + 1] - gruppenBegin_[i])};
  }

 private:
  std::vector<char32_t> letters_;   // sorted distinct characters
  std::vector<int> ids_;            // letter number per character of every word
  std::vector<int> begin_;          // word i's characters start at ids_[begin_[i]]
  std::vector<int> offsets_;        // offsets grouped by letter, word after word
  std::vector<Gruppe> gruppen_;
  std::vector<int> gruppenBegin_;   // word i's groups: gruppen_[gruppenBegin_[i] ...]
  std::vector<bool> blank_;
};

class Suchindex {
 public:
  struct Anker {
    int32_t seq;
    int16_t x;
    int16_t y;
  };

  // Builds everything from the grid as it stands.
  void Rebuild(const Gitter& g, const WortIndex& w);
  // Recomputes the blocked bits of the puzzle cells in x0..x1 × y0..y1.
  void Update(const Gitter& g, int x0, int y0, int x1, int y1);
  void AddAnker(int letter, int x, int y) {
    anker_[static_cast<size_t>(letter)].push_back(Anker{seq_++, static_cast<int16_t>(x),
                                                        static_cast<int16_t>(y)});
  }

  // The sequence number the next anchor will get.
  int32_t Seq() const { return seq_; }
  // The anchors of `letter` with a sequence number of at least `seit`.
  std::span<const Anker> AnkerSeit(int letter, int32_t seit) const;

  // No blocked cell among (x, y) ... (x + len - 1, y). REQUIRES: inside the puzzle.
  bool FreiH(int x, int y, int len) const {
    return RangeClear(&sperrH_[static_cast<size_t>(y) * static_cast<size_t>(proZeile_)], x, len);
  }
  // No blocked cell among (x, y) ... (x, y + len - 1). REQUIRES: inside the puzzle.
  bool FreiV(int x, int y, int len) const {
    return RangeClear(&sperrV_[static_cast<size_t>(x) * static_cast<size_t>(proSpalte_)], y, len);
  }

 private:
  static bool RangeClear(const uint64_t* bits, int from, int len);
  static void SetBit(uint64_t* bits, int i, bool on) {
    const uint64_t mask = uint64_t{1} << (i & 63);
    if (on) {
      bits[i >> 6] |= mask;
    } else {
      bits[i >> 6] &= ~mask;
    }
  }

  int breite_ = 0;
  int hoehe_ = 0;
  int proZeile_ = 0;   // 64-bit words per row
  int proSpalte_ = 0;  // 64-bit words per column
  std::vector<uint64_t> sperrH_;
  std::vector<uint64_t> sperrV_;
  std::vector<std::vector<Anker>> anker_;
  int32_t seq_ = 0;
};

}  // namespace velmor
