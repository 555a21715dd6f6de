/*
 * Checks the HTML fragments for the print page and the online page against exact strings,
 * including CR LF, and then the files made from them. Words are put into small grids by hand, each
 * grid and its word list become a puzzle, and the builders turn that into table, clue lists and
 * script data. The later tests cover the paths of images and templates, the embedding of images as
 * data URIs, and the online page prepared either with its images beside it or as one file.
 */
#include "htmlpages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <tuple>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "nummerierung.h"

namespace velmor::output {
namespace {

using testing::EmptyGrid;
using testing::HofTor;
using testing::PutH;
using testing::PutV;

// Blocked cells have the class X, open ones are bare, and numbers appear only where a word starts.
TEST(HtmlPrint, WorkedExampleFragments) {
  HofTor h;
  const PrintFragments f = BuildPrintFragments(h.Whole());
  EXPECT_EQ(f.Tabelle,
            "<tr>\r\n"
            " <td class='X'></td>\r\n"
            " <td class='X'></td>\r\n"
            " <td>1</td>\r\n"
            " <td class='X'></td>\r\n"
            "</tr>\r\n"
            "<tr>\r\n"
            " <td class='X'></td>\r\n"
            " <td>2</td>\r\n"
            " <td></td>\r\n"
            " <td></td>\r\n"
            "</tr>\r\n"
            "<tr>\r\n"
            " <td class='X'></td>\r\n"
            " <td class='X'></td>\r\n"
            " <td></td>\r\n"
            " <td class='X'></td>\r\n"
            "</tr>\r\n");
  // Cells are numbered row by row for both directions together: TOR starts at (2, 0) and gets 1,
  // HOF at (1, 1) gets 2. The list of words across can therefore begin with 2.
  EXPECT_EQ(f.BeschrX, "2. Bauernhof<br>\r\n");
  EXPECT_EQ(f.BeschrY, "1. Eingang<br>\r\n");
}

TEST(HtmlOnline, WorkedExampleFragments) {
  HofTor h;
  const OnlineFragments f = BuildOnlineFragments(h.Whole());
  // The script's array is indexed by column first, then row: Zrb[2] reads T, O, R because TOR runs
  // down column 2. Blocked cells are 'empty'.
  EXPECT_EQ(f.ZrbDekl,
            "var sizex = 4;\r\n"
            "var sizey = 3;\r\n"
            "Zrb = new Array(4);\r\n"
            "Zrb[0] = Array('empty','empty','empty');\r\n"
            "Zrb[1] = Array('empty','H','empty');\r\n"
            "Zrb[2] = Array('T','O','R');\r\n"
            "Zrb[3] = Array('empty','F','empty');\r\n");
  // The cell's id joins column and row with "b", the id of the span inside it with "a". A blocked
  // cell has both ids but no handlers, and its span is empty.
  const std::string blocked00 =
      " <td id='F0b0' class='X'><span class='u' id='F0a0'></span></td>\r\n";
  const std::string numbered20 =
      " <td id='F2b0' onClick='mark(2,0);' onMouseOver='highlight(2,0);' "
      "onMouseOut='unhighlight(2,0);'>1<span class='u' id='F2a0'>&nbsp;</span></td>\r\n";
  // Differs from the numbered cell only in position and in the non-breaking space standing where
  // the number would be.
  const std::string open21 =
      " <td id='F2b1' onClick='mark(2,1);' onMouseOver='highlight(2,1);' "
      "onMouseOut='unhighlight(2,1);'>&nbsp;<span class='u' id='F2a1'>&nbsp;</span></td>\r\n";
  // 6 is the length of "<tr>\r\n", so this compares the start of the table up to the end of the
  // first cell.
  EXPECT_EQ(f.Tabelle.substr(0, 6 + blocked00.size()), "<tr>\r\n" + blocked00);
  EXPECT_NE(f.Tabelle.find(numbered20), std::string::npos);
  EXPECT_NE(f.Tabelle.find(open21), std::string::npos);
  // Three rows of six lines each: the opening tag, four cells and the closing tag.
  EXPECT_EQ(std::count(f.Tabelle.begin(), f.Tabelle.end(), '\n'), 3 * 6);
  EXPECT_EQ(f.BeschrX, "<option value='1a1'>2. Bauernhof</option>\r\n");
  EXPECT_EQ(f.BeschrY, "<option value='2a0'>1. Eingang</option>\r\n");
}

TEST(HtmlOnline, ScriptDataEdgeCases) {
  Wortliste l;
  // Five characters in a grid six wide, so the last column stays blocked.
  l.Add(U"A'\\ B", "Zeichen");  // quote, backslash, a blank inside the word
  Gitter g = EmptyGrid(6, 1);
  PutH(g, l, 0, 0, 0);
  const OnlineFragments f = BuildOnlineFragments(testing::MakePuzzle(g, l));
  // Quote and backslash get a backslash in front, as the script's string literals need. The blank
  // inside the word comes out as 'empty', just like the unused sixth column.
  EXPECT_EQ(f.ZrbDekl,
            "var sizex = 6;\r\n"
            "var sizey = 1;\r\n"
            "Zrb = new Array(6);\r\n"
            "Zrb[0] = Array('A');\r\n"
            "Zrb[1] = Array('\\'');\r\n"
            "Zrb[2] = Array('\\\\');\r\n"
            "Zrb[3] = Array('empty');\r\n"
            "Zrb[4] = Array('B');\r\n"
            "Zrb[5] = Array('empty');\r\n");
}

// The page's script can find a cell from a selected clue only if "F" plus the option value is the
// id of a span. The first two words share the cell (1, 1) and GEH crosses ÄRGER at its G, so
// shared numbers and crossings both occur.
TEST(HtmlOnline, OptionValuesAreSpanIdsAndBlockedCellsHaveNoHandlers) {
  Wortliste l;
  l.Add(U"ÄRGER", "h");
  l.Add(U"ÄSTE", "v");
  l.Add(U"GEH", "v2");
  Gitter g = EmptyGrid(6, 5);
  PutH(g, l, 0, 1, 1);
  PutV(g, l, 1, 1, 1);
  PutV(g, l, 2, 3, 1);
  const OnlineFragments f = BuildOnlineFragments(testing::MakePuzzle(g, l));
  for (const std::string* list : {&f.BeschrX, &f.BeschrY}) {
    std::smatch m;
    std::string rest = *list;
    // Takes one option value after another: '3a1' must lead to a span with the id F3a1 that holds
    // a non-breaking space, as open cells do.
    while (std::regex_search(rest, m, std::regex("<option value='(\\d+a\\d+)'>"))) {
      EXPECT_NE(f.Tabelle.find("<span class='u' id='F" + m[1].str() + "'>&nbsp;"),
                std::string::npos)
          << m[1];
      // Must be the last step of the loop, because the match refers to the text in rest, which is
      // replaced here.
      rest = m.suffix();
    }
  }
  EXPECT_EQ(f.BeschrX, "<option value='1a1'>1. h</option>\r\n");
  EXPECT_EQ(f.BeschrY,
            "<option value='1a1'>1. v</option>\r\n<option value='3a1'>2. v2</option>\r\n");
  EXPECT_NE(f.ZrbDekl.find("Zrb[1] = Array('empty','Ä','S','T','E');"), std::string::npos);
  for (const std::string& line : testing::CrLfLines(f.Tabelle)) {
    if (line.find("class='X'") != std::string::npos) {
      EXPECT_EQ(line.find("style"), std::string::npos) << line;
      // Catches onClick, onMouseOver and onMouseOut alike.
      EXPECT_EQ(line.find("on"), std::string::npos) << line;
    }
  }
}

// The word data after the required declarations: one object per clue entry in
// list order, its length the run of cells of its word (a blank inside the word
// counts; a word ends at a blocked cell, at the next word or at the edge).
TEST(HtmlOnline, WordDataFollowsDeclarations) {
  struct Case {
    const char* name;
    int breite, hoehe;
    // The position in this list is the word index used in placed.
    std::vector<std::pair<std::u32string, std::string>> words;
    // word index, x, y, horizontal
    std::vector<std::tuple<int, int, int, bool>> placed;
    std::string expected;
  };
  // Words across come before words down, even where their numbers are higher: HOF with 2 precedes
  // TOR with 1. "A B" has length 3 because its blank counts, and it ends where CD begins although
  // no blocked cell lies between them. CD ends at the right edge. With no word the array is still
  // declared, but empty.
  const std::vector<Case> cases = {
      {"WorkedExample",
       4,
       3,
       {{U"HOF", "Bauernhof"}, {U"TOR", "Eingang"}},
       {{0, 1, 1, true}, {1, 2, 0, false}},
       "const Woerter = [\r\n"
       "  { x: 1, y: 1, richtung: 'waagerecht', laenge: 3, nummer: 2 },\r\n"
       "  { x: 2, y: 0, richtung: 'senkrecht', laenge: 3, nummer: 1 }\r\n"
       "];\r\n"},
      {"TwoWordsStartInOneCell",
       6,
       5,
       {{U"ÄRGER", "h"}, {U"ÄSTE", "v"}, {U"GEH", "v2"}},
       {{0, 1, 1, true}, {1, 1, 1, false}, {2, 3, 1, false}},
       "const Woerter = [\r\n"
       "  { x: 1, y: 1, richtung: 'waagerecht', laenge: 5, nummer: 1 },\r\n"
       "  { x: 1, y: 1, richtung: 'senkrecht', laenge: 4, nummer: 1 },\r\n"
       "  { x: 3, y: 1, richtung: 'senkrecht', laenge: 3, nummer: 2 }\r\n"
       "];\r\n"},
      {"TouchingWordsBlankInsideAndEdge",
       5,
       1,
       {{U"A B", "mit Lücke"}, {U"CD", "am Rand"}},
       {{0, 0, 0, true}, {1, 3, 0, true}},
       "const Woerter = [\r\n"
       "  { x: 0, y: 0, richtung: 'waagerecht', laenge: 3, nummer: 1 },\r\n"
       "  { x: 3, y: 0, richtung: 'waagerecht', laenge: 2, nummer: 2 }\r\n"
       "];\r\n"},
      {"NoWord", 3, 2, {}, {}, "const Woerter = [\r\n];\r\n"},
  };
  for (const Case& c : cases) {
    Wortliste l;
    for (const auto& [wort, clue] : c.words) l.Add(wort, clue);
    Gitter g = EmptyGrid(c.breite, c.hoehe);
    for (const auto& [i, x, y, horizontal] : c.placed) {
      // The builders read the marks that PutH and PutV leave in the cells, such as the word index
      // and the start of a word, not the letters alone.
      horizontal ? PutH(g, l, i, x, y) : PutV(g, l, i, x, y);
    }
    const OnlineFragments f = BuildOnlineFragments(testing::MakePuzzle(g, l));
    EXPECT_EQ(f.Woerter, c.expected) << c.name;
    // The script placeholder gets the required declarations unchanged, then the data.
    const std::vector<Placeholder> p = OnlinePlaceholders(f);
    // The check relies on the script's placeholder being the first in the list.
    EXPECT_EQ(p[0].Zeile, "##ZrbDekl##");
    EXPECT_EQ(p[0].Fragment, f.ZrbDekl + c.expected) << c.name;
  }
}

// Clue texts go into every output exactly as stored.
TEST(Outputs, ClueWithMarkupAndBlanksUnchanged) {
  Wortliste l;
  // The clue's two leading blanks follow the blank after "2.", which makes three in the expected
  // text. The trailing blank and the tab of the second clue are kept too, and neither the tags nor
  // the ampersand are escaped.
  l.Add(U"HOF", "  <b>Bauern</b>hof<br>mit Stall ");
  l.Add(U"TOR", "Ein & gang\t");
  Gitter g = EmptyGrid(4, 3);
  PutH(g, l, 0, 1, 1);
  PutV(g, l, 1, 2, 0);
  const PrintFragments p = BuildPrintFragments(testing::MakePuzzle(g, l));
  const OnlineFragments o = BuildOnlineFragments(testing::MakePuzzle(g, l));
  EXPECT_EQ(p.BeschrX, "2.   <b>Bauern</b>hof<br>mit Stall <br>\r\n");
  EXPECT_EQ(p.BeschrY, "1. Ein & gang\t<br>\r\n");
  EXPECT_EQ(o.BeschrX, "<option value='1a1'>2.   <b>Bauern</b>hof<br>mit Stall </option>\r\n");
  EXPECT_EQ(o.BeschrY, "<option value='2a0'>1. Ein & gang\t</option>\r\n");
}

TEST(HtmlOnline, ImagesBesidePage) {
  EXPECT_EQ(BesidePage("/a/b/seite.htm", "nr.gif"), "/a/b/nr.gif");
  // A page path without a folder gives the bare image name, with no slash in front.
  EXPECT_EQ(BesidePage("seite.htm", "nu.gif"), "nu.gif");
  EXPECT_EQ(BesidePage("/seite.htm", "nr.gif"), "/nr.gif");
  EXPECT_EQ(InFolder("/opt/velmor", "print.zrb"), "/opt/velmor/print.zrb");
  // A folder that already ends in a slash gets no second one, and an empty folder leaves the name
  // alone instead of pointing to the root.
  EXPECT_EQ(InFolder("/opt/velmor/", "print.zrb"), "/opt/velmor/print.zrb");
  EXPECT_EQ(InFolder("", "print.zrb"), "print.zrb");
}

// One file to share: every address of the two images becomes a data URI, in whatever
// form the template writes it; mentions in comments and text stay.
TEST(HtmlOnline, ImagesInsideAsDataUris) {
  // The length is given because the last byte is zero and would otherwise end the string early.
  const std::string gif("GIF89a\x01\x00", 8);  // base64 R0lGODlhAQA=
  // PNG bytes stand behind the name nu.gif: the media type in the URI follows the content, not the
  // suffix.
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  const std::string nr = "data:image/gif;base64,R0lGODlhAQA=";
  const std::string nu = "data:image/png;base64,iVBORw0KGgo=";
  // Covers url() without quotes and with either kind, and src with and without quotes. Parentheses
  // alone do not make an address, so "(nu.gif here)" stays, and so do longer names that merely
  // contain an image's name.
  const std::pair<std::string, std::string> cases[] = {
      {"td.falsch { background-image: url(nr.gif); }",
       "td.falsch { background-image: url(" + nr + "); }"},
      {"url('nu.gif') url(\"nr.gif\")", "url('" + nu + "') url(\"" + nr + "\")"},
      {"<img src=\"nr.gif\" alt=''><img src=nu.gif>",
       "<img src=\"" + nr + "\" alt=''><img src=" + nu + ">"},
      {"// wrong ones get nr.gif, right (nu.gif here) ones",
       "// wrong ones get nr.gif, right (nu.gif here) ones"},
      {"url(xnr.gif) 'nr.gifs'", "url(xnr.gif) 'nr.gifs'"},
  };
  for (const auto& [page, expected] : cases) {
    EXPECT_EQ(ImagesInside(page, gif, png), expected) << page;
  }
}

TEST(HtmlOnline, OneFileWritesNoImagesBeside) {
  testing::ScratchDir dir;
  // The small template refers to no image, so a style line naming both is put in front of it.
  testing::WriteBytes(dir.File("online.zrb"),
                      std::string("<style>td { background: url(nr.gif) } "
                                  "th { background: url(nu.gif) }</style>\r\n") +
                          testing::kOnlineTemplateText);
  // "abc" and "abcd" encode to YWJj and YWJjZA==, which tells the two images apart. Bytes of no
  // known image format are still labelled image/gif.
  testing::WriteBytes(dir.File("nr.zrb"), "abc");
  testing::WriteBytes(dir.File("nu.zrb"), "abcd");
  const Puzzle p = HofTor().Whole();
  // The last argument asks for a single file; the call further down leaves it out and gets the
  // page with its images beside it.
  auto one = PrepareHtmlOnline(p, dir.path().string(), "/ziel/seite.htm", true);
  ASSERT_TRUE(one.ok()) << one.error().Text;
  ASSERT_EQ(one->Files.size(), 1u);
  EXPECT_EQ(one->Files[0].Path, "/ziel/seite.htm");
  // rfind with position 0 can match only at the start, so this tests the beginning of the page
  // without comparing the rest.
  EXPECT_EQ(one->Files[0].Bytes.rfind(
                "<style>td { background: url(data:image/gif;base64,YWJj) } "
                "th { background: url(data:image/gif;base64,YWJjZA==) }</style>\r\n",
                0),
            0u);
  auto beside = PrepareHtmlOnline(p, dir.path().string(), "/ziel/seite.htm");
  ASSERT_TRUE(beside.ok());
  // The page comes first, then the two images; the addresses in the page stay plain file names.
  ASSERT_EQ(beside->Files.size(), 3u);
  EXPECT_NE(beside->Files[0].Bytes.find("url(nr.gif)"), std::string::npos);
  EXPECT_EQ(beside->Files[1].Bytes, "abc");
  // Without the images the page cannot be one file either.
  std::filesystem::remove(dir.File("nu.zrb"));
  EXPECT_FALSE(PrepareHtmlOnline(p, dir.path().string(), "/ziel/seite.htm", true).ok());
}

}  // namespace
}  // namespace velmor::output
