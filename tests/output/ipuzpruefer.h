// A reader of ipuz crossword files that holds them to the format's rules, for the
// output and velmor-cli tests: the required fields, the grid's shape, every clue's
// number at the first cell of a word in its direction (a word ends at a block, the
// edge or a bar), numbers in reading order, solution letters of the charset, given
// letters ("value") that are the solution's, a circle ("shapebg") named as such. It
// reads the words off the solution, so that a test can compare them with the words
// it placed, and collects the marks of the cells (bars, circles, given letters).
#pragma once

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "text.h"

namespace velmor::testing {

struct IpuzLesung {
  std::vector<std::string> Fehler;  // every rule the file breaks; empty when it passes
  int Breite = 0;
  int Hoehe = 0;
  std::vector<std::string> Loesung;  // the solution rows, "#" for a block
  // number and 'A' (across) or 'D' (down) -> the word and the clue
  std::map<std::pair<int, char>, std::pair<std::string, std::string>> Woerter;
  // The cells' marks by column and row (from 0): their bars ("TRBL" letters), the
  // circled cells, the given letters.
  std::map<std::pair<int, int>, std::string> Balken;
  std::vector<std::pair<int, int>> Kreise;
  std::map<std::pair<int, int>, std::string> Vorgaben;
};

namespace ipuz_detail {

using Json = nlohmann::json;

struct Zelle {
  bool Block = false;
  int Nummer = 0;
  std::string Bars;
  bool Kreis = false;
  std::string Wert;  // the given letter, empty without one
};

inline bool ReadCell(const Json& c, Zelle& z) {
  const Json* value = &c;
  if (c.is_object()) {
    if (!c.contains("cell")) return false;
    value = &c["cell"];
    if (c.contains("style")) {
      const Json& style = c["style"];
      if (!style.is_object()) return false;
      if (style.contains("barred")) {
        if (!style["barred"].is_string()) return false;
        z.Bars = style["barred"].get<std::string>();
        if (z.Bars.find_first_not_of("TRBL") != std::string::npos) return false;
      }
      if (style.contains("shapebg")) {
        if (style["shapebg"] != "circle") return false;
        z.Kreis = true;
      }
    }
    if (c.contains("value")) {
      if (!c["value"].is_string() || c["value"].get<std::string>().empty()) return false;
      z.Wert = c["value"].get<std::string>();
    }
  }
  if (value->is_string() && value->get<std::string>() == "#") {
    z.Block = true;
    return true;
  }
  if (value->is_number_integer() && value->get<int>() >= 0) {
    z.Nummer = value->get<int>();
    return true;
  }
  return false;
}

}  // namespace ipuz_detail

inline IpuzLesung ReadIpuz(const std::string& text) {
  using ipuz_detail::Json;
  using ipuz_detail::Zelle;
  IpuzLesung r;
  auto fail = [&r](const std::string& f) { r.Fehler.push_back(f); };
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    fail("kein JSON-Objekt");
    return r;
  }
  for (const char* field :
       {"version", "kind", "dimensions", "puzzle", "solution", "clues", "title", "charset"}) {
    if (!j.contains(field)) fail(std::string("Feld fehlt: ") + field);
  }
  for (const char* field : {"notes", "explanation"}) {
    if (j.contains(field) && !j[field].is_string()) fail(std::string(field) + " ist kein Text");
  }
  if (!r.Fehler.empty()) return r;
  if (j["version"] != "http://ipuz.org/v2") fail("version");
  const Json& kind = j["kind"];
  if (!kind.is_array() ||
      std::find(kind.begin(), kind.end(), "http://ipuz.org/crossword#1") == kind.end()) {
    fail("kind");
  }
  if (!j["title"].is_string() || j["title"].get<std::string>().empty()) fail("title");
  const Json& dim = j["dimensions"];
  if (!dim.is_object() || !dim.contains("width") || !dim.contains("height") ||
      !dim["width"].is_number_integer() || !dim["height"].is_number_integer() ||
      dim["width"].get<int>() < 1 || dim["height"].get<int>() < 1) {
    fail("dimensions");
    return r;
  }
  r.Breite = dim["width"].get<int>();
  r.Hoehe = dim["height"].get<int>();
  const Json& puzzle = j["puzzle"];
  const Json& solution = j["solution"];
  auto shaped = [&r](const Json& grid) {
    if (!grid.is_array() || static_cast<int>(grid.size()) != r.Hoehe) return false;
    for (const Json& row : grid) {
      if (!row.is_array() || static_cast<int>(row.size()) != r.Breite) return false;
    }
    return true;
  };
  if (!shaped(puzzle) || !shaped(solution)) {
    fail("puzzle oder solution hat nicht die Form von dimensions");
    return r;
  }
  if (!j["charset"].is_string()) fail("charset");
  const std::u32string charset =
      FromUtf8(j["charset"].is_string() ? j["charset"].get<std::string>() : std::string());
  for (char32_t c : std::u32string(U"ÄÖÜß")) {
    if (charset.find(c) == std::u32string::npos) fail("charset ohne " + ToUtf8(c));
  }

  std::vector<std::vector<Zelle>> cells(static_cast<size_t>(r.Hoehe));
  std::vector<std::vector<std::string>> letters(static_cast<size_t>(r.Hoehe));
  for (int y = 0; y < r.Hoehe; ++y) {
    std::string row;
    for (int x = 0; x < r.Breite; ++x) {
      Zelle z;
      if (!ipuz_detail::ReadCell(puzzle[y][x], z)) fail("Zelle " + puzzle[y][x].dump());
      const Json& s = solution[y][x];
      std::string letter = s.is_string() ? s.get<std::string>() : std::string();
      if (z.Block != (letter == "#")) fail("Block und Lösung passen nicht zusammen");
      if (!z.Wert.empty() && z.Wert != letter) fail("Vorgabe " + z.Wert + " statt " + letter);
      if (!z.Bars.empty()) r.Balken[{x, y}] = z.Bars;
      if (z.Kreis) r.Kreise.push_back({x, y});
      if (!z.Wert.empty()) r.Vorgaben[{x, y}] = z.Wert;
      if (!z.Block && (FromUtf8(letter).size() != 1 ||
                       charset.find(FromUtf8(letter)[0]) == std::u32string::npos)) {
        fail("Lösungsbuchstabe nicht im charset: " + letter);
      }
      row += letter;
      cells[static_cast<size_t>(y)].push_back(z);
      letters[static_cast<size_t>(y)].push_back(letter);
    }
    r.Loesung.push_back(row);
  }
  if (!r.Fehler.empty()) return r;

  auto open = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < r.Breite && y < r.Hoehe &&
           !cells[static_cast<size_t>(y)][static_cast<size_t>(x)].Block;
  };
  auto bar = [&](int x, int y, char side) {
    return cells[static_cast<size_t>(y)][static_cast<size_t>(x)].Bars.find(side) !=
           std::string::npos;
  };
  // A word starts where the cell before it is closed (block, edge or bar between them)
  // and the cell after it is open.
  auto startsAcross = [&](int x, int y) {
    return open(x, y) && (!open(x - 1, y) || bar(x, y, 'L') || bar(x - 1, y, 'R')) &&
           open(x + 1, y) && !bar(x + 1, y, 'L') && !bar(x, y, 'R');
  };
  auto startsDown = [&](int x, int y) {
    return open(x, y) && (!open(x, y - 1) || bar(x, y, 'T') || bar(x, y - 1, 'B')) &&
           open(x, y + 1) && !bar(x, y + 1, 'T') && !bar(x, y, 'B');
  };
  std::map<int, std::pair<int, int>> numbered;
  int last = 0;
  for (int y = 0; y < r.Hoehe; ++y) {
    for (int x = 0; x < r.Breite; ++x) {
      const int n = cells[static_cast<size_t>(y)][static_cast<size_t>(x)].Nummer;
      if (n == 0) continue;
      if (n != last + 1) fail("Nummer " + std::to_string(n) + " nicht in Lesereihenfolge");
      last = n;
      numbered[n] = {x, y};
    }
  }

  const Json& clues = j["clues"];
  for (const auto& [key, dir] : {std::pair<const char*, char>{"Across", 'A'}, {"Down", 'D'}}) {
    if (!clues.contains(key) || !clues[key].is_array()) {
      fail(std::string("clues ohne ") + key);
      continue;
    }
    for (const Json& clue : clues[key]) {
      if (!clue.is_array() || clue.size() != 2 || !clue[0].is_number_integer() ||
          !clue[1].is_string()) {
        fail("Hinweis " + clue.dump());
        continue;
      }
      const int n = clue[0].get<int>();
      const auto at = numbered.find(n);
      if (at == numbered.end()) {
        fail("Hinweis " + std::to_string(n) + " ohne Feld mit dieser Nummer");
        continue;
      }
      auto [x, y] = at->second;
      const bool across = dir == 'A';
      // A word of one letter has no second cell; it still needs the closed cell before.
      const bool starts = across ? startsAcross(x, y) : startsDown(x, y);
      const bool single =
          across ? !open(x + 1, y) || bar(x + 1, y, 'L') : !open(x, y + 1) || bar(x, y + 1, 'T');
      const bool closedBefore =
          across ? !open(x - 1, y) || bar(x, y, 'L') : !open(x, y - 1) || bar(x, y, 'T');
      if (!starts && !(single && closedBefore)) {
        fail("Hinweis " + std::to_string(n) + key + " nicht am Anfang eines Worts");
      }
      std::string word;
      do {
        word += letters[static_cast<size_t>(y)][static_cast<size_t>(x)];
        across ? ++x : ++y;
      } while (open(x, y) && !bar(x, y, across ? 'L' : 'T'));
      r.Woerter[{n, dir}] = {word, clue[1].get<std::string>()};
    }
  }
  for (const auto& [n, cell] : numbered) {
    if (!r.Woerter.contains({n, 'A'}) && !r.Woerter.contains({n, 'D'})) {
      fail("Nummer " + std::to_string(n) + " ohne Hinweis");
    }
  }
  return r;
}

}  // namespace velmor::testing
