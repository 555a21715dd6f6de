#include "leftout.h"

#include <gtest/gtest.h>

#include <set>

#include "run.h"
#include "testutil.h"

namespace velmor {
namespace {

using testing::ScratchDir;
using testing::WriteBytes;

struct Quiet : RunObserver {
  void ShowMessage(const Message&) override {}
};

Result<Puzzle, RunStop> RunOn(const std::string& source, const std::string& breite,
                              const std::string& hoehe, const std::string& versuche,
                              bool zuschneiden = false) {
  ScratchDir dir;
  RunRequest r;
  r.Quelldatei = source;
  r.TempDatei = dir.File("Velmor.tmp");
  r.Breite = breite;
  r.Hoehe = hoehe;
  r.VersuchAnz = versuche;
  r.Zuschneiden = zuschneiden;
  r.Ausgaben.Html.reset();
  r.Ausgaben.Txt.reset();
  Quiet quiet;
  return GenerateRun(r, quiet);
}

// The left-out list is exactly the source's entries whose word is nowhere in the grid
// (read off the grid's letters), in source order, with the source's spelling.
TEST(LeftOutWords, AreTheEntriesNotInTheGrid) {
  ScratchDir dir;
  const std::string own = dir.File("eigene.txt");
  // Duplicates, a word longer than both sides, one without a common letter.
  WriteBytes(own,
             "Haus;Gebäude\nmaus;Nager\nHaus;noch einmal\nxylophonspieler;Musiker\n"
             "qqq;ohne Kreuzung\nhof;Bauernhof\n");
  struct Case {
    std::string source, breite, hoehe, versuche;
  };
  const Case cases[] = {
      {VELMOR_DATA_DIR "/tiere.txt", "20", "20", "10"},
      {VELMOR_DATA_DIR "/tiere.txt", "12", "8", "3"},
      {VELMOR_DATA_DIR "/woerter.txt", "20", "20", "10"},
      {own, "8", "8", "2"},
  };
  for (const Case& c : cases) {
    auto run = RunOn(c.source, c.breite, c.hoehe, c.versuche);
    if (!run) {
      // The long word does not fit the width: shown by the refusal instead.
      EXPECT_NE(run.error().Reason.Text.find("passt nicht in die Breite"), std::string::npos);
      continue;
    }
    const Puzzle& p = *run;
    std::set<int> inGrid;
    for (int y = 0; y < p.Grid.Hoehe(); ++y) {
      for (int x = 0; x < p.Grid.Breite(); ++x) {
        if (p.Grid(x, y).WortH >= 0) inGrid.insert(p.Grid(x, y).WortH);
        if (p.Grid(x, y).WortV >= 0) inGrid.insert(p.Grid(x, y).WortV);
      }
    }
    const std::vector<LeftOutWord> left = LeftOutWords(p);
    EXPECT_EQ(static_cast<int>(left.size()), p.Total - p.Placed) << c.source;
    EXPECT_EQ(static_cast<int>(inGrid.size()), p.Placed) << c.source;
    int lastSource = -1;
    for (const LeftOutWord& w : left) {
      EXPECT_EQ(inGrid.count(w.Index), 0u);
      const int n = p.Words.Quellnummer[static_cast<size_t>(w.Index)];
      EXPECT_GT(n, lastSource) << "source order";
      lastSource = n;
    }
  }
}

TEST(LeftOutWords, ListAndDetailsKeepTheSourceSpellingAndGiveTheReason) {
  ScratchDir dir;
  WriteBytes(dir.File("q.txt"),
             "Haus;Gebäude\nqqq;ohne Kreuzung\nMaus;Nager\nSchlüsselbund;zu lang; sehr\n");
  auto run = RunOn(dir.File("q.txt"), "13", "5", "1");
  ASSERT_TRUE(run.ok()) << run.error().Reason.Text;
  const std::vector<LeftOutWord> left = LeftOutWords(*run);
  ASSERT_EQ(left.size(), 2u);
  // The start word SCHLÜSSELBUND is crossed by HAUS; MAUS finds no room beside it.
  EXPECT_EQ(LeftOutList(*run, left), "qqq;ohne Kreuzung\r\nMaus;Nager\r\n");
  EXPECT_EQ(left[1].Reason, LeftOutReason::NoCrossing);
  EXPECT_EQ(LeftOutDetails(run->Words, left),
            "Nicht untergebracht (2):\nQQQ – ohne Kreuzung: keine passende Kreuzung gefunden\n"
            "MAUS – Nager: keine passende Kreuzung gefunden\n");

  WriteBytes(dir.File("lang.txt"), "abcdefgh;lang\nabc;kurz\nxyzuvwabcd;länger\n");
  auto tall = RunOn(dir.File("lang.txt"), "10", "9", "1");
  ASSERT_TRUE(tall.ok());
  // ABCDEFGH (8) fits vertically; every left-out word lacks a crossing.
  for (const LeftOutWord& w : LeftOutWords(*tall)) EXPECT_EQ(w.Reason, LeftOutReason::NoCrossing);
}

// The second attempt's start word HAUS wins; trimmed to HAUS and its crossings, the grid is
// smaller than the left-out BCDEFGIJKL, which still fitted the 12 x 12 it was laid out in.
TEST(LeftOutWords, TrimmedGridSmallerThanALeftOutWordGivesNoCrossing) {
  ScratchDir dir;
  WriteBytes(dir.File("q.txt"), "bcdefgijkl;lang\nhaus;Gebäude\nhut;Kopf\nsau;Tier\nsuha;x\n");
  auto run = RunOn(dir.File("q.txt"), "12", "12", "2", true);
  ASSERT_TRUE(run.ok()) << run.error().Reason.Text;
  ASSERT_LT(run->Grid.Breite(), 10);
  ASSERT_LT(run->Grid.Hoehe(), 10);
  const std::vector<LeftOutWord> left = LeftOutWords(*run);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Index, 0);
  EXPECT_EQ(left[0].Reason, LeftOutReason::NoCrossing);
  EXPECT_EQ(ReasonText(left[0].Reason), "keine passende Kreuzung gefunden");
}

}  // namespace
}  // namespace velmor
