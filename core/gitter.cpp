#include "gitter.h"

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
  // A blank in the word may stand on an empty cell beside another word, which the
  // blocked bits rule out; such words are tried at every cell.
  if (wortIndex_->HasBlank(i)) return ScanAllCells(i);

  const int len = static_cast<int>(liste_.Wort[i].size());
  const int breite = gitter_.Breite();
  const int hoehe = gitter_.Hoehe();
  // Reading order as one number: (row, column, horizontal before vertical).
  auto key = [breite](int x, int y, int vertikal) {
    return (int64_t{y} * breite + x) * 2 + vertikal;
  };
  const int64_t keinPlatz = INT64_MAX;
  int64_t best = keinPlatz;
  for (const WortIndex::Gruppe& gruppe : wortIndex_->Gruppen(i)) {
    for (const Suchindex::Anker& a : index_.AnkerSeit(gruppe.letter, zuletzt_[i])) {
      const Feld& c = gitter_(a.x, a.y);
      const bool h = c.Richtung != 1 && c.Richtung != 3 && a.y >= 0 && a.y < hoehe;
      const bool v = c.Richtung != 2 && c.Richtung != 3 && a.x >= 0 && a.x < breite;
      for (const int k : gruppe.offsets) {
        if (h) {
          const int x = a.x - k;
          if (x >= 0 && x + len <= breite) {
            const int64_t kk = key(x, a.y, 0);
            if (kk < best && index_.FreiH(x, a.y, len) && FitsHorizontal(i, x, a.y)) best = kk;
          }
        }
        if (v) {
          const int y = a.y - k;
          if (y >= 0 && y + len <= hoehe) {
            const int64_t kk = key(a.x, y, 1);
            if (kk < best && index_.FreiV(a.x, y, len) && FitsVertical(i, a.x, y)) best = kk;
          }
        }
      }
    }
  }
  if (best == keinPlatz) {
    zuletzt_[i] = index_.Seq();
    return false;
  }
  const int64_t zelle = best / 2;
  const int x = static_cast<int>(zelle % breite);
  const int y = static_cast<int>(zelle / breite);
  if (best % 2 == 0) {
    PlaceAndIndexH(i, x, y);
  } else {
    PlaceAndIndexV(i, x, y);
  }
  return true;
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
  for (int k = 0; k < len; ++k) {
    if (neu[k]) index_.AddAnker(wortIndex_->LetterAt(i, k), x + k, y);
  }
  index_.Update(gitter_, x - 1, y - 1, x + len, y + 1);
}

void Layout::PlaceAndIndexV(int i, int x, int y) {
  const int len = static_cast<int>(liste_.Wort[i].size());
  std::vector<bool> neu(static_cast<size_t>(len));
  for (int k = 0; k < len; ++k) neu[k] = gitter_(x, y + k).FreiVonWorten();
  PlaceVertical(i, x, y);
  for (int k = 0; k < len; ++k) {
    if (neu[k]) index_.AddAnker(wortIndex_->LetterAt(i, k), x, y + k);
  }
  index_.Update(gitter_, x - 1, y - 1, x + 1, y + len);
}

}  // namespace velmor
