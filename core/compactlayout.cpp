#include "compactlayout.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "layout.h"
#include "leftout.h"
#include "suchindex.h"
#include "threadpool.h"

namespace velmor {

namespace {

// Chains that run side by side, and rounds after which they all go on from the best
// layout. Fixed, so that the result does not depend on the number of threads.
constexpr int kKetten = 16;
constexpr int kRunden = 8;
// Weights of a position: a crossing outweighs any growth of the bounding box, a cell
// of growth outweighs chance.
constexpr long long kJeKreuzung = 4096;
constexpr long long kJeZelle = 16;
constexpr int kZufall = 16;
// Half the sides of the rectangles whose words a step takes out: 0 to kRechteck - 1.
constexpr int kRechteck = 4;
// With more words out, a step looks for a sample of this many of them alone.
constexpr int kStichprobe = 128;
// A word that is out goes in where at most this many words are in its way.
constexpr int kHoechstensImWeg = 3;

// A small generator of its own: the same numbers from the same seed everywhere.
class Zufall {
 public:
  explicit Zufall(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // REQUIRES: n >= 1
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t s_;
};

uint64_t Seed(int variante, int kette, int runde) {
  Zufall z(static_cast<uint64_t>(static_cast<uint32_t>(variante)) << 32 ^
           static_cast<uint64_t>(kette) << 16 ^ static_cast<uint64_t>(runde));
  z.Next();
  return z.Next();
}

// One placed word: its number, its first cell and its direction (kH or kV).
struct Platz {
  int Wort = 0;
  int X = 0;
  int Y = 0;
  int R = kH;
};

// How good a layout is: more words, then more crossings, then a smaller bounding box.
struct Wertung {
  int Placed = 0;
  int Kreuzungen = 0;
  int Flaeche = 0;

  auto Key() const { return std::make_tuple(Placed, Kreuzungen, -Flaeche); }
  bool BesserAls(const Wertung& o) const { return Key() > o.Key(); }
  bool NichtSchlechterAls(const Wertung& o) const { return Key() >= o.Key(); }
};

struct Loesung {
  std::vector<Platz> Plaetze;  // in the order they were made
  Wertung W;
};

// Stops the chains: the time limit, a request from the caller, a failure.
struct Halt {
  std::atomic<bool> Zeit{false};
  std::atomic<bool> Abbruch{false};
  bool Gesetzt() const { return Zeit.load(std::memory_order_relaxed) || Abbruch.load(); }
};

// A rectangle of cells, x0..x1 × y0..y1; empty while x0 > x1.
struct Rechteck {
  int X0 = 1, Y0 = 1, X1 = 0, Y1 = 0;

  bool Leer() const { return X0 > X1; }
  void Add(int x0, int y0, int x1, int y1, int rand) {
    if (Leer()) {
      *this = Rechteck{x0 - rand, y0 - rand, x1 + rand, y1 + rand};
    } else {
      X0 = std::min(X0, x0 - rand), Y0 = std::min(Y0, y0 - rand);
      X1 = std::max(X1, x1 + rand), Y1 = std::max(Y1, y1 + rand);
    }
  }
  bool Trifft(int x0, int y0, int x1, int y1) const {
    return !Leer() && x1 >= X0 && x0 <= X1 && y1 >= Y0 && y0 <= Y1;
  }
};

// One chain of the search: a layout, its placements and the steps that change it.
//
// Between steps no word that is out has a fitting position (but for the words a long
// list leaves waiting: those the first layout had no work left for, and those a step
// with more than kStichprobe words out did not draw). A position's fit depends only
// on its cells and the cells next to them, so after a step has taken words out and
// put others in, a word that was out before can only fit where it comes within two
// cells of a changed word: the search for it looks there alone.
class Kette {
 public:
  Kette(const Wortliste& liste, int breite, int hoehe, bool freiraum, bool schweden,
        std::shared_ptr<const WortIndex> wortIndex)
      : liste_(liste),
        breite_(breite),
        hoehe_(hoehe),
        freiraum_(freiraum),
        schweden_(schweden),
        wortIndex_(wortIndex),
        layout_(liste, breite, hoehe, freiraum, nullptr, std::move(wortIndex), schweden),
        anker_(static_cast<size_t>(wortIndex_->LetterCount())),
        zeile_(static_cast<size_t>(hoehe)),
        spalte_(static_cast<size_t>(breite)),
        stellen_(static_cast<size_t>(wortIndex_->LetterCount()), 0),
        gesehen_(static_cast<size_t>(breite) * static_cast<size_t>(hoehe) * 2, 0),
        raus_(static_cast<size_t>(liste.size()), false) {}

  long long Arbeit() const { return arbeit_; }
  void LangeZuerst(bool ja) { langeZuerst_ = ja; }
  // Asked now and then while words are put in: true ends the filling at once (the
  // time limit, a stop), the layout stays as far as it got.
  void Halten(std::function<bool()> halt) { halt_ = std::move(halt); }
  int Placed() const { return static_cast<int>(plaetze_.size()); }
  int Total() const { return liste_.size(); }
  const Loesung& Bester() const { return bester_; }

  // A first layout: a long start word in the middle, then every word at its best
  // position, pass after pass.
  void Baue(long long grenze, Zufall& z) {
    std::vector<int> start;
    for (int i = 0; i < liste_.size(); ++i) {
      const int len = Laenge(i);
      if (len >= 1 && (len <= breite_ || len <= hoehe_)) start.push_back(i);
    }
    Neu({});
    if (!start.empty()) {
      std::stable_sort(start.begin(), start.end(),
                       [&](int a, int b) { return Laenge(a) > Laenge(b); });
      const int w =
          start[static_cast<size_t>(z.Below(std::max(1, static_cast<int>(start.size()) / 4)))];
      const int len = Laenge(w);
      Platz erster = len <= breite_ ? Platz{w, (breite_ - len) / 2, hoehe_ / 2, kH}
                                    : Platz{w, breite_ / 2, (hoehe_ - len) / 2, kV};
      // Without room for its clue cell across, the start word goes down.
      if (!FitsFirst(erster) && len <= hoehe_)
        erster = Platz{w, breite_ / 2, (hoehe_ - len) / 2, kV};
      if (FitsFirst(erster)) Setze(erster);
      std::vector<int> rest;
      for (int i = 0; i < liste_.size(); ++i) {
        if (i != w) rest.push_back(i);
      }
      aenderungen_.clear();
      Fuelle(rest, nullptr, arbeit_ + grenze, z);
    }
    bester_ = Loesung{plaetze_, Bewerte()};
  }

  void Lade(const Loesung& l) {
    Neu(l.Plaetze);
    bester_ = Loesung{plaetze_, Bewerte()};
  }

  // One step: some words out, the layout laid again, the words that are out back in
  // at their best positions; kept unless the layout got worse.
  void Schritt(Zufall& z) {
    if (plaetze_.empty()) return;
    const Wertung vorher = Bewerte();
    alt_ = plaetze_;
    std::fill(raus_.begin(), raus_.end(), false);
    std::optional<Platz> ziel;
    const int art = z.Below(3);
    if (art == 0 && Placed() < Total()) {
      ziel = Zielplatz(z);
    } else if (art == 1) {
      const int anzahl = 1 + z.Below(3);
      for (int a = 0; a < anzahl; ++a) {
        raus_[static_cast<size_t>(plaetze_[static_cast<size_t>(z.Below(Placed()))].Wort)] = true;
      }
    } else {
      // The words through a rectangle around a cell of a random word.
      const Platz& p = plaetze_[static_cast<size_t>(z.Below(Placed()))];
      const int k = z.Below(Laenge(p.Wort));
      const int cx = p.R == kH ? p.X + k : p.X;
      const int cy = p.R == kH ? p.Y : p.Y + k;
      const int rx = z.Below(kRechteck);
      const int ry = z.Below(kRechteck);
      Rechteck r{cx - rx, cy - ry, cx + rx, cy + ry};
      for (const Platz& q : plaetze_) {
        const auto [x1, y1] = Ende(q);
        if (r.Trifft(q.X, q.Y, x1, y1)) raus_[static_cast<size_t>(q.Wort)] = true;
      }
    }
    // The words out before the step (draussen_), without the one that goes in.
    draussen_.clear();
    for (int i = 0; i < liste_.size(); ++i) {
      if (!layout_.Benutzt()[static_cast<size_t>(i)] && (!ziel || i != ziel->Wort)) {
        draussen_.push_back(i);
      }
    }
    const int draussen = static_cast<int>(draussen_.size());
    bleibt_.clear();
    for (const Platz& q : plaetze_) {
      if (!raus_[static_cast<size_t>(q.Wort)]) bleibt_.push_back(q);
    }
    Neu(bleibt_);
    // Every word out now that was in before: the changed cells.
    aenderungen_.clear();
    std::vector<int> neuRaus;
    for (const Platz& q : alt_) {
      if (layout_.Benutzt()[static_cast<size_t>(q.Wort)]) continue;
      Aendere(Umgebung(q));
      neuRaus.push_back(q.Wort);
    }
    if (ziel && Fits(*ziel)) {
      Setze(*ziel);
      aenderungen_.push_back(Umgebung(*ziel));
    }
    if (draussen > kStichprobe) {
      // Many words out: a sample of them is looked for everywhere, the rest waits.
      for (int a = 0; a < kStichprobe; ++a) {
        const int n = a + z.Below(static_cast<int>(draussen_.size()) - a);
        std::swap(draussen_[static_cast<size_t>(a)], draussen_[static_cast<size_t>(n)]);
        neuRaus.push_back(draussen_[static_cast<size_t>(a)]);
      }
      Fuelle(neuRaus, &neuRaus, LLONG_MAX, z);
    } else {
      Fuelle(neuRaus, nullptr, LLONG_MAX, z);
    }
    const Wertung nachher = Bewerte();
    if (nachher.BesserAls(bester_.W)) bester_ = Loesung{plaetze_, nachher};
    if (!nachher.NichtSchlechterAls(vorher)) Neu(alt_);
  }

 private:
  int Laenge(int i) const { return static_cast<int>(liste_.Wort[static_cast<size_t>(i)].size()); }
  std::pair<int, int> Ende(const Platz& p) const {
    const int len = Laenge(p.Wort);
    return p.R == kH ? std::make_pair(p.X + len - 1, p.Y) : std::make_pair(p.X, p.Y + len - 1);
  }

  Wertung Bewerte() const {
    if (plaetze_.empty()) return {};
    return Wertung{Placed(), kreuzungen_, (maxX_ - minX_ + 1) * (maxY_ - minY_ + 1)};
  }

  // A position for a word that is out, crossing a placed letter equal to its own,
  // with the fewest words in its way (ties by chance); those are marked to go out.
  std::optional<Platz> Zielplatz(Zufall& z) {
    draussen_.clear();
    for (int i = 0; i < liste_.size(); ++i) {
      if (!layout_.Benutzt()[static_cast<size_t>(i)] && Laenge(i) >= 1) draussen_.push_back(i);
    }
    if (draussen_.empty()) return std::nullopt;
    const int w = draussen_[static_cast<size_t>(z.Below(static_cast<int>(draussen_.size())))];
    const int len = Laenge(w);
    const int* ids = wortIndex_->Letters(w);
    if (++stempel_ == 0) {
      std::fill(gesehen_.begin(), gesehen_.end(), 0);
      stempel_ = 1;
    }
    std::optional<Platz> best;
    long long bestWert = LLONG_MAX;
    for (int k = 0; k < len; ++k) {
      const auto& zellen = anker_[static_cast<size_t>(ids[k])];
      arbeit_ += static_cast<long long>(zellen.size());
      for (const int zelle : zellen) {
        std::optional<Platz> p = AnAnker(w, k, zelle);
        if (!p) continue;
        const size_t key = Schluessel(*p);
        if (gesehen_[key] == stempel_) continue;
        gesehen_[key] = stempel_;
        const int weg = ImWeg(*p, kHoechstensImWeg);
        if (weg < 0) continue;
        const long long wert = static_cast<long long>(weg) * 1024 + z.Below(1024);
        if (wert < bestWert) {
          bestWert = wert;
          best = p;
        }
      }
    }
    if (!best) return std::nullopt;
    ImWeg(*best, kHoechstensImWeg);
    for (const int q : weg_) raus_[static_cast<size_t>(q)] = true;
    return best;
  }

  // Word i along the line of the anchor cell that holds its letter k, crossing it;
  // none when the cell is crossed already or the word would leave the puzzle.
  std::optional<Platz> AnAnker(int i, int k, int zelle) const {
    const int len = Laenge(i);
    const int cx = zelle % breite_;
    const int cy = zelle / breite_;
    const uint8_t richtung = layout_.Grid()(cx, cy).Richtung;
    if (richtung == 1) {
      if (cy - k < 0 || cy - k + len > hoehe_) return std::nullopt;
      return Platz{i, cx, cy - k, kV};
    }
    if (richtung == 2) {
      if (cx - k < 0 || cx - k + len > breite_) return std::nullopt;
      return Platz{i, cx - k, cy, kH};
    }
    return std::nullopt;
  }

  size_t Schluessel(const Platz& p) const {
    return (static_cast<size_t>(p.Y) * static_cast<size_t>(breite_) + static_cast<size_t>(p.X)) *
               2 +
           static_cast<size_t>(p.R);
  }

  // The words in the way of p, in weg_: on its cells with another letter or along
  // its line, beside its cells that no word crosses, and with free space on the
  // cells before and after it. Their number, or -1 when there are more than
  // `hoechstens` or a cell is barred by the free space of a word around it.
  int ImWeg(const Platz& p, int hoechstens) {
    weg_.clear();
    const auto dazu = [&](int16_t q) {
      if (q >= 0 && std::find(weg_.begin(), weg_.end(), q) == weg_.end()) weg_.push_back(q);
    };
    const Gitter& g = layout_.Grid();
    const std::u32string& wort = liste_.Wort[static_cast<size_t>(p.Wort)];
    const int len = Laenge(p.Wort);
    const int dx = p.R == kH ? 1 : 0;
    const int dy = 1 - dx;
    for (int k = 0; k < len; ++k) {
      const int x = p.X + k * dx;
      const int y = p.Y + k * dy;
      const Feld& f = g(x, y);
      const int16_t laengs = p.R == kH ? f.WortH : f.WortV;
      const int16_t quer = p.R == kH ? f.WortV : f.WortH;
      if (!f.Erlaubt) {
        // A clue cell or the cell after a word: those words are in the way.
        if (!schweden_ || !g.InPuzzle(x, y)) return -1;
        dazu(f.Hinweis[0]), dazu(f.Hinweis[1]);
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
          dazu(g(nx, ny).WortH), dazu(g(nx, ny).WortV);
        }
      }
      dazu(laengs);
      if (quer >= 0 && f.Buchstabe == wort[static_cast<size_t>(k)]) continue;
      dazu(quer);
      const Feld& a = g(x - dy, y - dx);
      const Feld& b = g(x + dy, y + dx);
      dazu(a.WortH), dazu(a.WortV), dazu(b.WortH), dazu(b.WortV);
      if (static_cast<int>(weg_.size()) > hoechstens) return -1;
    }
    if (freiraum_ || schweden_) {
      const Feld& a = g(p.X - dx, p.Y - dy);
      const Feld& b = g(p.X + len * dx, p.Y + len * dy);
      dazu(a.WortH), dazu(a.WortV), dazu(b.WortH), dazu(b.WortV);
    }
    return static_cast<int>(weg_.size()) > hoechstens ? -1 : static_cast<int>(weg_.size());
  }

  // The layout of `plaetze` in their order; the first is the start word, each
  // later one stays only while it still fits.
  void Neu(const std::vector<Platz>& plaetze) {
    layout_.ResetGrid();
    arbeit_ += static_cast<long long>(layout_.Grid().MaxX() + 2) * (layout_.Grid().MaxY() + 2) / 2;
    for (auto& a : anker_) a.clear();
    for (auto& a : zeile_) a.clear();
    for (auto& a : spalte_) a.clear();
    plaetze_.clear();
    kreuzungen_ = 0;
    spaeter_.clear();
    for (const Platz& p : plaetze) {
      if (plaetze_.empty() ? FitsFirst(p) : Fits(p)) {
        Setze(p);
      } else {
        spaeter_.push_back(p);
      }
    }
    // A word may still fit after words that came later and cross it.
    for (size_t vorher = 0; !spaeter_.empty() && spaeter_.size() != vorher;) {
      vorher = spaeter_.size();
      size_t n = 0;
      for (const Platz& p : spaeter_) {
        if (Fits(p)) {
          Setze(p);
        } else {
          spaeter_[n++] = p;
        }
      }
      spaeter_.resize(n);
    }
  }

  bool FitsFirst(const Platz& p) const { return layout_.FitsFirst(p.Wort, p.X, p.Y, p.R); }

  // The cells p takes as the grid stands: its letters and, in Schwedenrätsel mode,
  // its clue cell (x0, y0, x1, y1).
  std::tuple<int, int, int, int> Kasten(const Platz& p) const {
    const auto [x1, y1] = Ende(p);
    std::tuple<int, int, int, int> k{p.X, p.Y, x1, y1};
    if (schweden_) {
      if (const auto h = layout_.ClueCell(p.Wort, p.X, p.Y, p.R)) {
        std::get<0>(k) = std::min(p.X, h->X);
        std::get<1>(k) = std::min(p.Y, h->Y);
      }
    }
    return k;
  }

  bool Fits(const Platz& p) {
    arbeit_ += 4;
    return p.R == kH ? layout_.FitsHorizontal(p.Wort, p.X, p.Y)
                     : layout_.FitsVertical(p.Wort, p.X, p.Y);
  }

  // Places p through Layout and notes its new letters as anchors.
  void Setze(const Platz& p) {
    const int len = Laenge(p.Wort);
    const int* ids = wortIndex_->Letters(p.Wort);
    const int dx = p.R == kH ? 1 : 0;
    const int dy = 1 - dx;
    const Gitter& g = layout_.Grid();
    for (int k = 0; k < len; ++k) {
      const int x = p.X + k * dx;
      const int y = p.Y + k * dy;
      if (g(x, y).FreiVonWorten()) {
        anker_[static_cast<size_t>(ids[k])].push_back(y * breite_ + x);
        if (p.R == kV) {
          zeile_[static_cast<size_t>(y)].push_back(
              Anker{static_cast<int16_t>(x), static_cast<int16_t>(ids[k])});
        } else {
          spalte_[static_cast<size_t>(x)].push_back(
              Anker{static_cast<int16_t>(y), static_cast<int16_t>(ids[k])});
        }
      } else {
        ++kreuzungen_;
      }
    }
    const auto [x0, y0, x1, y1] = Kasten(p);
    if (p.R == kH) {
      layout_.PlaceHorizontal(p.Wort, p.X, p.Y);
    } else {
      layout_.PlaceVertical(p.Wort, p.X, p.Y);
    }
    if (plaetze_.empty()) {
      minX_ = x0, minY_ = y0, maxX_ = x1, maxY_ = y1;
    } else {
      minX_ = std::min(minX_, x0), minY_ = std::min(minY_, y0);
      maxX_ = std::max(maxX_, x1), maxY_ = std::max(maxY_, y1);
    }
    plaetze_.push_back(p);
    arbeit_ += len;
  }

  // The best fitting position of word i that meets a change from aenderungen_[von]
  // on (anywhere when von < 0): most crossings, then least growth of the bounding
  // box, ties by chance.
  // Every fitting position crosses a placed letter equal to its own, so the anchors
  // of its letters name them all.
  std::optional<Platz> BesterPlatz(int i, int von, Zufall& z) {
    const int len = Laenge(i);
    if (len == 0) return std::nullopt;
    const int* ids = wortIndex_->Letters(i);
    const Gitter& g = layout_.Grid();
    if (++stempel_ == 0) {
      std::fill(gesehen_.begin(), gesehen_.end(), 0);
      stempel_ = 1;
    }
    const int flaeche = (maxX_ - minX_ + 1) * (maxY_ - minY_ + 1);
    std::optional<Platz> best;
    long long bestWert = LLONG_MIN;
    const auto pruefe = [&](const Platz& p) {
      const size_t key = Schluessel(p);
      if (gesehen_[key] == stempel_) return;
      gesehen_[key] = stempel_;
      if (!Fits(p)) return;
      const int dx = p.R == kH ? 1 : 0;
      const int dy = 1 - dx;
      int kreuz = 0;
      for (int m = 0; m < len; ++m) {
        if (!g(p.X + m * dx, p.Y + m * dy).FreiVonWorten()) ++kreuz;
      }
      const auto [x0, y0, x1, y1] = Kasten(p);
      const int neu = (std::max(maxX_, x1) - std::min(minX_, x0) + 1) *
                      (std::max(maxY_, y1) - std::min(minY_, y0) + 1);
      const long long wert = kreuz * kJeKreuzung - (neu - flaeche) * kJeZelle + z.Below(kZufall);
      if (wert > bestWert) {
        bestWert = wert;
        best = p;
      }
    };
    const auto trifft = [&](int x0, int y0, int x1, int y1) {
      for (size_t n = static_cast<size_t>(von); n < aenderungen_.size(); ++n) {
        if (aenderungen_[n].Trifft(x0, y0, x1, y1)) return true;
      }
      return false;
    };
    if (von < 0 || len > 64) {
      for (int k = 0; k < len; ++k) {
        const auto& zellen = anker_[static_cast<size_t>(ids[k])];
        arbeit_ += static_cast<long long>(zellen.size());
        for (const int zelle : zellen) {
          const auto p = AnAnker(i, k, zelle);
          if (!p) continue;
          const auto [x1, y1] = Ende(*p);
          if (von < 0 || trifft(p->X, p->Y, x1, y1)) pruefe(*p);
        }
      }
    } else {
      // Horizontal positions on the rows of `nur` that reach into it, crossing a
      // vertical word; vertical ones on its columns likewise. stellen_ holds the
      // places of each letter in the word as bits.
      for (int k = 0; k < len; ++k) stellen_[static_cast<size_t>(ids[k])] |= uint64_t{1} << k;
      const auto suche = [&](const Rechteck& nur, const std::vector<Anker>& anker, int linie,
                             int richtung) {
        arbeit_ += static_cast<long long>(anker.size());
        const int bis = richtung == kH ? breite_ : hoehe_;
        const int von0 = richtung == kH ? nur.X0 : nur.Y0;
        const int bis1 = richtung == kH ? nur.X1 : nur.Y1;
        for (const Anker& a : anker) {
          if (a.Stelle < von0 - len + 1 || a.Stelle > bis1 + len - 1) continue;
          for (uint64_t bits = stellen_[static_cast<size_t>(a.Letter)]; bits; bits &= bits - 1) {
            const int k = NiedrigstesBit(bits);
            const int s0 = a.Stelle - k;
            if (s0 < 0 || s0 + len > bis || s0 > bis1 || s0 + len - 1 < von0) continue;
            const int x = richtung == kH ? a.Stelle : linie;
            const int y = richtung == kH ? linie : a.Stelle;
            if (g(x, y).Richtung != (richtung == kH ? 2 : 1)) continue;
            pruefe(richtung == kH ? Platz{i, s0, linie, kH} : Platz{i, linie, s0, kV});
          }
        }
      };
      for (size_t n = static_cast<size_t>(von); n < aenderungen_.size(); ++n) {
        const Rechteck& r = aenderungen_[n];
        for (int y = std::max(0, r.Y0); y <= std::min(hoehe_ - 1, r.Y1); ++y) {
          suche(r, zeile_[static_cast<size_t>(y)], y, kH);
        }
        for (int x = std::max(0, r.X0); x <= std::min(breite_ - 1, r.X1); ++x) {
          suche(r, spalte_[static_cast<size_t>(x)], x, kV);
        }
      }
      for (int k = 0; k < len; ++k) stellen_[static_cast<size_t>(ids[k])] = 0;
    }
    return best;
  }

  // The cells whose change can make a position fit that did not: p's cells and the
  // cells up to two away.
  Rechteck Umgebung(const Platz& p) const {
    const auto [x1, y1] = Ende(p);
    Rechteck r;
    r.Add(p.X, p.Y, x1, y1, 2);
    return r;
  }

  // Notes a change; changes that overlap are looked at as one rectangle.
  void Aendere(const Rechteck& r) {
    for (Rechteck& a : aenderungen_) {
      if (a.Trifft(r.X0, r.Y0, r.X1, r.Y1)) {
        a.Add(r.X0, r.Y0, r.X1, r.Y1, 0);
        return;
      }
    }
    aenderungen_.push_back(r);
  }

  // Puts the words that are out (those of `nur`, or all) back in, each at its best
  // position, pass after pass while one more finds a place and the work stays below
  // `grenze`. The words of `neu` are looked for everywhere at first; the others, and
  // every word after its first try, only where the grid changed since their last try
  // (aenderungen_, which grows with every word placed).
  void Fuelle(const std::vector<int>& neu, const std::vector<int>* nur, long long grenze,
              Zufall& z) {
    reihe_.clear();
    seit_.assign(static_cast<size_t>(liste_.size()), 0);
    for (const int w : neu) seit_[static_cast<size_t>(w)] = -1;
    const auto dazu = [&](int w) {
      if (layout_.Benutzt()[static_cast<size_t>(w)]) return;
      const int len = Laenge(w);
      reihe_.emplace_back(langeZuerst_ ? len * 4 + z.Below(8) : z.Below(1 << 20), w);
    };
    if (nur) {
      for (const int w : *nur) dazu(w);
    } else {
      for (int w = 0; w < liste_.size(); ++w) dazu(w);
    }
    std::stable_sort(reihe_.begin(), reihe_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (bool weiter = true; weiter;) {
      weiter = false;
      for (const auto& [schluessel, w] : reihe_) {
        if (arbeit_ >= grenze || (halt_ && (++versuche_ % 64 == 0) && halt_())) return;
        if (layout_.Benutzt()[static_cast<size_t>(w)]) continue;
        const int von = seit_[static_cast<size_t>(w)];
        const int jetzt = static_cast<int>(aenderungen_.size());
        if (von == jetzt) continue;  // nothing new since its last try
        seit_[static_cast<size_t>(w)] = jetzt;
        if (const auto p = BesterPlatz(w, von, z)) {
          Setze(*p);
          aenderungen_.push_back(Umgebung(*p));
          weiter = true;
        }
      }
    }
  }

  const Wortliste& liste_;
  const int breite_;
  const int hoehe_;
  const bool freiraum_;
  const bool schweden_;
  const std::shared_ptr<const WortIndex> wortIndex_;
  Layout layout_;
  std::vector<Platz> plaetze_;
  std::vector<std::vector<int>> anker_;  // per letter number: cells holding it
  // Per row the letters of vertical words on it, per column those of horizontal ones.
  struct Anker {
    int16_t Stelle;  // column on a row, row on a column
    int16_t Letter;
  };
  std::vector<std::vector<Anker>> zeile_;
  std::vector<std::vector<Anker>> spalte_;
  std::vector<uint64_t> stellen_;  // scratch: per letter number, its places in a word
  std::vector<uint32_t> gesehen_;  // per position: stamp of the last look
  uint32_t stempel_ = 0;
  int kreuzungen_ = 0;
  int minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  long long arbeit_ = 0;
  bool langeZuerst_ = true;
  std::function<bool()> halt_;
  unsigned versuche_ = 0;
  Loesung bester_;
  // Scratch of the steps.
  std::vector<Platz> alt_;
  std::vector<Platz> bleibt_;
  std::vector<bool> raus_;
  std::vector<int> seit_;              // per word: changes before its last try
  std::vector<Rechteck> aenderungen_;  // the changes of this step, in order
  std::vector<std::pair<int, int>> reihe_;
  std::vector<Platz> spaeter_;
  std::vector<int> draussen_;
  std::vector<int16_t> weg_;
};

}  // namespace

CompactResult RunCompactSearch(const Wortliste& liste, int breite, int hoehe, bool freiraum,
                               const CompactOptions& options) {
  assert(!liste.empty() && breite >= 1 && hoehe >= 1);
  using Clock = std::chrono::steady_clock;
  const auto beginn = Clock::now();
  const long long aufwand = options.Aufwand > 0 ? options.Aufwand : kDefaultAufwand;
  // Half the work for the first round, where every chain builds its own layout first
  // (most of it for long lists), the other half for the rounds after.
  const long long ersteRunde = std::max(1LL, aufwand / (2 * kKetten));
  const long long jeRunde = std::max(1LL, aufwand / (2 * kKetten * (kRunden - 1)));
  const int threads = std::min(kKetten, options.Threads >= 1 ? options.Threads : MachineThreads());
  const bool mitZeit = options.Frist || options.Zeit > 0;
  const auto frist = options.Frist
                         ? *options.Frist
                         : beginn + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(mitZeit ? options.Zeit : 0));

  auto wortIndex = std::make_shared<const WortIndex>(liste);
  std::vector<std::unique_ptr<Kette>> ketten;
  for (int j = 0; j < kKetten; ++j) {
    ketten.push_back(
        std::make_unique<Kette>(liste, breite, hoehe, freiraum, options.Schweden, wortIndex));
    ketten.back()->LangeZuerst(j % 2 == 0);
  }
  std::vector<Loesung> ergebnis(kKetten);
  // A shared limit may be over before this search begins: it lays what it can at
  // once and is cut short.
  const bool schonUm = mitZeit && Clock::now() >= frist;
  Halt halt;
  const auto zeitUm = [&] {
    if (mitZeit && !halt.Zeit.load(std::memory_order_relaxed) && Clock::now() >= frist) {
      halt.Zeit.store(true);
    }
    return halt.Gesetzt();
  };
  for (auto& k : ketten) k->Halten(zeitUm);
  std::mutex mutex;
  std::condition_variable fertig;
  int offen = 0;
  std::exception_ptr fehler;
  std::atomic<long long> arbeit{0};
  Loesung best;

  const auto lauf = [&](int j, int runde) {
    Kette& k = *ketten[static_cast<size_t>(j)];
    Zufall z(Seed(options.Variante, j, runde));
    const long long anfang = k.Arbeit();
    long long gemeldet = anfang;
    if (runde == 0) {
      k.Baue(ersteRunde, z);
    } else {
      k.Lade(best);
    }
    while (k.Arbeit() - anfang < (runde == 0 ? ersteRunde : jeRunde) && !halt.Gesetzt()) {
      if (options.UntilAllPlaced && k.Bester().W.Placed == k.Total()) break;
      k.Schritt(z);
      zeitUm();
      arbeit.fetch_add(k.Arbeit() - gemeldet, std::memory_order_relaxed);
      gemeldet = k.Arbeit();
    }
    arbeit.fetch_add(k.Arbeit() - gemeldet, std::memory_order_relaxed);
    ergebnis[static_cast<size_t>(j)] = k.Bester();
  };

  {
    ThreadPool pool(threads);
    for (int runde = 0; runde < kRunden && !halt.Gesetzt(); ++runde) {
      {
        std::lock_guard lock(mutex);
        offen = kKetten;
      }
      for (int j = 0; j < kKetten; ++j) {
        pool.Submit([&, j, runde] {
          try {
            lauf(j, runde);
          } catch (...) {
            std::lock_guard lock(mutex);
            if (!fehler) fehler = std::current_exception();
            halt.Abbruch.store(true);
          }
          {
            std::lock_guard lock(mutex);
            --offen;
          }
          fertig.notify_all();
        });
      }
      std::unique_lock lock(mutex);
      while (offen > 0) {
        fertig.wait_for(lock, std::chrono::milliseconds(50));
        if (options.Progress && offen > 0 && !halt.Abbruch.load()) {
          lock.unlock();
          const double anteil =
              std::min(1.0, static_cast<double>(arbeit.load()) / static_cast<double>(aufwand));
          if (!options.Progress(anteil)) halt.Abbruch.store(true);
          lock.lock();
        }
      }
      lock.unlock();
      if (fehler) break;
      // The best of the round; on a tie the lowest chain, whatever thread ran it.
      int bester = 0;
      for (int j = 1; j < kKetten; ++j) {
        if (ergebnis[static_cast<size_t>(j)].W.BesserAls(ergebnis[static_cast<size_t>(bester)].W)) {
          bester = j;
        }
      }
      if (runde == 0 || ergebnis[static_cast<size_t>(bester)].W.BesserAls(best.W)) {
        best = ergebnis[static_cast<size_t>(bester)];
      }
      if (options.UntilAllPlaced && best.W.Placed == liste.size()) break;
    }
  }
  if (fehler) std::rethrow_exception(fehler);

  CompactResult result;
  result.Total = liste.size();
  result.CutShort = halt.Zeit.load() || schonUm;
  result.Cancelled = halt.Abbruch.load();
  result.Arbeit = arbeit.load();
  // The layout again, moved so that its bounding box sits in the middle.
  Layout layout(liste, breite, hoehe, freiraum, nullptr, wortIndex, options.Schweden);
  if (!best.Plaetze.empty()) {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Platz& p : best.Plaetze) {
      const int len = static_cast<int>(liste.Wort[static_cast<size_t>(p.Wort)].size());
      minX = std::min(minX, p.X);
      minY = std::min(minY, p.Y);
      maxX = std::max(maxX, p.R == kH ? p.X + len - 1 : p.X);
      maxY = std::max(maxY, p.R == kH ? p.Y : p.Y + len - 1);
    }
    if (options.Schweden) {
      // The clue cells too, as the best layout laid them.
      Layout vorher(liste, breite, hoehe, freiraum, nullptr, wortIndex, true);
      for (size_t n = 0; n < best.Plaetze.size(); ++n) {
        const Platz& p = best.Plaetze[n];
        const auto h = vorher.ClueCell(p.Wort, p.X, p.Y, p.R);
        if (h) minX = std::min(minX, h->X), minY = std::min(minY, h->Y);
        if (p.R == kH) {
          if (n == 0 ? h.has_value() : vorher.FitsHorizontal(p.Wort, p.X, p.Y)) {
            vorher.PlaceHorizontal(p.Wort, p.X, p.Y);
          }
        } else {
          if (n == 0 ? h.has_value() : vorher.FitsVertical(p.Wort, p.X, p.Y)) {
            vorher.PlaceVertical(p.Wort, p.X, p.Y);
          }
        }
      }
    }
    const int dx = (breite - (maxX - minX + 1)) / 2 - minX;
    const int dy = (hoehe - (maxY - minY + 1)) / 2 - minY;
    // Moved as a whole, every position still fits: the rules only look at a word's
    // cells and the cells next to them, all inside the puzzle or free of words.
    for (size_t n = 0; n < best.Plaetze.size(); ++n) {
      const Platz& p = best.Plaetze[n];
      const int x = p.X + dx;
      const int y = p.Y + dy;
      const bool erster = n == 0 && layout.FitsFirst(p.Wort, x, y, p.R);
      if (p.R == kH) {
        if (erster || layout.FitsHorizontal(p.Wort, x, y)) layout.PlaceHorizontal(p.Wort, x, y);
      } else {
        if (erster || layout.FitsVertical(p.Wort, x, y)) layout.PlaceVertical(p.Wort, x, y);
      }
    }
    result.Startwort = best.Plaetze.front().Wort;
  }
  result.Placed =
      static_cast<int>(std::count(layout.Benutzt().begin(), layout.Benutzt().end(), true));
  const Gitter& g = layout.Grid();
  for (int y = 0; y < hoehe; ++y) {
    for (int x = 0; x < breite; ++x) result.Kreuzungen += g(x, y).Richtung == 3 ? 1 : 0;
  }
  result.AllPlaced = result.Placed == result.Total;
  result.Grid = layout.Grid();
  const CompactResult* bisher = options.Bisher;
  if (bisher && bisher->Placed > result.Placed && bisher->Grid.Breite() == breite &&
      bisher->Grid.Hoehe() == hoehe) {
    result.Grid = bisher->Grid;
    result.Startwort = bisher->Startwort;
    result.Placed = bisher->Placed;
    result.Kreuzungen = bisher->Kreuzungen;
    result.AllPlaced = bisher->AllPlaced;
  }
  return result;
}

std::string CompactCaption(int prozent) {
  return "Kompakt legen: " + std::to_string(prozent) + " %";
}

SeriesResult RunCompactLayout(const Wortliste& liste, int breite, int hoehe, bool freiraum,
                              const CompactOptions& options, RunObserver& observer) {
  observer.SeriesStarted();
  // A failure inside the layout (out of memory in a worker) still hides the progress.
  SeriesEndGuard endOnFailure(observer);
  CompactOptions o = options;
  int gemeldet = -1;
  o.Progress = [&](double anteil) {
    const int prozent = static_cast<int>(anteil * 100);
    if (prozent == gemeldet) return true;
    gemeldet = prozent;
    observer.AttemptStarted(CompactCaption(prozent));
    return !observer.StopRequested();
  };
  if (o.Progress(0)) {
    CompactResult c = RunCompactSearch(liste, breite, hoehe, freiraum, o);
    SeriesResult result;
    result.Total = c.Total;
    result.Cancelled = c.Cancelled;
    if (!c.Cancelled) {
      result.Grid = std::move(c.Grid);
      result.Startwort = c.Startwort;
      result.Placed = c.Placed;
      result.AllPlaced = c.AllPlaced;
      if (c.AllPlaced) {
        observer.ShowMessage(Message{kAllWordsUsed, "Velmor", MessageIcon::Information});
      }
    }
    endOnFailure.Ended = true;
    observer.SeriesEnded();
    if (result.Cancelled) return result;
    if (c.CutShort) observer.SearchCutShort();
    Message done = ResultMessage(liste.Wort[static_cast<size_t>(result.Startwort)], result.Placed,
                                 result.Total);
    if (result.Placed < result.Total) {
      done.Details = LeftOutDetails(liste, LeftOutWords(liste, result.Grid));
    }
    observer.ShowMessage(done);
    return result;
  }
  endOnFailure.Ended = true;
  observer.SeriesEnded();
  SeriesResult result;
  result.Total = liste.size();
  result.Cancelled = true;
  return result;
}

}  // namespace velmor
