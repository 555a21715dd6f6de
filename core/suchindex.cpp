#include "suchindex.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace velmor {

WortIndex::WortIndex(const Wortliste& liste) {
  for (const auto& w : liste.Wort) letters_.insert(letters_.end(), w.begin(), w.end());
  std::sort(letters_.begin(), letters_.end());
  letters_.erase(std::unique(letters_.begin(), letters_.end()), letters_.end());

  begin_.reserve(liste.Wort.size());
  blank_.reserve(liste.Wort.size());
  for (const auto& w : liste.Wort) {
    begin_.push_back(ids_.size());
    for (const char32_t c : w) ids_.push_back(LetterId(c));
    blank_.push_back(w.find(U' ') != std::u32string::npos);
    maxLength_ = std::max(maxLength_, static_cast<int>(w.size()));
  }
  ids_.push_back(-1);  // so that Letters() of an empty word points somewhere
}

int WortIndex::LetterId(char32_t c) const {
  const auto it = std::lower_bound(letters_.begin(), letters_.end(), c);
  if (it == letters_.end() || *it != c) return -1;
  return static_cast<int>(it - letters_.begin());
}

namespace {

using Linie = Suchindex::Linie;

Linie Unterste(int n) { return n >= Suchindex::kLinieBits ? ~Linie{0} : (Linie{1} << n) - 1; }

void Setze(Linie& l, int bit, bool on) {
  const Linie mask = Linie{1} << bit;
  l = on ? (l | mask) : (l & ~mask);
}

// The starts from which `len` bits in a row are all set (AlleIm) or from which at
// least one of them is (EinsIm), by doubling the window.
Linie AlleIm(Linie l, int len) {
  for (int n = 1; n < len;) {
    const int s = std::min(n, len - n);
    l &= l >> s;
    n += s;
  }
  return l;
}

Linie EinsIm(Linie l, int len) {
  for (int n = 1; n < len;) {
    const int s = std::min(n, len - n);
    l |= l >> s;
    n += s;
  }
  return l;
}

bool Frei(const Gitter& g, int x, int y) { return g(x, y).FreiVonWorten(); }

}  // namespace

void Suchindex::Rebuild(const Gitter& g, const WortIndex& w) {
  assert(Passt(g.Breite(), g.Hoehe()));
  wortIndex_ = &w;
  breite_ = g.Breite();
  hoehe_ = g.Hoehe();
  maxLen_ = std::max(w.MaxLength(), 1);
  letters_ = w.LetterCount();
  slots_ = Slots(breite_, hoehe_, letters_);
  seq_ = 0;
  const size_t linien = static_cast<size_t>(breite_ + hoehe_);
  frei_.assign(linien, 0);
  muss_.assign(linien, 0);
  kreuz_.assign(linien, 0);
  gleich_.assign(linien * static_cast<size_t>(slots_), 0);
  neuester_.assign(linien, -1);
  starts_.assign(linien * static_cast<size_t>(maxLen_ + 1), 0);
  geaendert_.assign(2 * static_cast<size_t>(maxLen_ + 1), 0);
  mitStart_.assign(2 * static_cast<size_t>(maxLen_ + 1), 0);
  Update(g, 0, 0, breite_ - 1, hoehe_ - 1);
  for (int y = g.MinY(); y <= g.MaxY(); ++y) {
    for (int x = g.MinX(); x <= g.MaxX(); ++x) {
      if (!g(x, y).FreiVonWorten()) NeuesWort(g, x, y);
    }
  }
}

void Suchindex::Update(const Gitter& g, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, breite_ - 1);
  y1 = std::min(y1, hoehe_ - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Feld& c = g(x, y);
      const bool frei = c.FreiVonWorten();
      const bool freiH = frei && Frei(g, x, y - 1) && Frei(g, x, y + 1);
      const bool freiV = frei && Frei(g, x - 1, y) && Frei(g, x + 1, y);
      // A cell takes letter L of a word when it is allowed, not yet used in the word's
      // direction, and either free or already holding L. For any L but a blank that
      // means: usable, and holding L where it is not free.
      const bool leer = c.Buchstabe == U' ';
      const bool nutzbarH = c.Erlaubt && c.Richtung != 1 && c.Richtung != 3 && (!leer || freiH);
      const bool nutzbarV = c.Erlaubt && c.Richtung != 2 && c.Richtung != 3 && (!leer || freiV);
      const size_t zeile = LinienIndex(kH, y);
      const size_t spalte = LinienIndex(kV, x);
      Setze(frei_[zeile], x, nutzbarH);
      Setze(frei_[spalte], y, nutzbarV);
      Setze(muss_[zeile], x, nutzbarH && !leer && !freiH);
      Setze(muss_[spalte], y, nutzbarV && !leer && !freiV);
      Setze(kreuz_[zeile], x, nutzbarH && !frei);
      Setze(kreuz_[spalte], y, nutzbarV && !frei);
      if (!leer) {
        // A cell's letter never changes once it is there.
        const int id = wortIndex_->LetterId(c.Buchstabe);
        if (id >= 0) {
          const size_t slot = static_cast<size_t>(id % slots_);
          Setze(gleich_[zeile * static_cast<size_t>(slots_) + slot], x, true);
          Setze(gleich_[spalte * static_cast<size_t>(slots_) + slot], y, true);
        }
      }
    }
  }
  // The starts of these lines have to be worked out again, for every length.
  const Linie zeilen = (Unterste(y1 + 1) >> y0) << y0;
  const Linie spalten = (Unterste(x1 + 1) >> x0) << x0;
  for (int len = 0; len <= maxLen_; ++len) {
    geaendert_[static_cast<size_t>(len)] |= zeilen;
    geaendert_[static_cast<size_t>(maxLen_ + 1 + len)] |= spalten;
  }
}

void Suchindex::NeuesWort(const Gitter& g, int x, int y) {
  if (x < 0 || y < 0 || x >= breite_ || y >= hoehe_) return;
  const Feld& c = g(x, y);
  // A crossing word runs across the word already there.
  if (c.Richtung != 1 && c.Richtung != 3) neuester_[LinienIndex(kH, y)] = seq_++;
  if (c.Richtung != 2 && c.Richtung != 3) neuester_[LinienIndex(kV, x)] = seq_++;
}

Suchindex::Linie Suchindex::Linien(int richtung, int len) const {
  const size_t r = static_cast<size_t>(richtung == kH ? 0 : maxLen_ + 1) + static_cast<size_t>(len);
  Linie offen = geaendert_[r];
  if (offen) {
    const int n = richtung == kH ? breite_ : hoehe_;
    const Linie anfaenge = len > n ? 0 : Unterste(n - len + 1);
    Linie& mit = mitStart_[r];
    for (; offen; offen &= offen - 1) {
      const int i = NiedrigstesBit(offen);
      const size_t l = LinienIndex(richtung, i);
      const Linie st = AlleIm(frei_[l], len) & EinsIm(kreuz_[l], len) & anfaenge;
      starts_[l * static_cast<size_t>(maxLen_ + 1) + static_cast<size_t>(len)] = st;
      Setze(mit, i, st != 0);
    }
    geaendert_[r] = 0;
  }
  return mitStart_[r];
}

}  // namespace velmor
