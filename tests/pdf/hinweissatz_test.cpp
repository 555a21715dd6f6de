// The clues in a Schwedenrätsel's cells: German hyphenation, the largest size that fits,
// the floor, and the cut with an ellipsis; and the clue cells of a PDF.
#include "hinweissatz.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <filesystem>

#include "compactlayout.h"
#include "puzzlepdf.h"
#include "seitenplan.h"
#include "testutil.h"

namespace velmor::pdf {
namespace {

using testing::ScratchDir;

class Hinweissatz : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before the application object is made, because Qt chooses its platform plugin at that
    // moment; offscreen needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureGuiApplication();
  }
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so without the German hyphenation patterns
    // the tests count as skipped, not failed.
    if (!std::filesystem::exists("/usr/share/hyphen/hyph_de_DE.dic")) {
      GTEST_SKIP() << "hyphen-de fehlt";
    }
  }
  // The fixture is constructed anew for each test, and so is this folder; files of the same name
  // in two tests do not meet.
  ScratchDir dir_;
};

TEST_F(Hinweissatz, GermanHyphenation) {
  struct Fall {
    const char* wort;
    std::vector<int> stellen;
  };
  // A position is the number of characters before the break, an umlaut counting as one:
  // Über|ra|schung gives 4 and 6. After a hyphen in the word the break follows the hyphen, so
  // Nord-|Süd-|Bahn gives 5 and 9.
  const Fall faelle[] = {
      {"Haustier", {4}}, {"Straße", {4}},           {"Überraschung", {4, 6}},
      {"Ei", {}},        {"Nord-Süd-Bahn", {5, 9}}, {"Schifffahrt", {6}},
  };
  for (const Fall& f : faelle) {
    const std::vector<int> stellen = Trennstellen(QString::fromUtf8(f.wort));
    // The listed positions must be among those found, and further ones are allowed; only an empty
    // list demands that there be none.
    for (const int k : f.stellen) {
      std::string alle;
      for (const int s : stellen) alle.append(" ").append(std::to_string(s));
      EXPECT_NE(std::find(stellen.begin(), stellen.end(), k), stellen.end())
          << f.wort << " " << k << ":" << alle;
    }
    if (f.stellen.empty()) {
      EXPECT_TRUE(stellen.empty()) << f.wort;
    }
  }
}

TEST_F(Hinweissatz, LargestSizeThatFitsAboveTheFloor) {
  QPdfWriter device(QString::fromStdString(dir_.File("mass.pdf")));
  device.setResolution(1200);
  struct Fall {
    const char* text;
    double breite, hoehe;
    // Bounds instead of one exact size, except where both are equal: Kuh must get 11.
    double hoechstens, mindestens;  // the size it gets
    bool passt;
  };
  const Fall faelle[] = {
      {"Kuh", 12, 12, 11, 11, true},
      {"Gibt Milch", 12, 5.5, 11, 6, true},
      {"Schnurrendes Haustier mit weichem Fell", 12, 12, 9, 5, true},
      {"Donaudampfschifffahrtsgesellschaft", 12, 12, 9, 5, true},
      {"<b>Fluss</b> durch <i>Köln</i>", 12, 5.5, 11, 6, true},
      {"Süßes Gebäck aus Österreich", 12, 5.5, 9, 5, true},
      {"Ein sehr langer Hinweis, der in keinem halben Feld Platz findet, wie klein die Schrift "
       "auch wird, weil er einfach zu viele Wörter hat",
       12, 5.5, 5, 5, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    const QString text = ClueText(f.text);
    EXPECT_FALSE(text.contains(QLatin1Char('<')));
    const GesetzterHinweis s = SetClue(text, f.breite, f.hoehe, device);
    EXPECT_EQ(s.Passt, f.passt);
    EXPECT_LE(s.Punkt, f.hoechstens);
    EXPECT_GE(s.Punkt, f.mindestens);
    EXPECT_GE(s.Punkt, kClueMinPoints);
    ASSERT_FALSE(s.Zeilen.isEmpty());
    if (!f.passt) {
      EXPECT_TRUE(s.Zeilen.last().endsWith(QStringLiteral("…")));
    }
    // Every letter of the clue is kept where it fits, hyphens aside.
    if (f.passt) {
      // A line may end at a blank or inside a word with a hyphen added, so the joined lines can
      // differ from the clue in just these two characters. Both are removed on both sides, which
      // also covers hyphens the clue had itself.
      QString wieder = s.Zeilen.join(QLatin1Char(' '));
      wieder.remove(QLatin1Char('-'));
      wieder.remove(QLatin1Char(' '));
      QString soll = text;
      soll.remove(QLatin1Char('-'));
      soll.remove(QLatin1Char(' '));
      EXPECT_EQ(wieder, soll);
    }
  }
}

TEST_F(Hinweissatz, EveryClueOfTheSampleListsFitsItsCell) {
  for (const char* liste : {"/tiere.txt", "/woerter.txt"}) {
    SCOPED_TRACE(liste);
    auto l = ReadWordList(std::string(VELMOR_DATA_DIR) + liste, dir_.File("Velmor.tmp"));
    ASSERT_TRUE(l.ok());
    CompactOptions o;
    o.Schweden = true;
    o.Aufwand = 20'000'000;
    const CompactResult r = RunCompactSearch(*l, 30, 30, false, o);
    Puzzle p;
    p.Words = *l;
    p.Grid = r.Grid;
    QPdfWriter device(QString::fromStdString(dir_.File("mass.pdf")));
    device.setResolution(1200);
    const Seitenplan plan = PlanPages(p, device);
    ASSERT_TRUE(plan.Schweden);
    EXPECT_GE(plan.ZelleMm, kMinClueCell);
    int hinweise = 0;
    // A clue cell can hold more than one clue, so the count runs over Anzahl in each. Its sum must
    // equal the number of placed words: none may lack its clue and none may have it twice.
    for (const Hinweiszelle& h : plan.Hinweisfelder) {
      for (int k = 0; k < h.Anzahl; ++k) {
        ++hinweise;
        EXPECT_TRUE(h.Satz[k].Passt) << h.Text[k].toStdString();
      }
    }
    EXPECT_EQ(hinweise, r.Placed);
    EXPECT_TRUE(plan.ZuLang.isEmpty());
  }
}

// A clue too long for its cell at the floor is named in the lines that ask to shorten it;
// clues that fit are not.
TEST_F(Hinweissatz, OverflowLinesNameTheClueToShorten) {
  Wortliste l;
  // 400 letters without a blank, so that the clue cannot fit at the smallest size either.
  const std::string lang(400, 'x');
  l.Add(U"HAUS", "Man wohnt darin " + lang);
  l.Add(U"HUT", "Kopfbedeckung");
  l.Add(U"AST", "Teil eines Baums");
  CompactOptions o;
  o.Schweden = true;
  o.Aufwand = 200000;
  const CompactResult r = RunCompactSearch(l, 8, 8, false, o);
  Puzzle p;
  p.Words = l;
  p.Grid = r.Grid;
  // With two of the three words placed, at least one clue that fits is in the grid, and the line
  // count below shows that it is not named.
  ASSERT_GE(r.Placed, 2);
  const std::vector<std::string> lines = ClueOverflowLines(p);
  // One line with the request, then one for each clue, indented by two blanks; here that is the
  // long one alone.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("bitte kürzen"), std::string::npos);
  EXPECT_EQ(lines[1], "  Man wohnt darin " + lang);

  // The grid is kept and only the text changes, so the words stay where they are. Index 0 is HAUS,
  // the first word added.
  Puzzle kurz = p;
  kurz.Words.Beschreibung[0] = "Man wohnt darin";
  EXPECT_TRUE(ClueOverflowLines(kurz).empty());
}

}  // namespace
}  // namespace velmor::pdf
