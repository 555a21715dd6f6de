/*
 * Draws the grid and the clue lists as plain text. NumberClues supplies the class and number of
 * each cell as well as both clue lists, so the numbers in the grid and those beside the clues come
 * from one numbering. WriteTxtPuzzle passes the finished text to an atomic write.
 */
#include "txtraetsel.h"

#include "ausgabe.h"
#include "fileio.h"
#include "nummerierung.h"

namespace velmor::output {

namespace {

// The first-line field of a numbered cell: the bar, the number left-aligned in four
// characters. A number of five or more digits is written whole (the field grows)
// rather than losing digits.
std::string NumberField(int nummer) {
  // Five characters are the bar plus four: 12 gives "|12  ", while 12345 gives "|12345".
  std::string field = std::string("|").append(std::to_string(nummer));
  while (field.size() < 5) field += ' ';
  return field;
}

}  // namespace

std::string TxtPuzzleText(const Gitter& gitter, int breite, int hoehe, const Wortliste& liste,
                          const Marken& /*marken*/) {
  const Nummerierung num = NumberClues(gitter, breite, hoehe, liste);

  std::string border;
  for (int x = 0; x < breite; ++x) border += "+----";
  border += "+\r\n";

  std::string text;
  for (int y = 0; y < hoehe; ++y) {
    // A row of cells is two text lines, built side by side; each case must add to both or the bars
    // shift.
    std::string first;
    std::string second;
    for (int x = 0; x < breite; ++x) {
      switch (num.Klasse(x, y)) {
        case Zellklasse::Blocked:
          first += "|XXXX";
          second += "|XXXX";
          break;
        case Zellklasse::Numbered:
          first += NumberField(num.Nummer(x, y));
          second += "|    ";
          break;
        case Zellklasse::Open:
          first += "|    ";
          second += "|    ";
          break;
      }
    }
    // Each row draws only the border above it; the one after the loop closes the grid.
    text += border;
    text += first + "|\r\n";
    text += second + "|\r\n";
  }
  text += border;
  text += "\r\n\r\n\r\n";

  text += "Horizontal:\r\n~~~~~~~~~~~\r\n";
  for (const ClueEntry& e : num.Horizontal) text += EntryText(e) + "\r\n";
  text += "\r\n\r\n";
  text += "Vertikal:\r\n~~~~~~~~~\r\n";
  for (const ClueEntry& e : num.Vertikal) text += EntryText(e) + "\r\n";
  text += "\r\n\r\n";
  text += FooterLine() + "\r\n";
  return text;
}

Status WriteTxtPuzzle(const Gitter& gitter, int breite, int hoehe, const Wortliste& liste,
                      const std::string& path) {
  return WriteFileAtomically(path, TxtPuzzleText(gitter, breite, hoehe, liste), kWhatTxt);
}

}  // namespace velmor::output
