// The puzzle maker's marks on the page for printing: circled numbers, given letters,
// word-break bars and the Lösungswort's boxes after the grid, on the answer sheet too.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "fixtures.h"
#include "htmlpages.h"
#include "printextras.h"

namespace velmor::output {
namespace {

using testing::HofTor;

// HofTor's marks: the Lösungswort OR in the cells of TOR's O and R, the H of HOF given,
// a word break after it (as if the answer were "H OF").
Marken HofTorMarks() {
  // Cells are zero-based {x, y}. TOR runs down column 2 from row 0 and HOF runs across row 1 from
  // column 1, so {2, 1} is the O both words share, {2, 2} is the R and {1, 1} is the H. The order
  // of the first list gives the circles their numbers, O = 1 and R = 2.
  return testing::MakeMarks(U"OR", {{2, 1}, {2, 2}}, {{1, 1}}, {{{1, 1}, kBalkenRechts}});
}

// Searches again one character after each hit, so overlapping occurrences would count as well.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// ASSERT_* can't be used in a function that returns a value, so a failed step is recorded by
// EXPECT_TRUE and yields an empty page, in which the callers' searches then find nothing.
std::string PrintPage(const std::string& dir, const PrintOptions& options, const Marken& marks) {
  HofTor h;
  auto step = PrepareHtmlPrint(h.Whole(marks), dir, "seite.htm", options);
  EXPECT_TRUE(static_cast<bool>(step));
  return step ? step->Files.at(0).Bytes : std::string();
}

TEST(PrintMarks, GridCellsCarryTheirMarks) {
  HofTor h;
  const PrintFragments f = BuildPrintFragments(h.Whole(HofTorMarks()));
  // The H cell has all three kinds of content in a fixed order: the bar in the style, the word
  // number 2, then the given letter. Its neighbour F has no mark and stays a bare td without the
  // class.
  EXPECT_EQ(f.Tabelle,
            "<tr>\r\n"
            " <td class='X'></td>\r\n"
            " <td class='X'></td>\r\n"
            " <td>1</td>\r\n"
            " <td class='X'></td>\r\n"
            "</tr>\r\n"
            "<tr>\r\n"
            " <td class='X'></td>\r\n"
            " <td class='marke' style='border-right-width:3px;'>2<span class='vorgabe'>H</span>"
            "</td>\r\n"
            " <td class='marke'><span class='kreis'>1</span></td>\r\n"
            " <td></td>\r\n"
            "</tr>\r\n"
            "<tr>\r\n"
            " <td class='X'></td>\r\n"
            " <td class='X'></td>\r\n"
            " <td class='marke'><span class='kreis'>2</span></td>\r\n"
            " <td class='X'></td>\r\n"
            "</tr>\r\n");
  // Marks without entries leave the fragments as they are.
  Marken none;
  // Compared with fragments built without marks rather than with fixed text, so this holds
  // whatever the table's markup is.
  none.Finish();
  EXPECT_EQ(BuildPrintFragments(h.Whole(none)).Tabelle, BuildPrintFragments(h.Whole()).Tabelle);
}

// The bars join the boundary style; a given letter beside a circle moves left of it.
TEST(PrintMarks, CellMarksAndBars) {
  // Cell (0, 0) has bars alone; cell (1, 0) has a circle, a given letter and a bar below.
  const Puzzle p = testing::WithMarks(testing::MakeMarks(
      U"B", {{1, 0}}, {{1, 0}}, {{{0, 0}, kBalkenRechts | kBalkenUnten}, {{1, 0}, kBalkenUnten}}));
  // The whole attribute with its leading blank, as it goes straight behind "<td". Bars have to be
  // merged into it, because HTML ignores a second style attribute on the same tag.
  const std::string left = " style='border-left-width:3px;'";
  // x, style, text, letter, given, cell
  const std::tuple<int, std::string, std::string, char32_t, bool, std::string> cases[] = {
      {0, left, "7", U'A', true,
       "<td style='border-left-width:3px;border-right-width:3px;border-bottom-width:3px;'>7</td>"},
      {0, "", "", U'A', true, "<td style='border-right-width:3px;border-bottom-width:3px;'></td>"},
      {1, "", "", U'<', true,
       "<td class='marke' style='border-bottom-width:3px;'><span class='vorgabe links'>&lt;</span>"
       "<span class='kreis'>1</span></td>"},
      {1, "", "B", U'B', false,
       "<td class='marke' style='border-bottom-width:3px;'>B<span class='kreis'>1</span></td>"},
  };
  // The given flag alone shows no letter: the first two cases pass true for x = 0, which is not
  // among the given cells, and get no letter. At x = 1 the flag decides, and the letter is
  // escaped, so U'<' becomes &lt;.
  for (const auto& [x, style, text, letter, given, cell] : cases) {
    EXPECT_EQ(MarkedCell(p, x, 0, style, text, letter, given), cell);
  }
  // For a puzzle without marks the style and text pass through unchanged and the letter is
  // ignored.
  EXPECT_EQ(MarkedCell(Puzzle{}, 0, 0, left, "7", U'A', true), "<td" + left + ">7</td>");
}

// The flag chooses between empty boxes for the solver and boxes with the letters filled in behind
// their numbers.
TEST(PrintMarks, SolutionWordBoxes) {
  const Puzzle p = testing::WithMarks(HofTorMarks());
  EXPECT_EQ(SolutionWordBoxes(p, false),
            "<section class='loesungswort'>\r\n<h2>Lösungswort</h2>\r\n<div class='kaesten'>\r\n"
            "<span class='kasten'><span class='nr'>1</span></span>\r\n"
            "<span class='kasten'><span class='nr'>2</span></span>\r\n"
            "</div>\r\n</section>\r\n");
  const std::string filled = SolutionWordBoxes(p, true);
  // The text spans the end of the first box and the start of the second, so it checks their order
  // and that nothing stands between them.
  EXPECT_NE(filled.find("<span class='nr'>1</span>O</span>\r\n"
                        "<span class='kasten'><span class='nr'>2</span>R</span>"),
            std::string::npos);
  Puzzle none = p;
  // Only the cells are cleared, the word is left alone: without cells there is no section, not
  // even its heading.
  none.Marks.Loesungsfelder.clear();
  EXPECT_EQ(SolutionWordBoxes(none, true), "");
}

// The rows locate the grid table, and the boxes go behind the first closing tag after them, in
// either letter case, and behind its line end if it has one. A table closed before the rows does
// not count; then the place is before the body's end, or else the end of the page. A
// ##Loesungswort## line takes precedence wherever it stands, and disappears with its line end even
// when there are no boxes.
TEST(PrintMarks, BoxesRightAfterTheGridTable) {
  const std::string rows = "<tr><td>1</td></tr>\r\n", b = "<section>K</section>\r\n";
  const std::tuple<std::string, std::string, std::string> cases[] = {
      // page, boxes, page with the boxes
      {"<table>\r\n" + rows + "</table>\r\n<div>\r\n</body>\r\n", b,
       "<table>\r\n" + rows + "</table>\r\n" + b + "<div>\r\n</body>\r\n"},
      {"<TABLE>" + rows + "</TABLE><p>x</p></BODY>", b,
       "<TABLE>" + rows + "</TABLE>" + b + "<p>x</p></BODY>"},
      {"<table>\r\n</table>\r\n" + rows + "</body>\r\n", b,
       "<table>\r\n</table>\r\n" + rows + b + "</body>\r\n"},
      {rows, b, rows + b},
      {"<table>\r\n" + rows + "</table>\r\n##Loesungswort##\r\n<div>\r\n", b,
       "<table>\r\n" + rows + "</table>\r\n" + b + "<div>\r\n"},
      {"##Loesungswort##\r\n<table>\r\n" + rows + "</table>\r\n", b,
       b + "<table>\r\n" + rows + "</table>\r\n"},
      {"<table>\r\n" + rows + "</table>\r\n##Loesungswort##\r\n", "",
       "<table>\r\n" + rows + "</table>\r\n"},
      {"<table>\r\n" + rows + "</table>\r\n", "", "<table>\r\n" + rows + "</table>\r\n"},
  };
  for (const auto& [page, boxes, expected] : cases) {
    SCOPED_TRACE(page);
    EXPECT_EQ(InsertSolutionWord(page, rows, boxes), expected);
  }
}

TEST(PrintMarks, PageWithMarksAlone) {
  const std::string page = PrintPage(VELMOR_DATA_DIR, {}, HofTorMarks());
  // A text that isn't found gives npos, the largest size_t, so a missing left-hand side makes its
  // EXPECT_LT fail.
  const size_t style = page.find("td.marke .kreis {");
  const size_t grid = page.find("<table class=\"gitter\"");
  const size_t boxes = page.find("</table>\r\n<section class='loesungswort'>");
  EXPECT_LT(style, page.find("</head>"));
  EXPECT_LT(grid, boxes);
  EXPECT_LT(boxes, page.find("<div class=\"hinweise\">"));
  // Two letters in OR make two boxes and two circles; with an answer sheet on the page there would
  // be more.
  EXPECT_EQ(Count(page, "<span class='kasten'>"), 2u);
  EXPECT_EQ(Count(page, "<span class='kreis'>"), 2u);
  EXPECT_NE(page.find(".kasten { width: var(--zelle, 7.5mm);"), std::string::npos);
  // No extra: the template's own sizes and clue lists.
  EXPECT_EQ(page.find("table.hinweisliste"), std::string::npos);
  EXPECT_EQ(page.find("##"), std::string::npos);
}

TEST(PrintMarks, AnswerSheetAndInkSaverWithMarks) {
  const std::string page =
      PrintPage(VELMOR_DATA_DIR, {.MitLoesung = true, .Sparsam = true}, HofTorMarks());
  const size_t sheet = page.find("<section class='loesungsblatt'>");
  // substr would throw on npos, so the test has to stop here if the sheet is missing.
  ASSERT_NE(sheet, std::string::npos);
  // Puzzle and answers share much of their markup, so each half is searched by itself.
  const std::string puzzle = page.substr(0, sheet), answers = page.substr(sheet);
  // The span closes right after the number, so the solver's box holds no letter.
  EXPECT_EQ(Count(puzzle, "<span class='kasten'><span class='nr'>1</span></span>"), 1u);
  EXPECT_NE(answers.find("<td class='marke'>O<span class='kreis'>1</span></td>"),
            std::string::npos);
  // The H keeps its word-break bar but loses the marking as a given letter, since the sheet prints
  // every answer letter anyway.
  EXPECT_NE(answers.find("<td style='border-right-width:3px;'>H</td>"), std::string::npos);
  EXPECT_NE(answers.find("</table>\r\n<section class='loesungswort'>"), std::string::npos);
  EXPECT_NE(answers.find("<span class='nr'>2</span>R</span>"), std::string::npos);
  EXPECT_EQ(answers.find("class='vorgabe'"), std::string::npos);
  EXPECT_NE(page.find("#ececec"), std::string::npos);
  // The circled cells' letters stand left of their circles (HofTor's sheet: 10 mm cells).
  EXPECT_NE(page.find("table.loesung td.marke { padding-right: 2.95mm; }"), std::string::npos);
  // The padding belongs to the answer sheet: the ink saver alone must not bring it in.
  EXPECT_EQ(PrintPage(VELMOR_DATA_DIR, {.Sparsam = true}, HofTorMarks()).find("padding-right"),
            std::string::npos);
  // The fitted boxes are as large as the fitted cells.
  EXPECT_EQ(page.find(".kasten { width: var("), std::string::npos);
  EXPECT_NE(page.find(".kasten { width: 10.00mm;"), std::string::npos);
}

// A template of one's own: the boxes after its grid table, the style where the rule
// puts it.
TEST(PrintMarks, OwnTemplate) {
  testing::ScratchDir dir;
  testing::FillTemplateDir(dir);
  const std::string page = PrintPage(dir.File(""), {}, HofTorMarks());
  const size_t boxes = page.find("</table>\r\n<section class='loesungswort'>");
  // The position is compared twice below, which means nothing unless the boxes were found.
  ASSERT_NE(boxes, std::string::npos);
  // HOF's clue serves as the landmark for the clue lists behind the grid.
  EXPECT_LT(boxes, page.find("2. Bauernhof"));
  EXPECT_LT(boxes, page.find("<style>"));
}

// The last argument is the number of boxes, none against twelve. The comparison is strict, so grid
// and clue lists must stay large enough that the boxes cost cell size; an input with room to spare
// would give equal cells and fail.
TEST(PrintLayout, LeavesRoomForTheSolutionWord) {
  const std::vector<std::string> clues(27, "1. Erste Mahlzeit des Tages");
  const Gitter grid = testing::EmptyGrid(20, 20);
  const PrintLayout without = FitPrintLayout(grid, clues, clues, {}, 0);
  const PrintLayout with = FitPrintLayout(grid, clues, clues, {}, 12);
  EXPECT_LT(with.ZelleMm, without.ZelleMm);
  EXPECT_GE(with.ZelleMm, 4.5);
}

}  // namespace
}  // namespace velmor::output
