// The smallest puzzle size that holds every word, found with the attempt series
// itself (the same attempts and free-space setting as the run).
//
// Sizes keep the ratio of `ratioBreite` : `ratioHoehe` (the width counts up, the height
// follows it rounded). Whether a size holds every word is not monotonic in the size,
// so the search tries every width from a lower bound upwards and stops at the first
// size whose series places every word; that is the smallest one. The lower bound is
// certain: the width holds the longest word, and the cells hold at least half of all
// letters (a cell belongs to at most two words).
#pragma once

#include <functional>
#include <optional>

#include "compactlayout.h"
#include "wortliste.h"

namespace velmor {

struct FittingSize {
  int Breite = 0;
  int Hoehe = 0;
  int Placed = 0;          // words the series places at this size
  bool AllPlaced = false;  // false: no size up to 100 holds every word; this one places
                           // the most (the smallest such)
  // The compact search only: its time limit ended the size search, this size is the
  // best of those tried; and the layout it found at this size.
  bool CutShort = false;
  std::optional<CompactResult> Layout = std::nullopt;
};

// REQUIRES: liste not empty, 0 <= versuchAnz <= liste.size(), ratios >= 1.
// `progress` (may be empty) hears each size before it is tried.
FittingSize FindFittingSize(const Wortliste& liste, int versuchAnz, bool freiraum, int ratioBreite,
                            int ratioHoehe,
                            const std::function<void(int breite, int hoehe)>& progress = {},
                            int threads = 0);

// The same for the compact layout (`options`, without its Progress): the smallest
// size of the ratio whose compact search places every word. From the same lower
// bound the sizes go up with a sixteenth of the amount of search each until one
// holds every word; from that size they go down with the full amount while each
// holds every word (up again, should the full amount not hold them at the first).
// A search stops as soon as it has placed every word. The time limit (options.Frist
// or Zeit from the start) is for the whole size search: once a search is cut short,
// the best size so far is the result.
FittingSize FindCompactFittingSize(const Wortliste& liste, bool freiraum, int ratioBreite,
                                   int ratioHoehe, const CompactOptions& options,
                                   const std::function<void(int breite, int hoehe)>& progress = {});

}  // namespace velmor
