/*
 * Runs a series of fill attempts on one layout, each from another start word, then one more from
 * the word that placed the most. The grid is reset before each attempt, and the observer is told
 * of each step. An attempt that uses all words ends the series early, and its grid becomes the
 * result.
 */
#include "versuchsreihe.h"

#include "text.h"

namespace velmor {

std::string AttemptCaption(int l, int versuchAnz) {
  return std::to_string(l) + ". Versuch von " + std::to_string(versuchAnz) + " Versuch(en)!";
}

Message ResultMessage(const std::u32string& startwort, int m, int n) {
  return Message{"Startwort:" + ToUtf8(startwort) + "\r\n" + std::to_string(m) + " / " +
                     std::to_string(n) + " Wörtern im ZRB untergebracht!",
                 "Fertig!", Icon::Information};
}

SeriesResult RunAttemptSeries(const Wortliste& liste, int breite, int hoehe, int versuchAnz,
                              bool freiraum, RunObserver& observer) {
  assert(versuchAnz >= 0 && versuchAnz <= liste.size() && !liste.empty());
  SeriesResult result;
  result.n = liste.size();
  result.Versuchsergebnis.assign(static_cast<size_t>(versuchAnz) + 1, 0);
  int best = 0;

  Layout layout(liste, breite, hoehe, freiraum, &observer);
  observer.SeriesStarted();
  int startwort = 0;
  int m = 0;
  // Passes 0 to versuchAnz - 1 try the words in list order; pass versuchAnz repeats the best. With
  // versuchAnz 0 only that last pass runs, from word 0.
  for (int l = 0; l <= versuchAnz; ++l) {
    observer.AttemptStarted(AttemptCaption(l, versuchAnz));
    layout.ResetGrid();
    if (l < versuchAnz) {
      startwort = l;
    } else {
      int max = 0;
      for (int k = 0; k <= versuchAnz; ++k) {
        // A strict comparison, so the earliest of equal results wins: 5, 9, 9 picks word 1.
        if (result.Versuchsergebnis[k] > max) {
          max = result.Versuchsergebnis[k];
          best = k;
        }
      }
      startwort = best;
    }
    layout.PlaceStartWord(startwort);
    const FillResult fill = layout.FillGrid();
    m = fill.m;
    if (fill.alleVerwendet) {
      observer.ShowMessage(Message{kAllWordsUsed, "Velmor", Icon::Information});
      result.alleVerwendet = true;
      break;
    }
    result.Versuchsergebnis[l] = m;
  }
  observer.SeriesEnded();

  result.gitter = layout.gitter();
  result.startwort = startwort;
  result.m = m;
  observer.ShowMessage(ResultMessage(liste.Wort[startwort], m, result.n));
  return result;
}

}  // namespace velmor
