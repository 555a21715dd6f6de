/*
 * Compares a trimmed puzzle with the one it was made from. The first test generates a puzzle in a
 * 40 x 40 grid, finds the first row and column that hold a letter, and checks cells, clue
 * positions, solution rows and outputs through that offset. The offset has to be known before the
 * comparisons, since the trimmed grid has coordinates of its own. The second test covers a grid
 * with nothing in it.
 */
#include "trimmed.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "htmlpages.h"
#include "nummerierung.h"
#include "outputs.h"
#include "txtpuzzle.h"

namespace velmor::output {
namespace {

struct Quiet : RunObserver {
  void ShowMessage(const Message&) override {}
};

// A trimmed puzzle is the same layout in the smaller grid: the same cells moved up and
// left, the same numbers and clues, a solution cut to the letters, and outputs of the
// smaller size.
TEST(Trimmed, SameLayoutInTheSmallerGrid) {
  testing::ScratchDir dir;
  RunRequest r;
  r.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  r.TempDatei = dir.File("Velmor.tmp");
  r.Breite = r.Hoehe = "40";
  r.Ausgaben.Html.reset();
  r.Ausgaben.Txt.reset();
  Quiet quiet;
  auto run = GenerateRun(r, quiet);
  ASSERT_TRUE(run.ok());
  const Puzzle& p = *run;
  const Puzzle t = Trimmed(p);
  ASSERT_LT(t.Grid.Breite(), p.Grid.Breite());
  ASSERT_LT(t.Grid.Hoehe(), p.Grid.Hoehe());

  int dx = -1, dy = -1;  // where the trimmed grid starts in the original
  // The inner loop runs on after a hit but only sets the same y again; the outer one stops because
  // dy is no longer negative.
  for (int y = 0; y < p.Grid.Hoehe() && dy < 0; ++y) {
    for (int x = 0; x < p.Grid.Breite(); ++x) {
      if (!p.Grid(x, y).FreiVonWorten()) dy = y;
    }
  }
  for (int x = 0; x < p.Grid.Breite() && dx < 0; ++x) {
    for (int y = 0; y < p.Grid.Hoehe(); ++y) {
      if (!p.Grid(x, y).FreiVonWorten()) dx = x;
    }
  }
  for (int y = 0; y < t.Grid.Hoehe(); ++y) {
    for (int x = 0; x < t.Grid.Breite(); ++x) ASSERT_EQ(t.Grid(x, y), p.Grid(x + dx, y + dy));
  }
  // Every letter is inside: the rows and columns cut off were empty.
  int letters = 0, kept = 0;
  for (int y = 0; y < p.Grid.Hoehe(); ++y) {
    for (int x = 0; x < p.Grid.Breite(); ++x) letters += !p.Grid(x, y).FreiVonWorten();
  }
  for (int y = 0; y < t.Grid.Hoehe(); ++y) {
    for (int x = 0; x < t.Grid.Breite(); ++x) kept += !t.Grid(x, y).FreiVonWorten();
  }
  EXPECT_EQ(kept, letters);

  const Nummerierung a = NumberClues(p.Grid, p.Words);
  const Nummerierung b = NumberClues(t.Grid, t.Words);
  ASSERT_EQ(a.Horizontal.size(), b.Horizontal.size());
  for (size_t i = 0; i < a.Horizontal.size(); ++i) {
    EXPECT_EQ(b.Horizontal[i].Nummer, a.Horizontal[i].Nummer);
    EXPECT_EQ(b.Horizontal[i].Beschreibung, a.Horizontal[i].Beschreibung);
    // Only the position shifts: with dx = 3 a clue at column 5 is expected at column 2, under its
    // old number.
    EXPECT_EQ(b.Horizontal[i].X, a.Horizontal[i].X - dx);
    EXPECT_EQ(b.Horizontal[i].Y, a.Horizontal[i].Y - dy);
  }
  EXPECT_EQ(b.Vertikal.size(), a.Vertikal.size());

  const std::vector<std::u32string> rows = SolutionRows(p.Grid);
  const std::vector<std::u32string> cut = SolutionRows(t.Grid);
  ASSERT_EQ(cut.size(), static_cast<size_t>(t.Grid.Hoehe()));
  for (int y = 0; y < t.Grid.Hoehe(); ++y) {
    EXPECT_EQ(cut[static_cast<size_t>(y)],
              rows[static_cast<size_t>(y + dy)].substr(static_cast<size_t>(dx),
                                                       static_cast<size_t>(t.Grid.Breite())));
  }
  const std::vector<std::string> txt = testing::CrLfLines(TxtPuzzleText(t));
  // Five characters a cell and the closing bar: 4 columns give 21.
  EXPECT_EQ(txt[1].size(), static_cast<size_t>(5 * t.Grid.Breite() + 1));
  // Trimming takes away one table line for each cell and two for each row: from 40 x 40 to 38 x 37
  // that is 1600 - 1406 = 194 cells and 3 rows, so 200 lines fewer.
  EXPECT_EQ(
      testing::CrLfLines(BuildPrintFragments(t).Tabelle).size(),
      testing::CrLfLines(BuildPrintFragments(p).Tabelle).size() -
          static_cast<size_t>(p.Grid.Breite() * p.Grid.Hoehe() - t.Grid.Breite() * t.Grid.Hoehe()) -
          static_cast<size_t>(2 * (p.Grid.Hoehe() - t.Grid.Hoehe())));
}

TEST(Trimmed, AGridWithoutLettersKeepsOneCell) {
  Puzzle p;
  p.Grid = Gitter(3, 3, 1);
  p.Grid.Reset();
  const Puzzle t = Trimmed(p);
  EXPECT_EQ(t.Grid.Breite(), 1);
  EXPECT_EQ(t.Grid.Hoehe(), 1);
}

}  // namespace
}  // namespace velmor::output
