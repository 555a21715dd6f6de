// The straightforward layout scan, kept as the definition of the right answer: every
// unplaced word is tried at every cell of the puzzle, in reading order, horizontal
// before vertical, pass after pass. The engine in core must give exactly its results.
#pragma once

#include <vector>

#include "attemptseries.h"
#include "layout.h"
#include "observer.h"
#include "wortliste.h"

namespace velmor::referenz {

class ReferenzLayout {
 public:
  ReferenzLayout(const Wortliste& liste, int breite, int hoehe, bool freiraum, MessageSink* sink);

  void ResetGrid();
  void PlaceStartWord(int i);
  bool FitsHorizontal(int i, int x, int y) const;
  bool FitsVertical(int i, int x, int y) const;
  void PlaceHorizontal(int i, int x, int y);
  void PlaceVertical(int i, int x, int y);
  FillResult FillGrid();

  const Gitter& Grid() const { return gitter_; }
  const std::vector<bool>& Benutzt() const { return benutzt_; }

 private:
  void Say(const char* code);

  const Wortliste& liste_;
  bool freiraum_;
  MessageSink* sink_;
  Gitter gitter_;
  std::vector<bool> benutzt_;
};

// The attempt series, one layout after the other on the calling thread.
SeriesResult RunAttemptSeries(const Wortliste& liste, int breite, int hoehe, int versuchAnz,
                              bool freiraum, RunObserver& observer);

}  // namespace velmor::referenz
