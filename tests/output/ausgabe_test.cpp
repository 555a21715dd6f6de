/*
 * Checks the text of a solution, the writing and opening of the text file and the page, and the
 * agreement of the cell numbers among text, print page and online page. Small hand-built grids
 * feed all tests but the last, which generates its puzzle from a word file. The tests of
 * WriteOutputs keep templates and results in separate scratch folders, so a listing of the result
 * folder shows just what was written. RecordingOpener takes the place of the desktop and keeps the
 * calls in order for comparison.
 */
#include "ausgabe.h"

#include <gtest/gtest.h>

#include <regex>

#include "buildinfo.h"
#include "fixtures.h"
#include "htmlseite.h"
#include "nummerierung.h"
#include "txtraetsel.h"

namespace velmor::output {
namespace {

using testing::Exists;
using testing::HofTor;
using testing::ScratchDir;

// Built from the same constant as the program's build information, so a new web address needs no
// change in the expected texts.
std::string Footer() { return std::string("Velmor - ") + build::kWebAddress; }

TEST(Solution, InitialEmptyGrid) {
  // The rows are empty strings, not two blanks each. The text is therefore one bare CR LF per row,
  // a third for the empty line before the footer, then the footer.
  const std::vector<std::u32string> rows = {U"", U""};  // the initial 2 x 2 empty cells
  EXPECT_EQ(SolutionText(rows), "\r\n\r\n\r\n" + Footer() + "\r\n");
  // Five empty strings: two lines of space at the top, the two rows themselves, and one line
  // before the footer.
  EXPECT_EQ(SolutionPrintLines(rows), (std::vector<std::string>{"", "", "", "", "", Footer()}));
}

TEST(Solution, RowsKeepBlanksAndUmlauts) {
  Gitter g = testing::EmptyGrid(3, 2);
  g(0, 0).Buchstabe = U'A';
  g(2, 0).Buchstabe = U'ß';
  g(1, 1).Buchstabe = U'Ö';
  g(3, 0).Buchstabe = U'Z';  // outside the puzzle: not part of the solution
  const std::vector<std::u32string> rows = SolutionRows(g);
  // Each row is as long as the grid is wide: cells without a letter become blanks, also at the end
  // of a row, so that columns stay aligned.
  EXPECT_EQ(rows, (std::vector<std::u32string>{U"A ß", U" Ö "}));
  // The rows hold one code point per cell, the text is UTF-8: ß becomes the two bytes C3 9F and Ö
  // becomes C3 96.
  EXPECT_EQ(SolutionText(rows), "A \xc3\x9f\r\n \xc3\x96 \r\n\r\n" + Footer() + "\r\n");
  EXPECT_EQ(SolutionPrintLines(rows),
            (std::vector<std::string>{"", "", "A \xc3\x9f", " \xc3\x96 ", "", Footer()}));
}

// Records what is opened, and whether the page already exists at that moment.
class RecordingOpener : public Opener {
 public:
  explicit RecordingOpener(std::string watch) : watch_(std::move(watch)) {}
  void OpenTextFile(const std::string& path) override {
    // The file is looked up at the moment of the call. The expected events carry no " (Seite da)",
    // so a page written before the text file is opened makes the test fail.
    events.push_back("txt:" + path + (Exists(watch_) ? " (Seite da)" : ""));
  }
  void ShowWebsite(const std::string& url) override { events.push_back("web:" + url); }
  std::vector<std::string> events;

 private:
  std::string watch_;
};

// Width and height are set by hand and must match the 4 x 3 grid of HofTor.
Puzzle HofTorPuzzle() {
  HofTor h;
  Puzzle p;
  p.liste = h.liste;
  p.gitter = h.gitter;
  p.Breite = 4;
  p.Hoehe = 3;
  return p;
}

struct OutputCase {
  const char* name;
  bool txt, html, optPrint, optOnline;
  // Compared element by element with Entries(), so the order of the names counts as well.
  std::vector<std::string> files;   // written into the target folder
  std::vector<std::string> events;  // opener calls, "$" standing for the folder
};

class OutputSettings : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputSettings, WrittenAndOpenedInOrder) {
  const OutputCase& c = GetParam();
  ScratchDir vorlagen;
  testing::FillTemplateDir(vorlagen);
  ScratchDir ziel;
  RunSettings s;
  s.Txt = c.txt;
  s.TxtPfad = ziel.File("r.txt");
  s.Html = c.html;
  s.HtmlPfad = ziel.File("r.htm");
  s.OptPrint = c.optPrint;
  s.OptOnline = c.optOnline;
  // Watches the page's path, whether or not the case asks for a page.
  RecordingOpener opener(s.HtmlPfad);
  ASSERT_TRUE(WriteOutputs(HofTorPuzzle(), s, vorlagen.path().string(), &opener).ok());
  EXPECT_EQ(ziel.Entries(), c.files);
  std::vector<std::string> expected;
  // The dollar sign is escaped because a bare one matches the end of the string in a regex.
  // "txt:$/r.txt" becomes "txt:", the folder's path and "/r.txt".
  for (std::string e : c.events)
    expected.push_back(std::regex_replace(e, std::regex("\\$"), ziel.path().string()));
  EXPECT_EQ(opener.events, expected);
  if (c.txt) {
    const Puzzle p = HofTorPuzzle();
    // Compares raw bytes, so the CR LF line ends must reach the disk unchanged.
    EXPECT_EQ(testing::ReadBytes(s.TxtPfad), TxtPuzzleText(p.gitter, 4, 3, p.liste));
  }
}

// The text file comes before the page wherever both are asked for. With both page forms chosen the
// print page is made, seen by the two images being absent; with neither, or with HTML off, there
// is no page and no call for one. The case names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputSettings,
    ::testing::Values(
        OutputCase{"TxtThenPrintPage",
                   true,
                   true,
                   true,
                   false,
                   {"r.htm", "r.txt"},
                   {"txt:$/r.txt", "web:$/r.htm"}},
        OutputCase{"PrintWinsOverOnline", false, true, true, true, {"r.htm"}, {"web:$/r.htm"}},
        OutputCase{"OnlinePageWithImages",
                   true,
                   true,
                   false,
                   true,
                   {"nr.gif", "nu.gif", "r.htm", "r.txt"},
                   {"txt:$/r.txt", "web:$/r.htm"}},
        OutputCase{"HtmlOff", true, false, true, false, {"r.txt"}, {"txt:$/r.txt"}},
        OutputCase{"NeitherForm", false, true, false, false, {}, {}},
        OutputCase{"Nothing", false, false, true, false, {}, {}}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

TEST(Outputs, BrokenTemplateWritesNothingAtAll) {
  ScratchDir vorlagen;
  testing::FillTemplateDir(vorlagen);
  // The template has the table and the second clue list but lacks the line for the first, which
  // the message has to name together with the template's path.
  testing::WriteBytes(vorlagen.File("print.zrb"), "##Tabelle##\r\n##BeschrY##\r\n");
  ScratchDir ziel;
  RunSettings s;
  s.TxtPfad = ziel.File("r.txt");
  s.HtmlPfad = ziel.File("r.htm");
  RecordingOpener opener(s.HtmlPfad);
  const Status st = WriteOutputs(HofTorPuzzle(), s, vorlagen.path().string(), &opener);
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.error().text.find("\"##BeschrX##\""), std::string::npos) << st.error().text;
  EXPECT_NE(st.error().text.find(vorlagen.File("print.zrb")), std::string::npos);
  EXPECT_TRUE(ziel.Entries().empty());
  EXPECT_TRUE(opener.events.empty());
}

// One real run: every output shows the same number in the same cell and the same
// entries under the same numbers.
TEST(Outputs, SameNumbersInAllThree) {
  ScratchDir dir;
  RunSettings s;
  s.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  s.TempDatei = dir.File("Velmor.tmp");
  // The run itself makes no output; the test builds all three from the finished puzzle below.
  s.Html = s.Txt = false;
  s.HtmlPfadAktiv = s.TxtPfadAktiv = false;
  struct Quiet : RunObserver {
    void ShowMessage(const Message&) override {}
  } quiet;
  RunOutcome run = GenerateRun(s, quiet);
  // Must stop here on failure, since run.puzzle is dereferenced next.
  ASSERT_EQ(run.kind, RunOutcome::Kind::Finished) << run.message.text;
  const Puzzle& p = *run.puzzle;
  const int b = p.Breite;
  const int h = p.Hoehe;

  // Per cell: "X" blocked, "" open, else the number.
  std::vector<std::string> txt, print, online;
  const std::vector<std::string> lines = testing::CrLfLines(TxtPuzzleText(p.gitter, b, h, p.liste));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < b; ++x) {
      std::string field =
          lines[static_cast<size_t>(3 * y + 1)].substr(static_cast<size_t>(5 * x + 1), 4);
      // For a field of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
      // field is erased and counts as open.
      field.erase(field.find_last_not_of(' ') + 1);
      txt.push_back(field == "XXXX" ? "X" : field);
    }
  }
  const PrintFragments pf = BuildPrintFragments(p.gitter, b, h, p.liste);
  for (const std::string& line : testing::CrLfLines(pf.tabelle)) {
    std::smatch m;
    // Has to come before the regex, which also matches a blocked cell and would record it as open.
    // Lines with row tags match neither branch and are skipped.
    if (line == " <td class='X'></td>") {
      print.push_back("X");
    } else if (std::regex_match(line, m, std::regex(" <td[^>]*>(\\d*)</td>"))) {
      print.push_back(m[1]);
    }
  }
  const OnlineFragments of = BuildOnlineFragments(p.gitter, b, h, p.liste);
  for (const std::string& line : testing::CrLfLines(of.tabelle)) {
    std::smatch m;
    if (line.find("class='X'") != std::string::npos) {
      online.push_back("X");
    } else if (std::regex_match(line, m, std::regex(" <td.*'>(\\d+|&nbsp;)<span.*"))) {
      // An open cell holds a non-breaking space on the online page; it is mapped to "" to compare
      // equal with the other two lists.
      online.push_back(m[1] == "&nbsp;" ? "" : m[1].str());
    }
  }
  // All three lists run row by row, so equal vectors mean the same number in the same cell. The
  // size is checked first to notice cells that were not read.
  ASSERT_EQ(txt.size(), static_cast<size_t>(b * h));
  EXPECT_EQ(print, txt);
  EXPECT_EQ(online, txt);

  // The entries: TXT clue lines, print lines without "<br>", option texts.
  const Nummerierung n = NumberClues(p.gitter, b, h, p.liste);
  // With empty lists the comparisons below would hold without showing anything.
  ASSERT_FALSE(n.horizontal.empty());
  ASSERT_FALSE(n.vertikal.empty());
  const std::string text = TxtPuzzleText(p.gitter, b, h, p.liste);
  std::string printX, onlineX, txtX;
  for (const ClueEntry& e : n.horizontal) {
    txtX += EntryText(e) + "\r\n";
    printX += EntryText(e) + "<br>\r\n";
    onlineX += "<option value='" + std::to_string(e.x) + "a" + std::to_string(e.y) + "'>" +
               EntryText(e) + "</option>\r\n";
  }
  // Searching from the tilde line to the next heading pins the whole list: an extra or missing
  // entry at either end breaks the match.
  EXPECT_NE(text.find("~~~~~~~~~~~\r\n" + txtX + "\r\n\r\nVertikal:"), std::string::npos);
  EXPECT_EQ(pf.beschrX, printX);
  EXPECT_EQ(of.beschrX, onlineX);
  std::string printY;
  for (const ClueEntry& e : n.vertikal) printY += EntryText(e) + "<br>\r\n";
  EXPECT_EQ(pf.beschrY, printY);
  // The first number belongs to the first numbered cell of the walk.
  EXPECT_EQ(*std::find_if(txt.begin(), txt.end(),
                          [](const std::string& c) { return c != "X" && !c.empty(); }),
            "1");
}

}  // namespace
}  // namespace velmor::output
