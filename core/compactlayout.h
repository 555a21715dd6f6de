// The compact layout: a search for the layout that places the most words, then has
// the most crossings, then the smallest bounding box, under the placement rules of
// Layout (its Fits* and Place* decide and write every word), as one connected puzzle.
//
// The search is a large-neighbourhood search. A layout is the list of its placements
// in the order they were made. A first layout puts a long word in the middle and then
// every word at its best position (most crossings, then least growth of the bounding
// box, ties by chance), longest first or in a random order. Each step then takes some
// words out (those through a random rectangle of the grid, a few at random, or those
// in the way of a word that is out at the position where the fewest are), lays the
// rest again in their order (a word that no longer fits is out), and puts the words
// that are out back in at their best positions. A step is kept when the layout is no
// worse (the words out before are looked for only where the grid changed). Sixteen
// chains run side by side, each with its own seeds from the variant, for eight rounds:
// the first, with half of the work, builds and improves a layout per chain; after
// each round all chains go on from the best layout so far (the lowest chain on a tie).
//
// The amount of search is counted in work steps (placed letters looked at, positions
// tried, letters laid), not in time, so the same list, grid, free-space setting,
// variant and amount give the same layout on any machine and with any number of
// threads. Only the optional time limit may cut the search short, and the result
// says so.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "attemptseries.h"
#include "gitter.h"
#include "observer.h"
#include "wortliste.h"

namespace velmor {

// Work steps of the default amount of search: about two seconds on two cores for a
// few hundred words.
inline constexpr long long kDefaultAufwand = 400'000'000;

// The limits of the numbers that a run takes for the compact search, far beyond any
// useful call: variants from 1, about an hour of search, a day of time.
inline constexpr int kMaxVariante = 1'000'000;
inline constexpr long long kMaxAufwand = 1'000'000'000'000;
inline constexpr int kMaxZeit = 86'400;  // seconds

struct CompactResult;

struct CompactOptions {
  int Variante = 1;       // another variant, another layout
  long long Aufwand = 0;  // work steps; 0 or less: kDefaultAufwand
  double Zeit = 0;        // upper limit in seconds; 0 or less: none
  // The time limit as a moment, over Zeit: several searches of one run share it.
  std::optional<std::chrono::steady_clock::time_point> Frist;
  // A layout found before at the same size (by the fitting-size search): the result
  // never places fewer words than it, even when the time limit cuts the search short.
  const CompactResult* Bisher = nullptr;
  int Threads = 0;  // worker threads; 0 or less: MachineThreads()
  // Stops a chain as soon as it places every word (the fitting-size search asks
  // whether a size holds them all, not for the best such layout).
  bool UntilAllPlaced = false;
  // A Schwedenrätsel: every word gets a clue cell in the grid (see Layout).
  bool Schweden = false;
  // Hears the share of the search done (0..1), on the calling thread; false stops
  // the search (the result is then Cancelled). May be empty.
  std::function<bool(double anteil)> Progress;
};

struct CompactResult {
  Gitter Grid;             // the layout, its bounding box centred in the puzzle
  int Startwort = 0;       // the word the layout begins with
  int Placed = 0;          // words in the grid
  int Total = 0;           // words in the list
  int Kreuzungen = 0;      // cells where two words cross
  bool AllPlaced = false;  // every word is placed
  bool CutShort = false;   // the time limit ended the search before its amount (or came first)
  bool Cancelled = false;  // Progress asked to stop: Grid is the best layout so far
  long long Arbeit = 0;    // work steps done
};

// REQUIRES: liste not empty, breite and hoehe >= 1.
// A list without a word that fits the puzzle gives an empty grid (Placed 0).
CompactResult RunCompactSearch(const Wortliste& liste, int breite, int hoehe, bool freiraum,
                               const CompactOptions& options = {});

// "Kompakt legen: p %"
std::string CompactCaption(int prozent);

// The compact search as a run reports it, like the attempt series: SeriesStarted,
// AttemptStarted(CompactCaption) as the search goes on, each followed by
// StopRequested (true ends the search at once: Cancelled, SeriesEnded and nothing
// else), "Alle Wörter verwendet!" when every word is placed, SeriesEnded,
// SearchCutShort when the time limit ended the search, then the result message with
// the start word and the left-out words as its details. `options.Progress` is not
// used; the observer hears the progress.
SeriesResult RunCompactLayout(const Wortliste& liste, int breite, int hoehe, bool freiraum,
                              const CompactOptions& options, RunObserver& observer);

}  // namespace velmor
