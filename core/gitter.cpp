#include "gitter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace velmor {

Layout::Layout(const Wortliste& liste, int breite, int hoehe, bool freiraum, MessageSink* sink)
    : Layout(liste, breite, hoehe, freiraum, sink, std::make_shared<const WortIndex>(liste)) {}

Layout::Layout(const Wortliste& liste, int breite, int hoehe, bool freiraum, MessageSink* sink,
               std::shared_ptr<const WortIndex> wortIndex)
    : liste_(liste),
      freiraum_(freiraum),
      sink_(sink),
      gitter_(breite, hoehe, BorderFor(liste.MaxLength())),
      benutzt_(static_cast<size_t>(liste.size()), false),
      wortIndex_(std::move(wortIndex)) {
  assert(wortIndex_);
  gitter_.Reset();
}

void Layout::Say(const char* code) {
  if (sink_) sink_->ShowMessage(Message{std::string(code) + " Dieser Fall darf nicht eintreten!"});
}

void Layout::ResetGrid() {
  gitter_.Reset();
  benutzt_.assign(benutzt_.size(), false);
}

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

bool Layout::FitsHorizontal(int i, int x, int y) const {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
  const Gitter& g = gitter_;
  bool kreuzt = false;
  for (int k = 0; k < len; ++k) {
    const Feld& c = g(x + k, y);
    const bool frei =
        c.FreiVonWorten() && g(x + k, y - 1).FreiVonWorten() && g(x + k, y + 1).FreiVonWorten();
    const bool ok = c.Erlaubt && c.Richtung != 1 && c.Richtung != 3 && (c.Buchstabe == w[k] || frei);
    if (!ok) return false;  // the fit flag can only stay false from here on
    if (!c.FreiVonWorten()) kreuzt = true;
  }
  if (!kreuzt) return false;
  if (freiraum_ && !(g(x - 1, y).FreiVonWorten() && g(x + len, y).FreiVonWorten())) return false;
  return true;
}

bool Layout::FitsVertical(int i, int x, int y) const {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
  const Gitter& g = gitter_;
  bool kreuzt = false;
  for (int k = 0; k < len; ++k) {
    const Feld& c = g(x, y + k);
    const bool frei =
        c.FreiVonWorten() && g(x - 1, y + k).FreiVonWorten() && g(x + 1, y + k).FreiVonWorten();
    const bool ok = c.Erlaubt && c.Richtung != 2 && c.Richtung != 3 && (c.Buchstabe == w[k] || frei);
    if (!ok) return false;
    if (!c.FreiVonWorten()) kreuzt = true;
  }
  if (!kreuzt) return false;
  if (freiraum_ && !(g(x, y - 1).FreiVonWorten() && g(x, y + len).FreiVonWorten())) return false;
  return true;
}

void Layout::PlaceHorizontal(int i, int x, int y) {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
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
  if (freiraum_) {
    gitter_(x - 1, y).Erlaubt = false;
    gitter_(x + len, y).Erlaubt = false;
  }
  benutzt_[i] = true;
}

void Layout::PlaceVertical(int i, int x, int y) {
  const std::u32string& w = liste_.Wort[i];
  const int len = static_cast<int>(w.size());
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

FillResult Layout::FillGrid() {
  const int n = liste_.size();
  index_.Rebuild(gitter_, *wortIndex_);
  zuletzt_.assign(static_cast<size_t>(n), 0);
  int vorher = 0;
  for (;;) {
    index_.Refresh();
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

namespace {

// Whether every cell among bits from .. from+len-1 of `muss` holds the letter that
// `letter(offset)` asks for.
template <typename LetterAt>
bool MussPasst(const uint64_t* muss, int from, int len, LetterAt letter) {
  const int end = from + len;
  for (int b = from; b < end;) {
    const int bit = b & 63;
    const int count = std::min(64 - bit, end - b);
    const uint64_t mask = (count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1)) << bit;
    uint64_t m = muss[b >> 6] & mask;
    while (m) {
      const int pos = (b & ~63) + std::countr_zero(m);
      if (!letter(pos - from)) return false;
      m &= m - 1;
    }
    b += count;
  }
  return true;
}

}  // namespace

// The same answer as FitsHorizontal for a word without a blank that crosses a word
// inside (x, y) ... (x + len - 1, y), read from the blocked and must-repeat bits.
bool Layout::PasstH(int i, int x, int y, int len) const {
  if (!index_.FreiH(x, y, len)) return false;
  const std::u32string& w = liste_.Wort[i];
  const Gitter& g = gitter_;
  if (!MussPasst(index_.MussH(y), x, len,
                 [&](int k) { return g(x + k, y).Buchstabe == w[static_cast<size_t>(k)]; })) {
    return false;
  }
  return !freiraum_ || (g(x - 1, y).FreiVonWorten() && g(x + len, y).FreiVonWorten());
}

bool Layout::PasstV(int i, int x, int y, int len) const {
  if (!index_.FreiV(x, y, len)) return false;
  const std::u32string& w = liste_.Wort[i];
  const Gitter& g = gitter_;
  if (!MussPasst(index_.MussV(x), y, len,
                 [&](int k) { return g(x, y + k).Buchstabe == w[static_cast<size_t>(k)]; })) {
    return false;
  }
  return !freiraum_ || (g(x, y - 1).FreiVonWorten() && g(x, y + len).FreiVonWorten());
}

bool Layout::TryWord(int i) {
  const int len = static_cast<int>(liste_.Wort[i].size());
  // A blank may stand on an empty cell beside another word, and a single letter needs
  // no room beside its crossing; the index leaves both out, so they try every cell.
  if (len < 2 || wortIndex_->HasBlank(i)) return ScanAllCells(i);

  const int breite = gitter_.Breite();
  // Reading order as one number: (row, column, horizontal before vertical).
  const auto key = [breite](int x, int y, int richtung) {
    return (int64_t{y} * breite + x) * 2 + richtung;
  };
  const int64_t keinPlatz = INT64_MAX;
  int64_t best = keinPlatz;
  // The positions of word i through an anchor at (x, y) whose usable run along
  // `richtung` is von .. bis.
  const auto versuche = [&](const WortIndex::Gruppe& gruppe, int richtung, int x, int y, int von,
                            int bis) {
    const int pos = richtung == kH ? x : y;
    const int kMin = pos + len - 1 - bis;  // the word must end inside the run
    const int kMax = pos - von;            // and start inside it
    for (const int k : gruppe.offsets) {
      if (k < kMin) continue;
      if (k > kMax) break;
      if (richtung == kH) {
        const int64_t kk = key(x - k, y, kH);
        if (kk < best && PasstH(i, x - k, y, len)) best = kk;
      } else {
        const int64_t kk = key(x, y - k, kV);
        if (kk < best && PasstV(i, x, y - k, len)) best = kk;
      }
    }
  };

  const size_t seit = static_cast<size_t>(zuletzt_[i]);
  const auto& log = index_.Log();
  if (index_.HatLinien() && (seit == 0 || log.size() - seit > kLinienAb)) {
    best = SucheLinien(i, len, static_cast<int32_t>(seit));
  } else {
    // Only the positions through anchors that came since the last try.
    for (size_t a = seit; a < log.size(); ++a) {
      const Suchindex::Eintrag& e = log[a];
      if (e.tot) continue;
      const WortIndex::Gruppe* gruppe = wortIndex_->FindGruppe(i, e.letter);
      if (!gruppe) continue;
      int von = 0;
      int bis = 0;
      if (!index_.Run(e.richtung, e.x, e.y, von, bis) || bis - von + 1 < len) continue;
      versuche(*gruppe, e.richtung, e.x, e.y, von, bis);
    }
  }

  if (best == keinPlatz) {
    zuletzt_[i] = index_.Seq();
    return false;
  }
  const int64_t zelle = best / 2;
  const int x = static_cast<int>(zelle % breite);
  const int y = static_cast<int>(zelle / breite);
  if (best % 2 == kH) {
    PlaceAndIndexH(i, x, y);
  } else {
    PlaceAndIndexV(i, x, y);
  }
  return true;
}

namespace {

using Linie = Suchindex::Linie;

int Niedrigstes(Linie l) {
  const auto lo = static_cast<uint64_t>(l);
  return lo ? std::countr_zero(lo) : 64 + std::countr_zero(static_cast<uint64_t>(l >> 64));
}
int Niedrigstes(uint64_t l) { return std::countr_zero(l); }

}  // namespace

int64_t Layout::SucheLinien(int i, int len, int32_t seit) const {
  // Puzzles up to 64 cells wide and high get by with plain 64-bit words.
  if (gitter_.Breite() <= 64 && gitter_.Hoehe() <= 64) return SucheLinienMit<uint64_t>(i, len, seit);
  return SucheLinienMit<Linie>(i, len, seit);
}

// The first fitting position of word i over all rows and columns that gained an
// anchor numbered `seit` or later, as a reading-order key, or INT64_MAX. Each line
// is matched at every start at once: a start survives letter k unless the cell k
// further on holds another letter.
template <typename Bits>
int64_t Layout::SucheLinienMit(int i, int len, int32_t seit) const {
  const int breite = gitter_.Breite();
  int64_t best = INT64_MAX;
  const auto endenFrei = [&](int x, int y, int richtung) {
    if (!freiraum_) return true;
    return richtung == kH
               ? gitter_(x - 1, y).FreiVonWorten() && gitter_(x + len, y).FreiVonWorten()
               : gitter_(x, y - 1).FreiVonWorten() && gitter_(x, y + len).FreiVonWorten();
  };
  const int* ids = &wortIndex_->LetterAt(i, 0);
  // The starts whose cells all take the word's letters.
  const auto passend = [&](int richtung, int linie) {
    auto acc = static_cast<Bits>(index_.Starts(richtung, linie, len));
    for (int k = 0; k < len && acc; ++k) {
      acc &= ~(static_cast<Bits>(index_.Fremd(richtung, linie, ids[k])) >> k);
    }
    return acc;
  };
  // Rows top to bottom: the first row with a fit holds the best horizontal position.
  for (Linie zeilen = index_.Linien(kH, len); zeilen; zeilen &= zeilen - 1) {
    const int y = Niedrigstes(zeilen);
    if (index_.Neuester(kH, y) < seit) continue;  // nothing new along it since
    for (Bits acc = passend(kH, y); acc; acc &= acc - 1) {
      const int x = Niedrigstes(acc);
      if (endenFrei(x, y, kH)) {
        best = (int64_t{y} * breite + x) * 2;
        break;
      }
    }
    if (best != INT64_MAX) break;
  }
  // Columns: the first start in each column, the best of them all.
  for (Linie spalten = index_.Linien(kV, len); spalten; spalten &= spalten - 1) {
    const int x = Niedrigstes(spalten);
    if (index_.Neuester(kV, x) < seit) continue;
    for (Bits acc = passend(kV, x); acc; acc &= acc - 1) {
      const int y = Niedrigstes(acc);
      const int64_t kk = (int64_t{y} * breite + x) * 2 + 1;
      if (kk >= best) break;
      if (endenFrei(x, y, kV)) {
        best = kk;
        break;
      }
    }
  }
  return best;
}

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
  zuletzt_[i] = index_.Seq();
  return false;
}

void Layout::PlaceAndIndexH(int i, int x, int y) {
  const int len = static_cast<int>(liste_.Wort[i].size());
  std::vector<bool> neu(static_cast<size_t>(len));
  for (int k = 0; k < len; ++k) neu[k] = gitter_(x + k, y).FreiVonWorten();
  PlaceHorizontal(i, x, y);
  index_.Update(gitter_, x - 1, y - 1, x + len, y + 1);
  for (int k = 0; k < len; ++k) {
    if (neu[k]) index_.AddAnker(gitter_, wortIndex_->LetterAt(i, k), x + k, y);
  }
  NachPlatzierung();
}

void Layout::PlaceAndIndexV(int i, int x, int y) {
  const int len = static_cast<int>(liste_.Wort[i].size());
  std::vector<bool> neu(static_cast<size_t>(len));
  for (int k = 0; k < len; ++k) neu[k] = gitter_(x, y + k).FreiVonWorten();
  PlaceVertical(i, x, y);
  index_.Update(gitter_, x - 1, y - 1, x + 1, y + len);
  for (int k = 0; k < len; ++k) {
    if (neu[k]) index_.AddAnker(gitter_, wortIndex_->LetterAt(i, k), x, y + k);
  }
  NachPlatzierung();
}

void Layout::NachPlatzierung() {
  // Runs only shrink between refreshes of the anchor classes (a run that grows has
  // a newer anchor in it), so a refresh now and then keeps the classes tight.
  if (++seitRefresh_ >= kRefreshNach) {
    index_.Refresh();
    seitRefresh_ = 0;
  }
}

}  // namespace velmor
