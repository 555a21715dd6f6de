// The attempt series: one layout per start word 0..VersuchAnz-1, then a final layout
// with the earliest start word that placed the most words. A layout that places
// every word ends the series at once and is kept.
//
// The attempts are independent, so they run side by side on a thread pool; the
// results, the kept layout and every report to the observer are the same as when
// they run one after the other, and all reports come from the calling thread.
#pragma once

#include <string>
#include <vector>

#include "gitter.h"
#include "observer.h"
#include "wortliste.h"

namespace velmor {

struct SeriesResult {
  Gitter Grid;                        // the kept layout
  int Startwort = 0;                  // its start word
  int Placed = 0;                     // words it placed
  int Total = 0;                      // words in the list
  bool AllPlaced = false;             // a layout placed every word
  bool Cancelled = false;             // stopped on request: no layout kept, no result message
  std::vector<int> Versuchsergebnis;  // placed count per layout 0..VersuchAnz
};

// "l. Versuch von N Versuch(en)!"
std::string AttemptCaption(int l, int versuchAnz);

// "Startwort:" + word + CR LF + m + " / " + n + " Wörtern im ZRB untergebracht!"
Message ResultMessage(const std::u32string& startwort, int m, int n);

inline constexpr const char* kAllWordsUsed = "Alle Wörter verwendet!";

// REQUIRES: 0 <= versuchAnz <= liste.size(), liste not empty, breite and hoehe >= 1,
// the longest word's start column breite/2 - L/2 >= -1.
// Reports: SeriesStarted, AttemptStarted per layout, "Alle Wörter verwendet!" when a
// layout places everything, SeriesEnded, then the result message (title "Fertig!").
// When the observer asks to stop (StopRequested, asked after each AttemptStarted), the
// series ends at once with Cancelled, SeriesEnded and no result message.
// Each AttemptStarted comes when the calling thread begins to wait for that layout,
// so the progress moves on while the series runs.
// `threads`: worker threads for the attempts; 0 or less means MachineThreads(). With
// 1 every layout runs on the calling thread.
SeriesResult RunAttemptSeries(const Wortliste& liste, int breite, int hoehe, int versuchAnz,
                              bool freiraum, RunObserver& observer, int threads = 0);

}  // namespace velmor
