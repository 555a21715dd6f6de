#include "fittingsize.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "attemptseries.h"
#include "puzzle.h"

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
  FittingSize best;
  bool tried = false;
  Quiet quiet;
  for (int breite = std::max(kMinSize, liste.MaxLength()); breite <= kMaxSize; ++breite) {
    const int hoehe = std::clamp(
        static_cast<int>(std::lround(static_cast<double>(breite) * ratioHoehe / ratioBreite)),
        kMinSize, kMaxSize);
    // Too few cells for every word; the largest size is still tried when no size has
    // enough, so that the result says what it places.
    if (static_cast<long>(breite) * hoehe * 2 < letters && (tried || breite < kMaxSize)) continue;
    if (progress) progress(breite, hoehe);
    const SeriesResult r =
        RunAttemptSeries(liste, breite, hoehe, versuchAnz, freiraum, quiet, threads);
    if (!tried || r.Placed > best.Placed) best = FittingSize{breite, hoehe, r.Placed, false};
    tried = true;
    if (r.AllPlaced || r.Placed == liste.size()) {
      return FittingSize{breite, hoehe, r.Placed, true};
    }
  }
  return best;
}

FittingSize FindCompactFittingSize(const Wortliste& liste, bool freiraum, int ratioBreite,
                                   int ratioHoehe, const CompactOptions& options,
                                   const std::function<void(int, int)>& progress) {
  long letters = 0;
  for (const auto& w : liste.Wort) letters += static_cast<long>(w.size());
  const auto hoeheZu = [&](int breite) {
    return std::clamp(
        static_cast<int>(std::lround(static_cast<double>(breite) * ratioHoehe / ratioBreite)),
        kMinSize, kMaxSize);
  };
  const int kleinste = std::max(kMinSize, liste.MaxLength());
  const auto moeglich = [&](int breite) {
    return static_cast<long>(breite) * hoeheZu(breite) * 2 >= letters;
  };
  CompactOptions voll = options;
  if (!voll.Frist && options.Zeit > 0) {
    voll.Frist = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(options.Zeit));
  }
  voll.Progress = {};
  voll.Bisher = nullptr;
  voll.UntilAllPlaced = true;
  CompactOptions rasch = voll;
  rasch.Aufwand = std::max(1LL, (options.Aufwand > 0 ? options.Aufwand : kDefaultAufwand) / 16);

  FittingSize best{kMaxSize, hoeheZu(kMaxSize), 0, false};
  bool tried = false;
  bool cutShort = false;
  const auto versuche = [&](int breite, const CompactOptions& o) {
    if (progress) progress(breite, hoeheZu(breite));
    CompactResult r = RunCompactSearch(liste, breite, hoeheZu(breite), freiraum, o);
    cutShort = cutShort || r.CutShort;
    const bool all = r.AllPlaced;
    if (!tried || r.Placed > best.Placed || (all && breite < best.Breite)) {
      best = FittingSize{breite, hoeheZu(breite), r.Placed, all};
      best.Layout = std::move(r);
    }
    tried = true;
    return all;
  };
  // The best size so far, once the time limit has cut a search short.
  const auto ended = [&] {
    best.CutShort = cutShort;
    return best;
  };
  // A word that shares no letter with another crosses none: such words leave at most
  // the others (or one of them alone), and once a size holds that many, none does
  // better.
  std::set<char32_t> einmal, mehrmals;
  for (const auto& w : liste.Wort) {
    for (const char32_t c : std::set<char32_t>(w.begin(), w.end())) {
      (einmal.insert(c).second ? einmal : mehrmals).insert(c);
    }
  }
  int allein = 0;
  for (const auto& w : liste.Wort) {
    allein += std::none_of(w.begin(), w.end(), [&](char32_t c) { return mehrmals.count(c); });
  }
  const int hoechstens = allein == 0 ? liste.size() : std::max(1, liste.size() - allein);
  int gefunden = 0;
  for (int breite = kleinste; breite <= kMaxSize && !gefunden; ++breite) {
    if (moeglich(breite) && versuche(breite, rasch)) gefunden = breite;
    if (cutShort) return ended();
    if (hoechstens < liste.size() && best.Placed == hoechstens) return best;
  }
  // No size has cells enough for every word: the largest, with what it places.
  if (!tried) versuche(kMaxSize, voll);
  if (!gefunden || cutShort) return ended();
  // The size found with less search, should the time run out before the full search
  // holds every word at a size.
  FittingSize schnell = best;
  best = FittingSize{};
  tried = false;
  int breite = gefunden;
  while (breite <= kMaxSize && !cutShort && !versuche(breite, voll)) ++breite;
  if (cutShort && !best.AllPlaced) best = std::move(schnell);
  if (!best.AllPlaced || cutShort) return ended();
  for (breite = best.Breite - 1; breite >= kleinste && moeglich(breite) && !cutShort; --breite) {
    if (!versuche(breite, voll)) break;
  }
  return ended();
}

}  // namespace velmor
