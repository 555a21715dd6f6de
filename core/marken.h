// The puzzle maker's conventions of German puzzles: the spelling of the answers before
// the layout (umlauts as two letters, answers of several words joined), and after it the
// marks every output shows: a Lösungswort in circled cells, given letters and the bars
// at the word breaks of multi-word answers.
//
// Everything here is opt-in: with default options the word list is left as it is and
// the marks are empty, so that every output stays what it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gitter.h"
#include "result.h"
#include "wortliste.h"

namespace velmor {

// A puzzle cell, column X and row Y from 0.
struct Zelle {
  int X = 0;
  int Y = 0;
  friend bool operator==(const Zelle&, const Zelle&) = default;
};

// How the answers are spelled in the grid.
struct Schreibweise {
  bool UmlauteErsetzen = false;  // Ä → AE, Ö → OE, Ü → UE, ß → SS
  bool Mehrwort = false;         // blanks and hyphens removed; the clue gets the word lengths
};

enum class VorgabeArt { Keine, Anfang, Prozent };

// The share of given letters that a run takes, in percent of the letter cells.
inline constexpr int kMinVorgabeProzent = 1;
inline constexpr int kMaxVorgabeProzent = 100;

// Letters printed into the grid for easier puzzles.
struct Vorgabe {
  VorgabeArt Art = VorgabeArt::Keine;
  // Art == Prozent: about this share (kMinVorgabeProzent..kMaxVorgabeProzent) of the
  // letter cells
  int Prozent = 0;
};

// The puzzle maker's options of a run, all off by default.
struct RaetselOptionen {
  std::string Loesungswort;  // UTF-8 as typed; empty: none
  Schreibweise Schrift;
  Vorgabe Vorgaben;

  bool Any() const {
    return !Loesungswort.empty() || Schrift.UmlauteErsetzen || Schrift.Mehrwort ||
           Vorgaben.Art != VorgabeArt::Keine;
  }
};

// Bits of Wortgrenze::Seiten: a thick bar on the cell's right or bottom edge.
inline constexpr uint8_t kBalkenRechts = 1;
inline constexpr uint8_t kBalkenUnten = 2;

// The bars of one cell at the word breaks of a multi-word answer.
struct Wortgrenze {
  Zelle Ort;
  uint8_t Seiten = 0;  // kBalkenRechts | kBalkenUnten
  friend bool operator==(const Wortgrenze&, const Wortgrenze&) = default;
};

// The marks of a finished puzzle in the cells of its grid (after trimming). Every vector
// is empty when its option is off; the lookups then answer "none", as they do for a
// cell without the mark.
struct Marken {
  // The Lösungswort as its letters stand in the grid (upper case, spelled like the
  // answers), and the cell of each letter in the word's order: letter i is circled
  // with the number i + 1 and goes into box i + 1 under the grid.
  std::u32string Loesungswort;
  std::vector<Zelle> Loesungsfelder;
  // The cells whose letter is given, in reading order (rows, then columns).
  std::vector<Zelle> Vorgaben;
  // The cells with bars at the word breaks, in reading order, each once.
  std::vector<Wortgrenze> Balken;

  bool Empty() const { return Loesungsfelder.empty() && Vorgaben.empty() && Balken.empty(); }
  // The circled number of a cell (0: none), whether its letter is given, its bars.
  int KreisNummer(int x, int y) const;
  bool IstGegeben(int x, int y) const;
  uint8_t BalkenAn(int x, int y) const;

  // Builds the lookups from the lists (and puts Balken in reading order); call after
  // setting them.
  void Finish();

 private:
  std::vector<std::pair<Zelle, int>> kreis_;  // reading order: cell, circled number
  std::vector<Zelle> gegeben_;                // reading order
};

// One answer as the grid spells it (the word already upper-cased). With Mehrwort,
// `grenzen` receives the positions of the word breaks (the number of letters before
// each) and `angabe` the word lengths as the clue shows them: "(5, 5)" for a blank (any
// Unicode space or a tab), "(4-2)" for a hyphen (en dash too), empty for an answer of one
// word. Runs of blanks count once; leading and trailing ones are dropped.
std::u32string SpellAnswer(std::u32string_view wort, const Schreibweise& schrift,
                           std::vector<int>* grenzen = nullptr, std::string* angabe = nullptr);

// Spells every answer of a read list and orders it again as the layout needs it:
// longest word first, equal lengths in source order. Fills Grenzen and Angabe with
// Mehrwort. Entries that end up empty are dropped. No change with default options.
void ApplySpelling(Wortliste& liste, const Schreibweise& schrift);

// The Lösungswort as typed, in the grid's spelling: upper case, umlauts replaced like
// the answers, blanks and hyphens removed.
std::u32string SpellSolutionWord(std::string_view utf8, const Schreibweise& schrift);

// The cells that spell `wort` in its order, one per letter, spread over the grid: each
// next letter takes, among the free cells with that letter, one of a word no chosen cell
// belongs to, then the one farthest from the chosen cells, then the first in reading
// order; cells of `avoid` only when no other has the letter. Refused with a message when
// the word is empty, longer than the grid has letter cells, or a letter is missing
// (counting repeats; the message names them).
Result<std::vector<Zelle>> ChooseSolutionCells(const Gitter& gitter, std::u32string_view wort,
                                               const std::vector<Zelle>& avoid = {});

// The cells whose letters are given, in reading order: Anfang: the first cell of every
// placed answer; Prozent: round(Prozent % of the letter cells), at least one, spread out
// (each next the letter cell farthest from those chosen, the first in reading order on
// a tie, starting with the one nearest the centre), never a cell of `avoid` while
// others are left.
std::vector<Zelle> ChooseGivenCells(const Gitter& gitter, const Vorgabe& vorgabe,
                                    const std::vector<Zelle>& avoid = {});

// The word-break bars of the placed multi-word answers (Wortliste::Grenzen) in reading
// order, one entry per cell; empty when the list has no word breaks.
std::vector<Wortgrenze> WordBreakBars(const Gitter& gitter, const Wortliste& liste);

// All marks of a finished puzzle. Refused (the Lösungswort's message) before anything
// is written when the word cannot be formed.
Result<Marken> MarkPuzzle(const Gitter& gitter, const Wortliste& liste,
                          const RaetselOptionen& optionen);

}  // namespace velmor
