/*
 * Fills a crossword grid by brute force and repeats this from several start words to find the one
 * that places the most. The order is fixed: reset the grid, put down a start word, then fill,
 * because later words are accepted only where they cross one already there. The Fits checks read
 * the marks that the Place methods write: in Richtung and Anfang, 1 is horizontal, 2 vertical and
 * 3 both.
 */
#include "referenz.h"

namespace velmor::referenz {

// The word list is held by reference and must outlive the layout. The border follows the longest
// word because the checks read beyond the puzzle's edges.
ReferenzLayout::ReferenzLayout(const Wortliste& liste, int breite, int hoehe, bool freiraum,
                               MessageSink* sink)
    : liste_(liste),
      freiraum_(freiraum),
      sink_(sink),
      gitter_(breite, hoehe, BorderFor(liste.MaxLength())),
      benutzt_(static_cast<size_t>(liste.size()), false) {
  gitter_.Reset();
}

void ReferenzLayout::Say(const char* code) {
  if (sink_) sink_->ShowMessage(Message{std::string(code) + " Dieser Fall darf nicht eintreten!"});
}

void ReferenzLayout::ResetGrid() {
  gitter_.Reset();
  benutzt_.assign(benutzt_.size(), false);
}

// Writes the word without any fit check, so the grid must be freshly reset. At width 10, a word of
// 5 letters starts at 5 - 2 = 3, and one of 12 at -1, the lowest start the assertion allows.
void ReferenzLayout::PlaceStartWord(int i) {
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

// Each cell must be allowed, carry no horizontal word, and either hold the wanted letter already
// or be empty with empty cells above and below. Where the letter matches, the neighbours are not
// tested, as a crossing vertical word may fill them. Without a crossing nothing fits.
bool ReferenzLayout::FitsHorizontal(int i, int x, int y) const {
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
  if (!kreuzt) return false;
  if (freiraum_ && !(g(x - 1, y).FreiVonWorten() && g(x + len, y).FreiVonWorten())) return false;
  return true;
}

bool ReferenzLayout::FitsVertical(int i, int x, int y) const {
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
  return true;
}

// Expects a position that FitsHorizontal accepted. An empty cell goes from 0 to 1 and one of a
// vertical word from 2 to 3; other states are reported.
void ReferenzLayout::PlaceHorizontal(int i, int x, int y) {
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
  // Both checks refuse a cell that is not allowed, so no later word can use the cells at either
  // end.
  if (freiraum_) {
    gitter_(x - 1, y).Erlaubt = false;
    gitter_(x + len, y).Erlaubt = false;
  }
  benutzt_[i] = true;
}

void ReferenzLayout::PlaceVertical(int i, int x, int y) {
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

// A word placed early in a pass can offer a crossing to those after it, and the next pass retries
// the failures. Counts of 3, 4, 4 end the loop with false and 4, since the last pass added
// nothing.
FillResult ReferenzLayout::FillGrid() {
  const int n = liste_.size();
  int vorher = 0;
  for (;;) {
    for (int i = 0; i < n; ++i) {
      if (benutzt_[i]) continue;
      bool placed = false;
      for (int y = 0; y < gitter_.Hoehe() && !placed; ++y) {
        for (int x = 0; x < gitter_.Breite(); ++x) {
          if (FitsHorizontal(i, x, y)) {
            PlaceHorizontal(i, x, y);
            placed = true;
            break;
          }
          if (FitsVertical(i, x, y)) {
            PlaceVertical(i, x, y);
            placed = true;
            break;
          }
        }
      }
    }
    int m = 0;
    for (int i = 0; i < n; ++i) m += benutzt_[i] ? 1 : 0;
    if (m == n) return FillResult{true, m};
    if (m == vorher) return FillResult{false, m};
    vorher = m;
  }
}

SeriesResult RunAttemptSeries(const Wortliste& liste, int breite, int hoehe, int versuchAnz,
                              bool freiraum, RunObserver& observer) {
  assert(versuchAnz >= 0 && versuchAnz <= liste.size() && !liste.empty());
  SeriesResult result;
  result.Total = liste.size();
  // One slot more than there are start words to try: the last attempt repeats the best of them.
  result.Versuchsergebnis.assign(static_cast<size_t>(versuchAnz) + 1, 0);
  int best = 0;

  ReferenzLayout layout(liste, breite, hoehe, freiraum, &observer);
  observer.SeriesStarted();
  int startwort = 0;
  int m = 0;
  for (int l = 0; l <= versuchAnz; ++l) {
    observer.AttemptStarted(AttemptCaption(l, versuchAnz));
    layout.ResetGrid();
    if (l < versuchAnz) {
      startwort = l;
    } else {
      int max = 0;
      for (int k = 0; k <= versuchAnz; ++k) {
        // Strictly greater keeps the earliest of equals: results 3, 5, 5 choose word 1. With
        // versuchAnz 0, best stays 0, so the list must hold a word.
        if (result.Versuchsergebnis[k] > max) {
          max = result.Versuchsergebnis[k];
          best = k;
        }
      }
      startwort = best;
    }
    layout.PlaceStartWord(startwort);
    const FillResult fill = layout.FillGrid();
    m = fill.Placed;
    if (fill.AllPlaced) {
      observer.ShowMessage(Message{kAllWordsUsed, "Velmor", MessageIcon::Information});
      result.AllPlaced = true;
      // Leaving here skips the store below, so the entry of a complete attempt stays 0.
      break;
    }
    result.Versuchsergebnis[l] = m;
  }
  observer.SeriesEnded();

  result.Grid = layout.Grid();
  result.Startwort = startwort;
  result.Placed = m;
  observer.ShowMessage(ResultMessage(liste.Wort[startwort], m, result.Total));
  return result;
}

}  // namespace velmor::referenz
