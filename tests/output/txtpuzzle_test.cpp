/*
 * Pins the text form of a puzzle down to the character: grid, solution word boxes, clue lists and
 * footer. Each test builds a small grid by placing words from a list, adds marks where it needs
 * them, and compares the rendered text with literal lines or with fields cut out at computed
 * offsets. A word must be in the list before it is placed, because placing refers to it by its
 * index. The offsets rest on a fixed shape: three lines for a row of cells and five characters for
 * a column.
 */
#include "txtpuzzle.h"

#include <gtest/gtest.h>

#include "buildinfo.h"
#include "fixtures.h"
#include "footerline.h"

namespace velmor::output {
namespace {

using testing::CrLfLines;
using testing::EmptyGrid;
using testing::HofTor;
using testing::PutH;
using testing::PutV;

// Put together here without FooterLine(), so that the expected texts do not depend on the function
// they are compared with.
std::string Footer() { return std::string("Velmor - ") + build::kWebAddress; }

TEST(TxtPuzzle, WorkedExampleWholeFile) {
  HofTor h;
  // Numbers go by the start cell, row by row: the vertical word starts in row 0 and gets 1, the
  // horizontal one starts in row 1 and gets 2, although the horizontal list is printed first.
  const std::string expected =
      "+----+----+----+----+\r\n"
      "|XXXX|XXXX|1   |XXXX|\r\n"
      "|XXXX|XXXX|    |XXXX|\r\n"
      "+----+----+----+----+\r\n"
      "|XXXX|2   |    |    |\r\n"
      "|XXXX|    |    |    |\r\n"
      "+----+----+----+----+\r\n"
      "|XXXX|XXXX|    |XXXX|\r\n"
      "|XXXX|XXXX|    |XXXX|\r\n"
      "+----+----+----+----+\r\n"
      "\r\n\r\n\r\n"
      "Horizontal:\r\n"
      "~~~~~~~~~~~\r\n"
      "2. Bauernhof\r\n"
      "\r\n\r\n"
      "Vertikal:\r\n"
      "~~~~~~~~~\r\n"
      "1. Eingang\r\n"
      "\r\n\r\n" +
      Footer() + "\r\n";
  EXPECT_EQ(TxtPuzzleText(h.Whole()), expected);
  EXPECT_EQ(FooterLine(), Footer());
}

// Every cell a word start, so that the numbers run past 1234.
TEST(TxtPuzzle, NumberFieldsAreFiveCharactersWide) {
  Wortliste l;
  l.Add(U"A", "a");
  // 100 x 13 gives 1300 start cells, enough to reach 1234, the widest number that fills the four
  // characters between two bars.
  Gitter g = EmptyGrid(100, 13);
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 100; ++x) PutH(g, l, 0, x, y);
  }
  const std::vector<std::string> lines = CrLfLines(TxtPuzzleText(testing::MakePuzzle(g, l)));
  // Number n sits in row (n-1)/100, column (n-1)%100; first content line 3*row + 1.
  const std::pair<int, const char*> cases[] = {
      {1, "|1   "}, {12, "|12  "}, {123, "|123 "}, {1234, "|1234"}};
  for (const auto& [n, field] : cases) {
    const std::string& line = lines[static_cast<size_t>(3 * ((n - 1) / 100) + 1)];
    EXPECT_EQ(line.size(), 501u);
    EXPECT_EQ(line.substr(static_cast<size_t>(5 * ((n - 1) % 100)), 5), field) << n;
  }
  EXPECT_EQ(lines[2].substr(0, 5), "|    ");
}

struct ListCase {
  const char* name;
  bool Horizontal, Vertikal;
  const char* tail;  // what follows the grid's closing border line
};

class EmptyClueLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(EmptyClueLists, HeadingsStay) {
  const ListCase& c = GetParam();
  Wortliste l;
  l.Add(U"AB", "waag");
  l.Add(U"CD", "senk");
  Gitter g = EmptyGrid(3, 3);
  // The words share no cell: AB would take columns 0 and 1 of row 0, CD rows 1 and 2 of column 2.
  // Whichever is placed alone gets number 1.
  if (c.Horizontal) PutH(g, l, 0, 0, 0);
  if (c.Vertikal) PutV(g, l, 1, 2, 1);
  const std::string text = TxtPuzzleText(testing::MakePuzzle(g, l));
  const std::string border = "+----+----+----+\r\n";
  // The same border closes each row of cells, so the search runs from the end to find the last
  // one.
  const std::string tail = text.substr(text.rfind(border) + border.size());
  EXPECT_EQ(tail, std::string(c.tail) + Footer() + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyClueLists,
    ::testing::Values(ListCase{"NoVertical", true, false,
                               "\r\n\r\n\r\nHorizontal:\r\n~~~~~~~~~~~\r\n1. waag\r\n\r\n\r\n"
                               "Vertikal:\r\n~~~~~~~~~\r\n\r\n\r\n"},
                      ListCase{"NoHorizontal", false, true,
                               "\r\n\r\n\r\nHorizontal:\r\n~~~~~~~~~~~\r\n\r\n\r\n"
                               "Vertikal:\r\n~~~~~~~~~\r\n1. senk\r\n\r\n\r\n"},
                      ListCase{"NoWordAtAll", false, false,
                               "\r\n\r\n\r\nHorizontal:\r\n~~~~~~~~~~~\r\n\r\n\r\n"
                               "Vertikal:\r\n~~~~~~~~~\r\n\r\n\r\n"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// 6 x 4: HOFTOR (two words, HOF and TOR) across row 1, SOOB (SO and OB) down column 4
// from row 0; Lösungswort HOB in (0,1), (4,2), (4,3); H and R given.
struct Marked {
  Wortliste Words;
  Gitter Grid = EmptyGrid(6, 4);
  Marken Marks;
  Marked() {
    Words.Add(U"HOFTOR", "Einfahrt");
    Words.Add(U"SOOB", "Zwei Wörter");
    // One list of breaks for each word, counted in letters: HOF|TOR after 3, SO|OB after 2. The
    // bars in the marks lie at the same places, right of (2,1) and below (4,1).
    Words.Grenzen = {{3}, {2}};
    PutH(Grid, Words, 0, 0, 1);
    PutV(Grid, Words, 1, 4, 0);
    Marks = testing::MakeMarks(U"HOB", {{0, 1}, {4, 2}, {4, 3}}, {{0, 1}, {5, 1}},
                               {{{2, 1}, kBalkenRechts}, {{4, 1}, kBalkenUnten}});
  }
};

TEST(TxtPuzzle, MarksInTheGridAndSolutionWordBoxes) {
  const Marked m;
  const std::string text = TxtPuzzleText(testing::MakePuzzle(m.Grid, m.Words, m.Marks));
  // A bar on the right turns the cell's | into # on both its lines, one below turns ---- into
  // ====. A given letter stands second in its field, as the R does, but moves to the front when a
  // circled number needs the room, as in H(1).
  const std::string grid =
      "+----+----+----+----+----+----+\r\n"
      "|XXXX|XXXX|XXXX|XXXX|1   |XXXX|\r\n"
      "|XXXX|XXXX|XXXX|XXXX|    |XXXX|\r\n"
      "+----+----+----+----+----+----+\r\n"
      "|2   |    |    #    |    |    |\r\n"
      "|H(1)|    |    #    |    | R  |\r\n"
      "+----+----+----+----+====+----+\r\n"
      "|XXXX|XXXX|XXXX|XXXX|    |XXXX|\r\n"
      "|XXXX|XXXX|XXXX|XXXX| (2)|XXXX|\r\n"
      "+----+----+----+----+----+----+\r\n"
      "|XXXX|XXXX|XXXX|XXXX|    |XXXX|\r\n"
      "|XXXX|XXXX|XXXX|XXXX| (3)|XXXX|\r\n"
      "+----+----+----+----+----+----+\r\n"
      "\r\n"
      "Lösungswort:\r\n"
      "~~~~~~~~~~~~\r\n"
      "+----+----+----+\r\n"
      "|    |    |    |\r\n"
      "| (1)| (2)| (3)|\r\n"
      "+----+----+----+\r\n"
      "\r\n\r\n\r\n"
      "Horizontal:\r\n";
  EXPECT_EQ(text.substr(0, grid.size()), grid);
  // Everything after the grid is as without marks.
  const std::string plain = TxtPuzzleText(testing::MakePuzzle(m.Grid, m.Words));
  // The marks add lines before the lists, so both texts are cut at the first heading instead of at
  // a common offset.
  EXPECT_EQ(text.substr(text.find("Horizontal:")), plain.substr(plain.find("Horizontal:")));
}

// A given letter and a circled number in one cell, umlauts counted as one character.
TEST(TxtPuzzle, GivenLetterAndCircleShareTheCell) {
  Wortliste l;
  l.Add(std::u32string(12, U'Ä'), "lang");
  l.Add(U"ÄB", "kurz");
  Gitter g = EmptyGrid(12, 2);
  PutH(g, l, 0, 0, 0);
  PutV(g, l, 1, 10, 0);
  Marken m;
  m.Loesungswort = std::u32string(12, U'Ä');
  for (int x = 0; x < 12; ++x) m.Loesungsfelder.push_back({x, 0});
  m.Vorgaben = {{0, 0}, {10, 0}, {11, 0}};
  m.Finish();
  const std::vector<std::string> lines = CrLfLines(TxtPuzzleText(testing::MakePuzzle(g, l, m)));
  // "Ä(11)" and "Ä(12)" would not fit: their letters go up, beside a clue number too.
  EXPECT_EQ(lines[1], "|1   |    |    |    |    |    |    |    |    |    |2  Ä|   Ä|");
  EXPECT_EQ(lines[2], "|Ä(1)| (2)| (3)| (4)| (5)| (6)| (7)| (8)| (9)|(10)|(11)|(12)|");
}

struct BoxCase {
  int Breite;
  int Letters;
  std::vector<std::string> Numbers;  // the boxes' number lines
};

class TxtSolutionWordBoxes : public ::testing::TestWithParam<BoxCase> {};

// At most as many boxes a line as the grid is wide and no line longer than 80 characters.
TEST_P(TxtSolutionWordBoxes, WrapAtTheGridOrEightyCharacters) {
  const BoxCase& c = GetParam();
  // Rounded up, so that the rows have room for all the letters: 5 letters at width 3 give (5 + 2)
  // / 3 = 2 rows.
  const int hoehe = (c.Letters + c.Breite - 1) / c.Breite;
  Wortliste l;
  l.Add(std::u32string(static_cast<size_t>(c.Breite), U'A'), "a");
  Gitter g = EmptyGrid(c.Breite, hoehe);
  Marken m;
  for (int y = 0; y < hoehe; ++y) {
    PutH(g, l, 0, 0, y);
    for (int x = 0; x < c.Breite && static_cast<int>(m.Loesungswort.size()) < c.Letters; ++x) {
      m.Loesungswort += U'A';
      m.Loesungsfelder.push_back({x, y});
    }
  }
  m.Finish();
  const std::vector<std::string> lines = CrLfLines(TxtPuzzleText(testing::MakePuzzle(g, l, m)));
  const auto heading = std::find(lines.begin(), lines.end(), "Lösungswort:");
  ASSERT_NE(heading, lines.end());
  std::vector<std::string> numbers;
  // Skips the heading, its underline and the top border. A line of boxes then takes three lines,
  // for letters, numbers and the border it shares with the next; the blank line after the boxes
  // ends the loop.
  for (auto it = heading + 3; it < lines.end() && !it->empty(); it += 3) {
    EXPECT_EQ(it->find_first_not_of("| "), std::string::npos) << *it;  // room for the letters
    numbers.push_back(it[1]);
    EXPECT_EQ(it[2].size(), it[1].size());  // the border under the line's boxes
    EXPECT_EQ(it[2].find_first_not_of("+-"), std::string::npos) << it[2];
  }
  EXPECT_EQ(numbers, c.Numbers);
}

// In the 20 wide grid the length decides: 15 boxes take 5 * 15 + 1 = 76 characters, 16 would take
// 81. In the other two the grid's width does.
INSTANTIATE_TEST_SUITE_P(
    Cases, TxtSolutionWordBoxes,
    ::testing::Values(
        BoxCase{3, 5, {"| (1)| (2)| (3)|", "| (4)| (5)|"}},
        BoxCase{20,
                17,
                {"| (1)| (2)| (3)| (4)| (5)| (6)| (7)| (8)| (9)|(10)|(11)|(12)|(13)|(14)|(15)|",
                 "|(16)|(17)|"}},
        BoxCase{1, 2, {"| (1)|", "| (2)|"}}));

}  // namespace
}  // namespace velmor::output
