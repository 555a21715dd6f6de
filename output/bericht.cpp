/*
 * Builds the report as a single ordered JSON object, so the keys appear in the order in which they
 * are assigned. The left-out words are determined once and serve both the count and the list. The
 * placed words come from a fresh clue numbering whose two lists are merged into one. Both lists
 * find a word's spelling through its index in the puzzle's word list.
 */
#include "bericht.h"

#include "fehlende.h"
#include "jsontext.h"
#include "nummerierung.h"
#include "text.h"

namespace velmor::output {

namespace {

using Json = nlohmann::ordered_json;

// A stable name of the reason for scripts, beside its German text.
const char* ReasonCode(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::TooLong:
      return "zu_lang";
    case LeftOutReason::NoCrossing:
      return "keine_kreuzung";
  }
  return "keine_kreuzung";
}

// A clue entry holds the number, cell and clue but not the word, so the word's index is read from
// the entry's first cell. That cell must hold a word in the given direction, because the index
// goes unchecked into the word list. Cells count from 0 inside and from 1 in the report: X 0
// becomes "spalte" 1.
Json PlacedWord(const Puzzle& p, const ClueEntry& e, bool horizontal) {
  const Feld& f = p.Grid(e.X, e.Y);
  const int wort = horizontal ? f.WortH : f.WortV;
  Json w;
  w["nummer"] = e.Nummer;
  w["richtung"] = horizontal ? "waagerecht" : "senkrecht";
  w["spalte"] = e.X + 1;
  w["zeile"] = e.Y + 1;
  w["wort"] = ToUtf8(p.Words.Wort[static_cast<size_t>(wort)]);
  w["beschreibung"] = e.Beschreibung;
  return w;
}

// The placed words by number, the horizontal one first where two share a number.
Json PlacedWords(const Puzzle& p) {
  const Nummerierung num = NumberClues(p.Grid, p.Breite, p.Hoehe, p.Words);
  Json list = Json::array();
  size_t h = 0;
  size_t v = 0;
  while (h < num.Horizontal.size() || v < num.Vertikal.size()) {
    // Both lists must be in ascending order of number. Horizontal 1, 4 and vertical 1, 2 come out
    // as 1 horizontal, 1 vertical, 2 vertical, 4 horizontal. The size tests come first so that
    // neither list is read past its end.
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

}  // namespace

std::string ReportText(const Puzzle& p) {
  const std::vector<LeftOutWord> left = LeftOutWords(p);
  Json report;
  report["quelldatei"] = p.Quelldatei;
  report["breite"] = p.Breite;
  report["hoehe"] = p.Hoehe;
  // An index outside the word list gives an empty string, so the key is present in either case.
  report["startwort"] = p.Startwort >= 0 && p.Startwort < p.Words.size()
                            ? ToUtf8(p.Words.Wort[static_cast<size_t>(p.Startwort)])
                            : std::string();
  report["woerter"] = p.Total;
  report["untergebracht"] = p.Placed;
  report["fehlend"] = left.size();
  report["platziert"] = PlacedWords(p);
  report["fehlende"] = LeftOut(p, left);
  return JsonText(report);
}

}  // namespace velmor::output
