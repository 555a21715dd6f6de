#include "ipuz.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "footerline.h"
#include "jsontext.h"
#include "nummerierung.h"
#include "text.h"

namespace velmor::output {

namespace {

using Json = nlohmann::ordered_json;

// kIpuzLetters, then every other letter of the grid in code point order.
std::u32string Charset(const Gitter& gitter) {
  std::u32string set = kIpuzLetters;
  std::u32string more;
  for (int y = 0; y < gitter.Hoehe(); ++y) {
    for (int x = 0; x < gitter.Breite(); ++x) {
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
// The word breaks of multi-word answers get none: in ipuz a bar ends the answer, so a
// solving app would cut the answer in two there, the second part without a clue; their
// word lengths stand after the clue instead.
std::string Bars(const Gitter& gitter, int x, int y) {
  const Feld& f = gitter(x, y);
  const Feld& oben = gitter(x, y - 1);
  const Feld& links = gitter(x - 1, y);
  std::string bars;
  if (!oben.FreiVonWorten() && (f.WortV == -1 || f.WortV != oben.WortV)) bars += 'T';
  if (!links.FreiVonWorten() && (f.WortH == -1 || f.WortH != links.WortH)) bars += 'L';
  return bars;
}

// A letter cell of the puzzle grid: its number or 0, as a cell with a style where it
// has bars (a solving app then ends the word before them) or a circle (a Lösungswort
// cell), and with its letter as "value" where it is given.
Json PuzzleCell(const Gitter& gitter, const Marken& marks, int x, int y, int nummer) {
  const std::string bars = Bars(gitter, x, y);
  const bool circle = marks.KreisNummer(x, y) > 0;
  const bool given = marks.IstGegeben(x, y);
  if (bars.empty() && !circle && !given) return nummer;
  Json cell = {{"cell", nummer}};
  if (circle || !bars.empty()) {
    Json style = Json::object();
    if (circle) style["shapebg"] = "circle";
    if (!bars.empty()) style["barred"] = bars;
    cell["style"] = std::move(style);
  }
  if (given) cell["value"] = ToUtf8(gitter(x, y).Buchstabe);
  return cell;
}

// Where the Lösungswort's letters are, for the solver: "Lösungswort (5 Buchstaben): die
// Buchstaben der eingekreisten Felder in dieser Reihenfolge: 1. Zeile 7, Spalte 5; ...",
// then a sentence on the bars at word breaks; empty without either.
std::string Notes(const Marken& marks) {
  std::string notes;
  const std::vector<Zelle>& cells = marks.Loesungsfelder;
  auto at = [](const Zelle& z) {
    return "Zeile " + std::to_string(z.Y + 1) + ", Spalte " + std::to_string(z.X + 1);
  };
  if (cells.size() == 1) {
    notes =
        "Lösungswort (1 Buchstabe): der Buchstabe des eingekreisten Felds in " + at(cells[0]) + ".";
  } else if (!cells.empty()) {
    notes = "Lösungswort (" + std::to_string(cells.size()) +
            " Buchstaben): die Buchstaben der eingekreisten Felder in dieser Reihenfolge: ";
    for (size_t i = 0; i < cells.size(); ++i) {
      notes += (i > 0 ? "; " : "") + std::to_string(i + 1) + ". " + at(cells[i]);
    }
    notes += ".";
  }
  if (!marks.Balken.empty()) {
    if (!notes.empty()) notes += " ";
    notes +=
        "Antworten aus mehreren Wörtern stehen ohne Leerzeichen und Bindestriche im Gitter; "
        "die Wortlängen stehen hinter dem Hinweis.";
  }
  return notes;
}

// Web players show the file's texts as HTML: every one follows the pages' clue-markup
// rule. The grid's letters stay letters; one character alone cannot open a tag.
Json Clues(const std::vector<ClueEntry>& entries) {
  Json list = Json::array();
  for (const ClueEntry& e : entries) {
    list.push_back(Json::array({e.Nummer, HtmlClue(e.Beschreibung)}));
  }
  return list;
}

// A cell of an answer holding a blank (a word with spaces, read without Mehrwort).
bool IsBlankCell(const Feld& f) { return !f.FreiVonWorten() && IsSpace(f.Buchstabe); }

// Whether the word of `e` in that direction has a blank cell.
bool HasBlank(const Gitter& gitter, const ClueEntry& e, bool horizontal) {
  const Feld& first = gitter(e.X, e.Y);
  const int16_t wort = horizontal ? first.WortH : first.WortV;
  for (int x = e.X, y = e.Y; gitter.InPuzzle(x, y); horizontal ? ++x : ++y) {
    const Feld& f = gitter(x, y);
    if ((horizontal ? f.WortH : f.WortV) != wort) break;
    if (IsBlankCell(f)) return true;
  }
  return false;
}

}  // namespace

std::string IpuzText(const Puzzle& p) {
  const Gitter& gitter = p.Grid;
  const int breite = gitter.Breite();
  const int hoehe = gitter.Hoehe();
  const Nummerierung num = NumberClues(gitter, p.Words);
  const Marken& marks = p.Marks;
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
          row.push_back(PuzzleCell(gitter, marks, x, y, num.Nummer(x, y)));
          break;
        case Zellklasse::Open:
          row.push_back(PuzzleCell(gitter, marks, x, y, 0));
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
  file["title"] = HtmlClue(p.Titel);
  file["origin"] = HtmlClue(FooterLine());
  if (const std::string notes = Notes(marks); !notes.empty()) file["notes"] = HtmlClue(notes);
  if (!marks.Loesungsfelder.empty()) {
    file["explanation"] = HtmlClue("Lösungswort: " + ToUtf8(marks.Loesungswort));
  }
  file["charset"] = ToUtf8(Charset(gitter));
  file["dimensions"] = {{"width", breite}, {"height", hoehe}};
  file["puzzle"] = std::move(puzzle);
  file["solution"] = std::move(solution);
  file["clues"] = {{"Across", Clues(num.Horizontal)}, {"Down", Clues(num.Vertikal)}};
  return JsonText(file);
}

}  // namespace velmor::output

namespace velmor::output {

Status CheckIpuzAnswers(const Puzzle& p) {
  const Nummerierung num = NumberClues(p.Grid, p.Words);
  std::vector<std::string> blank;
  for (const bool horizontal : {true, false}) {
    for (const ClueEntry& e : horizontal ? num.Horizontal : num.Vertikal) {
      if (!HasBlank(p.Grid, e, horizontal)) continue;
      const Feld& f = p.Grid(e.X, e.Y);
      blank.push_back(ToUtf8(p.Words.Wort[static_cast<size_t>(horizontal ? f.WortH : f.WortV)]));
    }
  }
  if (blank.empty()) return Ok{};
  std::string text = std::string(kWhatIpuz).append(" kann die Antwort \"").append(blank[0]);
  text.append("\" nicht schreiben");
  if (blank.size() > 1) {
    text.append(" (und ").append(std::to_string(blank.size() - 1));
    text.append(blank.size() == 2 ? " weitere Antwort)" : " weitere Antworten)");
  }
  text.append(
      ": Andere Kreuzworträtsel-Programme nehmen kein Leerzeichen als Buchstaben an. Mit "
      "--mehrwort (im Fenster: \"Mehrwort-Antworten\" unter \"Weitere Einstellungen\") "
      "entfallen Leerzeichen und Bindestriche aus den Antworten, und die Wortlängen stehen "
      "hinter der Frage.");
  return ErrorMessage(text);
}

bool HasUmlauts(const Puzzle& p) {
  const Gitter& g = p.Grid;
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      if (g(x, y).FreiVonWorten()) continue;
      if (std::u32string_view(U"ÄÖÜßẞ").find(g(x, y).Buchstabe) != std::u32string_view::npos) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace velmor::output
