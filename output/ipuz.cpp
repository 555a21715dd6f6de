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

Json Clues(const std::vector<ClueEntry>& entries) {
  Json list = Json::array();
  for (const ClueEntry& e : entries) list.push_back(Json::array({e.Nummer, e.Beschreibung}));
  return list;
}

}  // namespace

std::string IpuzText(const Gitter& gitter, int breite, int hoehe, const Wortliste& liste) {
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
          row.push_back(num.Nummer(x, y));
          break;
        case Zellklasse::Open:
          row.push_back(0);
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
