/*
 * Checks what a puzzle's marks add to the online page: the data block, the classes and circle
 * numbers of the cells, and the style and scripts inserted into the finished page. The work is
 * done by comparison: the same small puzzle is rendered with and without marks, and the difference
 * has to be exactly the expected additions. The later tests build on the same functions, first on
 * tiny hand-written pages that show where the parts go, then on the real template, where the
 * additions are taken out again until the plain page is left.
 */
#include "onlinemarks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures.h"
#include "htmlpages.h"

namespace velmor::output {
namespace {

using testing::HofTor;

// HofTor's marks: the Lösungswort TH (T at 2,0 and H at 1,1), F given, a bar after H.
Marken HofTorMarks() {
  // The order of the cells matters: it gives the circle numbers, so T at 2,0 gets circle 1 and H
  // at 1,1 gets circle 2.
  return testing::MakeMarks(U"TH", {{2, 0}, {1, 1}}, {{3, 1}}, {{{1, 1}, kBalkenRechts}});
}

// Compares the five fragments by value through tuples of references. A fragment added to
// OnlineFragments has to be added to both ties, or a difference in it goes unnoticed here.
bool SameFragments(const OnlineFragments& a, const OnlineFragments& b) {
  return std::tie(a.ZrbDekl, a.Woerter, a.Tabelle, a.BeschrX, a.BeschrY) ==
         std::tie(b.ZrbDekl, b.Woerter, b.Tabelle, b.BeschrX, b.BeschrY);
}

TEST(OnlineMarks, WithoutMarksFragmentsAndPageStayAsTheyWere) {
  HofTor h;
  Marken sized;  // finished, no mark chosen
  sized.Finish();
  ASSERT_TRUE(sized.Empty());
  const OnlineFragments plain = BuildOnlineFragments(h.Whole());
  EXPECT_TRUE(SameFragments(BuildOnlineFragments(h.Whole(sized)), plain));
  EXPECT_EQ(OnlineMarksData(h.Whole(sized)), "");
  // The page offers both insertion points, the head end and the body end, so coming back unchanged
  // shows that empty marks add nothing at all, not even a blank line.
  const std::string page = "<html><head></head><body></body></html>\r\n";
  EXPECT_EQ(InsertOnlineMarks(page, h.Whole(sized)), page);
}

TEST(OnlineMarks, DataListsTheChosenCellsAndTheCellsCarryTheirMarks) {
  HofTor h;
  const OnlineFragments plain = BuildOnlineFragments(h.Whole());
  const OnlineFragments f = BuildOnlineFragments(h.Whole(HofTorMarks()));
  EXPECT_EQ(f.ZrbDekl, plain.ZrbDekl +
                           "const Marken = {\r\n"
                           "  loesungswort: [[2, 0], [1, 1]],\r\n"
                           "  vorgaben: [[3, 1]]\r\n"
                           "};\r\n");
  EXPECT_EQ(f.Woerter, plain.Woerter);
  EXPECT_EQ(f.BeschrX, plain.BeschrX);
  EXPECT_EQ(f.BeschrY, plain.BeschrY);

  // Each marked cell differs from its plain line by its class and its circle number.
  const std::vector<std::string> lines = testing::CrLfLines(f.Tabelle);
  const std::vector<std::string> plainLines = testing::CrLfLines(plain.Tabelle);
  ASSERT_EQ(lines.size(), plainLines.size());
  // Returns the first line holding the id, or an empty string if there is none. The quotes are
  // part of the search, so F1b1 does not match a cell F1b10.
  const auto cell = [&](const std::vector<std::string>& all, const std::string& id) {
    for (const std::string& l : all) {
      if (l.find("id='" + id + "'") != std::string::npos) return l;
    }
    return std::string();
  };
  // [cell id, class attribute, circle number]
  const std::vector<std::tuple<std::string, std::string, std::string>> marked = {
      {"F2b0", " class='kreis'", "<span class='kreisNr' aria-hidden='true'>1</span>"},
      {"F1b1", " class='kreis balkenR'", "<span class='kreisNr' aria-hidden='true'>2</span>"},
      {"F3b1", " class='vorgabe'", ""},
  };
  int changed = 0;
  // Counts the lines that differ. Three marked cells must give exactly three changed lines, which
  // also shows that no unmarked cell was touched.
  for (size_t i = 0; i < lines.size(); ++i) changed += lines[i] != plainLines[i];
  EXPECT_EQ(changed, static_cast<int>(marked.size()));
  for (const auto& [id, classes, number] : marked) {
    std::string expected = cell(plainLines, id);
    // The class goes right behind the four characters of " <td", the number right before the
    // closing tag. The given cell has an empty number, so its second insert changes nothing. The
    // id must exist in the plain table, since insert throws on a position beyond the end.
    expected.insert(std::string(" <td").size(), classes);
    expected.insert(expected.rfind("</td>"), number);
    EXPECT_EQ(cell(lines, id), expected) << id;
  }
}

TEST(OnlineMarks, CellClassNamesEveryMarkOfTheCell) {
  const Puzzle m = testing::WithMarks(testing::MakeMarks(
      U"A", {{0, 0}}, {{0, 0}}, {{{0, 0}, kBalkenRechts | kBalkenUnten}, {{1, 0}, kBalkenUnten}}));
  // Cell 0,0 is circled, given and has both bars, which fixes the order of the class names. Cell
  // 1,0 has only a bar and therefore no circle number.
  EXPECT_EQ(OnlineCellClass(m, 0, 0), " class='kreis vorgabe balkenR balkenU'");
  EXPECT_EQ(OnlineCellClass(m, 1, 0), " class='balkenU'");
  EXPECT_EQ(OnlineCellNumber(m, 1, 0), "");
}

TEST(OnlineMarks, HeadPartBeforeHeadEndScriptBeforeBodyEnd) {
  const Puzzle m = testing::WithMarks(HofTorMarks());
  const std::string head = OnlineMarksHead();
  const std::string script = OnlineMarksScript();
  // [page, expected]: the tags in any case; the script before the last </body>.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<head>\r\n</HEAD>\r\n<body>\r\n</body>\r\n</BODY>\r\n",
       "<head>\r\n" + head + "</HEAD>\r\n<body>\r\n</body>\r\n" + script + "</BODY>\r\n"},
      {"<body>\r\n</Body>\r\n", "<body>\r\n" + head + script + "</Body>\r\n"},
      {"<p>\r\n", "<p>\r\n" + head + script},
  };
  // The three pages show the fallbacks: with a head end the style part goes before it; without one
  // it moves to the script, before the last body end; with neither tag both parts are appended,
  // head part first.
  for (const auto& [page, expected] : cases) EXPECT_EQ(InsertOnlineMarks(page, m), expected);
}

// The style and the scripts stand in the page as they are: nothing in them may end
// their element early (or make the parser look for another end), and their lines end
// like the page's.
TEST(OnlineMarks, StyleAndScriptsCannotEndTheirElementsEarly) {
  // Only the text is lowered, so the searched string must be given in lower case. This finds tags
  // in any spelling, as an HTML parser would.
  const auto count = [](const std::string& text, const std::string& what) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int n = 0;
    for (size_t p = 0; (p = lower.find(what, p)) != std::string::npos; ++p) ++n;
    return n;
  };
  const std::string head = OnlineMarksHead();
  const std::string script = OnlineMarksScript();
  EXPECT_EQ(head.rfind("<style>\r\n", 0), 0u);
  EXPECT_EQ(count(head, "</style"), 1);
  const size_t headScript = head.find("</style>\r\n<script>\r\n");
  ASSERT_NE(headScript, std::string::npos);
  EXPECT_EQ(count(head, "<script"), 1);
  EXPECT_EQ(count(head, "</script"), 1);
  // 11 is the length of the closing tag, 9 characters, plus CR and LF.
  EXPECT_EQ(head.substr(head.size() - 11), "</script>\r\n");
  EXPECT_EQ(script.rfind("<script>\r\n", 0), 0u);
  EXPECT_EQ(count(script, "<script"), 1);
  EXPECT_EQ(count(script, "</script"), 1);
  EXPECT_EQ(script.substr(script.size() - 11), "</script>\r\n");
  for (const std::string& text : {head, script}) {
    EXPECT_EQ(count(text, "<!--"), 0);
    for (size_t p = 0; (p = text.find('\n', p)) != std::string::npos; ++p) {
      ASSERT_TRUE(p > 0 && text[p - 1] == '\r') << "at " << p;
    }
  }
}

// The real template: with marks only the additions differ from the page without them.
TEST(OnlineMarks, PageOfTheTemplateGetsTheAdditionsOnly) {
  HofTor h;
  testing::ScratchDir ziel;
  const std::string path = ziel.File("s.htm");
  auto plain = PrepareHtmlOnline(h.Whole(), VELMOR_DATA_DIR, path);
  auto none = PrepareHtmlOnline(h.Whole(), VELMOR_DATA_DIR, path);
  auto marked = PrepareHtmlOnline(h.Whole(HofTorMarks()), VELMOR_DATA_DIR, path);
  ASSERT_TRUE(plain && none && marked);
  EXPECT_EQ(none->Files[0].Bytes, plain->Files[0].Bytes);

  std::string page = marked->Files[0].Bytes;
  const OnlineFragments p = BuildOnlineFragments(h.Whole());
  const OnlineFragments m = BuildOnlineFragments(h.Whole(HofTorMarks()));
  // The part must be found, and its first occurrence is replaced. A failing ASSERT leaves only
  // this lambda, so the later calls still run.
  const auto takeOut = [&](const std::string& part, const std::string& instead) {
    const size_t at = page.find(part);
    ASSERT_NE(at, std::string::npos);
    page.replace(at, part.size(), instead);
  };
  // Searching for the part together with the closing tag also proves that it stands directly
  // before that tag.
  takeOut(OnlineMarksHead() + "</head>", "</head>");
  takeOut(OnlineMarksScript() + "</body>", "</body>");
  takeOut(m.ZrbDekl, p.ZrbDekl);
  takeOut(m.Tabelle, p.Tabelle);
  EXPECT_EQ(page, plain->Files[0].Bytes);
}

}  // namespace
}  // namespace velmor::output
