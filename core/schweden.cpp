/*
 * Reads a finished grid for display: lists the clues of its clue cells, measures how full it is
 * and names the marks and arrows. The functions keep no state and leave the grid unchanged.
 * FillText formats what Fuellgrad counts; the others read the cells directly.
 */
#include "schweden.h"

#include <cmath>
#include <cstdio>

namespace velmor {

std::vector<Hinweis> Hinweise(const Gitter& g) {
  std::vector<Hinweis> list;
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      const Feld& f = g(x, y);
      const int n = f.HinweisAnzahl();
      // A cell with two clues gives two entries that differ in half, arrow and answer but share
      // the count 2; a cell without clues gives none.
      for (int h = 0; h < n; ++h) list.push_back({x, y, h, n, f.PfeilVon(h), f.Hinweis[h]});
    }
  }
  return list;
}

bool HatHinweisfelder(const Gitter& g) {
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      if (g(x, y).IstHinweisfeld()) return true;
    }
  }
  return false;
}

Fuellung Fuellgrad(const Gitter& g) {
  Fuellung f;
  f.Felder = g.Breite() * g.Hoehe();
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      if (!g(x, y).FreiVonWorten()) ++f.Buchstaben;
      if (g(x, y).IstHinweisfeld()) ++f.Hinweisfelder;
    }
  }
  return f;
}

std::string FillText(const Gitter& g) {
  const Fuellung f = Fuellgrad(g);
  // Whole hundredths with a literal comma keep the text independent of the locale: 205 of 289 is
  // 0.7093, rounded to 71, printed "0,71"; %02ld keeps the zero in "0,05".
  const long hundertstel = std::lround(f.Anteil() * 100);
  char anteil[48];
  std::snprintf(anteil, sizeof anteil, "%ld,%02ld", hundertstel / 100, hundertstel % 100);
  return std::string("Füllgrad: ")
      .append(anteil)
      .append(" (")
      .append(std::to_string(f.Buchstaben + f.Hinweisfelder))
      .append(" von ")
      .append(std::to_string(f.Felder))
      .append(" Feldern mit Buchstaben oder Hinweisen)");
}

char32_t ClueMark(const Feld& f) {
  bool quer = false, runter = false;
  for (int h = 0; h < f.HinweisAnzahl(); ++h) {
    // The answer's direction decides, not the arrow's first step, so RunterRechts counts as
    // across.
    const Pfeil art = f.PfeilVon(h);
    (art == Pfeil::Rechts || art == Pfeil::RunterRechts ? quer : runter) = true;
  }
  return quer && runter ? U'◢' : quer ? U'▶' : runter ? U'▼' : U' ';
}

const char* PfeilName(Pfeil art) {
  switch (art) {
    case Pfeil::Rechts:
      return "rechts";
    case Pfeil::Runter:
      return "runter";
    case Pfeil::RunterRechts:
      return "runter-rechts";
    case Pfeil::RechtsRunter:
      return "rechts-runter";
    case Pfeil::Keiner:
      break;
  }
  return "";
}

}  // namespace velmor
