/*
 * Builds the online page's additions from puzzle.Marks: the script data, the class and circle
 * number of a cell, and the style and scripts. InsertOnlineMarks takes the page text and leaves
 * the placing to AddToPage. The strings for data and cells are returned separately, so the caller
 * has to put them into the page itself.
 */
#include "onlinemarks.h"

#include <string_view>
#include <vector>

#include "onlinemarks_text.h"
#include "templatemerge.h"

namespace velmor::output {

namespace {

// "[[x, y], [x, y]]"
std::string CellList(const std::vector<Zelle>& cells) {
  // Without cells the result is "[]", so the script still gets an array for a kind of mark the
  // puzzle lacks.
  std::string out = "[";
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ", ";
    out += "[";
    out += std::to_string(cells[i].X) + ", " + std::to_string(cells[i].Y) + "]";
  }
  return out + "]";
}

}  // namespace

std::string OnlineMarksData(const Puzzle& puzzle) {
  const Marken& marken = puzzle.Marks;
  if (marken.Empty()) return {};
  return "const Marken = {\r\n  loesungswort: " + CellList(marken.Loesungsfelder) +
         ",\r\n  vorgaben: " + CellList(marken.Vorgaben) + "\r\n};\r\n";
}

std::string OnlineCellClass(const Puzzle& puzzle, int x, int y) {
  const Marken& marken = puzzle.Marks;
  std::string classes;
  const auto add = [&](const char* name) {
    if (!classes.empty()) classes += ' ';
    classes += name;
  };
  if (marken.KreisNummer(x, y) > 0) add("kreis");
  if (marken.IstGegeben(x, y)) add("vorgabe");
  const uint8_t bars = marken.BalkenAn(x, y);
  if (bars & kBalkenRechts) add("balkenR");
  if (bars & kBalkenUnten) add("balkenU");
  // The leading blank comes with the attribute, so a cell without marks adds nothing at all to its
  // tag.
  return classes.empty() ? classes : " class='" + classes + "'";
}

std::string OnlineCellNumber(const Puzzle& puzzle, int x, int y) {
  const int n = puzzle.Marks.KreisNummer(x, y);
  if (n <= 0) return {};
  return "<span class='kreisNr' aria-hidden='true'>" + std::to_string(n) + "</span>";
}

std::string OnlineMarksHead() {
  return CrLf(std::string("<style>\n") + kOnlineMarksStyleText + "</style>\n<script>\n" +
              kOnlineMarksHeadScriptText + "</script>\n");
}

std::string OnlineMarksScript() {
  return CrLf(std::string("<script>\n") + kOnlineMarksScriptText + "</script>\n");
}

std::string InsertOnlineMarks(std::string page, const Puzzle& puzzle) {
  if (puzzle.Marks.Empty()) return page;
  // The page is this function's own copy and is moved on, which spares copying the whole text
  // again.
  return AddToPage(std::move(page), OnlineMarksHead(), OnlineMarksScript());
}

}  // namespace velmor::output
