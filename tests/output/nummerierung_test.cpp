/*
 * Checks how a filled grid is turned into clue numbers and lists, into border styles for single
 * cells, and clue text into page markup. Each grid test fills a word list first and then places
 * words by their index in that list, so the order of the Add calls decides which word a Put call
 * means. NumberClues and BoundaryStyle then read the finished grid, and the border cases run from
 * a table through one parameterised test. The markup test needs no grid and compares strings
 * directly.
 */
#include "nummerierung.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace velmor::output {
namespace {

using testing::EmptyGrid;
using testing::HofTor;
using testing::PutH;
using testing::PutV;

TEST(NumberClues, WorkedExample) {
  HofTor h;
  const Nummerierung n = NumberClues(h.Grid, h.Words);
  // Indexed [y][x] with the top row first: the N in "bbNb" is column 2, row 0, where TOR starts.
  // Any character other than b or N counts as open.
  const char* expected[] = {"bbNb", "bNoo", "bbob"};  // blocked, numbered, open
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const char c = expected[y][x];
      const Zellklasse k = c == 'b'   ? Zellklasse::Blocked
                           : c == 'N' ? Zellklasse::Numbered
                                      : Zellklasse::Open;
      EXPECT_EQ(n.Klasse(x, y), k) << x << "," << y;
    }
  }
  // Numbers follow the rows: TOR (word 1) starts in row 0 and gets 1.
  EXPECT_EQ(n.Nummer(2, 0), 1);
  EXPECT_EQ(n.Nummer(1, 1), 2);
  // An entry holds the number, the clue, and then the start cell as column and row: HOF starts at
  // (1, 1), TOR at (2, 0).
  EXPECT_EQ(n.Horizontal, (std::vector<ClueEntry>{{2, "Bauernhof", 1, 1}}));
  EXPECT_EQ(n.Vertikal, (std::vector<ClueEntry>{{1, "Eingang", 2, 0}}));
  EXPECT_EQ(EntryText(n.Vertikal[0]), "1. Eingang");
}

TEST(NumberClues, CellWhereTwoWordsStartHasOneNumberInBothLists) {
  Wortliste l;
  l.Add(U"AB", "quer");
  l.Add(U"AC", "runter");
  l.Add(U"BD", "zweites");
  Gitter g = EmptyGrid(3, 3);
  // AB and AC both start in (0, 0) and share number 1; BD starts on the B of AB in (1, 0), so a
  // cell inside one word still gets a number of its own, 2.
  PutH(g, l, 0, 0, 0);
  PutV(g, l, 1, 0, 0);
  PutV(g, l, 2, 1, 0);  // starts in the same row, further right
  const Nummerierung n = NumberClues(g, l);
  EXPECT_EQ(n.Nummer(0, 0), 1);
  EXPECT_EQ(n.Nummer(1, 0), 2);
  EXPECT_EQ(n.Horizontal, (std::vector<ClueEntry>{{1, "quer", 0, 0}}));
  EXPECT_EQ(n.Vertikal, (std::vector<ClueEntry>{{1, "runter", 0, 0}, {2, "zweites", 1, 0}}));
}

TEST(NumberClues, OverlongStartWordFromBorderColumnGetsNoNumber) {
  Wortliste l;
  l.Add(U"ABCD", "lang");
  Gitter g = EmptyGrid(2, 1);
  // From column -1 the A lies left of the grid, B and C fill columns 0 and 1, and D would fall
  // past the right edge. The start cell is not in the grid, so there is nowhere to put a number,
  // and the word appears in neither list.
  PutH(g, l, 0, -1, 0);
  const Nummerierung n = NumberClues(g, l);
  EXPECT_EQ(n.Klasse(0, 0), Zellklasse::Open);
  EXPECT_EQ(n.Klasse(1, 0), Zellklasse::Open);
  EXPECT_TRUE(n.Horizontal.empty());
  EXPECT_TRUE(n.Vertikal.empty());
  EXPECT_EQ(BoundaryStyle(g, 0, 0), "");
}

struct Wortlage {
  std::u32string wort;
  bool Vertikal;
  int x, y;
};

struct MarkCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  int breite, hoehe;
  std::vector<Wortlage> woerter;
  // The cell whose style is checked, counted from 0; it need not be the start of a word.
  int x, y;
  const char* style;
};

class BoundaryMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(BoundaryMarks, StyleText) {
  const MarkCase& c = GetParam();
  Wortliste l;
  for (const Wortlage& w : c.woerter) l.Add(w.wort, "x");
  Gitter g = EmptyGrid(c.breite, c.hoehe);
  // Word i of the list is taken to be entry i of the table, which holds because the loop above
  // adds them in table order.
  for (int i = 0; i < l.size(); ++i) {
    const Wortlage& w = c.woerter[static_cast<size_t>(i)];
    if (w.Vertikal) {
      PutV(g, l, i, w.x, w.y);
    } else {
      PutH(g, l, i, w.x, w.y);
    }
  }
  EXPECT_EQ(BoundaryStyle(g, c.x, c.y), c.style);
}

// The leading space belongs to the expected text, and in kBoth the left border comes before the
// top one; the comparison is exact.
constexpr const char* kLeft = " style='border-left-width:3px;'";
constexpr const char* kTop = " style='border-top-width:3px;'";
constexpr const char* kBoth = " style='border-left-width:3px;border-top-width:3px;'";

// A mark is expected where a word ends against a neighbouring letter it does not contain: in AB|CD
// along a row, column 2 gets a left border, column 1 none. A letter used only by a down word also
// gets one beside an across word, on either side. Parallel words lying side by side or stacked get
// none, since neither runs into the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundaryMarks,
    ::testing::Values(
        MarkCase{"HorizontalWordsTouching",
                 4,
                 1,
                 {{U"AB", false, 0, 0}, {U"CD", false, 2, 0}},
                 2,
                 0,
                 kLeft},
        MarkCase{"InsideOneWord", 4, 1, {{U"AB", false, 0, 0}, {U"CD", false, 2, 0}}, 1, 0, ""},
        MarkCase{"VerticalOnlyLetterAfterHorizontalWord",
                 3,
                 3,
                 {{U"AB", false, 0, 1}, {U"CDE", true, 2, 0}},
                 2,
                 1,
                 kLeft},
        MarkCase{"HorizontalWordAfterVerticalOnlyLetter",
                 3,
                 3,
                 {{U"ABC", true, 0, 0}, {U"DE", false, 1, 1}},
                 1,
                 1,
                 kLeft},
        MarkCase{
            "VerticalWordsSideBySide", 2, 2, {{U"AB", true, 0, 0}, {U"CD", true, 1, 0}}, 1, 1, ""},
        MarkCase{
            "HorizontalWordsStacked", 2, 2, {{U"AB", false, 0, 0}, {U"CD", false, 0, 1}}, 1, 1, ""},
        MarkCase{
            "VerticalWordsTouching", 1, 4, {{U"AB", true, 0, 0}, {U"CD", true, 0, 2}}, 0, 2, kTop},
        MarkCase{
            "BothMarks",
            3,
            3,
            {{U"AB", false, 0, 0}, {U"CD", true, 0, 1}, {U"EF", true, 1, 1}, {U"GH", false, 1, 1}},
            1,
            1,
            kBoth},
        MarkCase{"BlockedCellBesideLetters", 3, 1, {{U"AB", false, 0, 0}}, 2, 0, ""},
        MarkCase{"FirstColumnAndRow", 2, 2, {{U"AB", false, 0, 0}, {U"AC", true, 0, 0}}, 0, 0, ""}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// Harmless inline markup passes exactly as written; every other angle bracket is text.
TEST(HtmlClue, AllowedTagsPassEverythingElseIsText) {
  struct Case {
    const char* clue;
    const char* page;
  };
  // The pairs also cover near misses: an attribute makes an allowed tag plain text, "<bx>" must
  // not pass for starting like "<b>", and an allowed "<br>" does not let later tags through.
  // Entities such as "&amp;" stay as written and are not escaped twice.
  const Case cases[] = {
      {"Bester Freund<br>des Menschen", "Bester Freund<br>des Menschen"},
      {"<b>fett</b>, <I>schräg</I>, H<sub>2</sub>O, m<sup>2</sup>, <BR/> <br />",
       "<b>fett</b>, <I>schräg</I>, H<sub>2</sub>O, m<sup>2</sup>, <BR/> <br />"},
      {"<em>a</em><strong>b</strong><u>c</u>", "<em>a</em><strong>b</strong><u>c</u>"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"<b onclick=x>", "&lt;b onclick=x&gt;"},
      {"<br>x</option><option>", "<br>x&lt;/option&gt;&lt;option&gt;"},
      {"3 < 4 > 2 &amp; &auml;", "3 &lt; 4 &gt; 2 &amp; &auml;"},
      {"<", "&lt;"},
      {"<bx>", "&lt;bx&gt;"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlClue(c.clue), c.page) << c.clue;
}

}  // namespace
}  // namespace velmor::output
