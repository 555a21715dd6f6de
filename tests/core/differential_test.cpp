// The layout engine and the parallel series against the straightforward scan in
// referenz.cpp, on generated lists: every cell of the kept grid, the start word, the
// counts and every report must be the same, with one and with several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <tuple>

#include "attemptseries.h"
#include "layout.h"
#include "referenz.h"
#include "suchindex.h"
#include "testutil.h"

namespace velmor {
namespace {

using testing::RecordingObserver;

struct Fall {
  Wortliste Words;
  int breite = 0;
  int hoehe = 0;
  int versuchAnz = 0;
  bool freiraum = false;
};

std::string Describe(const Fall& f) {
  std::ostringstream out;
  out << f.breite << " x " << f.hoehe << ", " << f.versuchAnz << " Versuche, Freiraum "
      << f.freiraum << ":";
  for (const auto& w : f.Words.Wort) out << " " << ToUtf8(w);
  return out.str();
}

// Few letters, so that words share many; umlauts and ß among them, now and then a
// blank, and some words repeated.
// `breite` and `hoehe` 0: a random size up to 60 × 40.
Fall Generate(std::mt19937& rng, int breite = 0, int hoehe = 0) {
  static const std::u32string kBuchstaben = U"AENRSTÄÖÜßLI";
  auto zahl = [&rng](int von, int bis) {
    return std::uniform_int_distribution<int>(von, bis)(rng);
  };
  Fall f;
  const int groesse = breite > 0 ? 8 : zahl(0, 9);
  if (breite > 0) {
    f.breite = breite;
    f.hoehe = hoehe;
  } else if (groesse == 0) {
    f.breite = zahl(1, 4);
    f.hoehe = zahl(1, 4);
  } else if (groesse < 8) {
    f.breite = zahl(3, 25);
    f.hoehe = zahl(3, 25);
  } else {
    f.breite = zahl(30, 60);
    f.hoehe = zahl(20, 40);
  }
  f.freiraum = zahl(0, 1) == 1;
  // The longest word must start at column -1 or further right.
  const int maxLen = std::min(2 * (f.breite / 2 + 1) + 1, 14);
  const int alphabet = zahl(3, static_cast<int>(kBuchstaben.size()));
  const int n = groesse >= 8 ? zahl(10, 45) : zahl(1, 30);
  std::vector<std::u32string> woerter;
  for (int i = 0; i < n; ++i) {
    if (!woerter.empty() && zahl(0, 9) == 0) {
      woerter.push_back(
          woerter[static_cast<size_t>(zahl(0, static_cast<int>(woerter.size()) - 1))]);
      continue;
    }
    std::u32string w;
    const int len = zahl(1, maxLen);
    for (int k = 0; k < len; ++k) {
      w += (len > 2 && zahl(0, 40) == 0) ? U' '
                                         : kBuchstaben[static_cast<size_t>(zahl(0, alphabet - 1))];
    }
    woerter.push_back(w);
  }
  std::stable_sort(woerter.begin(), woerter.end(),
                   [](const auto& a, const auto& b) { return a.size() > b.size(); });
  f.Words = testing::MakeList(woerter);
  // Mostly a few attempts, sometimes all of them (the series then often ends early).
  f.versuchAnz = zahl(0, 3) == 0 ? n : zahl(0, std::min(n, 6));
  return f;
}

TEST(Differential, SeriesMatchesTheStraightforwardScan) {
  std::mt19937 rng(20261222);
  int allPlaced = 0;
  for (int c = 0; c < 300; ++c) {
    const Fall f = Generate(rng);
    SCOPED_TRACE("Fall " + std::to_string(c) + ": " + Describe(f));
    RecordingObserver erwartet;
    const SeriesResult ref =
        referenz::RunAttemptSeries(f.Words, f.breite, f.hoehe, f.versuchAnz, f.freiraum, erwartet);
    allPlaced += ref.AllPlaced ? 1 : 0;
    for (const int threads : {1, 2 + c % 5}) {
      SCOPED_TRACE("threads " + std::to_string(threads));
      RecordingObserver beobachtet;
      const SeriesResult neu = RunAttemptSeries(f.Words, f.breite, f.hoehe, f.versuchAnz,
                                                f.freiraum, beobachtet, threads);
      ASSERT_TRUE(neu.Grid == ref.Grid);
      EXPECT_EQ(neu.Startwort, ref.Startwort);
      EXPECT_EQ(neu.Placed, ref.Placed);
      EXPECT_EQ(neu.Total, ref.Total);
      EXPECT_EQ(neu.AllPlaced, ref.AllPlaced);
      EXPECT_EQ(neu.Versuchsergebnis, ref.Versuchsergebnis);
      EXPECT_EQ(beobachtet.events, erwartet.events);
    }
  }
  // The generated lists reach both ends of a series.
  EXPECT_GT(allPlaced, 20);
  EXPECT_LT(allPlaced, 280);
}

// The layouts of the first start words, cell by cell, with the placed flags and the
// fill result.
TEST(Differential, EveryStartWordLaysOutTheSameGrid) {
  std::mt19937 rng(4711);
  for (int c = 0; c < 100; ++c) {
    const Fall f = Generate(rng);
    SCOPED_TRACE("Fall " + std::to_string(c) + ": " + Describe(f));
    referenz::ReferenzLayout ref(f.Words, f.breite, f.hoehe, f.freiraum, nullptr);
    Layout neu(f.Words, f.breite, f.hoehe, f.freiraum, nullptr);
    for (int s = 0; s < std::min(10, f.Words.size()); ++s) {
      ref.ResetGrid();
      neu.ResetGrid();
      ref.PlaceStartWord(s);
      neu.PlaceStartWord(s);
      const FillResult erwartet = ref.FillGrid();
      ASSERT_EQ(neu.FillGrid(), erwartet) << "Startwort " << s;
      ASSERT_TRUE(neu.Grid() == ref.Grid()) << "Startwort " << s;
      ASSERT_EQ(neu.Benutzt(), ref.Benutzt()) << "Startwort " << s;
    }
  }
}

// Rows and columns of more than 64 cells, and of more than 128, take other paths
// through the engine.
TEST(Differential, WideAndTallGrids) {
  std::mt19937 rng(77);
  const std::pair<int, int> groessen[] = {{100, 70}, {70, 100}, {65, 64}, {130, 12}, {12, 130}};
  for (const auto& [breite, hoehe] : groessen) {
    for (int c = 0; c < 3; ++c) {
      const Fall f = Generate(rng, breite, hoehe);
      SCOPED_TRACE(Describe(f));
      referenz::ReferenzLayout ref(f.Words, f.breite, f.hoehe, f.freiraum, nullptr);
      Layout neu(f.Words, f.breite, f.hoehe, f.freiraum, nullptr);
      for (int s = 0; s < std::min(3, f.Words.size()); ++s) {
        ref.ResetGrid();
        neu.ResetGrid();
        ref.PlaceStartWord(s);
        neu.PlaceStartWord(s);
        const FillResult erwartet = ref.FillGrid();
        ASSERT_EQ(neu.FillGrid(), erwartet) << "Startwort " << s;
        ASSERT_TRUE(neu.Grid() == ref.Grid()) << "Startwort " << s;
      }
    }
  }
}

// A list of hundreds of distinct characters: more than the index has letter slots
// for, so letters share them (in the 64- and the 128-bit search); the result is the
// same.
TEST(Differential, ManyDistinctCharacters) {
  std::mt19937 rng(5);
  auto zahl = [&rng](int von, int bis) {
    return std::uniform_int_distribution<int>(von, bis)(rng);
  };
  std::vector<std::u32string> woerter;
  for (int i = 0; i < 60; ++i) {
    std::u32string w;
    for (int k = 0; k < 12; ++k) {
      // Half the letters from a few shared ones, so that words cross.
      w += zahl(0, 1) ? static_cast<char32_t>(U'A' + zahl(0, 4))
                      : static_cast<char32_t>(0x4E00 + zahl(0, 799));
    }
    woerter.push_back(w);
  }
  const Wortliste liste = testing::MakeList(woerter);
  const std::tuple<int, int, bool> faelle[] = {
      {100, 100, false}, {100, 100, true}, {60, 40, false}, {60, 40, true}};
  for (const auto& [breite, hoehe, freiraum] : faelle) {
    SCOPED_TRACE(std::to_string(breite) + " x " + std::to_string(hoehe));
    EXPECT_LT(Suchindex::Slots(breite, hoehe, 805), 805);
    RecordingObserver erwartet;
    RecordingObserver beobachtet;
    const SeriesResult ref =
        referenz::RunAttemptSeries(liste, breite, hoehe, 2, freiraum, erwartet);
    const SeriesResult neu = RunAttemptSeries(liste, breite, hoehe, 2, freiraum, beobachtet, 2);
    EXPECT_GT(ref.Placed, 10);
    EXPECT_TRUE(neu.Grid == ref.Grid);
    EXPECT_EQ(beobachtet.events, erwartet.events);
  }
}

}  // namespace
}  // namespace velmor
