// Helpers shared by the output and velmor-cli tests: grids built by hand and reading
// files; the scratch folder comes from the core tests' helpers.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gitter.h"
#include "marken.h"
#include "puzzle.h"
#include "testutil.h"
#include "text.h"
#include "wortliste.h"

namespace velmor::testing {

// Puts word `i` of `liste` into the grid as the placement rules would leave it.
inline void PutH(Gitter& g, const Wortliste& liste, int i, int x, int y) {
  const std::u32string& w = liste.Wort[static_cast<size_t>(i)];
  for (size_t k = 0; k < w.size(); ++k) {
    Feld& f = g(x + static_cast<int>(k), y);
    f.Buchstabe = w[k];
    f.WortH = static_cast<int16_t>(i);
    f.Richtung |= 1;
  }
  g(x, y).Anfang |= 1;
}

inline void PutV(Gitter& g, const Wortliste& liste, int i, int x, int y) {
  const std::u32string& w = liste.Wort[static_cast<size_t>(i)];
  for (size_t k = 0; k < w.size(); ++k) {
    Feld& f = g(x, y + static_cast<int>(k));
    f.Buchstabe = w[k];
    f.WortV = static_cast<int16_t>(i);
    f.Richtung |= 2;
  }
  g(x, y).Anfang |= 2;
}

inline Gitter EmptyGrid(int breite, int hoehe) {
  Gitter g(breite, hoehe, 12);
  g.Reset();
  return g;
}

// Marks built by hand, as MarkPuzzle leaves them: the Lösungswort's cells in its order,
// the given cells and the word-break bars by cell.
inline Marken MakeMarks(std::u32string wort, std::vector<Zelle> felder,
                        std::vector<Zelle> vorgaben = {},
                        const std::vector<std::pair<Zelle, uint8_t>>& balken = {}) {
  Marken m;
  m.Loesungswort = std::move(wort);
  m.Loesungsfelder = std::move(felder);
  m.Vorgaben = std::move(vorgaben);
  for (const auto& [z, bits] : balken) {
    // A copy: clang before 16 cannot capture a structured binding.
    const auto same = [at = z](const Wortgrenze& w) { return w.Ort == at; };
    if (auto it = std::find_if(m.Balken.begin(), m.Balken.end(), same); it != m.Balken.end()) {
      it->Seiten |= bits;
    } else {
      m.Balken.push_back({z, bits});
    }
  }
  m.Finish();
  return m;
}

// A puzzle of nothing but `marks`, for the parts of a page that read only them.
inline Puzzle WithMarks(Marken marks) {
  Puzzle p;
  p.Marks = std::move(marks);
  return p;
}

// A finished puzzle of a grid and list built by hand.
inline Puzzle MakePuzzle(Gitter grid, Wortliste words, Marken marks = {}) {
  Puzzle p;
  p.Words = std::move(words);
  p.Grid = std::move(grid);
  p.Marks = std::move(marks);
  return p;
}

// The worked example: 4 x 3, HOF (Bauernhof) across row 1 from column 1, TOR
// (Eingang) down column 2 from row 0.
struct HofTor {
  Wortliste Words;
  Gitter Grid;
  HofTor() {
    Words.Add(U"HOF", "Bauernhof");
    Words.Add(U"TOR", "Eingang");
    Grid = EmptyGrid(4, 3);
    PutH(Grid, Words, 0, 1, 1);
    PutV(Grid, Words, 1, 2, 0);
  }
  Puzzle Whole(Marken marks = {}) const { return MakePuzzle(Grid, Words, std::move(marks)); }
};

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Splits at CR LF only; a trailing CR LF gives no empty last element.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2) {
    out.push_back(text.substr(start, p - start));
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// Templates as small as the fragments allow.
inline constexpr const char* kPrintTemplateText =
    "<table>\r\n##Tabelle##\r\n</table>\r\n##BeschrX##\r\n##BeschrY##\r\n";
inline constexpr const char* kOnlineTemplateText =
    "<script>\r\n##ZrbDekl##\r\n</script>\r\n<table>\r\n##Tabelle##\r\n</table>\r\n"
    "<select>\r\n##BeschrX##\r\n</select>\r\n<select>\r\n##BeschrY##\r\n</select>\r\n";

// A template folder with all four data files.
inline void FillTemplateDir(const ScratchDir& dir) {
  WriteBytes(dir.File("print.zrb"), kPrintTemplateText);
  WriteBytes(dir.File("online.zrb"), kOnlineTemplateText);
  WriteBytes(dir.File("nr.zrb"), std::string("GIF89a-richtig\0\x01", 16));
  WriteBytes(dir.File("nu.zrb"), std::string("GIF89a-falsch\0\x02", 15));
}

}  // namespace velmor::testing
