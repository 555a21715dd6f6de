/*
 * Checks the text form of a puzzle and its writing to disk, with grid, width, height and word list
 * passed one by one. The rendering tests compare TxtPuzzleText with literal text, whole or in
 * fields cut out at computed offsets. The last test then uses TxtPuzzleText itself as the measure
 * for the file that WriteTxtPuzzle leaves behind, so it shows that the bytes arrive unchanged, not
 * that the layout is right.
 */
#include "txtraetsel.h"

#include <gtest/gtest.h>

#include "ausgabe.h"
#include "buildinfo.h"
#include "fixtures.h"

namespace velmor::output {
namespace {

using testing::CrLfLines;
using testing::EmptyGrid;
using testing::HofTor;
using testing::PutH;
using testing::PutV;

std::string Footer() { return std::string("Velmor - ") + build::kWebAddress; }

TEST(TxtPuzzle, WorkedExampleWholeFile) {
  HofTor h;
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
  // The sizes passed are columns first, then rows: 4 cells across and 3 down.
  EXPECT_EQ(TxtPuzzleText(h.Grid, 4, 3, h.Words), expected);
  EXPECT_EQ(FooterLine(), Footer());
}

// Every cell a word start, so that the numbers run past 1234.
TEST(TxtPuzzle, NumberFieldsAreFiveCharactersWide) {
  Wortliste l;
  l.Add(U"A", "a");
  Gitter g = EmptyGrid(100, 13);
  for (int y = 0; y < 13; ++y) {
    // The one word of the list is placed 1300 times, always by index 0; a number belongs to the
    // start cell, not to the word.
    for (int x = 0; x < 100; ++x) PutH(g, l, 0, x, y);
  }
  const std::vector<std::string> lines = CrLfLines(TxtPuzzleText(g, 100, 13, l));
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
  if (c.Horizontal) PutH(g, l, 0, 0, 0);
  if (c.Vertikal) PutV(g, l, 1, 2, 1);
  const std::string text = TxtPuzzleText(g, 3, 3, l);
  const std::string border = "+----+----+----+\r\n";
  // What is left starts after the grid, so the expected tails hold just the blank lines, the two
  // lists and nothing of the cells.
  const std::string tail = text.substr(text.rfind(border) + border.size());
  EXPECT_EQ(tail, std::string(c.tail) + Footer() + "\r\n");
}

// An empty list keeps its heading, underline and two blank lines. The first member of each case
// becomes part of the test's name.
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

TEST(TxtPuzzle, WriteReplacesFileAndFailsCleanly) {
  testing::ScratchDir dir;
  HofTor h;
  const std::string path = dir.File("r.txt");
  // The target exists beforehand, so the comparison below also fails if the new text were appended
  // to the old.
  testing::WriteBytes(path,
                      "alter Inhalt, viel länger als nötig ............................"
                      "..................................................................");
  ASSERT_TRUE(WriteTxtPuzzle(h.Grid, 4, 3, h.Words, path).ok());
  EXPECT_EQ(testing::ReadBytes(path), TxtPuzzleText(h.Grid, 4, 3, h.Words));

  // The scratch folder has no subfolder of this name, so the file cannot be created there. The
  // message has to name both the kind of output and the path.
  const Status s = WriteTxtPuzzle(h.Grid, 4, 3, h.Words, dir.File("fehlt/r.txt"));
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().Text.find("Die TXT-Ausgabe"), std::string::npos);
  EXPECT_NE(s.error().Text.find("fehlt/r.txt"), std::string::npos);
  // After the failure only the first file may be there: no subfolder made on the way and no
  // partial file.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"r.txt"});
}

}  // namespace
}  // namespace velmor::output
