/*
 * Lays out words on one crossword grid: a start word goes in the middle, then further words are
 * added where they cross placed letters. The Fits methods only read the grid and the Place methods
 * write without checking, so a position has to be tested first. FillGrid goes through the unplaced
 * words until a pass adds none. It asks the letter index for the first fitting position or, where
 * the index does not apply, scans cell by cell. After a placement the index must be updated, or
 * later searches would work on old letters.
 */
#include "layout.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace velmor {

Layout::Layout(const Wortliste& liste, int breite, int hoehe, bool freiraum, MessageSink* sink)
    : Layout(liste, breite, hoehe, freiraum, sink, std::make_shared<const WortIndex>(liste)) {}

// The fit checks read up to a word's length past a start cell without testing bounds, hence a
// border sized by the longest word.
Layout::Layout(const Wortliste& liste, int breite, int hoehe, bool freiraum, MessageSink* sink,
               std::shared_ptr<const WortIndex> wortIndex, bool schweden)
    : liste_(liste),
      freiraum_(freiraum),
      schweden_(schweden),
      sink_(sink),
      gitter_(breite, hoehe, BorderFor(liste.MaxLength())),
      benutzt_(static_cast<size_t>(liste.size()), false),
      wortIndex_(std::move(wortIndex)) {
  assert(wortIndex_);
  gitter_.Reset();
}

// Without a sink the message is dropped; either way the placement that raised it carries on.
void Layout::Say(const char* code) {
  if (sink_) sink_->ShowMessage(Message{std::string(code) + " Dieser Fall darf nicht eintreten!"});
}

void Layout::ResetGrid() {
  gitter_.Reset();
  benutzt_.assign(benutzt_.size(), false);
}

// Writes without a fit test, as there is nothing to cross yet. At width 20 a word of 7 letters
// starts in column 10 - 3 = 7 and ends in column 13.
void Layout::PlaceStartWord(int i) {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
  const int x0 = gitter_.Breite() / 2 - len / 2;
  const int y0 = gitter_.Hoehe() / 2;
  assert(x0 >= -1);
  gitter_(x0, y0).Anfang = 1;
  benutzt_[i] = true;
  for (int k = 0; k < len; ++k) {
    Feld& f = gitter_(x0 + k, y0);
    f.Buchstabe = w[k];
    f.WortH = static_cast<int16_t>(i);
    f.Richtung = 1;
  }
}

// A cell passes if it is allowed, carries no horizontal word and either holds the word's letter
// already or is empty with empty cells above and below. At a crossing the neighbours do not
// matter, since the crossing word itself can fill them.
bool Layout::FitsHorizontal(int i, int x, int y) const {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
  const Gitter& g = gitter_;
  bool kreuzt = false;
  for (int k = 0; k < len; ++k) {
    const Feld& c = g(x + k, y);
    const bool frei =
        c.FreiVonWorten() && g(x + k, y - 1).FreiVonWorten() && g(x + k, y + 1).FreiVonWorten();
    const bool ok =
        c.Erlaubt && c.Richtung != 1 && c.Richtung != 3 && (c.Buchstabe == w[k] || frei);
    if (!ok) return false;  // the fit flag can only stay false from here on
    if (!c.FreiVonWorten()) kreuzt = true;
  }
  // A word on free cells alone would stand apart from the rest. A first word therefore goes in by
  // PlaceStartWord or after FitsFirst.
  if (!kreuzt) return false;
  if (freiraum_ && !(g(x - 1, y).FreiVonWorten() && g(x + len, y).FreiVonWorten())) return false;
  return !schweden_ || ClueCell(i, x, y, kH).has_value();
}

// Mirrors FitsHorizontal with the axes swapped: the side neighbours are left and right, and
// Richtung 2 or 3 means a vertical word is already there.
bool Layout::FitsVertical(int i, int x, int y) const {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
  const Gitter& g = gitter_;
  bool kreuzt = false;
  for (int k = 0; k < len; ++k) {
    const Feld& c = g(x, y + k);
    const bool frei =
        c.FreiVonWorten() && g(x - 1, y + k).FreiVonWorten() && g(x + 1, y + k).FreiVonWorten();
    const bool ok =
        c.Erlaubt && c.Richtung != 2 && c.Richtung != 3 && (c.Buchstabe == w[k] || frei);
    if (!ok) return false;
    if (!c.FreiVonWorten()) kreuzt = true;
  }
  if (!kreuzt) return false;
  if (freiraum_ && !(g(x, y - 1).FreiVonWorten() && g(x, y + len).FreiVonWorten())) return false;
  return !schweden_ || ClueCell(i, x, y, kV).has_value();
}

// For a horizontal word at (5, 3) the tries are (4, 3), then (5, 2); for a vertical one there, (5,
// 2), then (4, 3). Nothing is reserved: PlaceClue asks again before it writes.
std::optional<Layout::Hinweisplatz> Layout::ClueCell(int i, int x, int y, int richtung) const {
  const int len = static_cast<int>(liste_.Wort[i].size());
  const Gitter& g = gitter_;
  const int dx = richtung == kH ? 1 : 0;
  const int dy = 1 - dx;
  // Before and after the word no letter, or the run of letters would be longer.
  if (!g(x - dx, y - dy).FreiVonWorten() || !g(x + len * dx, y + len * dy).FreiVonWorten()) {
    return std::nullopt;
  }
  const auto frei = [&](int cx, int cy) {
    return g.InPuzzle(cx, cy) && g(cx, cy).FreiVonWorten() && g(cx, cy).HinweisAnzahl() < 2;
  };
  if (frei(x - dx, y - dy)) {
    return Hinweisplatz{x - dx, y - dy, richtung == kH ? Pfeil::Rechts : Pfeil::Runter};
  }
  if (frei(x - dy, y - dx)) {
    return Hinweisplatz{x - dy, y - dx, richtung == kH ? Pfeil::RunterRechts : Pfeil::RechtsRunter};
  }
  return std::nullopt;
}

bool Layout::FitsFirst(int i, int x, int y, int richtung) const {
  return !schweden_ || ClueCell(i, x, y, richtung).has_value();
}

void Layout::PlaceClue(int i, int x, int y, int richtung) {
  const int len = static_cast<int>(liste_.Wort[i].size());
  const auto platz = ClueCell(i, x, y, richtung);
  if (!platz) return Say("#005");
  Feld& f = gitter_(platz->X, platz->Y);
  f.HinweisDazu(static_cast<int16_t>(i), platz->Art);
  // ClueCell does not look at Erlaubt, so a cell closed to letters here can still take a second
  // clue. When the clue goes beside the word, the cell before the word needs no mark: it is then
  // outside the puzzle or already closed by its own two clues.
  f.Erlaubt = false;
  // The cell after the word never takes a letter.
  if (richtung == kH) {
    gitter_(x + len, y).Erlaubt = false;
  } else {
    gitter_(x, y + len).Erlaubt = false;
  }
}

// Expects a position that FitsHorizontal or FitsFirst accepted. Richtung and Anfang share one
// code: 1 horizontal, 2 vertical, 3 both. So an empty cell goes from 0 to 1 and a crossing from 2
// to 3; Say reports other states, but the letter is already written by then.
void Layout::PlaceHorizontal(int i, int x, int y) {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
  if (schweden_) PlaceClue(i, x, y, kH);
  for (int k = 0; k < len; ++k) {
    Feld& f = gitter_(x + k, y);
    f.Buchstabe = w[k];
    f.WortH = static_cast<int16_t>(i);
    if (f.Richtung == 0) {
      f.Richtung = 1;
    } else if (f.Richtung == 2) {
      f.Richtung = 3;
    } else {
      Say("#001");
    }
  }
  Feld& start = gitter_(x, y);
  if (start.Anfang == 0) {
    start.Anfang = 1;
  } else if (start.Anfang == 2) {
    start.Anfang = 3;
  } else {
    Say("#002");
  }
  // Closes both end cells so that words placed later cannot use them.
  if (freiraum_) {
    gitter_(x - 1, y).Erlaubt = false;
    gitter_(x + len, y).Erlaubt = false;
  }
  benutzt_[i] = true;
}

// Vertical twin of PlaceHorizontal: empty cells go from 0 to 2, crossings from 1 to 3.
void Layout::PlaceVertical(int i, int x, int y) {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
  if (schweden_) PlaceClue(i, x, y, kV);
  for (int k = 0; k < len; ++k) {
    Feld& f = gitter_(x, y + k);
    f.Buchstabe = w[k];
    f.WortV = static_cast<int16_t>(i);
    if (f.Richtung == 0) {
      f.Richtung = 2;
    } else if (f.Richtung == 1) {
      f.Richtung = 3;
    } else {
      Say("#003");
    }
  }
  Feld& start = gitter_(x, y);
  if (start.Anfang == 0) {
    start.Anfang = 2;
  } else if (start.Anfang == 1) {
    start.Anfang = 3;
  } else {
    Say("#004");
  }
  if (freiraum_) {
    gitter_(x, y - 1).Erlaubt = false;
    gitter_(x, y + len).Erlaubt = false;
  }
  benutzt_[i] = true;
}

// A word that failed may fit in the next pass thanks to letters placed since, so passes repeat
// while the total grows. Totals of 7, 9 and 9 out of 10 words end with {false, 9}. An empty list
// counts as fully placed.
FillResult Layout::FillGrid() {
  const int n = liste_.size();
  indexiert_ = Suchindex::Passt(gitter_.Breite(), gitter_.Hoehe());
  if (indexiert_) index_.Rebuild(gitter_, *wortIndex_);
  zuletzt_.assign(static_cast<size_t>(n), 0);
  int vorher = 0;
  for (;;) {
    for (int i = 0; i < n; ++i) {
      if (!benutzt_[i]) TryWord(i);
    }
    int m = 0;
    for (int i = 0; i < n; ++i) m += benutzt_[i] ? 1 : 0;
    if (m == n) return FillResult{true, m};
    if (m == vorher) return FillResult{false, m};
    vorher = m;
  }
}

bool Layout::TryWord(int i) {
  const int len = static_cast<int>(liste_.Wort[i].size());
  // A blank may stand on an empty cell beside another word, which the index leaves
  // out; such words, and grids the index does not take, try every cell.
  if (!indexiert_ || len == 0 || wortIndex_->HasBlank(i)) return ScanAllCells(i);
  // Nothing new since the last try: every position still fails.
  if (zuletzt_[i] > 0 && zuletzt_[i] == index_.Seq()) return false;

  const int64_t best = gitter_.Breite() <= 64 && gitter_.Hoehe() <= 64
                           ? SucheLinien<uint64_t>(i, len, zuletzt_[i])
                           : SucheLinien<Suchindex::Linie>(i, len, zuletzt_[i]);
  if (best == INT64_MAX) {
    zuletzt_[i] = index_.Seq();
    return false;
  }
  // Undoes the search key. At width 20, key 131 is cell 65, so x = 5 and y = 3, and the odd
  // remainder means vertical.
  const int64_t zelle = best / 2;
  const int x = static_cast<int>(zelle % gitter_.Breite());
  const int y = static_cast<int>(zelle / gitter_.Breite());
  if (best % 2 == kH) {
    PlaceAndIndexH(i, x, y);
  } else {
    PlaceAndIndexV(i, x, y);
  }
  return true;
}

// The first fitting position of word i, as a reading-order key (row, column,
// horizontal before vertical), on the rows and columns that gained an anchor
// numbered `seit` or later; INT64_MAX when there is none. Each line is matched at
// every start at once: a start survives letter k unless the cell k further on holds
// another letter. Puzzles up to 64 cells wide and high get by with 64-bit `Bits`.
template <typename Bits>
int64_t Layout::SucheLinien(int i, int len, int32_t seit) const {
  const int breite = gitter_.Breite();
  int64_t best = INT64_MAX;
  const std::u32string& wort = liste_.Wort[i];
  // With shared letter slots a found start may meet another letter: each letter of
  // the grid on the word's cells must be the word's own.
  const bool pruefen = index_.Geteilt();
  const auto gleich = [&](int x, int y, int richtung) {
    for (int k = 0; k < len; ++k) {
      const char32_t c = richtung == kH ? gitter_(x + k, y).Buchstabe : gitter_(x, y + k).Buchstabe;
      if (c != U' ' && c != wort[static_cast<size_t>(k)]) return false;
    }
    return true;
  };
  const auto endenFrei = [&](int x, int y, int richtung) {
    if (pruefen && !gleich(x, y, richtung)) return false;
    if (!freiraum_) return true;
    return richtung == kH
               ? gitter_(x - 1, y).FreiVonWorten() && gitter_(x + len, y).FreiVonWorten()
               : gitter_(x, y - 1).FreiVonWorten() && gitter_(x, y + len).FreiVonWorten();
  };
  const int* ids = wortIndex_->Letters(i);
  const auto passend = [&](int richtung, int linie) {
    // Bit s of the result stands for start s. The shift by k moves a cell with a foreign letter to
    // the start that would put letter k on it: for k = 2, a mark at cell 7 rules out start 5.
    auto acc = static_cast<Bits>(index_.Starts(richtung, linie, len));
    for (int k = 0; k < len && acc; ++k) {
      acc &= ~(static_cast<Bits>(index_.Fremd(richtung, linie, ids[k])) >> k);
    }
    return acc;
  };
  // Rows top to bottom: the first row with a fit holds the best horizontal position.
  for (auto zeilen = index_.Linien(kH, len); zeilen; zeilen &= zeilen - 1) {
    const int y = NiedrigstesBit(zeilen);
    if (index_.Neuester(kH, y) < seit) continue;  // nothing new along it since
    for (Bits acc = passend(kH, y); acc; acc &= acc - 1) {
      const int x = NiedrigstesBit(acc);
      if (endenFrei(x, y, kH)) {
        best = (int64_t{y} * breite + x) * 2;
        break;
      }
    }
    if (best != INT64_MAX) break;
  }
  // Columns: the first start in each column, the best of them all.
  for (auto spalten = index_.Linien(kV, len); spalten; spalten &= spalten - 1) {
    const int x = NiedrigstesBit(spalten);
    if (index_.Neuester(kV, x) < seit) continue;
    for (Bits acc = passend(kV, x); acc; acc &= acc - 1) {
      const int y = NiedrigstesBit(acc);
      const int64_t kk = (int64_t{y} * breite + x) * 2 + 1;
      // Keys grow down a column, so nothing further down can win. Other columns must still be
      // tried: with best = 130 at width 20 (row 3, column 5), a vertical start in column 2 of row
      // 3 has key 125 and wins.
      if (kk >= best) break;
      if (endenFrei(x, y, kV)) {
        best = kk;
        break;
      }
    }
  }
  return best;
}

// Tests horizontal before vertical in each cell, the order that the keys of SucheLinien express,
// so both routes agree on which position comes first.
bool Layout::ScanAllCells(int i) {
  for (int y = 0; y < gitter_.Hoehe(); ++y) {
    for (int x = 0; x < gitter_.Breite(); ++x) {
      if (FitsHorizontal(i, x, y)) {
        PlaceAndIndexH(i, x, y);
        return true;
      }
      if (FitsVertical(i, x, y)) {
        PlaceAndIndexV(i, x, y);
        return true;
      }
    }
  }
  if (indexiert_) zuletzt_[i] = index_.Seq();
  return false;
}

void Layout::PlaceAndIndexH(int i, int x, int y) {
  const int len = static_cast<int>(liste_.Wort[i].size());
  if (!indexiert_) return PlaceHorizontal(i, x, y);
  std::vector<bool>& neu = neu_;
  neu.assign(static_cast<size_t>(len), false);
  // Must be noted before placing, since afterwards each cell of the word is taken.
  for (int k = 0; k < len; ++k) neu[k] = gitter_(x + k, y).FreiVonWorten();
  PlaceHorizontal(i, x, y);
  // The area reaches one cell past the word on all sides, because its letters also change what the
  // neighbouring cells may hold.
  index_.Update(gitter_, x - 1, y - 1, x + len, y + 1);
  for (int k = 0; k < len; ++k) {
    if (neu[k]) index_.NeuesWort(gitter_, x + k, y);
  }
}

// Same order of steps as PlaceAndIndexH: note the free cells, place, update, then announce only
// the new letters.
void Layout::PlaceAndIndexV(int i, int x, int y) {
  const int len = static_cast<int>(liste_.Wort[i].size());
  if (!indexiert_) return PlaceVertical(i, x, y);
  std::vector<bool>& neu = neu_;
  neu.assign(static_cast<size_t>(len), false);
  for (int k = 0; k < len; ++k) neu[k] = gitter_(x, y + k).FreiVonWorten();
  PlaceVertical(i, x, y);
  index_.Update(gitter_, x - 1, y - 1, x + 1, y + len);
  for (int k = 0; k < len; ++k) {
    if (neu[k]) index_.NeuesWort(gitter_, x, y + k);
  }
}

}  // namespace velmor
