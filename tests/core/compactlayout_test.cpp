// The compact layout: every layout it returns obeys the placement rules (checked
// over the whole grid, without Layout), the same settings give the same layout with
// any number of threads, the time limit says when it cut the search short, and a run
// reports it like the series.
#include "compactlayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "fittingsize.h"
#include "leftout.h"
#include "run.h"
#include "testutil.h"

namespace velmor {
namespace {

using testing::MakeList;
using testing::RecordingObserver;
using testing::ScratchDir;
using testing::WriteBytes;

struct Wortlage {
  int X = 0, Y = 0;
  bool Horizontal = true;
};

// Checks a grid against the placement rules and returns what is wrong (empty when
// nothing is): every word of the grid is a word of the list, letter by letter, once,
// in a straight run of cells inside the puzzle; two words share a cell only crossing
// and only on an equal letter; a cell of a word that no other word crosses has no
// word beside it, except the end of a word that stops there pointing away (a later
// word may end next to an earlier one, as the rules only look along its own cells;
// a blank of a word may stand beside another word, and another word beside it);
// with free space nothing stands on the cells before and after a word; the words form
// one connected puzzle; the fields Buchstabe, Anfang, Richtung and Erlaubt agree with
// the words. `placed` and `kreuzungen` are the counts the grid must show.
std::string CheckLayout(const Wortliste& liste, const Gitter& g, bool freiraum, int placed,
                        int kreuzungen) {
  std::ostringstream fehler;
  const auto f = [&](int x, int y) -> const Feld& { return g(x, y); };
  // Where each word lies, from the cells that name it.
  std::map<int, Wortlage> lage;
  std::map<int, std::vector<std::pair<int, int>>> zellenH, zellenV;
  for (int y = g.MinY(); y <= g.MaxY(); ++y) {
    for (int x = g.MinX(); x <= g.MaxX(); ++x) {
      const Feld& c = f(x, y);
      if (c.WortH >= 0) zellenH[c.WortH].emplace_back(x, y);
      if (c.WortV >= 0) zellenV[c.WortV].emplace_back(x, y);
      if (!c.FreiVonWorten() && !g.InPuzzle(x, y))
        fehler << "Wort außerhalb bei " << x << "," << y << "; ";
    }
  }
  const auto lauf = [&](int i, const std::vector<std::pair<int, int>>& zellen, bool h) {
    const std::u32string& w = liste.Wort[static_cast<size_t>(i)];
    if (i >= liste.size() || zellen.size() != w.size()) {
      fehler << "Wort " << i << " hat " << zellen.size() << " Zellen; ";
      return;
    }
    const auto [x0, y0] = *std::min_element(zellen.begin(), zellen.end(), [](auto a, auto b) {
      return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
    });
    for (size_t k = 0; k < w.size(); ++k) {
      const int x = h ? x0 + static_cast<int>(k) : x0;
      const int y = h ? y0 : y0 + static_cast<int>(k);
      if ((h ? f(x, y).WortH : f(x, y).WortV) != i || f(x, y).Buchstabe != w[k]) {
        fehler << "Wort " << i << " nicht Buchstabe für Buchstabe bei " << x << "," << y << "; ";
        return;
      }
    }
    if (lage.count(i)) fehler << "Wort " << i << " zweimal; ";
    lage[i] = Wortlage{x0, y0, h};
  };
  for (const auto& [i, z] : zellenH) lauf(i, z, true);
  for (const auto& [i, z] : zellenV) lauf(i, z, false);
  if (static_cast<int>(lage.size()) != placed) {
    fehler << lage.size() << " Wörter im Gitter, gemeldet " << placed << "; ";
  }

  // A cell's word along a direction ends here / begins here.
  const auto endetV = [&](int x, int y) {
    return f(x, y).WortV >= 0 && f(x, y + 1).WortV != f(x, y).WortV;
  };
  const auto beginntV = [&](int x, int y) {
    return f(x, y).WortV >= 0 && f(x, y - 1).WortV != f(x, y).WortV;
  };
  const auto endetH = [&](int x, int y) {
    return f(x, y).WortH >= 0 && f(x + 1, y).WortH != f(x, y).WortH;
  };
  const auto beginntH = [&](int x, int y) {
    return f(x, y).WortH >= 0 && f(x - 1, y).WortH != f(x, y).WortH;
  };
  std::set<std::pair<int, int>> gesperrt;  // cells before and after a word
  int kreuz = 0;
  for (const auto& [i, l] : lage) {
    const int len = static_cast<int>(liste.Wort[static_cast<size_t>(i)].size());
    const int dx = l.Horizontal ? 1 : 0;
    const int dy = 1 - dx;
    gesperrt.insert({l.X - dx, l.Y - dy});
    gesperrt.insert({l.X + len * dx, l.Y + len * dy});
    if (freiraum && (!f(l.X - dx, l.Y - dy).FreiVonWorten() ||
                     !f(l.X + len * dx, l.Y + len * dy).FreiVonWorten())) {
      fehler << "Wort " << i << " ohne Freiraum; ";
    }
    for (int k = 0; k < len; ++k) {
      const int x = l.X + k * dx;
      const int y = l.Y + k * dy;
      const Feld& c = f(x, y);
      // A crossing, or a blank, which the rules let stand beside any word.
      if ((c.WortH >= 0 && c.WortV >= 0) || c.Buchstabe == U' ') continue;
      // Beside a cell no other word crosses: nothing, a word's end pointing away or
      // a blank of a word.
      const auto frei = [&](int xx, int yy) {
        return f(xx, yy).FreiVonWorten() || f(xx, yy).Buchstabe == U' ';
      };
      const bool davorOk = l.Horizontal ? (frei(x, y - 1) || endetV(x, y - 1))
                                        : (frei(x - 1, y) || endetH(x - 1, y));
      const bool danachOk = l.Horizontal ? (frei(x, y + 1) || beginntV(x, y + 1))
                                         : (frei(x + 1, y) || beginntH(x + 1, y));
      if (!davorOk || !danachOk)
        fehler << "Wort " << i << " läuft neben einem anderen bei " << x << "," << y << "; ";
    }
  }
  for (int y = g.MinY(); y <= g.MaxY(); ++y) {
    for (int x = g.MinX(); x <= g.MaxX(); ++x) {
      const Feld& c = f(x, y);
      if (c.WortH >= 0 && c.WortV >= 0) ++kreuz;
      if (c.FreiVonWorten() && c.Buchstabe != U' ') fehler << "Buchstabe ohne Wort; ";
      const uint8_t richtung = (c.WortH >= 0 ? 1 : 0) | (c.WortV >= 0 ? 2 : 0);
      if (c.Richtung != richtung) fehler << "Richtung bei " << x << "," << y << "; ";
      const uint8_t anfang = (beginntH(x, y) ? 1 : 0) | (beginntV(x, y) ? 2 : 0);
      if (c.Anfang != anfang) fehler << "Anfang bei " << x << "," << y << "; ";
      const bool erlaubt = g.InPuzzle(x, y) && !(freiraum && gesperrt.count({x, y}));
      if (c.Erlaubt != erlaubt) fehler << "Erlaubt bei " << x << "," << y << "; ";
    }
  }
  if (kreuz != kreuzungen) fehler << kreuz << " Kreuzungen, gemeldet " << kreuzungen << "; ";

  // One puzzle: every word reached from the first through crossings.
  if (!lage.empty()) {
    std::set<int> erreicht{lage.begin()->first};
    std::vector<int> offen{lage.begin()->first};
    while (!offen.empty()) {
      const int i = offen.back();
      offen.pop_back();
      const Wortlage l = lage[i];
      const int len = static_cast<int>(liste.Wort[static_cast<size_t>(i)].size());
      for (int k = 0; k < len; ++k) {
        const Feld& c = l.Horizontal ? f(l.X + k, l.Y) : f(l.X, l.Y + k);
        const int andere = l.Horizontal ? c.WortV : c.WortH;
        if (andere >= 0 && erreicht.insert(andere).second) offen.push_back(andere);
      }
    }
    if (erreicht.size() != lage.size()) fehler << "nicht zusammenhängend; ";
  }
  return fehler.str();
}

std::string Describe(const Wortliste& l, int b, int h, bool freiraum) {
  std::ostringstream out;
  out << b << " x " << h << ", Freiraum " << freiraum << ":";
  for (const auto& w : l.Wort) out << " '" << ToUtf8(w) << "'";
  return out.str();
}

// A short list of few letters, so that words share many; umlauts, ß and now and then
// a blank among them, some words repeated.
Wortliste Generate(std::mt19937& rng) {
  static const std::u32string kBuchstaben = U"AENRSTÄßLI ";
  auto zahl = [&rng](int von, int bis) {
    return std::uniform_int_distribution<int>(von, bis)(rng);
  };
  std::vector<std::u32string> woerter;
  const int n = zahl(1, 14);
  for (int i = 0; i < n; ++i) {
    if (i > 0 && zahl(0, 9) == 0) {
      woerter.push_back(woerter[static_cast<size_t>(zahl(0, i - 1))]);
      continue;
    }
    std::u32string w;
    const int len = zahl(1, 9);
    for (int k = 0; k < len; ++k) {
      w += kBuchstaben[static_cast<size_t>(
          zahl(0, static_cast<int>(kBuchstaben.size()) - (zahl(0, 19) == 0 ? 1 : 2)))];
    }
    woerter.push_back(w);
  }
  std::stable_sort(woerter.begin(), woerter.end(),
                   [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return MakeList(woerter);
}

Wortliste Tiere() {
  ScratchDir dir;
  auto l = ReadWordList(VELMOR_DATA_DIR "/tiere.txt", dir.File("Velmor.tmp"));
  EXPECT_TRUE(l.ok());
  return l.ok() ? *l : Wortliste{};
}

TEST(CompactSearch, EveryLayoutObeysThePlacementRules) {
  std::mt19937 rng(20240515);
  for (int fall = 0; fall < 300; ++fall) {
    const Wortliste l = Generate(rng);
    const int b = std::uniform_int_distribution<int>(std::max(1, l.MaxLength()), 14)(rng);
    const int h = std::uniform_int_distribution<int>(1, 14)(rng);
    const bool freiraum = fall % 2 == 1;
    CompactOptions o;
    o.Aufwand = 3000;
    o.Variante = fall;
    o.Threads = 1 + fall % 2;
    const CompactResult r = RunCompactSearch(l, b, h, freiraum, o);
    ASSERT_EQ(CheckLayout(l, r.Grid, freiraum, r.Placed, r.Kreuzungen), "")
        << Describe(l, b, h, freiraum);
    EXPECT_EQ(r.Total, l.size());
    EXPECT_EQ(r.AllPlaced, r.Placed == l.size());
    EXPECT_FALSE(r.CutShort);
    // The start word is in the grid; a word fits the puzzle, so there is one.
    EXPECT_GE(r.Placed, 1);
    const Gitter& g = r.Grid;
    bool startDa = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < b; ++x) {
        startDa |= g(x, y).WortH == r.Startwort || g(x, y).WortV == r.Startwort;
      }
    }
    EXPECT_TRUE(startDa) << Describe(l, b, h, freiraum);
  }
}

TEST(CompactSearch, TheCheckerFindsWhatTheRulesForbid) {
  // Hand-made grids, each breaking one rule; the checker must name each.
  const Wortliste l = MakeList({U"HAUS", U"HUT", U"AST"});
  struct Fall {
    const char* was;
    std::function<void(Gitter&)> aendere;
  };
  const auto setze = [&](Gitter& g, int i, int x, int y, bool h) {
    const std::u32string& w = l.Wort[static_cast<size_t>(i)];
    for (int k = 0; k < static_cast<int>(w.size()); ++k) {
      Feld& c = h ? g(x + k, y) : g(x, y + k);
      c.Buchstabe = w[static_cast<size_t>(k)];
      (h ? c.WortH : c.WortV) = static_cast<int16_t>(i);
      c.Richtung |= h ? 1 : 2;
    }
    g(x, y).Anfang |= h ? 1 : 2;
  };
  const auto grund = [&] {
    Gitter g(8, 8, BorderFor(4));
    g.Reset();
    setze(g, 0, 1, 1, true);   // HAUS across
    setze(g, 1, 1, 1, false);  // HUT down from its H
    return g;
  };
  ASSERT_EQ(CheckLayout(l, grund(), false, 2, 1), "");
  const Fall faelle[] = {
      {"parallel beside", [&](Gitter& g) { setze(g, 2, 2, 2, true); }},
      {"apart", [&](Gitter& g) { setze(g, 2, 5, 5, true); }},
      {"wrong letter", [&](Gitter& g) { g(2, 1).Buchstabe = U'X'; }},
      {"start flag", [&](Gitter& g) { g(2, 1).Anfang = 1; }},
      {"direction", [&](Gitter& g) { g(3, 1).Richtung = 3; }},
      {"permission", [&](Gitter& g) { g(6, 6).Erlaubt = false; }},
  };
  for (const Fall& fall : faelle) {
    Gitter g = grund();
    fall.aendere(g);
    int placed = 0, kreuz = 0;
    std::set<int> woerter;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (g(x, y).WortH >= 0) woerter.insert(g(x, y).WortH);
        if (g(x, y).WortV >= 0) woerter.insert(g(x, y).WortV);
        kreuz += g(x, y).WortH >= 0 && g(x, y).WortV >= 0;
      }
    }
    placed = static_cast<int>(woerter.size());
    EXPECT_NE(CheckLayout(l, g, false, placed, kreuz), "") << fall.was;
  }
}

TEST(CompactSearch, TheSameLayoutWithAnyNumberOfThreads) {
  std::mt19937 rng(7);
  struct Fall {
    Wortliste liste;
    int b, h;
    bool freiraum;
  };
  std::vector<Fall> faelle{{Tiere(), 16, 16, false}, {Tiere(), 18, 14, true}};
  for (int i = 0; i < 3; ++i) faelle.push_back({Generate(rng), 12, 12, i % 2 == 0});
  for (const Fall& f : faelle) {
    std::vector<CompactResult> r;
    for (const int threads : {1, 2, 4}) {
      CompactOptions o;
      o.Aufwand = 2'000'000;
      o.Threads = threads;
      r.push_back(RunCompactSearch(f.liste, f.b, f.h, f.freiraum, o));
    }
    for (size_t t = 1; t < r.size(); ++t) {
      EXPECT_TRUE(r[t].Grid == r[0].Grid) << Describe(f.liste, f.b, f.h, f.freiraum);
      EXPECT_EQ(r[t].Startwort, r[0].Startwort);
      EXPECT_EQ(r[t].Placed, r[0].Placed);
      EXPECT_EQ(r[t].Arbeit, r[0].Arbeit);
    }
  }
}

TEST(CompactSearch, AnotherVariantAnotherLayout) {
  const Wortliste l = Tiere();
  std::vector<Gitter> grids;
  for (const int variante : {1, 2, 3}) {
    CompactOptions o;
    o.Aufwand = 2'000'000;
    o.Variante = variante;
    const CompactResult r = RunCompactSearch(l, 18, 18, false, o);
    EXPECT_EQ(CheckLayout(l, r.Grid, false, r.Placed, r.Kreuzungen), "");
    EXPECT_TRUE(r.AllPlaced) << variante;
    grids.push_back(r.Grid);
  }
  EXPECT_FALSE(grids[0] == grids[1] && grids[1] == grids[2]);
}

TEST(CompactSearch, TheTimeLimitSaysWhenItCutTheSearchShort) {
  const Wortliste l = Tiere();
  struct Fall {
    long long aufwand;
    double zeit;
    bool kurz;
  };
  // A limit far below what the amount needs, no limit, and a limit far above it.
  for (const Fall& f : {Fall{kDefaultAufwand * 100, 0.001, true}, Fall{20'000, 0, false},
                        Fall{20'000, 3600, false}}) {
    CompactOptions o;
    o.Aufwand = f.aufwand;
    o.Zeit = f.zeit;
    const CompactResult r = RunCompactSearch(l, 16, 16, false, o);
    EXPECT_EQ(r.CutShort, f.kurz) << f.zeit;
    EXPECT_EQ(CheckLayout(l, r.Grid, false, r.Placed, r.Kreuzungen), "");
  }
}

TEST(CompactSearch, ProgressOnTheCallingThreadAndStopOnRequest) {
  const Wortliste l = Tiere();
  CompactOptions o;
  o.Aufwand = kDefaultAufwand * 100;
  const auto caller = std::this_thread::get_id();
  int calls = 0;
  o.Progress = [&](double anteil) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    EXPECT_GE(anteil, 0.0);
    EXPECT_LE(anteil, 1.0);
    return ++calls < 3;
  };
  const CompactResult r = RunCompactSearch(l, 16, 16, false, o);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_FALSE(r.CutShort);
}

// A run with Kompakt: the observer hears it like the series.
class CompactRunTest : public ::testing::Test {
 protected:
  CompactRunTest() {
    s.Quelldatei = dir.File("quelle.txt");
    s.TempDatei = dir.File("Velmor.tmp");
    s.Ausgaben.Html.reset();
    s.Ausgaben.Txt = dir.File("r.txt");
    s.Kompakt = true;
    s.Aufwand = 200'000;
    s.VersuchAnz = "2";
  }
  ScratchDir dir;
  RunRequest s;
};

struct CutShortObserver : RecordingObserver {
  void SearchCutShort() override { events.push_back("cut"); }
};

TEST_F(CompactRunTest, ReportsLikeTheSeries) {
  WriteBytes(s.Quelldatei, "haus;Gebäude\nmaus;Nager\nhof;Bauernhof\nqqq;ohne Kreuzung\n");
  CutShortObserver obs;
  const auto run = GenerateRun(s, obs);
  ASSERT_TRUE(run.ok());
  const Puzzle& p = *run;
  EXPECT_EQ(p.Placed, 3);
  EXPECT_EQ(p.Total, 4);
  EXPECT_EQ(CheckLayout(p.Words, p.Grid, false, p.Placed,
                        [&] {
                          int k = 0;
                          for (int y = 0; y < p.Grid.Hoehe(); ++y) {
                            for (int x = 0; x < p.Grid.Breite(); ++x)
                              k += p.Grid(x, y).Richtung == 3;
                          }
                          return k;
                        }()),
            "");
  ASSERT_FALSE(obs.events.empty());
  EXPECT_EQ(obs.events.front(), "show");
  EXPECT_EQ(obs.events[1], "Kompakt legen: 0 %");
  const Message& done = obs.messages.back();
  EXPECT_EQ(done, [&] {
    Message m = ResultMessage(p.Words.Wort[static_cast<size_t>(p.Startwort)], 3, 4);
    m.Details = LeftOutDetails(p.Words, LeftOutWords(p.Words, p.Grid));
    return m;
  }());
  EXPECT_EQ(obs.events[obs.events.size() - 2], "hide");
  EXPECT_EQ(std::count(obs.events.begin(), obs.events.end(), "cut"), 0);

  // Every word placed: "Alle Wörter verwendet!" before the progress goes; a time limit
  // that cuts the search short is reported after it.
  WriteBytes(s.Quelldatei, "haus;Gebäude\nmaus;Nager\nhof;Bauernhof\n");
  s.Aufwand = kDefaultAufwand * 100;
  s.Zeit = 0.01;
  CutShortObserver alle;
  ASSERT_TRUE(GenerateRun(s, alle).ok());
  const auto hide = std::find(alle.events.begin(), alle.events.end(), "hide");
  ASSERT_NE(hide, alle.events.end());
  EXPECT_EQ(*(hide - 1), std::string("msg:Velmor:") + kAllWordsUsed);
  EXPECT_EQ(*(hide + 1), "cut");
  EXPECT_EQ(alle.messages.back().Title, "Fertig!");
}

TEST_F(CompactRunTest, StopsWhenAskedAndRefusesLikeTheSeries) {
  WriteBytes(s.Quelldatei, "haus;Gebäude\nmaus;Nager\n");
  struct Stopper : RecordingObserver {
    bool StopRequested() override { return true; }
  } stopper;
  const auto run = GenerateRun(s, stopper);
  ASSERT_FALSE(run.ok());
  EXPECT_TRUE(run.error().Cancelled);
  EXPECT_EQ(stopper.events, (std::vector<std::string>{"show", "Kompakt legen: 0 %", "hide"}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"quelle.txt"});

  // The series' refusals hold: a longest word wider than the puzzle, too many attempts.
  for (const auto& [breite, versuche] : {std::pair{"3", "2"}, std::pair{"20", "3"}}) {
    s.Breite = breite;
    s.VersuchAnz = versuche;
    RecordingObserver obs;
    const auto refused = GenerateRun(s, obs);
    ASSERT_FALSE(refused.ok()) << breite;
    EXPECT_EQ(refused.error().Reason.Title, "Fehler");
  }
}

TEST(CompactFittingSize, TheSmallestSizeItsSearchHoldsEveryWordIn) {
  const Wortliste l = Tiere();
  CompactOptions o;
  o.Aufwand = 2'000'000;
  for (const auto& [rb, rh] : {std::pair{1, 1}, std::pair{3, 2}}) {
    std::vector<std::pair<int, int>> tried;
    const FittingSize fit = FindCompactFittingSize(l, false, rb, rh, o,
                                                   [&](int b, int h) { tried.emplace_back(b, h); });
    ASSERT_TRUE(fit.AllPlaced);
    EXPECT_EQ(fit.Placed, l.size());
    EXPECT_EQ(fit.Hoehe, static_cast<int>(std::lround(fit.Breite * static_cast<double>(rh) / rb)));
    // The full search at that size holds every word, and the size below does not.
    CompactOptions alle = o;
    alle.UntilAllPlaced = true;
    EXPECT_TRUE(RunCompactSearch(l, fit.Breite, fit.Hoehe, false, alle).AllPlaced);
    const int b = fit.Breite - 1;
    const int h = static_cast<int>(std::lround(b * static_cast<double>(rh) / rb));
    EXPECT_FALSE(RunCompactSearch(l, b, h, false, alle).AllPlaced);
    EXPECT_NE(std::find(tried.begin(), tried.end(), std::pair{b, h}), tried.end());
    // Not larger than the series needs.
    EXPECT_LE(fit.Breite, FindFittingSize(l, 10, false, rb, rh).Breite);
  }
  // No size holds a word without a common letter: the size that places the most.
  const Wortliste ohne = MakeList({U"HAUS", U"MAUS", U"QQQ"});
  const FittingSize fit = FindCompactFittingSize(ohne, false, 1, 1, o);
  EXPECT_FALSE(fit.AllPlaced);
  EXPECT_EQ(fit.Placed, 2);
}

// One time limit for the whole size search, given as a moment (here one already
// past, so that no clock is waited for): the search stops after the first size and
// says so, and a layout cut short never places fewer words than one found before.
TEST(CompactFittingSize, ASharedTimeLimitEndsTheWholeSearch) {
  const Wortliste l = Tiere();
  CompactOptions o;
  o.Aufwand = 2'000'000;
  const FittingSize full = FindCompactFittingSize(l, false, 1, 1, o);
  ASSERT_TRUE(full.Layout);
  EXPECT_FALSE(full.CutShort);
  EXPECT_EQ(full.Layout->Placed, full.Placed);

  CompactOptions over = o;
  over.Frist = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  int tried = 0;
  const FittingSize cut = FindCompactFittingSize(l, false, 1, 1, over, [&](int, int) { ++tried; });
  EXPECT_EQ(tried, 1);
  EXPECT_TRUE(cut.CutShort);
  ASSERT_TRUE(cut.Layout);
  EXPECT_EQ(cut.Layout->Placed, cut.Placed);

  const CompactResult alone = RunCompactSearch(l, full.Breite, full.Hoehe, false, over);
  EXPECT_TRUE(alone.CutShort);
  ASSERT_LT(alone.Placed, full.Placed);  // the fault this guards against
  over.Bisher = &*full.Layout;
  const CompactResult kept = RunCompactSearch(l, full.Breite, full.Hoehe, false, over);
  EXPECT_TRUE(kept.CutShort);
  EXPECT_EQ(kept.Placed, full.Placed);
  EXPECT_TRUE(kept.Grid == full.Layout->Grid);
}

TEST_F(CompactRunTest, PassendSearchesTheSizeInThisMode) {
  WriteBytes(s.Quelldatei, testing::ReadBytes(VELMOR_DATA_DIR "/tiere.txt"));
  s.Passend = true;
  s.Aufwand = 2'000'000;
  s.VersuchAnz = "10";
  struct SizeObserver : RecordingObserver {
    void SizeChosen(int b, int h, bool all) override {
      events.push_back("size " + std::to_string(b) + "x" + std::to_string(h) + " " +
                       std::to_string(all));
    }
  } obs;
  const auto run = GenerateRun(s, obs);
  ASSERT_TRUE(run.ok());
  CompactOptions o;
  o.Aufwand = s.Aufwand;
  const FittingSize fit = FindCompactFittingSize(run->Words, false, 20, 20, o);
  EXPECT_EQ(run->Grid.Breite(), fit.Breite);
  EXPECT_EQ(run->Placed, run->Total);
  EXPECT_EQ(obs.events.front(),
            "size " + std::to_string(fit.Breite) + "x" + std::to_string(fit.Hoehe) + " 1");
  const auto size = FindRunSize(s, obs);
  ASSERT_TRUE(size.ok());
  EXPECT_EQ(size->Breite, fit.Breite);
}

}  // namespace
}  // namespace velmor
