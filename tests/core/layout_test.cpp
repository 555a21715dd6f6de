#include "layout.h"

#include <gtest/gtest.h>

#include "testutil.h"

namespace velmor {
namespace {

using testing::MakeList;

TEST(ResetGrid, ErlaubtExactlyInsideThePuzzle) {
  const Wortliste l = MakeList({U"AB"});
  Layout layout(l, 5, 3, false, nullptr);
  layout.ResetGrid();
  const Gitter& g = layout.Grid();
  for (int y = -1; y <= 3; ++y) {
    for (int x = -1; x <= 5; ++x) {
      const bool inside = x >= 0 && x < 5 && y >= 0 && y < 3;
      EXPECT_EQ(g(x, y).Erlaubt, inside) << x << "," << y;
      EXPECT_EQ(g(x, y).Buchstabe, U' ');
      EXPECT_EQ(g(x, y).WortH, -1);
      EXPECT_EQ(g(x, y).WortV, -1);
    }
  }
  // Far outside the stored border reads as a blocked, empty cell.
  EXPECT_FALSE(g(500, -7).Erlaubt);
  EXPECT_EQ(g(500, -7).WortH, -1);
}

TEST(PlaceStartWord, MiddleOfTheGrid) {
  struct Case {
    std::u32string word;
    int breite, hoehe, firstColumn, row;
  };
  const Case cases[] = {
      {U"KROKODIL", 20, 20, 6, 10},      {U"ELEFANT", 20, 20, 7, 10}, {U"ZEBRAS", 20, 20, 7, 10},
      {U"EICHHÖRNCHEN", 10, 20, -1, 10}, {U"A", 1, 1, 0, 0},          {U"HOF", 4, 3, 1, 1},
  };
  for (const auto& c : cases) {
    const Wortliste l = MakeList({c.word});
    Layout layout(l, c.breite, c.hoehe, true, nullptr);
    layout.PlaceStartWord(0);
    const Gitter& g = layout.Grid();
    const int len = static_cast<int>(c.word.size());
    EXPECT_EQ(g(c.firstColumn, c.row).Anfang, 1);
    for (int k = 0; k < len; ++k) {
      const Feld& f = g(c.firstColumn + k, c.row);
      EXPECT_EQ(f.Buchstabe, c.word[k]);
      EXPECT_EQ(f.WortH, 0);
      EXPECT_EQ(f.Richtung, 1);
    }
    EXPECT_EQ(g(c.firstColumn - 1, c.row).WortH, -1);
    EXPECT_EQ(g(c.firstColumn + len, c.row).WortH, -1);
    EXPECT_TRUE(layout.Benutzt()[0]);
  }
}

// HAUS lies in row 10 from column 8. TALER crosses its A going down from (9, 9);
// BEN then crosses TALER's E at its second letter.
TEST(FillGrid, CrossingsMarkDirectionsAndStarts) {
  const Wortliste l = MakeList({U"HAUS", U"TALER", U"BEN"});
  Layout layout(l, 20, 20, false, nullptr);
  layout.PlaceStartWord(0);
  EXPECT_EQ(layout.FillGrid(), (FillResult{true, 3}));
  const Gitter& g = layout.Grid();
  EXPECT_EQ(g(9, 9).WortV, 1);
  EXPECT_EQ(g(9, 9).Anfang, 2);
  EXPECT_EQ(g(9, 10).Richtung, 3);
  EXPECT_EQ(g(9, 10).Anfang, 0);
  EXPECT_EQ(g(8, 12).WortH, 2);
  EXPECT_EQ(g(8, 12).Anfang, 1);
  const Feld& crossing = g(9, 12);
  EXPECT_EQ(crossing.Buchstabe, U'E');
  EXPECT_EQ(crossing.WortH, 2);
  EXPECT_EQ(crossing.WortV, 1);
  EXPECT_EQ(crossing.Richtung, 3);
  EXPECT_EQ(crossing.Anfang, 0);
}

TEST(FillGrid, VerticalWordFromTheStartOfAHorizontalOneGetsAnfang3) {
  const Wortliste l = MakeList({U"HAUS", U"HOF"});
  Layout layout(l, 20, 20, false, nullptr);
  layout.PlaceStartWord(0);
  EXPECT_EQ(layout.FillGrid(), (FillResult{true, 2}));
  EXPECT_EQ(layout.Grid()(8, 10).Anfang, 3);
  EXPECT_EQ(layout.Grid()(8, 10).Richtung, 3);
  EXPECT_EQ(layout.Grid()(8, 12).Buchstabe, U'F');
}

// OXO shares no letter with HAUS; it fits only in the second pass, across SOS.
TEST(FillGrid, LaterPassUsesWordsPlacedMeanwhile) {
  const Wortliste l = MakeList({U"HAUS", U"OXO", U"SOS"});
  Layout layout(l, 20, 20, false, nullptr);
  layout.PlaceStartWord(0);
  EXPECT_EQ(layout.FillGrid(), (FillResult{true, 3}));
  EXPECT_EQ(layout.Grid()(11, 8).WortV, 2);
  EXPECT_EQ(layout.Grid()(11, 9).WortH, 1);
  EXPECT_EQ(layout.Grid()(13, 9).Buchstabe, U'O');
}

TEST(FillGrid, WordWithoutCommonLetterIsNeverPlaced) {
  const Wortliste l = MakeList({U"HAUS", U"OXO", U"KIWI"});
  Layout layout(l, 20, 20, false, nullptr);
  layout.PlaceStartWord(0);
  EXPECT_EQ(layout.FillGrid(), (FillResult{false, 1}));
  EXPECT_FALSE(layout.Benutzt()[1]);
  EXPECT_FALSE(layout.Benutzt()[2]);
}

// V stands in column 3 (rows 0-2), H in row 3 (columns 0-2). QRS fits at (1, 1) both
// ways and nowhere earlier; horizontal wins.
TEST(FillGrid, HorizontalBeforeVerticalAtTheSameCell) {
  const Wortliste l = MakeList({U"XSY", U"YSX", U"QRS"});
  Layout layout(l, 6, 6, false, nullptr);
  layout.PlaceVertical(0, 3, 0);
  layout.PlaceHorizontal(1, 0, 3);
  EXPECT_TRUE(layout.FitsHorizontal(2, 1, 1));
  EXPECT_TRUE(layout.FitsVertical(2, 1, 1));
  EXPECT_EQ(layout.FillGrid(), (FillResult{true, 3}));
  EXPECT_EQ(layout.Grid()(1, 1).WortH, 2);
  EXPECT_EQ(layout.Grid()(1, 1).WortV, -1);
  EXPECT_EQ(layout.Grid()(1, 1).Anfang, 1);
}

TEST(Fits, LetterBesideAnotherWordOnlyAtACrossing) {
  const Wortliste l = MakeList({U"HAUS", U"AUS", U"HUT", U"SAH"});
  Layout layout(l, 20, 20, false, nullptr);
  layout.PlaceStartWord(0);  // row 10, columns 8-11
  // Directly above or below HAUS, side by side: refused.
  EXPECT_FALSE(layout.FitsHorizontal(1, 9, 9));
  EXPECT_FALSE(layout.FitsHorizontal(1, 9, 11));
  // On HAUS's own row, over its letters: the cells are taken in that direction.
  EXPECT_FALSE(layout.FitsHorizontal(1, 9, 10));
  // Down through U: fits; its neighbours across are free.
  EXPECT_TRUE(layout.FitsVertical(2, 10, 9));
  // Leaving the puzzle: refused.
  EXPECT_FALSE(layout.FitsVertical(3, 11, 18));
  EXPECT_TRUE(layout.FitsVertical(3, 11, 10));
}

// ABC lies in row 2 from column 4; V stands in column 8, crossing row 2 with E.
// DE right after ABC's C crosses V: allowed only without the free-space option.
TEST(Fits, FreeSpaceBeforeAndAfterWords) {
  for (const bool freiraum : {false, true}) {
    const Wortliste l = MakeList({U"ABC", U"XEX", U"DE"});
    Layout layout(l, 10, 5, freiraum, nullptr);
    layout.PlaceStartWord(0);
    layout.PlaceVertical(1, 8, 1);
    EXPECT_EQ(layout.FitsHorizontal(2, 7, 2), !freiraum) << freiraum;
    EXPECT_EQ(layout.Grid()(8, 0).Erlaubt, !freiraum);
    EXPECT_EQ(layout.Grid()(8, 4).Erlaubt, !freiraum);
    // The start word blocks nothing.
    EXPECT_TRUE(layout.Grid()(3, 2).Erlaubt);
    EXPECT_TRUE(layout.Grid()(7, 2).Erlaubt);
  }
}

class CountingSink : public MessageSink {
 public:
  void ShowMessage(const Message& m) override { texts.push_back(m.Text); }
  std::vector<std::string> texts;
};

TEST(Place, ExcludedStatesReportTheirNumberAndKeepTheField) {
  const Wortliste l = MakeList({U"AB", U"AB"});
  CountingSink sink;
  Layout layout(l, 5, 5, false, &sink);
  layout.PlaceHorizontal(0, 0, 0);
  layout.PlaceHorizontal(1, 0, 0);
  layout.PlaceVertical(0, 3, 0);
  layout.PlaceVertical(1, 3, 0);
  EXPECT_EQ(sink.texts, (std::vector<std::string>{
                            "#001 Dieser Fall darf nicht eintreten!",
                            "#001 Dieser Fall darf nicht eintreten!",
                            "#002 Dieser Fall darf nicht eintreten!",
                            "#003 Dieser Fall darf nicht eintreten!",
                            "#003 Dieser Fall darf nicht eintreten!",
                            "#004 Dieser Fall darf nicht eintreten!",
                        }));
  EXPECT_EQ(layout.Grid()(0, 0).Richtung, 1);
  EXPECT_EQ(layout.Grid()(0, 0).Anfang, 1);
  EXPECT_EQ(layout.Grid()(3, 0).Anfang, 2);
}

// The rules as properties of every finished layout: a letter exactly where a word
// passes, Richtung and Anfang consistent, no letter beside a word across its direction
// except at crossings, free cells around words with the option, all inside the puzzle.
void ExpectSoundLayout(const Layout& layout, int startwort) {
  const Gitter& g = layout.Grid();
  const Wortliste& l = layout.Words();
  int placed = 0;
  for (int y = g.MinY(); y <= g.MaxY(); ++y) {
    for (int x = g.MinX(); x <= g.MaxX(); ++x) {
      const Feld& f = g(x, y);
      EXPECT_EQ(f.Buchstabe != U' ', !f.FreiVonWorten()) << x << "," << y;
      EXPECT_EQ(f.Richtung, (f.WortH != -1 ? 1 : 0) + (f.WortV != -1 ? 2 : 0));
      if (f.WortH != -1 && f.WortH != startwort) {
        EXPECT_TRUE(g.InPuzzle(x, y));
      }
      if (f.WortV != -1) {
        EXPECT_TRUE(g.InPuzzle(x, y));
      }
    }
  }
  for (int i = 0; i < l.size(); ++i) {
    if (!layout.Benutzt()[i]) continue;
    ++placed;
    // Find the word's start and direction and check its letters.
    bool found = false;
    for (int y = g.MinY(); y <= g.MaxY() && !found; ++y) {
      for (int x = g.MinX(); x <= g.MaxX() && !found; ++x) {
        const Feld& f = g(x, y);
        const int len = static_cast<int>(l.Wort[i].size());
        for (const bool horizontal : {true, false}) {
          const bool starts = horizontal
                                  ? (f.WortH == i && (f.Anfang & 1) && g(x - 1, y).WortH != i)
                                  : (f.WortV == i && (f.Anfang & 2) && g(x, y - 1).WortV != i);
          if (!starts) continue;
          found = true;
          for (int k = 0; k < len; ++k) {
            const int cx = horizontal ? x + k : x;
            const int cy = horizontal ? y : y + k;
            EXPECT_EQ(g(cx, cy).Buchstabe, l.Wort[i][k]);
            if (i == startwort) continue;
            // Across the word's direction: either a crossing or empty neighbours.
            const Feld& c = g(cx, cy);
            const bool crossing = c.Richtung == 3;
            const Feld& n1 = horizontal ? g(cx, cy - 1) : g(cx - 1, cy);
            const Feld& n2 = horizontal ? g(cx, cy + 1) : g(cx + 1, cy);
            if (!crossing) {
              // Beside a plain letter there is no parallel word, only the end of a
              // word across (which may end next to a letter).
              EXPECT_TRUE(n1.FreiVonWorten() || (horizontal ? n1.WortV != -1 : n1.WortH != -1))
                  << "word " << i << " k " << k;
              EXPECT_TRUE(n2.FreiVonWorten() || (horizontal ? n2.WortV != -1 : n2.WortH != -1))
                  << "word " << i << " k " << k;
            }
          }
          if (layout.Freiraum() && i != startwort) {
            const int bx = horizontal ? x - 1 : x, by = horizontal ? y : y - 1;
            const int ax = horizontal ? x + len : x, ay = horizontal ? y : y + len;
            EXPECT_FALSE(g(bx, by).Erlaubt);
            EXPECT_FALSE(g(ax, ay).Erlaubt);
          }
          break;
        }
      }
    }
    EXPECT_TRUE(found) << "word " << i;
  }
  EXPECT_GE(placed, 1);
}

TEST(FillGrid, SampleListLayoutsFollowTheRules) {
  testing::ScratchDir dir;
  auto l = ReadWordList(VELMOR_DATA_DIR "/tiere.txt", dir.File("t.tmp"));
  ASSERT_TRUE(l.ok());
  for (const bool freiraum : {false, true}) {
    for (const auto& [b, h] : {std::pair{20, 20}, {13, 9}, {30, 12}}) {
      for (int start = 0; start < 5; ++start) {
        Layout layout(*l, b, h, freiraum, nullptr);
        layout.ResetGrid();
        layout.PlaceStartWord(start);
        const FillResult r = layout.FillGrid();
        int benutzt = 0;
        for (bool u : layout.Benutzt()) benutzt += u;
        EXPECT_EQ(r.Placed, benutzt);
        ExpectSoundLayout(layout, start);
      }
    }
  }
}

}  // namespace
}  // namespace velmor
