#include "nummerierung.h"

#include <cassert>

namespace velmor::output {

Nummerierung NumberClues(const Gitter& gitter, int breite, int hoehe, const Wortliste& liste) {
  assert(breite >= 1 && hoehe >= 1);
  Nummerierung r;
  r.Breite = breite;
  r.Hoehe = hoehe;
  const size_t cells = static_cast<size_t>(breite) * static_cast<size_t>(hoehe);
  r.Klassen.assign(cells, Zellklasse::Blocked);
  r.Nummern.assign(cells, 0);

  auto clue = [&liste](int wort) -> const std::string& {
    assert(wort >= 0 && wort < liste.size());
    return liste.Beschreibung[static_cast<size_t>(wort)];
  };

  int n = 1;
  size_t i = 0;
  for (int y = 0; y < hoehe; ++y) {
    for (int x = 0; x < breite; ++x, ++i) {
      const Feld& f = gitter(x, y);
      if (f.FreiVonWorten()) continue;
      if (f.Anfang == 0) {
        r.Klassen[i] = Zellklasse::Open;
        continue;
      }
      r.Klassen[i] = Zellklasse::Numbered;
      r.Nummern[i] = n;
      if ((f.Anfang == 1 || f.Anfang == 3) && f.WortH != -1) {
        r.Horizontal.push_back({n, clue(f.WortH), x, y});
      }
      if ((f.Anfang == 2 || f.Anfang == 3) && f.WortV != -1) {
        r.Vertikal.push_back({n, clue(f.WortV), x, y});
      }
      ++n;
    }
  }
  return r;
}

std::string BoundaryStyle(const Gitter& gitter, int x, int y) {
  const Feld& f = gitter(x, y);
  if (f.FreiVonWorten()) return {};  // blocked cells never carry marks
  const Feld& links = gitter(x - 1, y);
  const Feld& oben = gitter(x, y - 1);
  const bool left = !links.FreiVonWorten() && f.WortH != links.WortH;
  const bool top = !oben.FreiVonWorten() && f.WortV != oben.WortV;
  if (left && top) return " style='border-left-width:3px;border-top-width:3px;'";
  if (left) return " style='border-left-width:3px;'";
  if (top) return " style='border-top-width:3px;'";
  return {};
}

std::string EntryText(const ClueEntry& entry) {
  return std::to_string(entry.Nummer) + ". " + entry.Beschreibung;
}

}  // namespace velmor::output
