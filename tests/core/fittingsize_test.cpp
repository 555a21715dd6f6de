#include "fittingsize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "attemptseries.h"
#include "compactlayout.h"
#include "testutil.h"

namespace velmor {
namespace {

struct Quiet : RunObserver {
  void ShowMessage(const Message&) override {}
};

// The straightforward search: every width from 1, the first whose series places all.
FittingSize ScanAllSizes(const Wortliste& l, int versuche, bool freiraum, int rb, int rh) {
  Quiet quiet;
  FittingSize best;
  for (int b = 1; b <= 100; ++b) {
    const int h =
        std::clamp(static_cast<int>(std::lround(static_cast<double>(b) * rh / rb)), 1, 100);
    if (b / 2 - l.MaxLength() / 2 < -1 || b < l.MaxLength()) continue;
    const SeriesResult r = RunAttemptSeries(l, b, h, versuche, freiraum, quiet, 1);
    if (r.Placed == l.size()) return {b, h, r.Placed, true};
    if (r.Placed > best.Placed) best = {b, h, r.Placed, false};
  }
  return best;
}

TEST(FindFittingSize, IsTheSmallestSizeThatHoldsEveryWord) {
  testing::ScratchDir dir;
  struct Case {
    std::string source;
    int versuche;
    bool freiraum;
    int rb, rh;
  };
  testing::WriteBytes(dir.File("klein.txt"),
                      "katze;a\nhund;b\nmaus;c\nesel;d\nziege;e\nhase;f\nigel;g\nschaf;h\n");
  const Case cases[] = {
      {VELMOR_DATA_DIR "/tiere.txt", 10, false, 1, 1},  // 19 x 19
      {VELMOR_DATA_DIR "/tiere.txt", 5, true, 1, 1},
      {VELMOR_DATA_DIR "/tiere.txt", 10, false, 3, 2},
      {dir.File("klein.txt"), 8, false, 1, 1},
      {dir.File("klein.txt"), 3, true, 2, 1},
  };
  for (const Case& c : cases) {
    auto l = ReadWordList(c.source, dir.File("Velmor.tmp"));
    ASSERT_TRUE(l.ok());
    const FittingSize found = FindFittingSize(*l, c.versuche, c.freiraum, c.rb, c.rh);
    const FittingSize scanned = ScanAllSizes(*l, c.versuche, c.freiraum, c.rb, c.rh);
    EXPECT_EQ(found.AllPlaced, scanned.AllPlaced) << c.source;
    if (c.rb == 1 && c.versuche == 10) {
      EXPECT_TRUE(found.AllPlaced);
    }
    EXPECT_EQ(found.Breite, scanned.Breite) << c.source << " " << c.rb << ":" << c.rh;
    EXPECT_EQ(found.Hoehe, scanned.Hoehe) << c.source;
    EXPECT_EQ(found.Placed, scanned.Placed) << c.source;
  }
}

TEST(FindFittingSize, WithoutASizeForAllTheOneThatPlacesTheMost) {
  // QQQ shares no letter with the others: no size holds every word.
  const Wortliste l = testing::MakeList({U"HAUS", U"MAUS", U"QQQ"});
  const FittingSize found = FindFittingSize(l, 1, false, 1, 1);
  EXPECT_FALSE(found.AllPlaced);
  EXPECT_EQ(found.Placed, 2);
  EXPECT_EQ(found.Breite, ScanAllSizes(l, 1, false, 1, 1).Breite);
}

// With more letters than twice the cells of any size of the ratio, no size can hold
// every word: the largest is tried all the same, and the result tells what it places.
TEST(FindFittingSize, WithoutCellsForEveryLetterTheLargestSizeIsTried) {
  std::vector<std::u32string> words;
  const std::u32string letters = U"ABCDEFGHIJKLMNOP";
  for (size_t i = 0; i < 201; ++i) {  // 2010 letters; 100 x 10 has 1000 cells
    words.push_back(letters.substr(i % 7, 10));
  }
  const Wortliste l = testing::MakeList(words);
  CompactOptions o;
  o.Aufwand = 20'000;
  Quiet quiet;
  const std::pair<FittingSize, int> cases[] = {
      {FindFittingSize(l, 1, false, 10, 1), RunAttemptSeries(l, 100, 10, 1, false, quiet).Placed},
      {FindCompactFittingSize(l, false, 10, 1, o), RunCompactSearch(l, 100, 10, false, o).Placed},
  };
  for (const auto& [found, placed] : cases) {
    EXPECT_FALSE(found.AllPlaced);
    EXPECT_EQ(found.Breite, 100);
    EXPECT_EQ(found.Hoehe, 10);
    EXPECT_GT(found.Placed, 0);
    EXPECT_EQ(found.Placed, placed);
  }
}

}  // namespace
}  // namespace velmor
