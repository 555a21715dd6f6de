// The puzzle's PDF as a reader sees it, through poppler's pdfinfo, pdffonts and
// pdftotext: its pages, their size, the embedded fonts, the texts and the solution;
// and the page plan's choice of cell size and parts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "fixtures.h"
#include "nummerierung.h"
#include "puzzlepdf.h"
#include "run.h"
#include "seitenplan.h"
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
  std::string Written(const Puzzle& p, const output::PrintOptions& extras = {},
                      output::PdfInhalt inhalt = output::PdfInhalt::Raetsel) {
    auto made = PuzzlePdf(p, extras, inhalt);
    EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().Text);
    const std::string path = dir_.File("r.pdf");
    testing::WriteBytes(path, made.ok() ? made->Bytes : std::string());
    seiten_ = made.ok() ? made->Seiten : std::string();
    return path;
  }

  std::string seiten_;  // what the pages of the PDF written last hold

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
  const output::Nummerierung num = output::NumberClues(p.Grid, p.Words);
  std::vector<std::string> entries;
  for (const auto* list : {&num.Horizontal, &num.Vertikal}) {
    for (const output::ClueEntry& e : *list) entries.push_back(output::EntryText(e));
  }
  return entries;
}

// The letters of the solution grid, row by row, blocked cells left out.
std::string Letters(const Puzzle& p) {
  std::u32string letters;
  for (int y = 0; y < p.Grid.Hoehe(); ++y) {
    for (int x = 0; x < p.Grid.Breite(); ++x) {
      if (!p.Grid(x, y).FreiVonWorten()) letters += p.Grid(x, y).Buchstabe;
    }
  }
  return ToUtf8(letters);
}

// A trimmed puzzle of the sample list: the puzzle with its clues on one page; the
// solution on the next only when asked for, or alone in a PDF of its own; the word
// bank after the clues.
TEST_F(Pdf, PuzzleCluesAndSolution) {
  const Puzzle p = Generated(VELMOR_DATA_DIR "/tiere.txt", 20, true);
  using output::PdfInhalt;
  struct Fall {
    output::PrintOptions Extras;
    PdfInhalt Inhalt;
    int Pages;
    bool Puzzle, Solution, Bank;
    const char* Seiten;
  };
  const Fall cases[] = {
      {{}, PdfInhalt::Raetsel, 1, true, false, false, "Seite 1 Rätsel und Fragen"},
      {{.MitLoesung = true},
       PdfInhalt::Raetsel,
       2,
       true,
       true,
       false,
       "Seite 1 Rätsel und Fragen; Seite 2 Lösung"},
      {{.MitLoesung = true}, PdfInhalt::Loesung, 1, false, true, false, "Seite 1 Lösung"},
      {{.MitWortliste = true, .Sparsam = true},
       PdfInhalt::Raetsel,
       1,
       true,
       false,
       true,
       "Seite 1 Rätsel, Fragen und Wortliste"},
  };
  std::string bank;
  for (const std::u32string& w : output::PlacedWordsSorted(p)) bank += " " + ToUtf8(w);
  for (const Fall& f : cases) {
    SCOPED_TRACE(f.Seiten);
    const std::string pdf = Written(p, f.Extras, f.Inhalt);
    ASSERT_EQ(Pages(pdf), f.Pages);
    EXPECT_EQ(seiten_, f.Seiten);
    ExpectA4AndEmbeddedFonts(pdf, f.Pages);
    std::string all;
    for (int i = 1; i <= f.Pages; ++i) all += PageText(pdf, i);
    for (const char* heading : {"Kreuzworträtsel", "Name:", "Waagerecht", "Senkrecht"}) {
      EXPECT_EQ(all.find(heading) != std::string::npos, f.Puzzle) << heading;
    }
    for (const std::string& entry : Entries(p)) {
      EXPECT_EQ(all.find(entry) != std::string::npos, f.Puzzle) << entry;
    }
    // The letters only on the solution's page, which is the last.
    const std::string last = PageText(pdf, f.Pages);
    EXPECT_EQ(last.find("Lösung") != std::string::npos, f.Solution);
    EXPECT_EQ(WithoutBlanks(all).find(Letters(p)) != std::string::npos, f.Solution) << all;
    if (f.Puzzle) {
      EXPECT_EQ(WithoutBlanks(PageText(pdf, 1)).find(Letters(p).substr(0, 8)), std::string::npos);
    }
    // The word bank under its heading, in German order, after the clues.
    const size_t at = all.find("Wortliste" + bank);
    EXPECT_EQ(at != std::string::npos, f.Bank) << all;
    if (f.Bank) {
      EXPECT_GT(at, all.find(Entries(p).back()));
    }
    EXPECT_GE(SmallestWordHeight(pdf), 6.0 * 1.117 - 1e-3);  // 6 pt and more (Liberation)
  }
}

// The word bank in German order: umlauts with their base letters, not after Z.
TEST_F(Pdf, WordBankInGermanOrder) {
  Wortliste liste;
  const std::u32string words[] = {U"ZEBRA", U"ÄRGER", U"APFEL", U"ÖL", U"OBST"};
  Gitter grid = testing::EmptyGrid(8, 10);
  for (int i = 0; i < 5; ++i) {
    liste.Add(words[i], "Frage " + std::to_string(i + 1));
    testing::PutH(grid, liste, i, 0, 2 * i);
  }
  const std::string pdf = Written(testing::MakePuzzle(grid, liste), {.MitWortliste = true});
  EXPECT_NE(PageText(pdf, 1).find("Wortliste APFEL ÄRGER OBST ÖL ZEBRA"), std::string::npos)
      << PageText(pdf, 1);
}

// The ink saver: blocked cells light grey instead of mid grey, in both PDFs.
TEST_F(Pdf, InkSaverLightensTheBlockedCells) {
  const testing::HofTor h;
  for (const bool sparsam : {false, true}) {
    for (const auto inhalt : {output::PdfInhalt::Raetsel, output::PdfInhalt::Loesung}) {
      QImage image(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dpi
      image.setDotsPerMeterX(11811);
      image.setDotsPerMeterY(11811);
      image.fill(Qt::white);
      const Seitenplan plan = PlanPages(h.Whole(), image, {.Sparsam = sparsam}, inhalt);
      {
        QPainter painter(&image);
        DrawPage(painter, plan, 0);
      }
      const GitterTeil& t = plan.Seiten[0].Teile.at(0);
      const QPointF blocked(t.Links + t.ZelleMm / 2, t.Oben + t.ZelleMm / 2);  // cell 0, 0
      EXPECT_EQ(qGray(image.pixel((blocked * (300 / 25.4)).toPoint())), sparsam ? 0xec : 0x80);
    }
  }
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
  ASSERT_EQ(p.Grid.Breite(), 60);
  const std::string pdf = Written(p, {.MitLoesung = true});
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
  EXPECT_GE(SmallestWordHeight(pdf), 6.0 * 1.117 - 1e-3);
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
    const Seitenplan plan = PlanPages(p, device, {.MitLoesung = true});
    EXPECT_GE(plan.ZelleMm, kMinCell);
    EXPECT_LE(plan.ZelleMm, kMaxCell);
    EXPECT_GE(plan.ZifferPunkt, kMinNumberPoints);
    // Without words there are no clues: the parts of the puzzle, then of the solution.
    ASSERT_EQ(plan.Seiten.size(), static_cast<size_t>(2 * f.parts));
    int cells = 0;
    for (const Seite& s : plan.Seiten) {
      ASSERT_EQ(s.Teile.size(), 1u);
      const GitterTeil& t = s.Teile[0];
      if (!t.Loesung) cells += t.Spalten * t.Zeilen;
      EXPECT_EQ(t.Koordinaten, f.parts > 1);
      EXPECT_LE(t.Links + t.Spalten * t.ZelleMm, kPageWidth - 15 + 1e-6);
    }
    EXPECT_EQ(cells, f.breite * f.hoehe);
  }
}

// Parts of a split grid: as many on a page as fit there, side by side and one below
// the other, never overlapping, within the page; parts without a letter left out, the
// others numbered anew.
TEST_F(Pdf, PartsPerPage) {
  QPdfWriter device(QString::fromStdString(dir_.File("mass.pdf")));
  device.setResolution(1200);
  struct Fall {
    int breite, hoehe;
    int across, down;  // letters along row 0 and down the last column, so many cells
    int parts;         // the parts shown
    size_t pages;      // of the puzzle's grid
  };
  for (const Fall f :
       {Fall{15, 15, 15, 0, 1, 1}, Fall{43, 14, 43, 0, 2, 1}, Fall{100, 3, 40, 0, 2, 1},
        Fall{60, 60, 60, 60, 3, 3}, Fall{8, 100, 0, 100, 3, 2}}) {
    SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.hoehe));
    Wortliste liste;
    Gitter grid = testing::EmptyGrid(f.breite, f.hoehe);
    if (f.across > 0) {
      liste.Add(std::u32string(static_cast<size_t>(f.across), U'A'), "quer");
      testing::PutH(grid, liste, 0, 0, 0);
    }
    if (f.down > 0) {
      liste.Add(std::u32string(static_cast<size_t>(f.down), U'B'), "hoch");
      testing::PutV(grid, liste, static_cast<int>(liste.Wort.size()) - 1, f.breite - 1, 0);
    }
    const Seitenplan plan = PlanPages(testing::MakePuzzle(grid, liste), device);
    int parts = 0;
    size_t pages = 0;
    for (const Seite& s : plan.Seiten) {
      if (s.Teile.empty()) continue;
      ++pages;
      for (size_t i = 0; i < s.Teile.size(); ++i) {
        const GitterTeil& t = s.Teile[i];
        ++parts;
        const QRectF cells(t.Links, t.Oben, t.Spalten * t.ZelleMm, t.Zeilen * t.ZelleMm);
        EXPECT_GE(cells.left(), 15.0 - 1e-6);
        EXPECT_LE(cells.right(), kPageWidth - 15 + 1e-6);
        EXPECT_LE(cells.bottom(), kPageHeight - 17 + 1e-6);
        for (size_t k = 0; k < i; ++k) {
          const GitterTeil& o = s.Teile[k];
          EXPECT_FALSE(cells.adjusted(-4, -4, 0, 0)
                           .intersects(QRectF(o.Links, o.Oben, o.Spalten * o.ZelleMm,
                                              o.Zeilen * o.ZelleMm)));
        }
        if (f.parts == 1) continue;
        const std::string label = "Teil " + std::to_string(parts) + " von " +
                                  std::to_string(f.parts) + " · Spalten " +
                                  std::to_string(t.Spalte + 1) + "–";
        EXPECT_TRUE(std::any_of(s.Texte.begin(), s.Texte.end(), [&](const Textblock& b) {
          return b.Inhalt.toStdString().rfind(label, 0) == 0;
        })) << label;
      }
    }
    EXPECT_EQ(parts, f.parts);
    EXPECT_EQ(pages, f.pages);
  }
}

}  // namespace
}  // namespace velmor::pdf

namespace velmor::pdf {
namespace {

// A word of pdftotext's boxes, in mm from the page's top left corner.
struct Wort {
  std::string Text;
  QRectF Box;
};

std::vector<Wort> PageWords(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string boxes = Output(std::string(VELMOR_PDFTOTEXT) + " -bbox -f " + n + " -l " + n +
                                   " " + Quoted(pdf) + " -");
  const std::regex word(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<");
  const double mm = 25.4 / 72.0;
  std::vector<Wort> words;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
       it != std::sregex_iterator(); ++it) {
    const auto v = [&](int i) { return std::stod((*it)[i]) * mm; };
    words.push_back({(*it)[5], QRectF(QPointF(v(1), v(2)), QPointF(v(3), v(4)))});
  }
  return words;
}

// The texts of the words whose middle lies in `area`.
std::vector<std::string> WordsIn(const std::vector<Wort>& words, const QRectF& area) {
  std::vector<std::string> in;
  for (const Wort& w : words) {
    if (area.contains(w.Box.center())) in.push_back(w.Text);
  }
  return in;
}

QRectF CellRect(const GitterTeil& t, int x, int y) {
  return QRectF(t.Links + (x - t.Spalte) * t.ZelleMm, t.Oben + (y - t.Zeile) * t.ZelleMm, t.ZelleMm,
                t.ZelleMm);
}

std::string Utf8(char32_t c) { return ToUtf8(std::u32string(1, c)); }

// A generated puzzle with a Lösungswort and given first letters: on the puzzle page each
// circled number in the bottom right corner of its cell and no other letters in the
// grid than the given ones, each in its cell; the boxes numbered under the grid, on the
// solution page filled with the word.
TEST_F(Pdf, MarksInTheirCellsAndTheSolutionWordBoxes) {
  RunRequest r;
  r.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  r.Zuschneiden = true;
  r.Raetsel.Loesungswort = "Tiger";
  r.Raetsel.Vorgaben.Art = VorgabeArt::Anfang;
  r.Ausgaben.Txt.reset();
  r.Ausgaben.Html.reset();
  testing::RecordingObserver observer;
  auto run = GenerateRun(r, observer);
  ASSERT_TRUE(run.ok());
  const Puzzle& p = *run;
  const Marken& marks = p.Marks;
  ASSERT_EQ(marks.Loesungswort, U"TIGER");
  ASSERT_FALSE(marks.Vorgaben.empty());

  const std::string pdf = Written(p, {.MitLoesung = true});
  ASSERT_EQ(Pages(pdf), 2);
  QPdfWriter device(QString::fromStdString(dir_.File("mass.pdf")));
  device.setResolution(1200);
  const Seitenplan plan = PlanPages(p, device, {.MitLoesung = true});
  const GitterTeil& puzzle = plan.Seiten[0].Teile.at(0);
  const std::vector<Wort> words = PageWords(pdf, 1);

  for (size_t i = 0; i < marks.Loesungsfelder.size(); ++i) {
    const Zelle z = marks.Loesungsfelder[i];
    const QRectF cell = CellRect(puzzle, z.X, z.Y);
    EXPECT_EQ(WordsIn(words, QRectF(cell.center(), cell.bottomRight())),
              std::vector<std::string>{std::to_string(i + 1)})
        << z.X << "," << z.Y;
  }
  std::vector<std::string> given, expected;
  for (const Zelle& z : marks.Vorgaben) {
    const QRectF cell = CellRect(puzzle, z.X, z.Y);
    const std::string letter = Utf8(p.Grid(z.X, z.Y).Buchstabe);
    expected.push_back(letter);
    const std::vector<std::string> in = WordsIn(words, cell.adjusted(0, cell.height() / 3, 0, 0));
    EXPECT_NE(std::find(in.begin(), in.end(), letter), in.end()) << z.X << "," << z.Y;
  }
  for (const std::string& w :
       WordsIn(words, QRectF(puzzle.Links, puzzle.Oben, puzzle.Spalten * puzzle.ZelleMm,
                             puzzle.Zeilen * puzzle.ZelleMm))) {
    if (!std::isdigit(static_cast<unsigned char>(w[0]))) given.push_back(w);
  }
  std::sort(given.begin(), given.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(given, expected);

  // The boxes: numbered under the puzzle, with the letters under the solution.
  const Seite& first = plan.Seiten.front();
  const Seite& last = plan.Seiten.back();
  ASSERT_EQ(first.Kaesten.size(), 5u);
  ASSERT_EQ(last.Kaesten.size(), 5u);
  EXPECT_NE(PageText(pdf, 1).find("Lösungswort:"), std::string::npos);
  const std::vector<Wort> solution = PageWords(pdf, 2);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_GT(first.Kaesten[i].top(), puzzle.Oben + puzzle.Zeilen * puzzle.ZelleMm);
    EXPECT_EQ(WordsIn(words, first.Kaesten[i]), std::vector<std::string>{std::to_string(i + 1)});
    const std::vector<std::string> filled = WordsIn(solution, last.Kaesten[i]);
    EXPECT_EQ(filled.size(), 2u);
    EXPECT_NE(std::find(filled.begin(), filled.end(), Utf8(U"TIGER"[i])), filled.end()) << i;
  }
  // Beside a circle a letter stands left of it: given letters under the puzzle, every
  // letter under the solution.
  const GitterTeil& sheet = plan.Seiten[1].Teile.at(0);
  for (const auto& [teil, page, letters] : {std::tuple(puzzle, words, marks.Vorgaben),
                                            std::tuple(sheet, solution, marks.Loesungsfelder)}) {
    for (const Zelle& z : letters) {
      if (marks.KreisNummer(z.X, z.Y) == 0) continue;
      const QRectF cell = CellRect(teil, z.X, z.Y);
      const QRectF circle = CircleIn(cell);
      const std::string letter = Utf8(p.Grid(z.X, z.Y).Buchstabe);
      bool seen = false;
      for (const Wort& w : page) {
        if (w.Text != letter || !cell.contains(w.Box.center())) continue;
        seen = true;
        EXPECT_LE(w.Box.right(), circle.left() + 0.05) << z.X << "," << z.Y;
      }
      EXPECT_TRUE(seen) << z.X << "," << z.Y;
    }
  }
  // Circled and boxed numbers 5 pt and more (Liberation: 1.117 em).
  EXPECT_GE(SmallestWordHeight(pdf), 5.0 * 1.117 - 1e-3);
}

// The bars at the word breaks as drawn: thick on the cell's right or bottom edge, where
// a plain edge stays thin.
TEST_F(Pdf, WordBreakBarsOnTheirEdges) {
  testing::HofTor h;
  Puzzle p;
  p.Words = h.Words;
  p.Grid = h.Grid;
  p.Marks.Balken = {{{2, 0}, kBalkenUnten},    // T/OR
                    {{1, 1}, kBalkenRechts}};  // H|OF
  p.Marks.Finish();
  QImage image(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dpi
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  image.fill(Qt::white);
  const Seitenplan plan = PlanPages(p, image);
  {
    QPainter painter(&image);
    DrawPage(painter, plan, 0);
  }
  const GitterTeil& t = plan.Seiten[0].Teile.at(0);
  const auto dark = [&](QPointF mm) {
    return qGray(image.pixel((mm * (300 / 25.4)).toPoint())) < 128;
  };
  // cell, bottom edge (else right edge), a bar there
  const std::tuple<int, int, bool, bool> cases[] = {
      {1, 1, false, true}, {2, 1, false, false}, {2, 0, true, true}, {2, 1, true, false}};
  for (const auto& [x, y, bottom, bar] : cases) {
    const QRectF r = CellRect(t, x, y);
    const QPointF inside = bottom ? QPointF(r.center().x(), r.bottom() - 0.22)
                                  : QPointF(r.right() - 0.22, r.center().y());
    EXPECT_EQ(dark(inside), bar) << x << "," << y << (bottom ? " unten" : " rechts");
  }
}

// Large grids: the boxes after the grid's last part where they fit below it, else at the
// top of the next page; on the solution side likewise, a page of their own under the
// heading Lösung.
TEST_F(Pdf, SolutionWordAfterTheLastPart) {
  QPdfWriter device(QString::fromStdString(dir_.File("mass.pdf")));
  device.setResolution(1200);
  struct Fall {
    int breite, hoehe;
    size_t puzzlePage, solutionPage, pages;
  };
  for (const Fall f : {Fall{60, 60, 3, 7, 8}, Fall{36, 50, 1, 3, 4}}) {
    SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.hoehe));
    Puzzle p;
    p.Grid = testing::EmptyGrid(f.breite, f.hoehe);
    p.Marks.Loesungswort = U"ABCDEFGH";
    for (int i = 0; i < 8; ++i) p.Marks.Loesungsfelder.push_back({i * 4, i * 5});
    p.Marks.Finish();
    const Seitenplan plan = PlanPages(p, device, {.MitLoesung = true});
    ASSERT_EQ(plan.Seiten.size(), f.pages);
    for (size_t i = 0; i < plan.Seiten.size(); ++i) {
      const Seite& s = plan.Seiten[i];
      const bool boxes = i == f.puzzlePage || i == f.solutionPage;
      ASSERT_EQ(s.Kaesten.size(), boxes ? 8u : 0u) << i;
      if (!boxes) continue;
      const double below =
          s.Teile.empty() ? 0 : s.Teile.back().Oben + s.Teile.back().Zeilen * plan.ZelleMm;
      for (size_t k = 0; k < 8; ++k) {
        EXPECT_GT(s.Kaesten[k].top(), below);
        EXPECT_LE(s.Kaesten[k].bottom(), kPageHeight - 17.0);
        const bool filled = std::any_of(s.Texte.begin(), s.Texte.end(), [&](const Textblock& t) {
          return t.Rahmen == s.Kaesten[k] && t.Inhalt == QString(QChar(char16_t(U'A' + k)));
        });
        EXPECT_EQ(filled, i == f.solutionPage) << k;
      }
    }
    // On a page of their own the filled boxes come under the heading Lösung.
    const Seite& sheet = plan.Seiten[f.solutionPage];
    if (sheet.Teile.empty()) {
      EXPECT_TRUE(std::any_of(sheet.Texte.begin(), sheet.Texte.end(),
                              [](const Textblock& t) { return t.Inhalt == "Lösung"; }));
    } else {
      EXPECT_TRUE(sheet.Teile[0].Loesung);
    }
  }
}

}  // namespace
}  // namespace velmor::pdf
