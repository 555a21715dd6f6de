/*
 * Tests the way from a puzzle to the files on disk: the solution as text and print lines, then
 * WriteOutputs with its text puzzle, HTML page and images. Each file test fills a scratch folder
 * with templates, runs WriteOutputs and compares folder contents, file bytes and the calls noted
 * by RecordingOpener. The failure tests share one rule: if anything is refused or cannot be
 * written, the folder stays as it was and nothing is opened. The last test generates a real puzzle
 * and reads the numbers back out of the three renderings to show that they agree.
 */
#include "outputs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "buildinfo.h"
#include "fixtures.h"
#include "htmlpages.h"
#include "nummerierung.h"
#include "txtpuzzle.h"

namespace velmor::output {
namespace {

using testing::Exists;
using testing::HofTor;
using testing::ScratchDir;

std::string Footer() { return std::string("Velmor - ") + build::kWebAddress; }

TEST(Solution, InitialEmptyGrid) {
  const std::vector<std::u32string> rows = {U"", U""};  // the initial 2 x 2 empty cells
  // Two empty rows and the separating empty line give three line ends before the footer.
  EXPECT_EQ(SolutionText(Puzzle{}, rows), "\r\n\r\n\r\n" + Footer() + "\r\n");
  // The print version starts with two blank lines, so 2 leading lines, 2 empty rows and 1
  // separator make five empty strings before the footer.
  EXPECT_EQ(SolutionPrintLines(Puzzle{}, rows),
            (std::vector<std::string>{"", "", "", "", "", Footer()}));
}

TEST(Solution, RowsKeepBlanksAndUmlauts) {
  Gitter g = testing::EmptyGrid(3, 2);
  g(0, 0).Buchstabe = U'A';
  g(2, 0).Buchstabe = U'ß';
  g(1, 1).Buchstabe = U'Ö';
  g(3, 0).Buchstabe = U'Z';  // outside the puzzle: not part of the solution
  const std::vector<std::u32string> rows = SolutionRows(g);
  // Both rows keep the full width of 3: the gap between A and ß and the blanks on either side of Ö
  // stay, including the one at the end of the row.
  EXPECT_EQ(rows, (std::vector<std::u32string>{U"A ß", U" Ö "}));
  const Puzzle p = testing::MakePuzzle(g, {});
  EXPECT_EQ(SolutionText(p, rows), "A \xc3\x9f\r\n \xc3\x96 \r\n\r\n" + Footer() + "\r\n");
  EXPECT_EQ(SolutionPrintLines(p, rows),
            (std::vector<std::string>{"", "", "A \xc3\x9f", " \xc3\x96 ", "", Footer()}));
}

// The Lösungswort (as the grid spells it) after the empty line, before the footer line.
TEST(Solution, SolutionWordBeforeFooter) {
  const std::vector<std::u32string> rows = {U"ÖL", U"A "};
  Puzzle p;
  p.Marks.Loesungswort = U"ÖL";
  EXPECT_EQ(SolutionText(p, rows),
            "\xc3\x96L\r\nA \r\n\r\nL\xc3\xb6sungswort: \xc3\x96L\r\n" + Footer() + "\r\n");
  EXPECT_EQ(SolutionPrintLines(p, rows),
            (std::vector<std::string>{"", "", "ÖL", "A ", "", "Lösungswort: ÖL", Footer()}));
}

// Records what is opened, and whether the page already exists at that moment.
class RecordingOpener : public Opener {
 public:
  // The argument is the path of the page to look for whenever a text file is opened; in the tests
  // it need not exist.
  explicit RecordingOpener(std::string watch) : watch_(std::move(watch)) {}
  void OpenTextFile(const std::string& path) override {
    // The suffix is added only if the watched page is on disk at the moment of the call. It
    // thereby proves that the page was written before the text file was opened, which the order of
    // the events alone could not show.
    events.push_back("txt:" + path + (Exists(watch_) ? " (Seite da)" : ""));
  }
  void ShowWebsite(const std::string& url) override { events.push_back("web:" + url); }
  std::vector<std::string> events;

 private:
  std::string watch_;
};

// Sets only words and grid. The source path and the marks keep their defaults, so a test that
// needs a source file sets Quelldatei itself.
Puzzle HofTorPuzzle() {
  HofTor h;
  Puzzle p;
  p.Words = h.Words;
  p.Grid = h.Grid;
  return p;
}

// One combination of wanted outputs with its result. Files is compared as a list with the folder's
// entries, so its order counts; the cases give the names alphabetically.
struct OutputCase {
  const char* name;
  bool txt, html, online;
  std::vector<std::string> Files;   // written into the target folder
  std::vector<std::string> events;  // opener calls, "$" standing for the folder
};

class OutputSettings : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputSettings, WrittenAndOpenedInOrder) {
  const OutputCase& c = GetParam();
  ScratchDir vorlagen;
  testing::FillTemplateDir(vorlagen);
  ScratchDir ziel;
  OutputRequest s;
  const std::string txtPfad = ziel.File("r.txt");
  const std::string htmlPfad = ziel.File("r.htm");
  // Each output is either reset or set explicitly, so that no default of OutputRequest decides a
  // case.
  if (!c.txt) s.Txt.reset();
  if (c.txt) s.Txt = txtPfad;
  if (!c.html) s.Html.reset();
  if (c.html) s.Html = htmlPfad;
  s.Online = c.online;
  // Watches the page even when no page is wanted. It then never appears, and the text event
  // carries no suffix, as in the case HtmlOff.
  RecordingOpener opener(htmlPfad);
  ASSERT_TRUE(WriteOutputs(HofTorPuzzle(), s, vorlagen.path().string(), &opener).ok());
  EXPECT_EQ(ziel.Entries(), c.Files);
  std::vector<std::string> expected;
  // The dollar sign is escaped because it would otherwise be the end anchor of the regular
  // expression. With it "$/r.txt" becomes the full path in the scratch folder.
  for (std::string e : c.events)
    expected.push_back(std::regex_replace(e, std::regex("\\$"), ziel.path().string()));
  EXPECT_EQ(opener.events, expected);
  if (c.txt) {
    const Puzzle p = HofTorPuzzle();
    EXPECT_EQ(testing::ReadBytes(txtPfad), TxtPuzzleText(p));
  }
}

// The cases cover the order text before page, the images that come only with the online page, and
// a request for nothing, which succeeds without files or events. The names become part of the test
// names, where GoogleTest wants letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputSettings,
    ::testing::Values(OutputCase{"TxtThenPrintPage",
                                 true,
                                 true,
                                 false,
                                 {"r.htm", "r.txt"},
                                 {"txt:$/r.txt (Seite da)", "web:$/r.htm"}},
                      OutputCase{"PrintPageAlone", false, true, false, {"r.htm"}, {"web:$/r.htm"}},
                      OutputCase{"OnlinePageWithImages",
                                 true,
                                 true,
                                 true,
                                 {"nr.gif", "nu.gif", "r.htm", "r.txt"},
                                 {"txt:$/r.txt (Seite da)", "web:$/r.htm"}},
                      OutputCase{"HtmlOff", true, false, false, {"r.txt"}, {"txt:$/r.txt"}},
                      OutputCase{"Nothing", false, false, false, {}, {}}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

TEST(Outputs, BrokenTemplateWritesNothingAtAll) {
  ScratchDir vorlagen;
  testing::FillTemplateDir(vorlagen);
  // This template lacks the placeholder for the horizontal clues. The message must name both the
  // placeholder and the template file, and even the text puzzle, which needs no template, must not
  // be written.
  testing::WriteBytes(vorlagen.File("print.zrb"), "##Tabelle##\r\n##BeschrY##\r\n");
  ScratchDir ziel;
  OutputRequest s;
  s.Txt = ziel.File("r.txt");
  s.Html = ziel.File("r.htm");
  RecordingOpener opener(*s.Html);
  const Status st = WriteOutputs(HofTorPuzzle(), s, vorlagen.path().string(), &opener);
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.error().Text.find("\"##BeschrX##\""), std::string::npos) << st.error().Text;
  EXPECT_NE(st.error().Text.find(vorlagen.File("print.zrb")), std::string::npos);
  EXPECT_TRUE(ziel.Entries().empty());
  EXPECT_TRUE(opener.events.empty());
}

// An output that is the source, a template or another output refuses the whole
// run, naming both files, and nothing is written: by path in every spelling, by hard
// and symbolic link, and where the file does not exist yet.
TEST(Outputs, SameFileTwiceIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::string txt, html;  // relative to the folder; empty: not wanted
    bool online;
    const char* expected;  // in the message
  };
  const Case cases[] = {
      {"TXT is the source", "quelle.txt", "", false, "ist dieselbe Datei wie die Quelldatei"},
      {"with ./", "./quelle.txt", "", false, "die Quelldatei"},
      {"with ../", "../" + std::string("ZIEL") + "/quelle.txt", "", false, "die Quelldatei"},
      {"hard link to the source", "hart.txt", "", false, "die Quelldatei"},
      {"symbolic link to the source", "link.txt", "", false, "die Quelldatei"},
      {"page is the source", "", "quelle.txt", false, "die Quelldatei"},
      {"TXT and page the same new file", "r.out", "r.out", false,
       "Die HTML-Ausgabe \"$/r.out\" ist dieselbe Datei wie die TXT-Ausgabe \"$/r.out\""},
      {"page is its own image", "", "nr.gif", true, "die HTML-Ausgabe"},
      {"page is a template", "", "print.zrb", false, "ist dieselbe Datei wie die Vorlage"},
      {"TXT is an image", "nu.zrb", "", false, "ist dieselbe Datei wie das Bild"},
      {"TXT is the help page", "velmor.htm", "", false, "die Hilfeseite"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh folder that serves as template folder, source folder and target at
    // once. Only so can an output name hit a template, an image or the help page.
    ScratchDir dir;
    testing::FillTemplateDir(dir);
    testing::WriteBytes(dir.File("velmor.htm"), "Hilfe");
    testing::WriteBytes(dir.File("quelle.txt"), "hof;Bauernhof\ntor;Eingang\n");
    // A hard link has another path but the same file behind it, so comparing path strings could
    // not detect it.
    ASSERT_EQ(::link(dir.File("quelle.txt").c_str(), dir.File("hart.txt").c_str()), 0);
    // The link target is relative and is resolved from the folder of the link, so it points to the
    // source beside it.
    ASSERT_EQ(::symlink("quelle.txt", dir.File("link.txt").c_str()), 0);
    const std::vector<std::string> before = dir.Entries();
    const std::string folder = dir.path().string();
    // Makes a full path from a case's relative name. ZIEL stands for the name of the scratch
    // folder, known only at run time: "../ZIEL/quelle.txt" leaves the folder and comes back to the
    // source by another spelling.
    const auto in = [&](std::string rel) {
      const size_t z = rel.find("ZIEL");
      if (z != std::string::npos) rel.replace(z, 4, dir.path().filename().string());
      return folder + "/" + rel;
    };
    Puzzle p = HofTorPuzzle();
    p.Quelldatei = dir.File("quelle.txt");
    OutputRequest wanted;
    wanted.Txt.reset();
    wanted.Html.reset();
    if (!c.txt.empty()) wanted.Txt = in(c.txt);
    if (!c.html.empty()) wanted.Html = in(c.html);
    // Online matters for the page named nr.gif, because the online page brings an image of that
    // name into the same folder. The image template nu.zrb is refused as a text output even though
    // Online is false there.
    wanted.Online = c.online;
    RecordingOpener opener(folder + "/nichts");
    const Status st = WriteOutputs(p, wanted, folder, &opener);
    ASSERT_FALSE(st.ok()) << c.name;
    const std::string expected = std::regex_replace(c.expected, std::regex("\\$"), folder);
    EXPECT_NE(st.error().Text.find(expected), std::string::npos)
        << c.name << ": " << st.error().Text;
    // Comparing the entries also catches a temporary file left behind; the next check makes sure
    // that the source was not overwritten in place.
    EXPECT_EQ(dir.Entries(), before) << c.name;
    EXPECT_EQ(testing::ReadBytes(dir.File("quelle.txt")), "hof;Bauernhof\ntor;Eingang\n");
    EXPECT_TRUE(opener.events.empty()) << c.name;
  }
}

// Old outputs and old images beside the page are replaced.
TEST(Outputs, ReplaceOldFilesAndCopyTheImages) {
  ScratchDir vorlagen;
  testing::FillTemplateDir(vorlagen);
  ScratchDir ziel;
  // The old content is 500 characters long so that an overwrite without truncation would leave a
  // tail after a shorter new text.
  testing::WriteBytes(ziel.File("r.txt"), std::string(500, '.'));
  testing::WriteBytes(ziel.File("nr.gif"), "alt");
  OutputRequest s;
  s.Txt = ziel.File("r.txt");
  s.Html = ziel.File("r.htm");
  s.Online = true;
  // No opener is given here: the files are written all the same and nothing is opened.
  ASSERT_TRUE(WriteOutputs(HofTorPuzzle(), s, vorlagen.path().string(), nullptr).ok());
  EXPECT_EQ(testing::ReadBytes(ziel.File("r.txt")), TxtPuzzleText(HofTorPuzzle()));
  // The length is passed explicitly because the bytes contain a zero: 14 visible characters, the
  // zero and one more byte make 16. Without the length the string would end at the zero.
  EXPECT_EQ(testing::ReadBytes(ziel.File("nr.gif")), std::string("GIF89a-richtig\0\x01", 16));
  EXPECT_EQ(testing::ReadBytes(ziel.File("nu.gif")), testing::ReadBytes(vorlagen.File("nu.zrb")));
  const std::string page = testing::ReadBytes(ziel.File("r.htm"));
  EXPECT_EQ(page.rfind("<script>\r\nvar sizex = 4;\r\n", 0), 0u);
  // The option value is column, "a", row: the word down starts at column 2, row 0, hence 2a0. The
  // empty line after the option is part of the expected page.
  EXPECT_NE(page.find("</select>\r\n<select>\r\n<option value='2a0'>1. Eingang</option>\r\n\r\n"
                      "</select>\r\n"),
            std::string::npos);
}

TEST(Outputs, PageWithoutFolderPutsImagesInCurrentFolder) {
  ScratchDir vorlagen;
  testing::FillTemplateDir(vorlagen);
  ScratchDir ziel;
  OutputRequest s;
  s.Txt.reset();
  s.Html = "s.htm";
  s.Online = true;
  // The current folder belongs to the whole process. It is put back before the first ASSERT,
  // because a failing ASSERT leaves the test at once and later tests would run in the scratch
  // folder.
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(ziel.path());
  const Status st = WriteOutputs(HofTorPuzzle(), s, vorlagen.path().string(), nullptr);
  std::filesystem::current_path(before);
  ASSERT_TRUE(st.ok()) << st.error().Text;
  EXPECT_EQ(ziel.Entries(), (std::vector<std::string>{"nr.gif", "nu.gif", "s.htm"}));
}

// A missing template or image, or an output in a folder that does not exist: the
// message names the file, and the old files stay as they were.
TEST(Outputs, MissingDataFileOrFolderWritesNothing) {
  struct Case {
    const char* removed;  // from the template folder; nullptr: none
    bool online;
    const char* txt;       // in the target folder
    const char* html;      // in the target folder
    std::string expected;  // in the message, "$" for the template folder, "@" for the target
  };
  const Case cases[] = {
      {"online.zrb", true, "r.txt", "r.htm", "Die Vorlage \"$/online.zrb\""},
      {"nr.zrb", true, "r.txt", "r.htm", "\"$/nr.zrb\""},
      {"nu.zrb", true, "r.txt", "r.htm", "\"$/nu.zrb\""},
      {"print.zrb", false, "r.txt", "r.htm", "Die Vorlage \"$/print.zrb\""},
      {nullptr, false, "fehlt/r.txt", "r.htm", "Die TXT-Ausgabe \"@/fehlt/r.txt\""},
      {nullptr, false, "r.txt", "fehlt/r.htm", "Die HTML-Ausgabe \"@/fehlt/r.htm\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScratchDir vorlagen;
    testing::FillTemplateDir(vorlagen);
    if (c.removed) std::filesystem::remove(vorlagen.File(c.removed));
    ScratchDir ziel;
    // Both outputs exist with old content, so the test can tell an untouched file from one that
    // was written, emptied or removed before the error was noticed.
    testing::WriteBytes(ziel.File("r.txt"), "alt");
    testing::WriteBytes(ziel.File("r.htm"), "alte Seite");
    OutputRequest s;
    s.Txt = ziel.File(c.txt);
    s.Html = ziel.File(c.html);
    s.Online = c.online;
    RecordingOpener opener(*s.Html);
    const Status st = WriteOutputs(HofTorPuzzle(), s, vorlagen.path().string(), &opener);
    ASSERT_FALSE(st.ok());
    std::string expected =
        std::regex_replace(c.expected, std::regex("\\$"), vorlagen.path().string());
    // Second pass over the same string: first "$" became the template folder, now "@" becomes the
    // target folder.
    expected = std::regex_replace(expected, std::regex("@"), ziel.path().string());
    EXPECT_NE(st.error().Text.find(expected), std::string::npos) << st.error().Text;
    EXPECT_EQ(st.error().Title, "Fehler");
    // Exactly the two old files remain, so neither a copied image nor a temporary file was left
    // beside them.
    EXPECT_EQ(ziel.Entries(), (std::vector<std::string>{"r.htm", "r.txt"}));
    EXPECT_EQ(testing::ReadBytes(ziel.File("r.txt")), "alt");
    EXPECT_EQ(testing::ReadBytes(ziel.File("r.htm")), "alte Seite");
    EXPECT_TRUE(opener.events.empty());
  }
}

// A page that cannot be written keeps the text puzzle from being written too.
TEST(Outputs, AllOrNothing) {
  ScratchDir vorlagen;
  testing::FillTemplateDir(vorlagen);
  ScratchDir ziel;
  testing::WriteBytes(ziel.File("r.txt"), "alt");
  OutputRequest s;
  s.Txt = ziel.File("r.txt");
  s.Html = ziel.File("fehlt/r.htm");
  // Here the online page is wanted, so the images belong to the run as well and must not appear
  // either.
  s.Online = true;
  RecordingOpener opener(*s.Html);
  const Status st = WriteOutputs(HofTorPuzzle(), s, vorlagen.path().string(), &opener);
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.error().Text.find("fehlt/r.htm"), std::string::npos) << st.error().Text;
  EXPECT_EQ(testing::ReadBytes(ziel.File("r.txt")), "alt");
  EXPECT_EQ(ziel.Entries(), std::vector<std::string>{"r.txt"});
  EXPECT_TRUE(opener.events.empty());
}

// One real run: every output shows the same number in the same cell and the same
// entries under the same numbers.
TEST(Outputs, SameNumbersInAllThree) {
  ScratchDir dir;
  RunRequest s;
  s.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  s.TempDatei = dir.File("Velmor.tmp");
  // Both outputs are switched off: the run is only to generate the puzzle, and the test renders it
  // itself below.
  s.Ausgaben.Html.reset();
  s.Ausgaben.Txt.reset();
  // The observer has to exist for the run, but its messages do not matter here.
  struct Quiet : RunObserver {
    void ShowMessage(const Message&) override {}
  } quiet;
  auto run = GenerateRun(s, quiet);
  ASSERT_TRUE(run.ok()) << run.error().Reason.Text;
  const Puzzle& p = *run;
  const int b = p.Grid.Breite();
  const int h = p.Grid.Hoehe();

  // Per cell: "X" blocked, "" open, else the number.
  std::vector<std::string> txt, print, online;
  const std::vector<std::string> lines = testing::CrLfLines(TxtPuzzleText(p));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < b; ++x) {
      std::string field =
          lines[static_cast<size_t>(3 * y + 1)].substr(static_cast<size_t>(5 * x + 1), 4);
      // Cuts the padding behind the number. For an open cell without a number nothing but blanks
      // is found; npos + 1 wraps to 0 and the whole field is erased, leaving the empty string.
      field.erase(field.find_last_not_of(' ') + 1);
      txt.push_back(field == "XXXX" ? "X" : field);
    }
  }
  const PrintFragments pf = BuildPrintFragments(p);
  // Lines that are neither a blocked nor an open cell, such as row tags, are skipped. Cells are
  // collected row by row, in the same order as from the text.
  for (const std::string& line : testing::CrLfLines(pf.Tabelle)) {
    std::smatch m;
    if (line == " <td class='X'></td>") {
      print.push_back("X");
    } else if (std::regex_match(line, m, std::regex(" <td[^>]*>(\\d*)</td>"))) {
      print.push_back(m[1]);
    }
  }
  const OnlineFragments of = BuildOnlineFragments(p);
  for (const std::string& line : testing::CrLfLines(of.Tabelle)) {
    std::smatch m;
    if (line.find("class='X'") != std::string::npos) {
      online.push_back("X");
    } else if (std::regex_match(line, m, std::regex(" <td.*'>(\\d+|&nbsp;)<span.*"))) {
      // The online table writes a non-breaking space into a cell without a number, which is mapped
      // to the empty string used for the other two.
      online.push_back(m[1] == "&nbsp;" ? "" : m[1].str());
    }
  }
  // Checked first, so that the two comparisons below rest on one entry for each cell of the grid.
  ASSERT_EQ(txt.size(), static_cast<size_t>(b * h));
  EXPECT_EQ(print, txt);
  EXPECT_EQ(online, txt);

  // The entries: TXT clue lines, print lines without "<br>", option texts.
  const Nummerierung n = NumberClues(p.Grid, p.Words);
  // With an empty list the comparisons of the entries would hold without showing anything, so both
  // directions must have clues.
  ASSERT_FALSE(n.Horizontal.empty());
  ASSERT_FALSE(n.Vertikal.empty());
  const std::string text = TxtPuzzleText(p);
  std::string printX, onlineX, txtX;
  for (const ClueEntry& e : n.Horizontal) {
    // The same entry text goes into all three expected strings; only the wrapping differs. The
    // option value again holds the start cell as column, "a", row.
    txtX += EntryText(e) + "\r\n";
    printX += EntryText(e) + "<br>\r\n";
    onlineX += "<option value='" + std::to_string(e.X) + "a" + std::to_string(e.Y) + "'>" +
               EntryText(e) + "</option>\r\n";
  }
  // The search includes the line above the clues and the heading after them, so an additional or
  // missing entry at either end is noticed too.
  EXPECT_NE(text.find("~~~~~~~~~~~\r\n" + txtX + "\r\n\r\nVertikal:"), std::string::npos);
  EXPECT_EQ(pf.BeschrX, printX);
  EXPECT_EQ(of.BeschrX, onlineX);
  std::string printY;
  for (const ClueEntry& e : n.Vertikal) printY += EntryText(e) + "<br>\r\n";
  EXPECT_EQ(pf.BeschrY, printY);
  // The first number belongs to the first numbered cell of the walk.
  EXPECT_EQ(*std::find_if(txt.begin(), txt.end(),
                          [](const std::string& c) { return c != "X" && !c.empty(); }),
            "1");
}

}  // namespace
}  // namespace velmor::output
