// The Schwedenrätsel layout: every grid the compact search returns in that mode is
// checked whole by a checker of its own (not Layout's rules), which must also catch
// each kind of fault in a spoilt grid; the same settings give the same grid on any
// number of threads; a run refuses what the mode cannot honour and reports the fill.
#include "schweden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "compactlayout.h"
#include "leftout.h"
#include "run.h"
#include "testutil.h"
#include "trimmed.h"

namespace velmor {
namespace {

using testing::MakeList;
using testing::RecordingObserver;
using testing::ScratchDir;
using testing::WriteBytes;

// Where a clue's answer starts and which way it runs.
struct Ziel {
  int X = 0, Y = 0;
  bool Horizontal = true;
};

Ziel ZielVon(int x, int y, Pfeil art) {
  switch (art) {
    case Pfeil::Rechts:
      return {x + 1, y, true};
    case Pfeil::Runter:
      return {x, y + 1, false};
    case Pfeil::RunterRechts:
      return {x, y + 1, true};
    case Pfeil::RechtsRunter:
      return {x + 1, y, false};
    case Pfeil::Keiner:
      break;
  }
  return {-100, -100, true};
}

// Checks a Schwedenrätsel grid and returns what is wrong (empty when nothing is):
// clue cells inside the puzzle, without a letter, with one or two clues of known
// arrows; each clue's answer is a whole run of letters (nothing before or after it)
// that spells its word, and names it in the cells; every run of two or more letters is
// such an answer, every letter cell belongs to one; no word has two clues; a clue
// stands beside its answer's first letter across its direction only where the cell
// before the answer is off the puzzle or a clue cell with two clues; the letters form
// one connected puzzle; `placed` is the number of answers.
std::string CheckSchweden(const Wortliste& liste, const Gitter& g, int placed) {
  std::ostringstream fehler;
  const auto buchstabe = [&](int x, int y) { return g.InPuzzle(x, y) && !g(x, y).FreiVonWorten(); };
  for (int y = g.MinY(); y <= g.MaxY(); ++y) {
    for (int x = g.MinX(); x <= g.MaxX(); ++x) {
      const Feld& f = g(x, y);
      if (!g.InPuzzle(x, y) && (!f.FreiVonWorten() || f.IstHinweisfeld())) {
        fehler << "außerhalb belegt bei " << x << "," << y << "; ";
      }
    }
  }
  std::map<int, int> hinweise;  // per word: its clues
  std::set<std::tuple<int, int, bool>> antworten;
  std::vector<std::vector<bool>> inAntwort(static_cast<size_t>(g.Breite()),
                                           std::vector<bool>(static_cast<size_t>(g.Hoehe())));
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      const Feld& f = g(x, y);
      if (f.Hinweis[0] < 0 && f.Hinweis[1] >= 0) fehler << "untere Hälfte ohne obere; ";
      if (!f.IstHinweisfeld()) continue;
      if (!f.FreiVonWorten() || f.Buchstabe != U' ') fehler << "Buchstabe im Hinweisfeld; ";
      for (int h = 0; h < f.HinweisAnzahl(); ++h) {
        const int w = f.Hinweis[h];
        if (w >= liste.size()) {
          fehler << "Hinweis auf Wort " << w << "; ";
          continue;
        }
        ++hinweise[w];
        const Ziel z = ZielVon(x, y, f.PfeilVon(h));
        const int dx = z.Horizontal ? 1 : 0;
        const int dy = 1 - dx;
        const std::u32string& wort = liste.Wort[static_cast<size_t>(w)];
        const int len = static_cast<int>(wort.size());
        bool ok = !buchstabe(z.X - dx, z.Y - dy) && !buchstabe(z.X + len * dx, z.Y + len * dy);
        for (int k = 0; ok && k < len; ++k) {
          const int cx = z.X + k * dx, cy = z.Y + k * dy;
          const Feld& c = g(cx, cy);
          ok = buchstabe(cx, cy) && c.Buchstabe == wort[static_cast<size_t>(k)] &&
               (z.Horizontal ? c.WortH : c.WortV) == w;
          if (ok) inAntwort[static_cast<size_t>(cx)][static_cast<size_t>(cy)] = true;
        }
        if (!ok) {
          fehler << "Hinweis bei " << x << "," << y << " passt nicht zu '" << ToUtf8(wort) << "'; ";
          continue;
        }
        antworten.insert({z.X, z.Y, z.Horizontal});
        const bool gerade = z.X - dx == x && z.Y - dy == y;
        if (!gerade) {
          const int vx = z.X - dx, vy = z.Y - dy;
          if (g.InPuzzle(vx, vy) && g(vx, vy).HinweisAnzahl() < 2) {
            fehler << "geknickter Pfeil bei " << x << "," << y << " ohne Not; ";
          }
        }
      }
    }
  }
  for (const auto& [w, n] : hinweise) {
    if (n > 1) fehler << "Wort " << w << " hat " << n << " Hinweise; ";
  }
  if (static_cast<int>(hinweise.size()) != placed) {
    fehler << hinweise.size() << " Antworten, gemeldet " << placed << "; ";
  }
  // Every run of two or more letters is an answer; every letter is in one.
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      if (!buchstabe(x, y)) continue;
      if (!inAntwort[static_cast<size_t>(x)][static_cast<size_t>(y)]) {
        fehler << "Buchstabe ohne Antwort bei " << x << "," << y << "; ";
      }
      for (const bool h : {true, false}) {
        const int dx = h ? 1 : 0, dy = 1 - dx;
        if (buchstabe(x - dx, y - dy) || !buchstabe(x + dx, y + dy)) continue;
        if (!antworten.count({x, y, h})) {
          fehler << "Lauf ohne Hinweis bei " << x << "," << y << (h ? " waagerecht" : " senkrecht")
                 << "; ";
        }
      }
    }
  }
  // One connected puzzle.
  std::set<std::pair<int, int>> gesehen;
  std::vector<std::pair<int, int>> offen;
  int zellen = 0;
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      if (!buchstabe(x, y)) continue;
      ++zellen;
      if (offen.empty() && gesehen.empty()) offen.push_back({x, y}), gesehen.insert({x, y});
    }
  }
  while (!offen.empty()) {
    const auto [x, y] = offen.back();
    offen.pop_back();
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (buchstabe(nx, ny) && gesehen.insert({nx, ny}).second) offen.push_back({nx, ny});
    }
  }
  if (static_cast<int>(gesehen.size()) != zellen) fehler << "nicht zusammenhängend; ";
  return fehler.str();
}

// A list of few letters, so that words share many; umlauts and ß among them.
Wortliste Generate(std::mt19937& rng) {
  static const std::u32string kBuchstaben = U"AENRSTÄßLIO";
  auto zahl = [&rng](int von, int bis) {
    return std::uniform_int_distribution<int>(von, bis)(rng);
  };
  std::vector<std::u32string> woerter;
  const int n = zahl(2, 30);
  for (int i = 0; i < n; ++i) {
    std::u32string w;
    const int len = zahl(2, 9);
    for (int k = 0; k < len; ++k) {
      w += kBuchstaben[static_cast<size_t>(zahl(0, static_cast<int>(kBuchstaben.size()) - 1))];
    }
    woerter.push_back(w);
  }
  return MakeList(woerter);
}

CompactOptions Schweden(long long aufwand, int variante, int threads) {
  CompactOptions o;
  o.Schweden = true;
  o.Aufwand = aufwand;
  o.Variante = variante;
  o.Threads = threads;
  return o;
}

TEST(Schwedenraetsel, EveryGridPassesTheChecker) {
  std::mt19937 rng(20261225);
  for (int fall = 0; fall < 300; ++fall) {
    const Wortliste l = Generate(rng);
    const int b = std::uniform_int_distribution<int>(l.MaxLength(), 16)(rng);
    const int h = std::uniform_int_distribution<int>(2, 16)(rng);
    const CompactResult r = RunCompactSearch(l, b, h, false, Schweden(4000, fall, 1 + fall % 3));
    std::ostringstream was;
    was << b << " x " << h << ":";
    for (const auto& w : l.Wort) was << " " << ToUtf8(w);
    ASSERT_GE(r.Placed, 1) << was.str();
    ASSERT_EQ(CheckSchweden(l, r.Grid, r.Placed), "") << was.str();
    // Cut to its clue cells and letters, the grid is still whole.
    Puzzle p;
    p.Words = l;
    p.Grid = r.Grid;
    const Puzzle t = Trimmed(p);
    ASSERT_EQ(CheckSchweden(l, t.Grid, r.Placed), "") << was.str();
    EXPECT_EQ(Fuellgrad(t.Grid).Hinweisfelder > 0, true);
  }
}

TEST(Schwedenraetsel, TheCheckerCatchesEachFault) {
  const Wortliste l = MakeList({U"HAUS", U"HUT", U"AST", U"TOR"});
  const CompactResult r = RunCompactSearch(l, 8, 8, false, Schweden(100000, 1, 1));
  ASSERT_EQ(r.Placed, 4);
  ASSERT_EQ(CheckSchweden(l, r.Grid, r.Placed), "");
  const std::vector<Hinweis> alle = Hinweise(r.Grid);
  ASSERT_FALSE(alle.empty());
  const Hinweis erster = alle.front();
  // A free cell of the puzzle, beside nothing.
  const auto freiesFeld = [&](const Gitter& g) {
    for (int y = 0; y < g.Hoehe(); ++y) {
      for (int x = 0; x < g.Breite(); ++x) {
        bool leer = true;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const Feld& f = g(x + dx, y + dy);
            leer = leer && f.FreiVonWorten() && !f.IstHinweisfeld();
          }
        }
        if (leer) return std::pair{x, y};
      }
    }
    return std::pair{-1, -1};
  };
  struct Fall {
    const char* was;
    std::function<void(Gitter&)> verderben;
  };
  const std::vector<Fall> faelle = {
      {"Buchstabe im Hinweisfeld",
       [&](Gitter& g) {
         Feld& f = g(erster.X, erster.Y);
         f.Buchstabe = U'X';
         f.WortH = 0;
       }},
      {"Antwort ohne Hinweis",
       [&](Gitter& g) {
         Feld& f = g(erster.X, erster.Y);
         f = Feld{};
       }},
      {"Pfeil in die falsche Richtung",
       [&](Gitter& g) {
         Feld& f = g(erster.X, erster.Y);
         const Pfeil falsch = f.PfeilVon(0) == Pfeil::Rechts ? Pfeil::Runter : Pfeil::Rechts;
         f.Pfeile = static_cast<uint8_t>((f.Pfeile & 0xF0) | static_cast<uint8_t>(falsch));
       }},
      {"zweiter Hinweis für dieselbe Antwort",
       [&](Gitter& g) {
         const auto [x, y] = freiesFeld(g);
         ASSERT_GE(x, 0);
         g(x, y).HinweisDazu(static_cast<int16_t>(erster.Wort), Pfeil::Rechts);
       }},
      {"Lauf länger als die Antwort",
       [&](Gitter& g) {
         // A letter after the end of the first clue's answer.
         const Ziel z = ZielVon(erster.X, erster.Y, erster.Art);
         const int len = static_cast<int>(l.Wort[static_cast<size_t>(erster.Wort)].size());
         const int x = z.Horizontal ? z.X + len : z.X;
         const int y = z.Horizontal ? z.Y : z.Y + len;
         Feld& f = g(x, y);
         f = Feld{};
         f.Buchstabe = U'E';
         (z.Horizontal ? f.WortH : f.WortV) = static_cast<int16_t>(erster.Wort);
       }},
      {"Kreuzung mit ungleichem Buchstaben",
       [&](Gitter& g) {
         for (int y = 0; y < g.Hoehe(); ++y) {
           for (int x = 0; x < g.Breite(); ++x) {
             if (g(x, y).WortH >= 0 && g(x, y).WortV >= 0) {
               g(x, y).Buchstabe = U'Q';
               return;
             }
           }
         }
         FAIL() << "keine Kreuzung";
       }},
      {"geknickter Pfeil, wo der gerade Platz hätte",
       [&](Gitter& g) {
         // The first clue with a straight arrow, moved beside its answer's first letter.
         for (const Hinweis& h : Hinweise(g)) {
           if (h.Art != Pfeil::Rechts && h.Art != Pfeil::Runter) continue;
           const Ziel z = ZielVon(h.X, h.Y, h.Art);
           const int bx = z.Horizontal ? z.X : z.X - 1;
           const int by = z.Horizontal ? z.Y - 1 : z.Y;
           if (!g.InPuzzle(bx, by) || !g(bx, by).FreiVonWorten() || g(bx, by).IstHinweisfeld()) {
             continue;
           }
           Feld& alt = g(h.X, h.Y);
           if (alt.HinweisAnzahl() != 1) continue;
           alt.Hinweis[0] = -1;
           alt.Pfeile = 0;
           g(bx, by).HinweisDazu(static_cast<int16_t>(h.Wort),
                                 z.Horizontal ? Pfeil::RunterRechts : Pfeil::RechtsRunter);
           return;
         }
         FAIL() << "kein gerader Pfeil zum Verschieben";
       }},
      {"zwei Rätsel",
       [&](Gitter& g) {
         // A second puzzle: HUT again, away from the first, with a clue of its own.
         for (int y = 0; y < g.Hoehe(); ++y) {
           for (int x = 0; x + 3 < g.Breite(); ++x) {
             bool frei = true;
             for (int k = -1; k <= 4; ++k) {
               for (int dy = -1; dy <= 1; ++dy) {
                 const Feld& f = g(x + k, y + dy);
                 frei = frei && f.FreiVonWorten() && !f.IstHinweisfeld();
               }
             }
             if (!frei || !g.InPuzzle(x, y)) continue;
             g(x, y).HinweisDazu(1, Pfeil::Rechts);
             for (int k = 0; k < 3; ++k) {
               g(x + 1 + k, y).Buchstabe = U"HUT"[k];
               g(x + 1 + k, y).WortH = 1;
             }
             return;
           }
         }
         FAIL() << "kein Platz für ein zweites Rätsel";
       }},
  };
  for (const Fall& fall : faelle) {
    Gitter g = r.Grid;
    fall.verderben(g);
    EXPECT_NE(CheckSchweden(l, g, r.Placed), "") << fall.was;
  }
}

TEST(Schwedenraetsel, SameGridOnAnyNumberOfThreads) {
  ScratchDir dir;
  auto l = ReadWordList(VELMOR_DATA_DIR "/woerter.txt", dir.File("Velmor.tmp"));
  ASSERT_TRUE(l.ok());
  const CompactResult eins = RunCompactSearch(*l, 26, 26, false, Schweden(4'000'000, 3, 1));
  ASSERT_EQ(CheckSchweden(*l, eins.Grid, eins.Placed), "");
  for (const int threads : {2, 5}) {
    const CompactResult r = RunCompactSearch(*l, 26, 26, false, Schweden(4'000'000, 3, threads));
    EXPECT_EQ(r.Grid, eins.Grid) << threads;
    EXPECT_EQ(r.Arbeit, eins.Arbeit) << threads;
  }
}

TEST(Schwedenraetsel, ARunRefusesWhatTheModeCannotHonour) {
  ScratchDir dir;
  const std::string quelle = dir.File("liste.txt");
  WriteBytes(quelle, "Katze;Miaut\r\nPferd;Wiehert\r\n");
  struct Fall {
    bool freiraum;
    const char* breite;
    const char* hoehe;
    const char* meldung;
  };
  const Fall faelle[] = {
      {true, "20", "20",
       "Ein Schwedenrätsel lässt sich nicht mit Freiraum legen: Die Hinweisfelder trennen die "
       "Wörter schon. Bitte den Freiraum ausschalten."},
      {false, "5", "1",
       "Das Rätsel ist für ein Schwedenrätsel zu klein (5 x 1): Kein Wort findet darin mit "
       "seinem Hinweisfeld Platz."},
  };
  for (const Fall& f : faelle) {
    RunRequest r;
    r.Quelldatei = quelle;
    r.TempDatei = dir.File("Velmor.tmp");
    r.Schweden = true;
    r.VersuchAnz = "1";
    r.Freiraum = f.freiraum;
    r.Breite = f.breite;
    r.Hoehe = f.hoehe;
    r.Ausgaben.Html.reset();
    r.Ausgaben.Txt = dir.File("raetsel.txt");
    RecordingObserver obs;
    auto p = GenerateRun(r, obs);
    ASSERT_FALSE(p.ok()) << f.meldung;
    EXPECT_EQ(p.error().Reason.Text, f.meldung);
    EXPECT_FALSE(std::filesystem::exists(*r.Ausgaben.Txt));
  }
}

TEST(Schwedenraetsel, ARunReportsTheFillAndWhyAWordIsOut) {
  ScratchDir dir;
  const std::string quelle = dir.File("liste.txt");
  // In 4 x 2, JA goes across the top row with its clue before it; AB would cross it
  // going down from A, but above A is the edge and before A the letter J.
  WriteBytes(quelle, "JA;Zustimmung\r\nAB;Gegenteil von an\r\n");
  RunRequest r;
  r.Quelldatei = quelle;
  r.TempDatei = dir.File("Velmor.tmp");
  r.Schweden = true;
  r.VersuchAnz = "1";
  r.Breite = "4";
  r.Hoehe = "2";
  r.Aufwand = 100000;
  r.Ausgaben.Html.reset();
  r.Ausgaben.Txt.reset();
  RecordingObserver obs;
  auto p = GenerateRun(r, obs);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(CheckSchweden(p->Words, p->Grid, p->Placed), "");
  ASSERT_EQ(p->Placed, 1);
  const std::vector<LeftOutWord> left = LeftOutWords(*p);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Reason, LeftOutReason::NoClueCell);
  EXPECT_EQ(ReasonText(left[0].Reason), "kein Platz für ein Hinweisfeld gefunden");
  bool gemeldet = false;
  for (const Message& m : obs.messages) {
    if (m.Title != "Fertig!") continue;
    gemeldet = true;
    EXPECT_NE(m.Details.find("kein Platz für ein Hinweisfeld gefunden"), std::string::npos);
    EXPECT_NE(m.Details.find(FillText(p->Grid)), std::string::npos) << m.Details;
  }
  EXPECT_TRUE(gemeldet);
  EXPECT_EQ(FillText(p->Grid), "Füllgrad: 0,38 (3 von 8 Feldern mit Buchstaben oder Hinweisen)");
}

}  // namespace
}  // namespace velmor
