#include "txtpuzzle.h"

#include <algorithm>

#include "footerline.h"
#include "nummerierung.h"
#include "text.h"
#include "titel.h"

namespace velmor::output {

namespace {

// Wider rows of Lösungswort boxes wrap.
constexpr size_t kMaxBoxLine = 80;

std::u32string Circled(int nummer) {
  std::u32string text = U"(";
  for (char c : std::to_string(nummer)) text += static_cast<char32_t>(c);
  return text + U")";
}

// The two lines of a letter cell without their bars: the clue number (empty: none)
// left-aligned in the first, the given letter (0: none) one blank in and the circled
// number (0: none) right-aligned in the second. With both, the letter moves to the
// front ("A(3)"), or to the end of the first line where that does not fit ("12 A" over
// "(10)"); a field grows only where even that does not fit.
struct CellLines {
  std::u32string First;
  std::u32string Second;
};

CellLines LetterCell(const std::string& nummer, char32_t letter, int kreis) {
  const std::u32string circle = kreis > 0 ? Circled(kreis) : std::u32string();
  CellLines cell{FromUtf8(nummer), {}};
  const bool letterUp = letter != 0 && !circle.empty() && circle.size() + 1 > 4;
  if (letterUp) {
    while (cell.First.size() < 3) cell.First += U' ';
    cell.First += letter;
  } else if (letter != 0) {
    cell.Second = circle.empty() ? std::u32string{U' ', letter} : std::u32string{letter};
  }
  while (cell.First.size() < 4) cell.First += U' ';
  while (cell.Second.size() + circle.size() < 4) cell.Second += U' ';
  cell.Second += circle;
  return cell;
}

// The bar left of cell x in row y: "#" at a word break, else "|".
char LeftBar(const Marken& marks, int x, int y) {
  return x > 0 && (marks.BalkenAn(x - 1, y) & kBalkenRechts) != 0 ? '#' : '|';
}

// The border line under row y (-1: the top line): "====" under a cell with a word break
// below it.
std::string Border(const Marken& marks, int breite, int hoehe, int y) {
  std::string border;
  for (int x = 0; x < breite; ++x) {
    const bool bar = y >= 0 && y < hoehe && (marks.BalkenAn(x, y) & kBalkenUnten) != 0;
    border += bar ? "+====" : "+----";
  }
  return border + "+\r\n";
}

// The Lösungswort's heading and its numbered boxes, as many a line as fit; empty
// without a Lösungswort.
std::string SolutionBoxes(const Marken& marks, int breite) {
  const size_t count = marks.Loesungsfelder.size();
  if (count == 0) return {};
  const size_t inner = std::max<size_t>(4, Circled(static_cast<int>(count)).size());
  const size_t gridWidth = 5 * static_cast<size_t>(breite) + 1;
  const size_t perLine = std::max<size_t>(1, (std::min(gridWidth, kMaxBoxLine) - 1) / (inner + 1));
  auto border = [inner](size_t boxes) {
    std::string line;
    for (size_t i = 0; i < boxes; ++i) line.append("+").append(inner, '-');
    return line + "+\r\n";
  };
  std::string text = "Lösungswort:\r\n~~~~~~~~~~~~\r\n";
  for (size_t first = 0; first < count; first += perLine) {
    const size_t boxes = std::min(perLine, count - first);
    if (first == 0) text += border(boxes);
    std::string empty;
    std::u32string numbers;
    for (size_t i = first; i < first + boxes; ++i) {
      empty.append("|").append(inner, ' ');
      numbers += U'|';
      const std::u32string circle = Circled(static_cast<int>(i) + 1);
      numbers += std::u32string(inner - circle.size(), U' ') + circle;
    }
    text += empty + "|\r\n" + ToUtf8(numbers) + "|\r\n" + border(boxes);
  }
  return text;
}

// A title of its own over the grid, underlined as the clue headings are, then an empty
// line; nothing without one.
std::string Heading(const Puzzle& p) {
  if (!HasOwnTitle(p)) return {};
  size_t columns = 0;
  for (char32_t c : FromUtf8(p.Titel)) columns += static_cast<size_t>(Columns(c));
  return p.Titel + "\r\n" + std::string(std::max<size_t>(columns, 1), '~') + "\r\n\r\n";
}

}  // namespace

std::string TxtPuzzleText(const Puzzle& p) {
  const Gitter& gitter = p.Grid;
  const int breite = gitter.Breite();
  const int hoehe = gitter.Hoehe();
  const Nummerierung num = NumberClues(gitter, p.Words);
  const Marken& marks = p.Marks;

  std::string text = Heading(p);
  text += Border(marks, breite, hoehe, -1);
  for (int y = 0; y < hoehe; ++y) {
    std::string first;
    std::string second;
    for (int x = 0; x < breite; ++x) {
      const std::string bar(1, LeftBar(marks, x, y));
      if (num.Klasse(x, y) == Zellklasse::Blocked) {
        first += bar + "XXXX";
        second += bar + "XXXX";
        continue;
      }
      const std::string nummer = num.Klasse(x, y) == Zellklasse::Numbered
                                     ? std::to_string(num.Nummer(x, y))
                                     : std::string();
      const char32_t letter = marks.IstGegeben(x, y) ? gitter(x, y).Buchstabe : U'\0';
      const CellLines cell = LetterCell(nummer, letter, marks.KreisNummer(x, y));
      first += bar + ToUtf8(cell.First);
      second += bar + ToUtf8(cell.Second);
    }
    const std::string last(1, LeftBar(marks, breite, y));
    text += first + last + "\r\n";
    text += second + last + "\r\n";
    text += Border(marks, breite, hoehe, y);
  }
  const std::string boxes = SolutionBoxes(marks, breite);
  if (!boxes.empty()) text += "\r\n" + boxes;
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

}  // namespace velmor::output
