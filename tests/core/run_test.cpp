/*
 * Tests GenerateRun, which takes a request through its checks and the attempt series to a Puzzle
 * or a RunStop, and FindRunSize, which searches for a fitting size alone. The fixture holds a
 * request, a recording observer and a scratch folder; a test changes some fields, runs, and
 * compares the result, the events and the files left. Requests refused by the checks must leave
 * the events empty, whereas a series that fails or is stopped has already reported show and must
 * still report hide.
 */
#include "run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>
#include <random>

#include "compactlayout.h"
#include "testutil.h"

namespace velmor {
namespace {

using testing::RecordingObserver;
using testing::ScratchDir;
using testing::WriteBytes;

using RunResult = Result<Puzzle, RunStop>;

// How a run ended.
enum class Ending { Finished, MissingPath, Refused };
// Looks at Missing alone and not at Cancelled, so a stopped run needs a check of its own.
Ending EndingOf(const RunResult& o) {
  if (o) return Ending::Finished;
  return o.error().Missing == MissingPath::None ? Ending::Refused : Ending::MissingPath;
}

// The request keeps its default of ten attempts, which is more than the four words written here.
// Attempts may not exceed the words, so a test using this list has to set VersuchAnz before a run
// can finish.
class GenerateRunTest : public ::testing::Test {
 protected:
  GenerateRunTest() {
    s.Quelldatei = dir.File("quelle.txt");
    s.TempDatei = dir.File("Velmor.tmp");
    s.Ausgaben.Html = dir.File("r.htm");
    s.Ausgaben.Txt = dir.File("r.txt");
    WriteBytes(s.Quelldatei, "haus;Gebäude\nmaus;Nager\nhof;Bauernhof\ntor;Eingang\n");
  }
  RunResult Run() { return GenerateRun(s, obs); }
  // Nothing but the source file is left in the folder.
  void ExpectNothingWritten() { EXPECT_EQ(dir.Entries(), std::vector<std::string>{"quelle.txt"}); }

  ScratchDir dir;
  RunRequest s;
  RecordingObserver obs;
};

TEST_F(GenerateRunTest, PathChecksInTheirOrder) {
  struct Case {
    std::string quelle;
    bool htmlAktiv;
    std::string html;
    bool txtAktiv;
    std::string txt;
    MissingPath expected;
  };
  const std::string q = dir.File("quelle.txt");
  s.VersuchAnz = "2";
  // The rows pin the order: source, then Html, then Txt. With everything empty the source is
  // reported, and a folder in its place counts as missing. An output switched off is not checked,
  // and a run with both off still finishes.
  const Case cases[] = {
      {"", true, "", true, "", MissingPath::Quelldatei},
      {dir.File("fehlt.txt"), true, "a", true, "b", MissingPath::Quelldatei},
      {dir.path().string(), true, "a", true, "b", MissingPath::Quelldatei},
      {q, true, "", true, "", MissingPath::Html},
      {q, false, "", true, "", MissingPath::Txt},
      {q, true, "a", false, "", MissingPath::None},
      {q, false, "", false, "", MissingPath::None},
  };
  for (const auto& c : cases) {
    s.Quelldatei = c.quelle;
    // An output without a value is switched off; one holding an empty string is switched on but
    // lacks its path, which is the case reported.
    s.Ausgaben.Html.reset();
    if (c.htmlAktiv) s.Ausgaben.Html = c.html;
    s.Ausgaben.Txt.reset();
    if (c.txtAktiv) s.Ausgaben.Txt = c.txt;
    obs.events.clear();
    const RunResult o = Run();
    if (c.expected == MissingPath::None) {
      EXPECT_EQ(EndingOf(o), Ending::Finished);
    } else {
      EXPECT_EQ(EndingOf(o), Ending::MissingPath);
      EXPECT_EQ(o.error().Missing, c.expected);
      EXPECT_TRUE(obs.events.empty());
    }
  }
  ExpectNothingWritten();
}

TEST_F(GenerateRunTest, RefusedRunsShowAMessageAndWriteNothing) {
  struct Case {
    std::string breite, hoehe, versuche, source, expected;
  };
  const std::string ok = "haus;Gebäude\nmaus;Nager\nhof;Bauernhof\ntor;Eingang\n";
  // Which message appears depends on rounding and order. Sizes round half to even, so 0,5 becomes
  // 0 and is out of range; attempts round down, so -0,5 becomes -1 and is negative. 40000 does not
  // fit 16 bits and counts as no number at all, unlike 101. A source without words is refused for
  // its attempts first, so the message about missing words needs 0 attempts.
  const Case cases[] = {
      {"abc", "20", "1", ok, "Breite \"abc\" ist keine gültige Zahl"},
      {"0", "20", "1", ok, "Breite muss zwischen 1 und 100"},
      {"0,5", "20", "1", ok, "Breite muss zwischen 1 und 100"},
      {"101", "20", "1", ok, "Breite muss zwischen 1 und 100"},
      {"20", "", "1", ok, "Höhe \"\" ist keine gültige Zahl"},
      {"20", "40000", "1", ok, "Höhe \"40000\" ist keine gültige Zahl"},
      {"20", "-3", "1", ok, "Höhe muss zwischen 1 und 100"},
      {"20", "20", "1e3", ok, "Anzahl an Versuchen \"1e3\" ist keine gültige Zahl"},
      {"20", "20", "-1", ok, "nicht negativ"},
      {"20", "20", "-0,5", ok, "nicht negativ"},
      {"20", "20", "5", ok, "Anzahl der Versuche muss kleiner gleich Menge der Wörter sein!!"},
      {"20", "20", "0", "", "enthält keine Wörter"},
      {"20", "20", "0", ";a\n;b\n", "enthält keine Wörter"},
      {"20", "20", "1", ";a\n;b\n", "Anzahl der Versuche muss kleiner gleich"},
      {"9", "20", "0", "eichhörnchen;x\n", "Die Breite muss mindestens 12 sein"},
      {"5", "20", "0", "aufsatz;x\n", "passt nicht in die Breite 5. Die Breite muss mindestens 7"},
      {"6", "20", "0", "aufsatz;x\n", "Die Breite muss mindestens 7 sein"},
      {"100", "100", "0", std::string(500, 'a') + ";lang\n", "für jede mögliche Breite"},
      {"20", "20", "0", "gut;x\nschlecht\n", "Zeile 2"},
  };
  for (const auto& c : cases) {
    WriteBytes(s.Quelldatei, c.source);
    s.Breite = c.breite;
    s.Hoehe = c.hoehe;
    s.VersuchAnz = c.versuche;
    obs.events.clear();
    const RunResult o = Run();
    ASSERT_EQ(EndingOf(o), Ending::Refused) << c.expected;
    EXPECT_NE(o.error().Reason.Text.find(c.expected), std::string::npos) << o.error().Reason.Text;
    EXPECT_EQ(o.error().Reason.Title, "Fehler");
    EXPECT_EQ(o.error().Reason.Icon, MessageIcon::Critical);
    // The message travels in the returned RunStop; the observer gets neither it nor a show.
    EXPECT_TRUE(obs.events.empty());
    ExpectNothingWritten();
  }
}

// The numbers that the front ends hand in already read are checked by the run as
// well, each at its limits; a search for the fitting size refuses the compact ones alike.
TEST_F(GenerateRunTest, OptionsOutOfTheirRangeAreRefused) {
  struct Case {
    const char* name;
    // Changes a fresh copy of the fixture's request, so a value set by one case does not reach the
    // next.
    std::function<void(RunRequest&)> set;
    std::string expected;  // empty: the run is made
  };
  // Values past a limit are refused and the highest ones accepted. NaN is among the cases because
  // it compares false with both limits, so a test for too small or too large alone would let it
  // pass.
  const Case cases[] = {
      {"Variante 0", [](RunRequest& r) { r.Variante = 0; },
       "Die Variante muss zwischen 1 und 1000000 liegen (eingegeben: 0)."},
      {"Variante above", [](RunRequest& r) { r.Variante = kMaxVariante + 1; },
       "Die Variante muss zwischen 1 und 1000000 liegen (eingegeben: 1000001)."},
      {"Variante highest", [](RunRequest& r) { r.Variante = kMaxVariante; }, ""},
      {"Aufwand negative", [](RunRequest& r) { r.Aufwand = -1; },
       "Der Aufwand muss zwischen 1 und 1000000000000 Suchschritten liegen (eingegeben: -1)."},
      {"Aufwand above", [](RunRequest& r) { r.Aufwand = kMaxAufwand + 1; },
       "Der Aufwand muss zwischen 1 und 1000000000000 Suchschritten liegen (eingegeben: "
       "1000000000001)."},
      {"Aufwand highest, cut short",
       [](RunRequest& r) {
         // The highest effort has to be accepted but could search for very long; the time limit
         // set with it ends the search after a hundredth of a second.
         r.Aufwand = kMaxAufwand;
         r.Zeit = 0.01;
       },
       ""},
      {"Zeit negative", [](RunRequest& r) { r.Zeit = -0.5; },
       "Die Suchzeit muss über 0 und höchstens 86400 Sekunden betragen (eingegeben: -0,5)."},
      {"Zeit above", [](RunRequest& r) { r.Zeit = kMaxZeit + 0.5; },
       "Die Suchzeit muss über 0 und höchstens 86400 Sekunden betragen (eingegeben: 86400,5)."},
      {"Zeit no number", [](RunRequest& r) { r.Zeit = std::nan(""); },
       "Die Suchzeit muss über 0 und höchstens 86400 Sekunden betragen (eingegeben: nan)."},
      {"Zeit highest", [](RunRequest& r) { r.Zeit = kMaxZeit; }, ""},
      {"Prozent 0",
       [](RunRequest& r) {
         r.Raetsel.Vorgaben = {VorgabeArt::Prozent, 0};
       },
       "Der Anteil vorgegebener Buchstaben muss zwischen 1 und 100 Prozent liegen "
       "(eingegeben: 0)."},
      {"Prozent above",
       [](RunRequest& r) {
         r.Raetsel.Vorgaben = {VorgabeArt::Prozent, kMaxVorgabeProzent + 1};
       },
       "Der Anteil vorgegebener Buchstaben muss zwischen 1 und 100 Prozent liegen "
       "(eingegeben: 101)."},
      {"Prozent highest",
       [](RunRequest& r) {
         r.Raetsel.Vorgaben = {VorgabeArt::Prozent, kMaxVorgabeProzent};
       },
       ""},
  };
  for (const bool kompakt : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (kompakt ? ", kompakt" : ""));
      RunRequest r = s;
      r.VersuchAnz = "2";
      r.Kompakt = kompakt;
      // Keeps the compact searches short; set before the case's own change, which may replace it.
      r.Aufwand = 1000;
      c.set(r);
      obs.events.clear();
      const RunResult o = GenerateRun(r, obs);
      if (c.expected.empty()) {
        EXPECT_EQ(EndingOf(o), Ending::Finished) << o.error().Reason.Text;
        continue;
      }
      ASSERT_EQ(EndingOf(o), Ending::Refused);
      EXPECT_EQ(o.error().Reason, ErrorMessage(c.expected));
      EXPECT_TRUE(obs.events.empty());
      // The size search is compared only for requests without given letters, which leaves out the
      // two refused Prozent cases.
      if (r.Raetsel.Vorgaben.Art == VorgabeArt::Keine) {
        const auto search = FindRunSize(r, obs);
        ASSERT_FALSE(search.ok());
        EXPECT_EQ(search.error().Reason, ErrorMessage(c.expected));
      }
    }
  }
  ExpectNothingWritten();
}

TEST_F(GenerateRunTest, AttemptsUpToTheNumberOfWords) {
  s.VersuchAnz = "4";
  EXPECT_EQ(EndingOf(Run()), Ending::Finished);
  s.VersuchAnz = "4,9";  // rounded down
  EXPECT_EQ(EndingOf(Run()), Ending::Finished);
  s.VersuchAnz = "5";
  EXPECT_EQ(EndingOf(Run()), Ending::Refused);
  ExpectNothingWritten();
}

TEST_F(GenerateRunTest, WholeRunOnTheSampleList) {
  s.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  s.Breite = "14,5";  // rounds to 14
  const RunResult o = Run();
  ASSERT_EQ(EndingOf(o), Ending::Finished);
  const Puzzle& p = *o;
  EXPECT_EQ(p.Grid.Breite(), 14);
  EXPECT_EQ(p.Grid.Hoehe(), 20);
  EXPECT_EQ(p.Total, 35);
  EXPECT_EQ(p.Words.Wort[0], U"EICHHÖRNCHEN");
  EXPECT_EQ(p.Grid.Breite(), 14);
  ASSERT_GE(obs.events.size(), 4u);
  EXPECT_EQ(obs.events.front(), "show");
  EXPECT_EQ(obs.events[1], "0. Versuch von 10 Versuch(en)!");
  EXPECT_EQ(obs.events.back(), "msg:Fertig!:Startwort:" + ToUtf8(p.Words.Wort[p.Startwort]) +
                                   "\r\n" + std::to_string(p.Placed) +
                                   " / 35 Wörtern im ZRB untergebracht!");
  // The progress is hidden before the result message comes, so hide is the last event but one.
  EXPECT_EQ(obs.events[obs.events.size() - 2], "hide");
  ExpectNothingWritten();
}

// A failure inside the series (here out of memory while reporting an attempt) ends
// the run with an error message like any refusal, and the progress is hidden.
TEST_F(GenerateRunTest, FailureInsideTheSeriesBecomesTheRunsMessage) {
  struct OutOfMemory : testing::RecordingObserver {
    void AttemptStarted(const std::string& caption) override {
      RecordingObserver::AttemptStarted(caption);
      // Thrown after the caption is recorded, so the events show that the series had begun and
      // that hide still follows the exception.
      throw std::bad_alloc();
    }
  } failing;
  s.VersuchAnz = "2";
  const RunResult o = GenerateRun(s, failing);
  ASSERT_EQ(EndingOf(o), Ending::Refused);
  EXPECT_EQ(o.error().Reason.Text,
            ErrorMessage("Das Rätsel konnte nicht erstellt werden: Es ist nicht genug Speicher "
                         "frei.")
                .Text);
  EXPECT_EQ(o.error().Reason.Title, "Fehler");
  EXPECT_EQ(failing.events,
            (std::vector<std::string>{"show", "0. Versuch von 2 Versuch(en)!", "hide"}));
  ExpectNothingWritten();
}

TEST_F(GenerateRunTest, FittingSizeAndTrimming) {
  struct SizeObserver : testing::RecordingObserver {
    void SizeChosen(int b, int h, bool all) override {
      // The question mark tells a size at which not all words found a place.
      events.push_back("size:" + std::to_string(b) + "x" + std::to_string(h) + (all ? "" : "?"));
    }
  } o;
  s.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  // A width of 5 is too narrow for EICHHÖRNCHEN with its 12 letters and would be refused as a
  // fixed size; here the search replaces it.
  s.Passend = true;
  s.Breite = "5";  // only the ratio counts: square
  s.Hoehe = "5";
  const RunResult fit = GenerateRun(s, o);
  ASSERT_TRUE(fit.ok()) << fit.error().Reason.Text;
  EXPECT_EQ(o.events.front(), "size:19x19");
  EXPECT_EQ(fit->Grid.Breite(), 19);
  EXPECT_EQ(fit->Placed, 35);

  // Back to a fixed size, with room to spare, so that trimming must make the grid narrower.
  s.Passend = false;
  s.Breite = s.Hoehe = "40";
  s.Zuschneiden = true;
  const RunResult cut = GenerateRun(s, obs);
  ASSERT_TRUE(cut.ok());
  EXPECT_LT(cut->Grid.Breite(), 40);
  ExpectNothingWritten();
}

TEST_F(GenerateRunTest, SizeSearchAloneReadsAndChecksAsARunDoes) {
  s.Quelldatei = VELMOR_DATA_DIR "/tiere.txt";
  s.Ausgaben.Html = "";  // the outputs play no part
  std::vector<std::string> tried;
  // Collects the sizes reported during the search; the last must be the one found.
  const auto found = FindRunSize(s, obs, [&tried](int b, int h) {
    tried.push_back(std::to_string(b) + "x" + std::to_string(h));
  });
  ASSERT_TRUE(found.ok()) << found.error().Reason.Text;
  EXPECT_EQ(found->Breite, 19);
  EXPECT_EQ(found->Hoehe, 19);
  EXPECT_TRUE(found->AllPlaced);
  ASSERT_FALSE(tried.empty());
  EXPECT_EQ(tried.back(), "19x19");
  EXPECT_TRUE(obs.events.empty());  // no series shown, no result message
  ExpectNothingWritten();

  // The same refusals as a run's, with nothing searched.
  tried.clear();
  // The sample list has 35 words, so 36 attempts are one too many.
  s.VersuchAnz = "36";
  const auto refused = FindRunSize(s, obs, [&tried](int, int) { tried.push_back("?"); });
  ASSERT_FALSE(refused.ok());
  s.Passend = true;
  // GenerateRun, unlike the size search, checks the output paths, and the empty Html set above
  // would stop it before the attempts are checked.
  s.Ausgaben.Html = dir.File("r.htm");
  EXPECT_EQ(refused.error().Reason, GenerateRun(s, obs).error().Reason);
  EXPECT_EQ(refused.error().Reason.Text, kTooManyAttempts);
  EXPECT_TRUE(tried.empty());
  s.Quelldatei = dir.File("fehlt.txt");
  EXPECT_EQ(FindRunSize(s, obs).error().Missing, MissingPath::Quelldatei);
}

TEST_F(GenerateRunTest, StoppedSeriesEndsWithoutPuzzleOrResultMessage) {
  struct Stopping : testing::RecordingObserver {
    // The third event is the caption of attempt 1, so the answer turns true once that is reported,
    // and attempt 2 is never announced.
    bool StopRequested() override { return events.size() >= 3; }
  } o;
  s.VersuchAnz = "4";
  const RunResult run = GenerateRun(s, o);
  ASSERT_FALSE(run.ok());
  EXPECT_TRUE(run.error().Cancelled);
  EXPECT_EQ(run.error().Reason.Text, "Abgebrochen");
  EXPECT_EQ(o.events, (std::vector<std::string>{"show", "0. Versuch von 4 Versuch(en)!",
                                                "1. Versuch von 4 Versuch(en)!", "hide"}));
  ExpectNothingWritten();
}

TEST_F(GenerateRunTest, HostileSourceFilesEndCleanly) {
  // A fixed seed gives the same bytes each time, so a failure can be repeated.
  std::mt19937 rng(42);
  std::string random(64 * 1024, '\0');
  for (char& c : random) c = static_cast<char>(rng());
  std::string many;
  for (int i = 0; i < 100000; ++i) many += "wort;Beschreibung\r\n";
  std::string semicolons;
  for (int i = 0; i < 1000; ++i) semicolons += ";\n";
  std::string wide;  // many words, long lines and a control character in a clue
  for (int i = 0; i < 300; ++i)
    wide += "ab" + std::to_string(i % 10) + ";" + std::string(300, '\x01') + "\n";
  // Zero attempts are accepted whatever the number of words, so none of these sources is refused
  // for its attempts.
  s.VersuchAnz = "0";
  s.Breite = s.Hoehe = "100";
  // The length 4 is needed because a string built from the literal alone would end at its first
  // zero byte and be empty.
  for (const std::string& bytes : {random, many, semicolons, std::string("\0;\0\n", 4), wide}) {
    WriteBytes(s.Quelldatei, bytes);
    const RunResult o = Run();
    // Finished and refused are both fine, since the point is that the run returns and leaves no
    // file behind.
    EXPECT_NE(EndingOf(o), Ending::MissingPath);
    ExpectNothingWritten();
  }
}

}  // namespace
}  // namespace velmor
