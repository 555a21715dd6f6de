/*
 * Tries growing widths, each with the height the ratio gives, and runs a whole attempt series on
 * each. The first size that places every word ends the search; failing that, the size that placed
 * the most words is returned.
 */
#include "passend.h"

#include <algorithm>
#include <cmath>

#include "lauf.h"
#include "versuchsreihe.h"

namespace velmor {

namespace {

class Quiet : public RunObserver {
 public:
  void ShowMessage(const Message&) override {}
};

}  // namespace

FittingSize FindFittingSize(const Wortliste& liste, int versuchAnz, bool freiraum, int ratioBreite,
                            int ratioHoehe, const std::function<void(int, int)>& progress,
                            int threads) {
  long letters = 0;
  for (const auto& w : liste.Wort) letters += static_cast<long>(w.size());
  // Nothing tried (too many letters for any size): the largest size.
  FittingSize best{kMaxSize,
                   std::clamp(static_cast<int>(std::lround(100.0 * ratioHoehe / ratioBreite)),
                              kMinSize, kMaxSize),
                   0, false};
  bool tried = false;
  Quiet quiet;
  for (int breite = std::max(kMinSize, liste.MaxLength()); breite <= kMaxSize; ++breite) {
    const int hoehe = std::clamp(
        static_cast<int>(std::lround(static_cast<double>(breite) * ratioHoehe / ratioBreite)),
        kMinSize, kMaxSize);
    // A cell serves at most one word across and one down, so 101 letters need at least 51 cells;
    // smaller sizes are skipped.
    if (static_cast<long>(breite) * hoehe * 2 < letters) continue;
    if (progress) progress(breite, hoehe);
    const SeriesResult r =
        RunAttemptSeries(liste, breite, hoehe, versuchAnz, freiraum, quiet, threads);
    // A tie keeps the smaller, earlier size; `tried` lets the first series replace the preset even
    // when it placed nothing.
    if (!tried || r.Placed > best.Placed) best = FittingSize{breite, hoehe, r.Placed, false};
    tried = true;
    if (r.AlleVerwendet || r.Placed == liste.size()) {
      return FittingSize{breite, hoehe, r.Placed, true};
    }
  }
  return best;
}

}  // namespace velmor
