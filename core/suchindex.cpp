#include "suchindex.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace velmor {

WortIndex::WortIndex(const Wortliste& liste) {
  for (const auto& w : liste.Wort) letters_.insert(letters_.end(), w.begin(), w.end());
  std::sort(letters_.begin(), letters_.end());
  letters_.erase(std::unique(letters_.begin(), letters_.end()), letters_.end());

  const size_t n = liste.Wort.size();
  begin_.reserve(n + 1);
  blank_.reserve(n);
  masken_.reserve(n);
  std::vector<std::pair<int, int>> paare;    // (letter, offset) of one word
  std::vector<std::pair<int, int>> grenzen;  // (first offset index, letter) per group
  gruppenBegin_.push_back(0);
  for (const auto& w : liste.Wort) {
    begin_.push_back(static_cast<int>(ids_.size()));
    maxLength_ = std::max(maxLength_, static_cast<int>(w.size()));
    paare.clear();
    uint64_t maske = 0;
    for (size_t k = 0; k < w.size(); ++k) {
      const int id = LetterId(w[k]);
      ids_.push_back(id);
      paare.emplace_back(id, static_cast<int>(k));
      maske |= uint64_t{1} << std::min(id, kMaskBits);
    }
    masken_.push_back(maske);
    blank_.push_back(w.find(U' ') != std::u32string::npos);
    std::sort(paare.begin(), paare.end());
    for (size_t j = 0; j < paare.size(); ++j) {
      if (j == 0 || paare[j].first != paare[j - 1].first) {
        grenzen.emplace_back(static_cast<int>(offsets_.size()), paare[j].first);
      }
      offsets_.push_back(paare[j].second);
    }
    gruppenBegin_.push_back(static_cast<int>(grenzen.size()));
  }
  begin_.push_back(static_cast<int>(ids_.size()));

  // The offsets are complete now, so the groups can point into them.
  gruppen_.reserve(grenzen.size());
  for (size_t g = 0; g < grenzen.size(); ++g) {
    const int von = grenzen[g].first;
    const int bis = g + 1 < grenzen.size() ? grenzen[g + 1].first : static_cast<int>(offsets_.size());
    gruppen_.push_back(Gruppe{grenzen[g].second, std::span<const int>(offsets_.data() + von,
                                                                      static_cast<size_t>(bis - von))});
  }
}

int WortIndex::LetterId(char32_t c) const {
  const auto it = std::lower_bound(letters_.begin(), letters_.end(), c);
  if (it == letters_.end() || *it != c) return -1;
  return static_cast<int>(it - letters_.begin());
}

const WortIndex::Gruppe* WortIndex::FindGruppe(int i, int letter) const {
  const uint64_t maske = masken_[static_cast<size_t>(i)];
  const int bit = std::min(letter, kMaskBits);
  if (!((maske >> bit) & 1)) return nullptr;
  const std::span<const Gruppe> gruppen = Gruppen(i);
  // Groups are ordered by letter, so the bits below give the position.
  size_t pos = static_cast<size_t>(std::popcount(maske & ((uint64_t{1} << bit) - 1)));
  if (letter < kMaskBits) return &gruppen[pos];
  for (; pos < gruppen.size(); ++pos) {
    if (gruppen[pos].letter == letter) return &gruppen[pos];
  }
  return nullptr;
}

namespace {

bool Frei(const Gitter& g, int x, int y) { return g(x, y).FreiVonWorten(); }

void SetBit(uint64_t* bits, int i, bool on) {
  const uint64_t mask = uint64_t{1} << (i & 63);
  if (on) {
    bits[i >> 6] |= mask;
  } else {
    bits[i >> 6] &= ~mask;
  }
}

bool TestBit(const uint64_t* bits, int i) { return (bits[i >> 6] >> (i & 63)) & 1; }

// The first set bit below `i`, or -1.
int SetBitBelow(const uint64_t* bits, int i) {
  int wi = i >> 6;
  uint64_t m = bits[wi] & ((uint64_t{1} << (i & 63)) - 1);
  while (m == 0) {
    if (--wi < 0) return -1;
    m = bits[wi];
  }
  return wi * 64 + 63 - std::countl_zero(m);
}

// The first set bit above `i`, or `n` (bits from n on count as set).
int SetBitAbove(const uint64_t* bits, int i, int n) {
  int wi = i >> 6;
  const int b = i & 63;
  uint64_t m = b == 63 ? 0 : bits[wi] & (~uint64_t{0} << (b + 1));
  const int words = (n + 63) / 64;
  while (m == 0) {
    if (++wi >= words) return n;
    m = bits[wi];
  }
  return std::min(n, wi * 64 + std::countr_zero(m));
}

}  // namespace

namespace {

using Linie = Suchindex::Linie;

Linie Unterste(int n) { return n >= Suchindex::kLinieBits ? ~Linie{0} : (Linie{1} << n) - 1; }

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

}  // namespace

void Suchindex::Rebuild(const Gitter& g, const WortIndex& w) {
  wortIndex_ = &w;
  breite_ = g.Breite();
  hoehe_ = g.Hoehe();
  maxLen_ = std::max(w.MaxLength(), 1);
  letters_ = w.LetterCount();
  proZeile_ = (breite_ + 63) / 64;
  proSpalte_ = (hoehe_ + 63) / 64;
  sperrH_.assign(Off(hoehe_, proZeile_), 0);
  mussH_.assign(Off(hoehe_, proZeile_), 0);
  sperrV_.assign(Off(breite_, proSpalte_), 0);
  mussV_.assign(Off(breite_, proSpalte_), 0);
  linien_ = breite_ <= kLinieBits && hoehe_ <= kLinieBits;
  if (linien_) {
    const size_t linien = static_cast<size_t>(breite_ + hoehe_);
    frei_.assign(linien, 0);
    muss_.assign(linien, 0);
    kreuz_.assign(linien, 0);
    gleich_.assign(linien * static_cast<size_t>(letters_), 0);
    starts_.assign(linien * static_cast<size_t>(maxLen_ + 1), 0);
    neuester_.assign(linien, -1);
    geaendert_.assign(2 * static_cast<size_t>(maxLen_ + 1), 0);
    mitStart_.assign(2 * static_cast<size_t>(maxLen_ + 1), 0);
  }
  Update(g, 0, 0, breite_ - 1, hoehe_ - 1);

  log_.clear();
  for (int y = g.MinY(); y <= g.MaxY(); ++y) {
    for (int x = g.MinX(); x <= g.MaxX(); ++x) {
      const Feld& c = g(x, y);
      if (c.FreiVonWorten()) continue;
      const int id = w.LetterId(c.Buchstabe);
      if (id >= 0) AddAnker(g, id, x, y);
    }
  }
}

void Suchindex::Update(const Gitter& g, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, breite_ - 1);
  y1 = std::min(y1, hoehe_ - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Feld& c = g(x, y);
      const bool frei = c.FreiVonWorten();
      const bool freiH = frei && Frei(g, x, y - 1) && Frei(g, x, y + 1);
      const bool freiV = frei && Frei(g, x - 1, y) && Frei(g, x + 1, y);
      // A cell takes letter L of a word when it is allowed, not yet used in the word's
      // direction, and either free or already holding L.
      const bool leer = c.Buchstabe == U' ';
      const bool sperrH = !c.Erlaubt || c.Richtung == 1 || c.Richtung == 3 || (leer && !freiH);
      const bool sperrV = !c.Erlaubt || c.Richtung == 2 || c.Richtung == 3 || (leer && !freiV);
      const bool mussH = !sperrH && !leer && !freiH;
      const bool mussV = !sperrV && !leer && !freiV;
      SetBit(&sperrH_[Off(y, proZeile_)], x, sperrH);
      SetBit(&sperrV_[Off(x, proSpalte_)], y, sperrV);
      SetBit(&mussH_[Off(y, proZeile_)], x, mussH);
      SetBit(&mussV_[Off(x, proSpalte_)], y, mussV);
      if (!linien_) continue;
      const auto setze = [](Linie& l, int bit, bool on) {
        const Linie mask = Linie{1} << bit;
        l = on ? (l | mask) : (l & ~mask);
      };
      const size_t zeile = LinienIndex(kH, y);
      const size_t spalte = LinienIndex(kV, x);
      setze(frei_[zeile], x, !sperrH);
      setze(frei_[spalte], y, !sperrV);
      setze(muss_[zeile], x, mussH);
      setze(muss_[spalte], y, mussV);
      setze(kreuz_[zeile], x, !sperrH && !frei);
      setze(kreuz_[spalte], y, !sperrV && !frei);
      if (!leer) {
        const int id = wortIndex_->LetterId(c.Buchstabe);
        if (id >= 0) {
          setze(gleich_[zeile * static_cast<size_t>(letters_) + static_cast<size_t>(id)], x, true);
          setze(gleich_[spalte * static_cast<size_t>(letters_) + static_cast<size_t>(id)], y, true);
        }
      }
    }
  }
  if (linien_ && x0 <= x1 && y0 <= y1) {
    const auto bereich = [](int von, int bis) {
      return (Unterste(bis + 1) >> von) << von;
    };
    const Linie zeilen = bereich(y0, y1);
    const Linie spalten = bereich(x0, x1);
    for (int len = 0; len <= maxLen_; ++len) {
      geaendert_[static_cast<size_t>(len)] |= zeilen;
      geaendert_[static_cast<size_t>(maxLen_ + 1 + len)] |= spalten;
    }
  }
}

Suchindex::Linie Suchindex::Linien(int richtung, int len) const {
  const size_t r = static_cast<size_t>(richtung == kH ? 0 : maxLen_ + 1) + static_cast<size_t>(len);
  Linie offen = geaendert_[r];
  if (offen) {
    const int n = richtung == kH ? breite_ : hoehe_;
    const Linie anfaenge = len > n ? 0 : Unterste(n - len + 1);
    Linie& mit = mitStart_[r];
    for (; offen; offen &= offen - 1) {
      const auto lo = static_cast<uint64_t>(offen);
      const int i = lo ? std::countr_zero(lo) : 64 + std::countr_zero(static_cast<uint64_t>(offen >> 64));
      const size_t l = LinienIndex(richtung, i);
      const Linie st = AlleIm(frei_[l], len) & EinsIm(kreuz_[l], len) & anfaenge;
      starts_[l * static_cast<size_t>(maxLen_ + 1) + static_cast<size_t>(len)] = st;
      const Linie bit = Linie{1} << i;
      mit = st ? (mit | bit) : (mit & ~bit);
    }
    geaendert_[r] = 0;
  }
  return mitStart_[r];
}

bool Suchindex::Run(int richtung, int x, int y, int& von, int& bis) const {
  if (y < 0 || y >= hoehe_ || x < 0 || x >= breite_) return false;
  const int reichweite = maxLen_ - 1;
  const bool h = richtung == kH;
  const uint64_t* bits = h ? ZeileH(y) : SpalteV(x);
  const int pos = h ? x : y;
  if (TestBit(bits, pos)) return false;
  von = std::max(SetBitBelow(bits, pos) + 1, pos - reichweite);
  bis = std::min(SetBitAbove(bits, pos, h ? breite_ : hoehe_) - 1, pos + reichweite);
  return true;
}

bool Suchindex::Lebt(const Eintrag& e) const {
  int von = 0;
  int bis = 0;
  return Run(e.richtung, e.x, e.y, von, bis) && bis - von + 1 >= 2;
}

void Suchindex::AddAnker(const Gitter& g, int letter, int x, int y) {
  const Feld& c = g(x, y);
  // A crossing word runs across the word already there.
  const auto add = [&](uint8_t richtung) {
    Eintrag e{static_cast<int16_t>(x), static_cast<int16_t>(y), letter, richtung, false};
    e.tot = !Lebt(e);
    if (linien_ && x >= 0 && y >= 0 && x < breite_ && y < hoehe_) {
      neuester_[LinienIndex(richtung, richtung == kH ? y : x)] = Seq();
    }
    log_.push_back(e);
  };
  if (c.Richtung != 1 && c.Richtung != 3) add(kH);
  if (c.Richtung != 2 && c.Richtung != 3) add(kV);
}

void Suchindex::Refresh() {
  for (Eintrag& e : log_) {
    if (!e.tot) e.tot = !Lebt(e);
  }
}

bool Suchindex::RangeClear(const uint64_t* bits, int from, int len) {
  assert(from >= 0 && len >= 0);
  const int end = from + len;
  for (int b = from; b < end;) {
    const int bit = b & 63;
    const int count = std::min(64 - bit, end - b);
    const uint64_t mask = (count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1)) << bit;
    if (bits[b >> 6] & mask) return false;
    b += count;
  }
  return true;
}

}  // namespace velmor
