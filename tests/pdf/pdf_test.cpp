// The puzzle's PDF as a reader sees it, through poppler's pdfinfo, pdffonts and
// pdftotext: its pages, their size, the embedded fonts, the texts and the solution;
// and the page plan's choice of cell size and parts.
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "fixtures.h"
#include "lauf.h"
#include "nummerierung.h"
#include "pdfdatei.h"
#include "seiten.h"
#include "text.h"

namespace velmor::pdf {
namespace {

using testing::ScratchDir;

class Pdf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureGuiApplication();
  }
  void SetUp() override {
    for (const char* tool : {VELMOR_PDFINFO, VELMOR_PDFFONTS, VELMOR_PDFTOTEXT}) {
      if (std::string(tool).empty()) GTEST_SKIP() << "poppler-utils fehlen";
    }
  }

  // The PDF of `p` written to the scratch folder; its path.
  std::string Written(const Puzzle& p) {
    auto bytes = PuzzlePdf(p);
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().Text);
    const std::string path = dir_.File("r.pdf");
    testing::WriteBytes(path, bytes.ok() ? *bytes : std::string());
    return path;
  }

  ScratchDir dir_;
};

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

int Pages(const std::string& pdf) {
  std::smatch m;
  const std::string info = Output(std::string(VELMOR_PDFINFO) + " " + Quoted(pdf));
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// The text of page `page` (from 1) in drawing order, every run of white space one blank.
std::string PageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string raw = Output(std::string(VELMOR_PDFTOTEXT) + " -raw -f " + n + " -l " + n +
                                 " " + Quoted(pdf) + " -");
  return std::regex_replace(raw, std::regex("\\s+"), " ");
}

std::string WithoutBlanks(const std::string& s) {
  return std::regex_replace(s, std::regex(" "), "");
}

// Every page A4 portrait; every font embedded.
void ExpectA4AndEmbeddedFonts(const std::string& pdf, int pages) {
  const std::string n = std::to_string(pages);
  const std::string info =
      Output(std::string(VELMOR_PDFINFO) + " -f 1 -l " + n + " " + Quoted(pdf));
  const std::regex size("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts \\(A4\\)");
  int a4 = 0;
  for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator();
       ++it, ++a4) {
    EXPECT_LT(std::stod((*it)[1]), std::stod((*it)[2])) << "hochkant";
  }
  EXPECT_EQ(a4, pages) << info;

  const std::string fonts = Output(std::string(VELMOR_PDFFONTS) + " " + Quoted(pdf));
  std::istringstream lines(fonts);
  std::string line;
  int listed = 0;
  for (int i = 0; std::getline(lines, line); ++i) {
    if (i < 2 || line.empty()) continue;  // the heading and its rule
    ++listed;
    // name, type (one or two words), encoding, then emb sub uni
    EXPECT_TRUE(std::regex_search(line, std::regex(" yes +(yes|no) +yes +\\d+ +\\d+ *$")))
        << "nicht eingebettet: " << line;
  }
  EXPECT_GT(listed, 0) << fonts;
}

// The smallest text on any page, as the height of pdftotext's word boxes in points.
double SmallestWordHeight(const std::string& pdf) {
  const std::string boxes = Output(std::string(VELMOR_PDFTOTEXT) + " -bbox " + Quoted(pdf) + " -");
  const std::regex word("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\"");
  double smallest = 1e9;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
       it != std::sregex_iterator(); ++it) {
    smallest = std::min(smallest, std::stod((*it)[2]) - std::stod((*it)[1]));
  }
  return smallest;
}

Puzzle Generated(const std::string& source, int size, bool trimmed) {
  RunRequest r;
  r.Quelldatei = source;
  r.Breite = r.Hoehe = std::to_string(size);
  r.Zuschneiden = trimmed;
  r.Ausgaben.Txt.reset();
  r.Ausgaben.Html.reset();
  testing::RecordingObserver observer;
  auto p = GenerateRun(r, observer);
  EXPECT_TRUE(p.ok());
  return p.ok() ? *p : Puzzle{};
}

// The clues as the puzzle's pages list them, "7. Eingang".
std::vector<std::string> Entries(const Puzzle& p) {
  const output::Nummerierung num = output::NumberClues(p.Grid, p.Breite, p.Hoehe, p.Words);
  std::vector<std::string> entries;
  for (const auto* list : {&num.Horizontal, &num.Vertikal}) {
    for (const output::ClueEntry& e : *list) entries.push_back(output::EntryText(e));
  }
  return entries;
}

// The letters of the solution grid, row by row, blocked cells left out.
std::string Letters(const Puzzle& p) {
  std::u32string letters;
  for (int y = 0; y < p.Hoehe; ++y) {
    for (int x = 0; x < p.Breite; ++x) {
      if (!p.Grid(x, y).FreiVonWorten()) letters += p.Grid(x, y).Buchstabe;
    }
  }
  return ToUtf8(letters);
}

// A trimmed puzzle of the sample list: the puzzle with its clues on one page, the
// solution on the next.
TEST_F(Pdf, PuzzleCluesAndSolution) {
  const Puzzle p = Generated(VELMOR_DATA_DIR "/tiere.txt", 20, true);
  const std::string pdf = Written(p);
  ASSERT_EQ(Pages(pdf), 2);
  ExpectA4AndEmbeddedFonts(pdf, 2);

  const std::string puzzle = PageText(pdf, 1);
  for (const char* heading : {"Kreuzworträtsel", "Name:", "Waagerecht", "Senkrecht"}) {
    EXPECT_NE(puzzle.find(heading), std::string::npos) << heading;
  }
  for (const std::string& entry : Entries(p)) {
    EXPECT_NE(puzzle.find(entry), std::string::npos) << entry;
  }
  // The numbers are there, the letters are not.
  EXPECT_EQ(WithoutBlanks(puzzle).find(Letters(p).substr(0, 8)), std::string::npos);

  const std::string solution = PageText(pdf, 2);
  EXPECT_NE(solution.find("Lösung"), std::string::npos);
  EXPECT_NE(WithoutBlanks(solution).find(Letters(p)), std::string::npos) << solution;
  EXPECT_GE(SmallestWordHeight(pdf), 6.0 * 1.1);  // 6 pt and more (Liberation: 1.117 em)
}

// A 60 x 60 grid: cut into four parts with their coordinates, each part of the puzzle
// and of the solution on a page of its own, the clues on the pages between them with
// their headings repeated where a list goes on.
TEST_F(Pdf, LargeGridInParts) {
  std::string source;
  for (const char* name : {"tiere.txt", "woerter.txt"}) {
    source += testing::ReadBytes(std::string(VELMOR_DATA_DIR "/") + name) + "\n";
  }
  testing::WriteBytes(dir_.File("liste.txt"), source);
  const Puzzle p = Generated(dir_.File("liste.txt"), 60, false);
  ASSERT_EQ(p.Breite, 60);
  const std::string pdf = Written(p);
  const int pages = Pages(pdf);
  ASSERT_GE(pages, 9);
  ExpectA4AndEmbeddedFonts(pdf, pages);

  std::string clues;
  for (int i = 1; i <= pages; ++i) {
    const std::string text = PageText(pdf, i);
    if (i <= 4 || i > pages - 4) {
      const std::string part = "Teil " + std::to_string(i <= 4 ? i : i - (pages - 4)) + " von 4";
      EXPECT_NE(text.find(part), std::string::npos) << i << ": " << text.substr(0, 200);
    }
    if (i >= 4 && i <= pages - 4) clues += text;
  }
  EXPECT_NE(PageText(pdf, 1).find("Spalten 1–30, Zeilen 1–30"), std::string::npos);
  EXPECT_NE(PageText(pdf, pages).find("Spalten 31–60, Zeilen 31–60"), std::string::npos);
  EXPECT_NE(clues.find("(Fortsetzung)"), std::string::npos);
  for (const std::string& entry : Entries(p)) {
    EXPECT_NE(clues.find(entry), std::string::npos) << entry;
  }
  EXPECT_GE(SmallestWordHeight(pdf), 6.0 * 1.1);
}

// The plan's cell sizes: as large as fits, never below kMinCell; a grid on one page up
// to 36 columns and 50 rows, cut into parts beyond.
TEST_F(Pdf, CellSizesAndParts) {
  QPdfWriter device(QString::fromStdString(dir_.File("mass.pdf")));
  device.setResolution(1200);
  struct Fall {
    int breite, hoehe, parts;
  };
  for (const Fall f : {Fall{4, 3, 1}, Fall{36, 50, 1}, Fall{37, 20, 2}, Fall{20, 51, 2},
                       Fall{60, 60, 4}, Fall{100, 100, 9}}) {
    SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.hoehe));
    Puzzle p;
    p.Grid = testing::EmptyGrid(f.breite, f.hoehe);
    p.Breite = f.breite;
    p.Hoehe = f.hoehe;
    const Seitenplan plan = PlanPages(p, device);
    EXPECT_GE(plan.Zelle, kMinCell);
    EXPECT_LE(plan.Zelle, kMaxCell);
    EXPECT_GE(plan.ZifferPunkt, kMinNumberPoints);
    // Without words there are no clues: the parts of the puzzle, then of the solution.
    ASSERT_EQ(plan.Seiten.size(), static_cast<size_t>(2 * f.parts));
    int cells = 0;
    for (const Seite& s : plan.Seiten) {
      ASSERT_EQ(s.Gitter.size(), 1u);
      const GitterTeil& t = s.Gitter.front();
      if (!t.Loesung) cells += t.Spalten * t.Zeilen;
      EXPECT_EQ(t.Koordinaten, f.parts > 1);
      EXPECT_LE(t.Links + t.Spalten * t.Zelle, kPageWidth - 15 + 1e-6);
    }
    EXPECT_EQ(cells, f.breite * f.hoehe);
  }
}

}  // namespace
}  // namespace velmor::pdf
