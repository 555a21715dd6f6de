/*
 * Tests the extras of the print page: answer sheet, word bank, economical style and fitted layout.
 * The first tests check each part alone, reading the answer sheet back into rows and comparing it
 * with the solution. Then InsertPrintExtras is shown with small templates, with and without
 * placeholders. At the end whole pages are built from the shipped template and from a copy without
 * the extra placeholders, since both have to yield the same result.
 */
#include "printextras.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures.h"
#include "htmlpages.h"
#include "outputs.h"

namespace velmor::output {
namespace {

using testing::EmptyGrid;
using testing::HofTor;
using testing::PutH;
using testing::PutV;
using testing::ScratchDir;

// A 9 x 7 puzzle with umlauts and ß, crossing words and an unused row and column.
struct Umlaute {
  Wortliste Words;
  Gitter Grid;
  // The Put calls name a word by its index in Words, then give column and row, so the order of the
  // Add calls must fit the numbers. The E of STRAßE stands in column 5, where EULE starts.
  Umlaute() {
    Words.Add(U"STRAßE", "Weg im Ort");    // 0
    Words.Add(U"SÜD", "Himmelsrichtung");  // 1
    Words.Add(U"ÄRGER", "Verdruss");       // 2
    Words.Add(U"EULE", "Nachtvogel");      // 3
    Words.Add(U"NICHTDA", "bleibt weg");   // 4: not placed
    Grid = EmptyGrid(9, 7);
    PutH(Grid, Words, 0, 0, 0);  // STRAßE across row 0
    PutV(Grid, Words, 1, 0, 0);  // SÜD down from its S
    PutH(Grid, Words, 2, 0, 3);  // ÄRGER across row 3
    PutV(Grid, Words, 3, 5, 0);  // EULE down from the E of STRAßE
  }
};

// The answer sheet's table read back: one string per row, a blank per blocked cell.
std::vector<std::u32string> SheetRows(const std::string& sheet) {
  std::vector<std::u32string> rows;
  // The lazy match ends each row at its own closing tag. The dot does not match line ends, so a
  // table row has to stand on one line.
  const std::regex row("<tr>(.*?)</tr>");
  const std::regex cell("<td( class='X')?>([^<]*)</td>");
  for (auto r = std::sregex_iterator(sheet.begin(), sheet.end(), row); r != std::sregex_iterator();
       ++r) {
    // Kept in a variable because the inner iterators point into this string while they run.
    const std::string cells = (*r)[1];
    std::u32string line;
    for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell);
         c != std::sregex_iterator(); ++c) {
      // Group 1 takes part only for a blocked cell, which gives one blank as in SolutionRows. An
      // open cell without a letter would add nothing and make the row too short, so it would be
      // noticed.
      line += (*c)[1].matched ? std::u32string(U" ") : FromUtf8((*c)[2].str());
    }
    rows.push_back(line);
  }
  return rows;
}

TEST(AnswerSheet, EqualsTheSolutionGrid) {
  HofTor h;
  Umlaute u;
  for (const Puzzle& p : {h.Whole(), testing::MakePuzzle(u.Grid, u.Words)}) {
    SCOPED_TRACE(p.Grid.Breite());
    const std::string sheet = AnswerSheet(p);
    EXPECT_EQ(SheetRows(sheet), SolutionRows(p.Grid));
    EXPECT_NE(sheet.find("<h2>Lösung</h2>"), std::string::npos);
  }
  // STRAßE fills 6 of the 9 columns; the unused three remain as blanks.
  EXPECT_EQ(SheetRows(AnswerSheet(testing::MakePuzzle(u.Grid, u.Words)))[0], U"STRAßE   ");
}

TEST(WordBank, PlacedAnswersInGermanOrder) {
  // Umlauts sort with their base letter, ß with ss (after it on a tie), case and
  // list order do not matter; words that were left out are not listed.
  Wortliste liste;
  const std::u32string words[] = {U"ZEBRA", U"SUPPE", U"ÖL",    U"STRAßE",  U"APFEL",
                                  U"SÜD",   U"OFEN",  U"ÄRGER", U"STRASSE", U"AUTO"};
  for (const std::u32string& w : words) liste.Add(w, "Hinweis");
  liste.Add(U"WEG", "nicht im Gitter");
  Gitter grid = EmptyGrid(8, 10);
  // One word per row, word i in row i. Index 10, WEG, gets no place and must be missing from the
  // result.
  for (int i = 0; i < 10; ++i) PutH(grid, liste, i, 0, i);
  // SÜD compares as SUD and so comes before SUPPE; ÄRGER as ARGER comes between APFEL and AUTO.
  // STRASSE and STRAßE are equal after folding, and the tie puts the spelling with SS first.
  EXPECT_EQ(PlacedWordsSorted(testing::MakePuzzle(grid, liste)),
            (std::vector<std::u32string>{U"APFEL", U"ÄRGER", U"AUTO", U"OFEN", U"ÖL", U"STRASSE",
                                         U"STRAßE", U"SÜD", U"SUPPE", U"ZEBRA"}));

  Umlaute u;  // across and down words, each once
  EXPECT_EQ(PlacedWordsSorted(testing::MakePuzzle(u.Grid, u.Words)),
            (std::vector<std::u32string>{U"ÄRGER", U"EULE", U"STRAßE", U"SÜD"}));
  // The words go into HTML, so the less-than sign must be escaped.
  EXPECT_EQ(WordBank({U"ÄRGER", U"A<B"}),
            "<section class='wortbank'>\r\n<h2>Wortliste</h2>\r\n"
            "<p><span>ÄRGER</span> <span>A&lt;B</span></p>\r\n</section>\r\n");
}

TEST(PrintExtras, PlaceholdersOrTheFixedRule) {
  const std::string s = "<style>S</style>\r\n", w = "W\r\n", l = "L\r\n";
  const std::tuple<std::string, std::string, std::string, std::string, std::string> cases[] = {
      // template, style, word bank, answer sheet, page
      {"<head>\r\n##Druckstil##\r\n</head><body>\r\n##Wortliste##\r\nx\r\n##Loesung##\r\n"
       "</body>\r\n",
       s, w, l, "<head>\r\n" + s + "</head><body>\r\nW\r\nx\r\nL\r\n</body>\r\n"},
      {"<head>\r\n##Druckstil##\r\n</head><body>\r\n##Wortliste##\r\n##Loesung##\r\n</body>\r\n",
       "", "", "", "<head>\r\n</head><body>\r\n</body>\r\n"},
      {"<HTML><HEAD></HEAD><BODY>\r\nx\r\n</BODY></HTML>\r\n", s, w, l,
       "<HTML><HEAD>" + s + "</HEAD><BODY>\r\nx\r\n" + w + l + "</BODY></HTML>\r\n"},
      {"<body>\r\nx\r\n</body>\r\n</body>\r\n", s, "", l,
       "<body>\r\nx\r\n</body>\r\n" + s + l + "</body>\r\n"},
      {"x\r\n", s, w, "", "x\r\n" + s + w},
      {"x\r\n ##Loesung##\r\n", "", "", l, "x\r\n ##Loesung##\r\n" + l},
  };
  // Placeholder lines are replaced whole, and an empty extra removes its line. Without
  // placeholders the style goes before the head end and the others before the last body end; if a
  // tag is missing, the part moves to the next possible place, at worst the page end. An indented
  // placeholder does not count: it stays as text and the sheet is appended.
  for (const auto& [page, style, bank, sheet, expected] : cases) {
    SCOPED_TRACE(page);
    EXPECT_EQ(InsertPrintExtras(page, style, bank, sheet), expected);
  }
}

TEST(PrintLayout, FitsOnePageWhereItCan) {
  // Makes n clue lines that differ only in their number, so the count decides how much room they
  // need.
  const auto clues = [](int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(std::to_string(i) + ". Erste Mahlzeit des Tages");
    return v;
  };
  const std::vector<std::u32string> bank(40, U"KARTOFFEL");
  // size, clues per direction, word bank, one page
  const std::tuple<int, int, bool, bool> cases[] = {
      {15, 13, true, true},  {20, 27, true, true},    {25, 34, false, true},
      {30, 45, true, false}, {60, 140, false, false}, {1, 1, false, true},
  };
  for (const auto& [size, n, withBank, onePage] : cases) {
    SCOPED_TRACE(size);
    const PrintLayout l = FitPrintLayout(EmptyGrid(size, size), clues(n), clues(n),
                                         withBank ? bank : std::vector<std::u32string>{}, 0);
    EXPECT_EQ(l.EineSeite, onePage);
    // The limits for width and height hold even if one page is not enough. For a square grid the
    // width is the tighter one: with 60 cells a cell may measure at most 184 / 60, about 3.07.
    EXPECT_LE(l.ZelleMm * size, 184.0);
    EXPECT_LE(l.ZelleMm * size, 273.0 - 10.0);
    EXPECT_GE(l.ZifferPt, 3.5);
    EXPECT_GE(l.HinweisPt, 7.0);
    if (onePage) {
      // The minimum cell size is promised only for one page. A grid of 60 could not keep it, since
      // 60 x 4.5 = 270 exceeds 184.
      EXPECT_GE(l.ZelleMm, 4.5);
    }
  }
}

// The page for printing from `dir`'s print.zrb.
std::string PrintPage(const Gitter& grid, const Wortliste& liste, const std::string& dir,
                      const PrintOptions& options) {
  auto step = PrepareHtmlPrint(testing::MakePuzzle(grid, liste), dir, "seite.htm", options);
  EXPECT_TRUE(static_cast<bool>(step));
  // A failed preparation has already been reported above; the empty string merely avoids reading a
  // result that is not there.
  return step ? step->Files.at(0).Bytes : std::string();
}

TEST(PrintExtras, DefaultPageAsBeforeAndOldTemplatesStillWork) {
  Umlaute u;
  // The shipped template without its three extra lines is the template of before.
  ScratchDir old;
  std::string text = testing::ReadBytes(std::string(VELMOR_DATA_DIR) + "/print.zrb");
  for (const char* line : {"##Druckstil##\n", "##Wortliste##\n", "##Loesung##\n"}) {
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    text.erase(at, std::string(line).size());
  }
  testing::WriteBytes(old.File("print.zrb"), text);

  const std::string shipped = PrintPage(u.Grid, u.Words, VELMOR_DATA_DIR, {});
  // Without options the placeholder lines have to vanish completely, or the page from the shipped
  // template would differ from that of the old one.
  EXPECT_EQ(shipped, PrintPage(u.Grid, u.Words, old.File(""), {}));
  EXPECT_EQ(shipped.find("##"), std::string::npos);

  const PrintOptions all{.MitLoesung = true, .MitWortliste = true, .Sparsam = true};
  for (const std::string& dir : {std::string(VELMOR_DATA_DIR), old.File("")}) {
    SCOPED_TRACE(dir);
    const std::string page = PrintPage(u.Grid, u.Words, dir, all);
    const size_t style = page.find("table.hinweisliste");
    const size_t head = page.find("</head>");
    const size_t bank = page.find("<section class='wortbank'>");
    const size_t sheet = page.find("<section class='loesungsblatt'>");
    const size_t body = page.rfind("</body>");
    // These comparisons check order and presence together: a part that is not found gives npos,
    // the largest value, and fails where it stands on the left.
    EXPECT_LT(style, head);
    EXPECT_LT(page.find("<thead><tr><th>Waagerecht</th></tr><tr class='abstand'><td></td></tr>"
                        "</thead>"),
              bank);
    EXPECT_LT(bank, sheet);
    EXPECT_LT(sheet, body);
    EXPECT_NE(page.find("background: #ececec"), std::string::npos);
    EXPECT_EQ(page.find("##"), std::string::npos);
  }
  // Each extra alone.
  const std::string sparsam = PrintPage(u.Grid, u.Words, old.File(""), {.Sparsam = true});
  // The economical style alone brings its grey but neither of the two sections.
  EXPECT_EQ(sparsam.find("class='wortbank'"), std::string::npos);
  EXPECT_EQ(sparsam.find("class='loesungsblatt'"), std::string::npos);
  EXPECT_NE(sparsam.find("#ececec"), std::string::npos);
  // Fitting alone sets the clues as a table, while the grey remains tied to the economical style.
  const std::string fitted = PrintPage(u.Grid, u.Words, old.File(""), {.Einpassen = true});
  EXPECT_EQ(fitted.find("#ececec"), std::string::npos);
  EXPECT_NE(fitted.find("class='hinweisliste'"), std::string::npos);
}

}  // namespace
}  // namespace velmor::output
