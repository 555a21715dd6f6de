// The outputs of a Schwedenrätsel: the page for printing shows the clue cells with their
// clues and arrows and no numbers; the report lists every clue cell and the fill; the
// text puzzle and ipuz show the clue cells as blocks of a numbered puzzle.
#include "schweden.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "compactlayout.h"
#include "fixtures.h"
#include "htmlpages.h"
#include "ipuz.h"
#include "onlineschweden.h"
#include "outputs.h"
#include "report.h"
#include "txtpuzzle.h"

namespace velmor::output {
namespace {

Puzzle Schwedenraetsel() {
  Puzzle p;
  for (const auto& [w, b] :
       std::vector<std::pair<std::u32string, std::string>>{{U"HAUS", "Man wohnt darin"},
                                                           {U"HUT", "Kopf<b>bedeckung</b>"},
                                                           {U"AST", "Teil eines Baums"},
                                                           {U"TOR", "Im Fußball erzielt"},
                                                           {U"SAU", "Weibliches Schwein"}}) {
    p.Words.Add(w, b);
  }
  // A multi-word answer's lengths follow its clue, as --mehrwort gives them.
  p.Words.Grenzen.resize(5);
  p.Words.Angabe = {"(2, 2)", "", "", "", ""};
  CompactOptions o;
  o.Schweden = true;
  o.Aufwand = 200000;
  const CompactResult r = RunCompactSearch(p.Words, 8, 8, false, o);
  p.Grid = r.Grid;
  p.Placed = r.Placed;
  p.Total = r.Total;
  return p;
}

TEST(Schwedenraetsel, PrintPageReportTxtAndIpuz) {
  const Puzzle p = Schwedenraetsel();
  ASSERT_GE(p.Placed, 3);
  const std::vector<Hinweis> hinweise = Hinweise(p.Grid);
  ASSERT_EQ(static_cast<int>(hinweise.size()), p.Placed);

  const PrintFragments f = BuildPrintFragments(p);
  for (const Hinweis& h : hinweise) {
    const std::string clue = HtmlClue(p.Words.Hinweis(h.Wort));
    EXPECT_NE(f.Tabelle.find(clue), std::string::npos) << clue;
  }
  EXPECT_NE(f.Tabelle.find("<b>bedeckung</b>"), std::string::npos);
  EXPECT_NE(f.Tabelle.find("Man wohnt darin (2, 2)"), std::string::npos);
  // No numbers in the letter cells: every cell's text is a clue, a letter's place or empty.
  EXPECT_EQ(f.Tabelle.find(">1<"), std::string::npos);
  EXPECT_TRUE(f.BeschrY.empty());

  const nlohmann::json report = nlohmann::json::parse(ReportText(p));
  ASSERT_EQ(report["hinweisfelder"].size(), hinweise.size());
  for (size_t i = 0; i < hinweise.size(); ++i) {
    const auto& c = report["hinweisfelder"][i];
    EXPECT_EQ(c["spalte"], hinweise[i].X + 1);
    EXPECT_EQ(c["zeile"], hinweise[i].Y + 1);
    EXPECT_EQ(c["pfeil"], PfeilName(hinweise[i].Art));
    EXPECT_EQ(c["beschreibung"], p.Words.Hinweis(hinweise[i].Wort));
  }
  EXPECT_NEAR(report["fuellgrad"].get<double>(), Fuellgrad(p.Grid).Anteil(), 0.001);

  // The text puzzle and ipuz number every answer as usual; the clue cells are blocks.
  const std::string txt = TxtPuzzleText(p);
  const std::string ipuz = IpuzText(p);
  for (const Hinweis& h : hinweise) {
    EXPECT_NE(txt.find(p.Words.Beschreibung[static_cast<size_t>(h.Wort)]), std::string::npos);
  }
  // The solution marks each clue cell with the arrows of its clues.
  const std::vector<std::u32string> rows = SolutionRows(p.Grid);
  for (const Hinweis& h : hinweise) {
    const char32_t mark = rows[static_cast<size_t>(h.Y)][static_cast<size_t>(h.X)];
    const bool quer = h.Art == Pfeil::Rechts || h.Art == Pfeil::RunterRechts;
    EXPECT_TRUE(mark == U'◢' || mark == (quer ? U'▶' : U'▼')) << h.X << "," << h.Y;
  }
  const nlohmann::json puzzle = nlohmann::json::parse(ipuz)["puzzle"];
  for (const Hinweis& h : hinweise) {
    EXPECT_EQ(puzzle[static_cast<size_t>(h.Y)][static_cast<size_t>(h.X)], "#");
  }
}

// With the print extras the grid's clues stay the only clues: no numbered lists appear
// beside a grid that has no numbers.
TEST(Schwedenraetsel, PrintExtrasKeepTheClueNote) {
  const Puzzle p = Schwedenraetsel();
  ASSERT_GE(p.Placed, 3);
  testing::ScratchDir dir;
  testing::FillTemplateDir(dir);
  PrintOptions options;
  options.MitLoesung = true;
  options.MitWortliste = true;
  auto step = PrepareHtmlPrint(p, dir.File(""), "seite.htm", options);
  ASSERT_TRUE(static_cast<bool>(step));
  const std::string& page = step->Files.at(0).Bytes;
  EXPECT_NE(page.find("Die Fragen stehen im Gitter"), std::string::npos);
  EXPECT_EQ(page.find("<table class='hinweisliste'>"), std::string::npos);
  EXPECT_EQ(page.find(">1. "), std::string::npos);
}

// The page for solving online: each clue in its cell, and in the script data with the
// first cell and direction of its own answer, read back from the grid's words.
TEST(Schwedenraetsel, OnlinePageData) {
  const Puzzle p = Schwedenraetsel();
  const std::vector<Hinweis> hinweise = Hinweise(p.Grid);
  ASSERT_GE(hinweise.size(), 3u);
  const OnlineFragments f = BuildOnlineFragments(p);
  const std::regex entry(
      R"(\{ x: (\d+), y: (\d+), haelfte: (\d), anzahl: (\d), pfeil: '([a-z-]+)', )"
      R"(wort: \[(\d+), (\d+), '(waagerecht|senkrecht)'\] \})");
  std::vector<std::smatch> found;
  for (auto it = std::sregex_iterator(f.ZrbDekl.begin(), f.ZrbDekl.end(), entry);
       it != std::sregex_iterator(); ++it) {
    found.push_back(*it);
  }
  ASSERT_EQ(found.size(), hinweise.size());
  for (size_t i = 0; i < hinweise.size(); ++i) {
    const Hinweis& h = hinweise[i];
    const std::smatch& m = found[i];
    EXPECT_EQ(std::stoi(m[1]), h.X);
    EXPECT_EQ(std::stoi(m[2]), h.Y);
    EXPECT_EQ(std::stoi(m[3]), h.Haelfte);
    EXPECT_EQ(std::stoi(m[4]), h.Anzahl);
    EXPECT_EQ(m[5].str(), PfeilName(h.Art));
    const int x = std::stoi(m[6]);
    const int y = std::stoi(m[7]);
    const bool waagerecht = m[8] == "waagerecht";
    const auto wort = [&](int cx, int cy) {
      if (!p.Grid.InPuzzle(cx, cy)) return int16_t{-1};
      return waagerecht ? p.Grid(cx, cy).WortH : p.Grid(cx, cy).WortV;
    };
    EXPECT_EQ(wort(x, y), h.Wort) << "answer of the clue at " << h.X << "," << h.Y;
    EXPECT_NE(wort(waagerecht ? x - 1 : x, waagerecht ? y : y - 1), h.Wort) << "its first cell";
    // The clue cell keeps the id of a cell and shows the clue.
    const std::string cell = std::string("<td id='F") + std::to_string(h.X) + "b" +
                             std::to_string(h.Y) + "' class='X hf";
    const size_t at = f.Tabelle.find(cell);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(f.Tabelle.substr(at, f.Tabelle.find("</td>", at) - at)
                  .find(HtmlClue(p.Words.Hinweis(h.Wort))),
              std::string::npos);
  }
  // Letter cells without numbers; the clue lists stay for the page's script.
  EXPECT_EQ(f.Tabelle.find(");'>1<"), std::string::npos);
  EXPECT_NE(f.BeschrX.find("<option value="), std::string::npos);
}

}  // namespace
}  // namespace velmor::output
