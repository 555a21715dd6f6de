/*
 * Tests the marks laid over a finished letter grid (cells of a solution word, letters given in
 * advance, bars at word breaks) and the respelling that turns source words into answers. Most
 * tests place a few words by hand on a tiny Layout, so the expected cells can be worked out on
 * paper, and call one choosing function on its grid. MarkPuzzle then combines these choices, and
 * the last test sends a whole request through GenerateRun. Cells are written {X, Y}, column before
 * row, both from 0.
 */
#include "marken.h"

#include <gtest/gtest.h>

#include "layout.h"
#include "run.h"
#include "testutil.h"

namespace velmor {
namespace {

// H A U S
// O . . E
// F . . E     HAUS across, HOF and SEE down: 8 letter cells.
struct HausHofSee {
  HausHofSee() : list(testing::MakeList({U"HAUS", U"HOF", U"SEE"})), layout(list, 4, 3, false, {}) {
    layout.ResetGrid();
    // The arguments are the word's index in the list, then the column and row of its first letter.
    // HOF starts on the H of HAUS and SEE on its S, so 4 + 3 + 3 letters take 10 - 2 = 8 cells.
    layout.PlaceHorizontal(0, 0, 0);
    layout.PlaceVertical(1, 0, 0);
    layout.PlaceVertical(2, 3, 0);
  }
  const Gitter& Grid() const { return layout.Grid(); }
  Wortliste list;
  Layout layout;
};

std::u32string Spelled(const Gitter& g, const std::vector<Zelle>& cells) {
  std::u32string s;
  for (const Zelle& z : cells) s += g(z.X, z.Y).Buchstabe;
  return s;
}

TEST(LoesungswortTest, CellsSpellTheWordOnDistinctLettersOrAreRefusedNamingTheMissing) {
  const HausHofSee h;
  struct Case {
    std::u32string wort;
    std::string missing;  // empty: the word can be formed
  };
  // Letters are counted, not just looked up. The grid has two E, so EEE lacks one; it has one S,
  // so SSSS lacks three, and a count above one is written out. QUARK finds its U and A, so the
  // other three are named.
  const Case cases[] = {
      {U"SAFE", ""},
      {U"EHE", ""},
      {U"FOHSEEUA", ""},  // every letter cell once
      {U"EEE", "Es fehlen: E."},
      {U"QUARK", "Es fehlen: Q, R, K."},
      {U"HÖFE", "Es fehlen: Ö."},
      {U"SSSS", "Es fehlen: 3 × S."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.wort));
    auto cells = ChooseSolutionCells(h.Grid(), c.wort);
    if (!c.missing.empty()) {
      ASSERT_FALSE(cells);
      EXPECT_NE(cells.error().Text.find(c.missing), std::string::npos) << cells.error().Text;
      EXPECT_NE(cells.error().Text.find(ToUtf8(c.wort)), std::string::npos);
      continue;
    }
    ASSERT_TRUE(cells) << cells.error().Text;
    EXPECT_EQ(Spelled(h.Grid(), *cells), c.wort);
    for (size_t i = 0; i < cells->size(); ++i) {
      EXPECT_FALSE(h.Grid()((*cells)[i].X, (*cells)[i].Y).FreiVonWorten());
      for (size_t k = 0; k < i; ++k) EXPECT_FALSE((*cells)[i] == (*cells)[k]);
    }
  }
}

TEST(LoesungswortTest, UmlautsAndSharpSAreLettersOfTheirOwnUnlessSpelledOut) {
  const Wortliste kept = testing::MakeList({U"FÜßE"});
  Layout layout(kept, 4, 1, false, {});
  layout.ResetGrid();
  layout.PlaceHorizontal(0, 0, 0);
  EXPECT_EQ(Spelled(layout.Grid(), *ChooseSolutionCells(layout.Grid(), U"ßÜ")), U"ßÜ");
  // The E of FÜßE is found, but Ü does not count as U, so U alone is reported missing.
  auto refused = ChooseSolutionCells(layout.Grid(), U"UE");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().Text.find("Es fehlen: U."), std::string::npos);

  // Spelled out, the answer is FUESSE, and so is the Lösungswort "Füße".
  const Wortliste spelled = testing::MakeList({U"FUESSE"});
  Layout out(spelled, 6, 1, false, {});
  out.ResetGrid();
  out.PlaceHorizontal(0, 0, 0);
  RaetselOptionen o;
  o.Loesungswort = "Füße";
  o.Schrift.UmlauteErsetzen = true;
  auto m = MarkPuzzle(out.Grid(), spelled, o);
  ASSERT_TRUE(m) << m.error().Text;
  EXPECT_EQ(m->Loesungswort, U"FUESSE");
  EXPECT_EQ(Spelled(out.Grid(), m->Loesungsfelder), U"FUESSE");
}

TEST(LoesungswortTest, LongerThanTheLetterCellsOrEmptyIsRefused) {
  const HausHofSee h;
  auto longer = ChooseSolutionCells(h.Grid(), U"HAUSHOFSEE");
  ASSERT_FALSE(longer);
  EXPECT_NE(longer.error().Text.find("hat 10 Buchstaben, das Rätsel aber nur 8 Buchstabenfelder"),
            std::string::npos);
  EXPECT_FALSE(ChooseSolutionCells(h.Grid(), U""));
}

TEST(LoesungswortTest, PrefersAnotherWordThenTheFarthestCellThenAvoidsGivenCells) {
  const HausHofSee h;
  // H only at (0, 0); both E belong to SEE, (3, 2) lies farther away.
  EXPECT_EQ(*ChooseSolutionCells(h.Grid(), U"HE"), (std::vector<Zelle>{{0, 0}, {3, 2}}));
  // A and S have one cell each; both E share SEE with S, so the farther one.
  EXPECT_EQ(*ChooseSolutionCells(h.Grid(), U"ASE"), (std::vector<Zelle>{{1, 0}, {3, 0}, {3, 2}}));
  // The third argument names cells that are already given. (3, 2) would win by distance, as above,
  // but is passed over for the other E at (3, 1).
  EXPECT_EQ(*ChooseSolutionCells(h.Grid(), U"HE", {{3, 2}}), (std::vector<Zelle>{{0, 0}, {3, 1}}));
}

TEST(SchreibweiseTest, AnswersAndTheSolutionWord) {
  struct Case {
    std::u32string wort;
    bool umlaute, mehrwort;
    std::u32string spelled;
    // Number of letters before each break, counted from the start of the spelled word: HALS, NASEN
    // and OHREN give 4, 4 + 5 = 9 and 9 + 5 = 14.
    std::vector<int> grenzen;
    std::string angabe;
  };
  // Breaks are counted after the respelling: GRÜNE grows to GRUENE, so its break is 6, not 5. In
  // the length note a space becomes a comma and a hyphen or dash becomes a hyphen; spaces around a
  // hyphen, as in A - B, add no second break.
  const Case cases[] = {
      {U"ROTES KREUZ", false, true, U"ROTESKREUZ", {5}, "(5, 5)"},
      {U"HALS-NASEN-OHREN-ARZT", false, true, U"HALSNASENOHRENARZT", {4, 9, 14}, "(4-5-5-4)"},
      {U"  ZWEI   WORTE ", false, true, U"ZWEIWORTE", {4}, "(4, 5)"},
      {U"A - B", false, true, U"AB", {1}, "(1-1)"},
      {U"ROTES\u00A0KREUZ", false, true, U"ROTESKREUZ", {5}, "(5, 5)"},
      {U"A\u2009B\u202FC\u3000D", false, true, U"ABCD", {1, 2, 3}, "(1, 1, 1, 1)"},
      {U"BADEN–BADEN", false, true, U"BADENBADEN", {5}, "(5-5)"},
      {U"HOT\u00A0DOG", false, false, U"HOT\u00A0DOG", {}, ""},
      {U"GRÜNE SOßE", true, true, U"GRUENESOSSE", {6}, "(6, 5)"},
      {U"EIN", false, true, U"EIN", {}, ""},
      {U"MÄUSE STRAßE ÖL", true, false, U"MAEUSE STRASSE OEL", {}, ""},
      {U"MÄUSE STRAßE", false, false, U"MÄUSE STRAßE", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.wort));
    // Filled with junk so that an answer without a break, such as EIN, passes only if SpellAnswer
    // empties both outputs.
    std::vector<int> grenzen{99};
    std::string angabe = "x";
    EXPECT_EQ(SpellAnswer(c.wort, {c.umlaute, c.mehrwort}, &grenzen, &angabe), c.spelled);
    if (c.mehrwort) {
      EXPECT_EQ(grenzen, c.grenzen);
      EXPECT_EQ(angabe, c.angabe);
    }
  }
  EXPECT_EQ(SpellSolutionWord("Süße Weih-nacht", {true, false}), U"SUESSEWEIHNACHT");
  EXPECT_EQ(SpellSolutionWord("süß", {}), U"SÜß");
  EXPECT_EQ(SpellSolutionWord(" - ", {}), U"");
  // A u followed by the combining diaeresis U+0308 counts as one Ü and becomes UE. The literal is
  // split because a hex escape takes in every hex digit after it, so \x88 would swallow the d.
  EXPECT_EQ(SpellSolutionWord("Su\xCC\x88"
                              "d\u00A0–\u2009ost",
                              {true, false}),
            U"SUEDOST");
}

TEST(SchreibweiseTest, ChangesTheAnswersAndTheirOrderOnlyAndKeepsTheSource) {
  Wortliste l;  // as read: longest first, equal lengths in source order
  l.Add(U"HAUSE", "Daheim");
  l.Add(U"ÄRGER", "Verdruss");
  l.Add(U"ROT", "Farbe");
  l.Add(U"A B", "Zwei");
  l.Quellwort = {"hause", "ärger", "rot", "a b"};
  l.Quellnummer = {0, 1, 2, 3};
  Wortliste same = l;
  ApplySpelling(same, {});
  EXPECT_EQ(same.Wort, l.Wort);
  EXPECT_TRUE(same.Grenzen.empty());

  ApplySpelling(l, {true, true});
  // ÄRGER grows from 5 letters to 6 and moves ahead of HAUSE, so clue, source word and source
  // number must move with it; otherwise answers would carry each other's clues.
  EXPECT_EQ(l.Wort, (std::vector<std::u32string>{U"AERGER", U"HAUSE", U"ROT", U"AB"}));
  EXPECT_EQ(l.Beschreibung, (std::vector<std::string>{"Verdruss", "Daheim", "Farbe", "Zwei"}));
  EXPECT_EQ(l.Quellwort, (std::vector<std::string>{"ärger", "hause", "rot", "a b"}));
  EXPECT_EQ(l.Quellnummer, (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(l.Hinweis(0), "Verdruss");
  EXPECT_EQ(l.Hinweis(3), "Zwei (1, 1)");
  EXPECT_EQ(l.Grenzen[3], std::vector<int>{1});
}

// HAUS and HOF share their first cell, so three words give two cells. For the half, (1, 0) is
// nearest the centre and (3, 2) farthest from that, yet (3, 2) is expected last: the cells come
// back row by row, not in the order chosen.
TEST(VorgabeTest, FirstLettersOrAShareSpreadOut) {
  const HausHofSee h;
  EXPECT_TRUE(ChooseGivenCells(h.Grid(), {}).empty());
  EXPECT_EQ(ChooseGivenCells(h.Grid(), {VorgabeArt::Anfang}), (std::vector<Zelle>{{0, 0}, {3, 0}}));
  // Half of 8: nearest the centre first, then each farthest from those chosen.
  EXPECT_EQ(ChooseGivenCells(h.Grid(), {VorgabeArt::Prozent, 50}),
            (std::vector<Zelle>{{1, 0}, {3, 0}, {0, 2}, {3, 2}}));
  EXPECT_EQ(ChooseGivenCells(h.Grid(), {VorgabeArt::Prozent, 1}).size(), 1u);
  EXPECT_EQ(ChooseGivenCells(h.Grid(), {VorgabeArt::Prozent, 100}).size(), 8u);
  // (1, 0) and (2, 0) lie equally near the centre; with the first passed in as a cell to avoid,
  // the second takes its place.
  EXPECT_EQ(ChooseGivenCells(h.Grid(), {VorgabeArt::Prozent, 1}, {{1, 0}}),
            (std::vector<Zelle>{{2, 0}}));
}

TEST(WortgrenzenTest, BarsAfterTheLettersBeforeEachBreak) {
  Wortliste l = testing::MakeList({U"ABCD", U"AXY"});
  // One entry per word, holding the letter counts before its breaks. ABCD runs across, so its bar
  // stands right of the second letter; AXY runs down, so its bar lies under the first, the A that
  // both words share.
  l.Grenzen = {{2}, {1}};
  Layout layout(l, 4, 3, false, {});
  layout.ResetGrid();
  layout.PlaceHorizontal(0, 0, 0);
  layout.PlaceVertical(1, 0, 0);
  const std::vector<Wortgrenze> bars = WordBreakBars(layout.Grid(), l);
  const std::vector<Wortgrenze> expected = {
      {{0, 0}, kBalkenUnten},   // A over XY
      {{1, 0}, kBalkenRechts},  // AB|CD
  };
  EXPECT_EQ(bars, expected);
  l.Grenzen = {{}, {}};
  EXPECT_TRUE(WordBreakBars(layout.Grid(), l).empty());
}

TEST(MarkPuzzleTest, NoOptionsNoMarksAndLookupsAnswerTheLists) {
  const HausHofSee h;
  auto none = MarkPuzzle(h.Grid(), h.list, {});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->Empty());
  // 0 means no circle; the circles themselves count from 1, so O, F and E of the word below carry
  // 1, 2 and 3.
  EXPECT_EQ(none->KreisNummer(1, 0), 0);

  RaetselOptionen o;
  o.Loesungswort = "ofe";
  o.Vorgaben = {VorgabeArt::Anfang};
  auto m = MarkPuzzle(h.Grid(), h.list, o);
  ASSERT_TRUE(m) << m.error().Text;
  EXPECT_EQ(m->Loesungswort, U"OFE");
  EXPECT_EQ(Spelled(h.Grid(), m->Loesungsfelder), U"OFE");
  for (size_t i = 0; i < m->Loesungsfelder.size(); ++i) {
    EXPECT_EQ(m->KreisNummer(m->Loesungsfelder[i].X, m->Loesungsfelder[i].Y), int(i) + 1);
  }
  EXPECT_TRUE(m->IstGegeben(0, 0));
  EXPECT_TRUE(m->IstGegeben(3, 0));
  EXPECT_FALSE(m->IstGegeben(1, 0));
}

TEST(MarkPuzzleTest, ARunSpellsTheAnswersAndRefusesAMissingLetterBeforeWriting) {
  testing::ScratchDir dir;
  RunRequest r;
  r.Quelldatei = dir.File("quelle.txt");
  r.Ausgaben.Html = dir.File("r.htm");
  r.Ausgaben.Txt = dir.File("r.txt");
  r.Breite = r.Hoehe = "12";
  r.VersuchAnz = "1";
  testing::WriteBytes(r.Quelldatei, "Rotes Kreuz;Hilfe\nKuß;Zärtlich\n");
  r.Raetsel.Schrift = {true, true};
  testing::RecordingObserver obs;
  auto p = GenerateRun(r, obs);
  ASSERT_TRUE(p) << p.error().Reason.Text;
  EXPECT_EQ(p->Words.Wort, (std::vector<std::u32string>{U"ROTESKREUZ", U"KUSS"}));
  EXPECT_EQ(p->Words.Hinweis(0), "Hilfe (5, 5)");
  EXPECT_EQ(p->Words.Hinweis(1), "Zärtlich");
  EXPECT_FALSE(p->Marks.Balken.empty());

  // A Lösungswort holds the series' result back until the word is placed: a refused
  // run never said "Fertig!".
  const auto finished = [](const testing::RecordingObserver& o) {
    return std::count_if(o.messages.begin(), o.messages.end(),
                         [](const Message& m) { return m.Title == "Fertig!"; });
  };
  EXPECT_EQ(finished(obs), 1);
  r.Raetsel.Loesungswort = "Rose";
  testing::RecordingObserver placed;
  ASSERT_TRUE(GenerateRun(r, placed));
  EXPECT_EQ(finished(placed), 1);
  EXPECT_EQ(placed.events.back().rfind("msg:Fertig!:", 0), 0u) << placed.events.back();

  r.Raetsel.Loesungswort = "Quark";
  testing::RecordingObserver refusedObs;
  auto refused = GenerateRun(r, refusedObs);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().Reason.Text.find("Es fehlen: Q, A."), std::string::npos)
      << refused.error().Reason.Text;
  EXPECT_EQ(finished(refusedObs), 0);
  EXPECT_EQ(refusedObs.events.back(), "hide");
  // Not empty, but without a letter once spaces and hyphens are dropped; such an entry is an
  // error, not a run without a solution word.
  r.Raetsel.Loesungswort = " - ";
  refused = GenerateRun(r, obs);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().Reason.Text.find("enthält keinen Buchstaben"), std::string::npos);
  // Even the runs that finished left no file: GenerateRun returns the puzzle and writes none of
  // the outputs named in the request.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"quelle.txt"});
}

}  // namespace
}  // namespace velmor
