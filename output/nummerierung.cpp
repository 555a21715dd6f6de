/*
 * Walks the grid once to hand out clue numbers, and turns stored clues into text for plain outputs
 * and pages. NumberClues fills the cell classes, the numbers and the two entry lists together; an
 * entry then goes through EntryText, or through HtmlEntryText, which passes the clue to HtmlClue
 * and its tag matcher. BoundaryStyle stands apart and reads the grid alone, not the numbering.
 */
#include "nummerierung.h"

#include <cassert>

namespace velmor::output {

Nummerierung NumberClues(const Gitter& gitter, const Wortliste& liste) {
  const int breite = gitter.Breite();
  const int hoehe = gitter.Hoehe();
  assert(breite >= 1 && hoehe >= 1);
  Nummerierung r;
  r.Breite = breite;
  r.Hoehe = hoehe;
  const size_t cells = static_cast<size_t>(breite) * static_cast<size_t>(hoehe);
  // Blocked and 0 are preset, so the walk can skip a cell without words and still leave valid
  // values for it.
  r.Klassen.assign(cells, Zellklasse::Blocked);
  r.Nummern.assign(cells, 0);

  auto clue = [&liste](int wort) -> std::string {
    assert(wort >= 0 && wort < liste.size());
    return liste.Hinweis(wort);
  };

  int n = 1;
  size_t i = 0;
  for (int y = 0; y < hoehe; ++y) {
    // i steps in the loop header so that both continue paths advance it too; it stays y * breite +
    // x, so in a grid 5 wide the cell (2, 1) has index 7.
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
  // For x = 0 or y = 0 these lookups use -1, so the grid has to answer coordinates just outside
  // its edge.
  const Feld& links = gitter(x - 1, y);
  const Feld& oben = gitter(x, y - 1);
  const bool left = !links.FreiVonWorten() && f.WortH != links.WortH;
  const bool top = !oben.FreiVonWorten() && f.WortV != oben.WortV;
  if (left && top) return " style='border-left-width:3px;border-top-width:3px;'";
  if (left) return " style='border-left-width:3px;'";
  if (top) return " style='border-top-width:3px;'";
  return {};
}

namespace {

// The length of the allowed tag at the start of `s`, 0 when there is none.
size_t AllowedTagAt(std::string_view s) {
  static constexpr std::string_view kNames[] = {"b", "i", "u", "em", "strong", "sub", "sup"};
  const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  const auto startsWith = [&](std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
      if (lower(text[k]) != word[k]) return false;
    }
    return true;
  };
  if (s.size() < 3 || s[0] != '<') return 0;
  const bool closing = s[1] == '/';
  const std::string_view rest = s.substr(closing ? 2 : 1);
  for (std::string_view name : kNames) {
    // The ">" must follow the name directly, which rejects attributes and keeps "b" from matching
    // "<br>". For "</em>" the length is 2 + 2 + 1 = 5.
    if (startsWith(rest, name) && rest.size() > name.size() && rest[name.size()] == '>') {
      return (closing ? 2 : 1) + name.size() + 1;
    }
  }
  if (!closing && startsWith(rest, "br")) {
    for (std::string_view end : {">", "/>", " />"}) {
      if (rest.substr(2, end.size()) == end) return 1 + 2 + end.size();
    }
  }
  return 0;
}

}  // namespace

std::string HtmlClue(std::string_view clue) {
  std::string out;
  out.reserve(clue.size());
  // Bytes are copied singly, which leaves UTF-8 sequences whole because "<" and ">" never occur
  // inside one. "<b>x</b><3" becomes "<b>x</b>&lt;3".
  for (size_t i = 0; i < clue.size();) {
    if (const size_t tag = AllowedTagAt(clue.substr(i)); tag > 0) {
      out.append(clue.substr(i, tag));
      i += tag;
      continue;
    }
    if (clue[i] == '<') {
      out += "&lt;";
    } else if (clue[i] == '>') {
      out += "&gt;";
    } else {
      out += clue[i];
    }
    ++i;
  }
  return out;
}

std::string HtmlEntryText(const ClueEntry& entry) {
  return std::to_string(entry.Nummer) + ". " + HtmlClue(entry.Beschreibung);
}

std::string EntryText(const ClueEntry& entry) {
  return std::to_string(entry.Nummer) + ". " + entry.Beschreibung;
}

}  // namespace velmor::output
