/*
 * Turns a finished puzzle into the JSON text of the report. ReportText works out the left-out
 * words once, fills one ordered object field by field and hands it to JsonText, while the helpers
 * above it each build the value of one field from the grid, the word list or the marks. The object
 * keeps its insertion order, so the order of the assignments is the order of the fields in the
 * output. Cells and words are indexed from 0 inside, and cell positions get 1 added as they are
 * written.
 */
#include "report.h"

#include <cmath>

#include "jsontext.h"
#include "leftout.h"
#include "nummerierung.h"
#include "schweden.h"
#include "text.h"
#include "titel.h"

namespace velmor::output {

namespace {

using Json = nlohmann::ordered_json;

// A stable name of the reason for scripts, beside its German text.
const char* ReasonCode(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::NoCrossing:
      return "keine_kreuzung";
    case LeftOutReason::NoClueCell:
      return "kein_hinweisfeld";
  }
  // Covers a value that matches no case, so that a string is returned on every path.
  return "keine_kreuzung";
}

// The letters of each word of a multi-word answer: breaks {5} of ten letters give [5, 5].
Json Parts(const std::vector<int>& grenzen, size_t length) {
  Json parts = Json::array();
  int before = 0;
  for (int k : grenzen) {
    // Skips a break that is not past the previous one or not inside the word, so no empty or
    // negative part is pushed: {0, 5, 5, 10} with ten letters still gives [5, 5].
    if (k <= before || k >= static_cast<int>(length)) continue;
    parts.push_back(k - before);
    before = k;
  }
  // The last word has no break after it; without a usable break this is the whole length.
  parts.push_back(static_cast<int>(length) - before);
  return parts;
}

Json CellOf(const Puzzle& p, const Zelle& z) {
  Json c;
  c["spalte"] = z.X + 1;
  c["zeile"] = z.Y + 1;
  c["buchstabe"] = ToUtf8(p.Grid(z.X, z.Y).Buchstabe);
  return c;
}

// The Lösungswort and its cells in the word's order, each with its circled number.
Json SolutionWord(const Puzzle& p) {
  const Marken& marks = p.Marks;
  Json cells = Json::array();
  for (size_t i = 0; i < marks.Loesungsfelder.size(); ++i) {
    Json c;
    c["nummer"] = i + 1;
    // Merged in after "nummer", so that the number stays the first field of the cell.
    c.update(CellOf(p, marks.Loesungsfelder[i]));
    cells.push_back(std::move(c));
  }
  Json word;
  word["wort"] = ToUtf8(marks.Loesungswort);
  word["felder"] = std::move(cells);
  return word;
}

Json GivenLetters(const Puzzle& p) {
  Json list = Json::array();
  for (const Zelle& z : p.Marks.Vorgaben) list.push_back(CellOf(p, z));
  return list;
}

Json PlacedWord(const Puzzle& p, const ClueEntry& e, bool horizontal) {
  const Feld& f = p.Grid(e.X, e.Y);
  // A horizontal and a vertical word may start in the same cell, so the direction picks which of
  // its two word indices counts.
  const int wort = horizontal ? f.WortH : f.WortV;
  Json w;
  w["nummer"] = e.Nummer;
  w["richtung"] = horizontal ? "waagerecht" : "senkrecht";
  w["spalte"] = e.X + 1;
  w["zeile"] = e.Y + 1;
  w["wort"] = ToUtf8(p.Words.Wort[static_cast<size_t>(wort)]);
  w["beschreibung"] = e.Beschreibung;
  const size_t i = static_cast<size_t>(wort);
  // Grenzen may be shorter than Wort, so the index is checked first; an answer without breaks gets
  // no "teile" field.
  if (i < p.Words.Grenzen.size() && !p.Words.Grenzen[i].empty()) {
    // The length comes from the word itself, not from its UTF-8 form, where an umlaut takes two
    // bytes.
    w["teile"] = Parts(p.Words.Grenzen[i], p.Words.Wort[i].size());
  }
  return w;
}

// The placed words by number, the horizontal one first where two share a number.
Json PlacedWords(const Puzzle& p) {
  const Nummerierung num = NumberClues(p.Grid, p.Words);
  Json list = Json::array();
  size_t h = 0;
  size_t v = 0;
  while (h < num.Horizontal.size() || v < num.Vertikal.size()) {
    // Merges two lists that must each ascend by number. Horizontal 1, 3 and vertical 1, 2 come out
    // as 1 horizontal, 1 vertical, 2, 3. Once the vertical list is used up, the loop condition
    // guarantees that a horizontal entry is left.
    const bool horizontal =
        v == num.Vertikal.size() ||
        (h < num.Horizontal.size() && num.Horizontal[h].Nummer <= num.Vertikal[v].Nummer);
    if (horizontal) {
      list.push_back(PlacedWord(p, num.Horizontal[h++], true));
    } else {
      list.push_back(PlacedWord(p, num.Vertikal[v++], false));
    }
  }
  return list;
}

Json LeftOut(const Puzzle& p, const std::vector<LeftOutWord>& left) {
  Json list = Json::array();
  for (const LeftOutWord& l : left) {
    const size_t i = static_cast<size_t>(l.Index);
    Json w;
    w["wort"] = ToUtf8(p.Words.Wort[i]);
    w["beschreibung"] = p.Words.Beschreibung[i];
    w["grund"] = ReasonCode(l.Reason);
    w["grundtext"] = ReasonText(l.Reason);
    list.push_back(std::move(w));
  }
  return list;
}

// Every clue of a Schwedenrätsel's clue cells, in reading order.
Json ClueCells(const Puzzle& p) {
  Json list = Json::array();
  for (const Hinweis& h : Hinweise(p.Grid)) {
    Json c;
    c["spalte"] = h.X + 1;
    c["zeile"] = h.Y + 1;
    // A clue alone in its cell is "ganz" whatever its Haelfte; only a shared cell is told apart
    // into top and bottom.
    c["haelfte"] = h.Anzahl == 1 ? "ganz" : h.Haelfte == 0 ? "oben" : "unten";
    c["pfeil"] = PfeilName(h.Art);
    c["wort"] = ToUtf8(p.Words.Wort[static_cast<size_t>(h.Wort)]);
    c["beschreibung"] = p.Words.Hinweis(h.Wort);
    list.push_back(std::move(c));
  }
  return list;
}

}  // namespace

std::string ReportText(const Puzzle& p) {
  const std::vector<LeftOutWord> left = LeftOutWords(p);
  Json report;
  report["quelldatei"] = p.Quelldatei;
  report["breite"] = p.Grid.Breite();
  report["hoehe"] = p.Grid.Hoehe();
  // A start word index outside the list gives an empty string, so the field is present either way.
  report["startwort"] = p.Startwort >= 0 && p.Startwort < p.Words.size()
                            ? ToUtf8(p.Words.Wort[static_cast<size_t>(p.Startwort)])
                            : std::string();
  report["woerter"] = p.Total;
  report["untergebracht"] = p.Placed;
  report["fehlend"] = left.size();
  report["platziert"] = PlacedWords(p);
  report["fehlende"] = LeftOut(p, left);
  if (!p.Marks.Loesungsfelder.empty()) report["loesungswort"] = SolutionWord(p);
  if (!p.Marks.Vorgaben.empty()) report["vorgaben"] = GivenLetters(p);
  if (HatHinweisfelder(p.Grid)) {
    report["hinweisfelder"] = ClueCells(p);
    // Rounds to three decimals: 0.87654 becomes 877 and then 0.877.
    report["fuellgrad"] = std::round(Fuellgrad(p.Grid).Anteil() * 1000) / 1000;
  }
  if (HasOwnTitle(p)) report["titel"] = p.Titel;
  return JsonText(report);
}

}  // namespace velmor::output
