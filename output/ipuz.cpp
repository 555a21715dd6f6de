#include "ipuz.h"

#include <algorithm>

#include "ausgabe.h"
#include "jsontext.h"
#include "nummerierung.h"
#include "text.h"

namespace velmor::output {

namespace {

using Json = nlohmann::ordered_json;

// kIpuzLetters, then every other letter of the grid in code point order.
std::u32string Charset(const Gitter& gitter, int breite, int hoehe) {
  std::u32string set = kIpuzLetters;
  std::u32string more;
  for (int y = 0; y < hoehe; ++y) {
    for (int x = 0; x < breite; ++x) {
      const Feld& f = gitter(x, y);
      if (f.FreiVonWorten()) continue;
      const char32_t c = f.Buchstabe;
      if (set.find(c) == std::u32string::npos && more.find(c) == std::u32string::npos) {
        more += c;
      }
    }
  }
  std::sort(more.begin(), more.end());
  return set + more;
}

// The bars of a letter cell towards a neighbour with a letter of another word (or of
// no word in that direction): "T" above, "L" to the left, as the pages' thick edges.
std::string Bars(const Gitter& gitter, int x, int y) {
  const Feld& f = gitter(x, y);
  const Feld& oben = gitter(x, y - 1);
  const Feld& links = gitter(x - 1, y);
  std::string bars;
  if (!oben.FreiVonWorten() && (f.WortV == -1 || f.WortV != oben.WortV)) bars += 'T';
  if (!links.FreiVonWorten() && (f.WortH == -1 || f.WortH != links.WortH)) bars += 'L';
  return bars;
}

// A letter cell of the puzzle grid: its number or 0, as a cell with a style where
// it has bars (a solving app then ends the word before them).
Json PuzzleCell(const Gitter& gitter, int x, int y, int nummer) {
  const std::string bars = Bars(gitter, x, y);
  if (bars.empty()) return nummer;
  return {{"cell", nummer}, {"style", {{"barred", bars}}}};
}

Json Clues(const std::vector<ClueEntry>& entries) {
  Json list = Json::array();
  for (const ClueEntry& e : entries) list.push_back(Json::array({e.Nummer, e.Beschreibung}));
  return list;
}

}  // namespace

std::string IpuzText(const Gitter& gitter, int breite, int hoehe, const Wortliste& liste,
                     const Marken& /*marken*/) {
  const Nummerierung num = NumberClues(gitter, breite, hoehe, liste);
  Json puzzle = Json::array();
  Json solution = Json::array();
  for (int y = 0; y < hoehe; ++y) {
    Json row = Json::array();
    Json letters = Json::array();
    for (int x = 0; x < breite; ++x) {
      switch (num.Klasse(x, y)) {
        case Zellklasse::Blocked:
          row.push_back("#");
          letters.push_back("#");
          continue;
        case Zellklasse::Numbered:
          row.push_back(PuzzleCell(gitter, x, y, num.Nummer(x, y)));
          break;
        case Zellklasse::Open:
          row.push_back(PuzzleCell(gitter, x, y, 0));
          break;
      }
      letters.push_back(ToUtf8(gitter(x, y).Buchstabe));
    }
    puzzle.push_back(std::move(row));
    solution.push_back(std::move(letters));
  }

  Json file;
  file["version"] = "http://ipuz.org/v2";
  file["kind"] = Json::array({"http://ipuz.org/crossword#1"});
  file["title"] = "Kreuzworträtsel";
  file["origin"] = FooterLine();
  file["charset"] = ToUtf8(Charset(gitter, breite, hoehe));
  file["dimensions"] = {{"width", breite}, {"height", hoehe}};
  file["puzzle"] = std::move(puzzle);
  file["solution"] = std::move(solution);
  file["clues"] = {{"Across", Clues(num.Horizontal)}, {"Down", Clues(num.Vertikal)}};
  return JsonText(file);
}

}  // namespace velmor::output
