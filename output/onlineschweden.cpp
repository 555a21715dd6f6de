/*
 * Gives the online page of a grid with clue cells its data, its clue cells and its style and
 * script. OnlineCluesData lists the clues with their arrows and answer starts, OnlineClueCell
 * writes the table cell that shows them, and InsertOnlineClues adds the style and script to a page
 * text. All three read the same puzzle, so the coordinates in the data match those in the cell
 * ids.
 */
#include "onlineschweden.h"

#include <string_view>

#include "nummerierung.h"
#include "onlineschweden_text.h"
#include "schweden.h"
#include "templatemerge.h"

namespace velmor::output {

namespace {

std::string Num(int v) { return std::to_string(v); }

// The answer's first cell and direction, from its clue cell and arrow: straight on
// past the clue cell, or bent from the cell beside it.
std::string AnswerStart(const Hinweis& h) {
  // A clue at (0, 0) with RunterRechts gives [0, 1, 'waagerecht'], with RechtsRunter [1, 0,
  // 'senkrecht']. Keiner leaves the clue cell itself as the start, marked 'waagerecht'.
  int x = h.X;
  int y = h.Y;
  bool waagerecht = true;
  switch (h.Art) {
    case Pfeil::Rechts:
      ++x;
      break;
    case Pfeil::Runter:
      ++y;
      waagerecht = false;
      break;
    case Pfeil::RunterRechts:
      ++y;
      break;
    case Pfeil::RechtsRunter:
      ++x;
      waagerecht = false;
      break;
    case Pfeil::Keiner:
      break;
  }
  return std::string("[").append(Num(x)).append(", ").append(Num(y)).append(
      waagerecht ? ", 'waagerecht']" : ", 'senkrecht']");
}

}  // namespace

std::string OnlineCluesData(const Puzzle& puzzle) {
  const std::vector<Hinweis> hinweise = Hinweise(puzzle.Grid);
  if (hinweise.empty()) return {};
  std::string out = "const Hinweisfelder = [\r\n";
  for (size_t i = 0; i < hinweise.size(); ++i) {
    const Hinweis& h = hinweise[i];
    out.append("  { x: ")
        .append(Num(h.X))
        .append(", y: ")
        .append(Num(h.Y))
        .append(", haelfte: ")
        .append(Num(h.Haelfte))
        .append(", anzahl: ")
        .append(Num(h.Anzahl))
        .append(", pfeil: '")
        .append(PfeilName(h.Art))
        .append("', wort: ")
        .append(AnswerStart(h))
        .append(i + 1 < hinweise.size() ? " },\r\n" : " }\r\n");
  }
  return out + "];\r\n";
}

std::string OnlineClueCell(const Puzzle& puzzle, int x, int y) {
  const Feld& feld = puzzle.Grid(x, y);
  const std::string xs = Num(x);
  const std::string ys = Num(y);
  // The ids carry the column before the row: the cell at x = 3, y = 2 is F3b2 and its empty span
  // F3a2.
  std::string td = std::string(" <td id='F").append(xs).append("b").append(ys);
  td.append("' class='X hf").append(feld.HinweisAnzahl() == 2 ? " zwei" : "").append("'>");
  td.append("<span class='u' id='F").append(xs).append("a").append(ys).append("'></span>");
  // The count bounds the loop because just the first HinweisAnzahl() entries of Hinweis are read
  // as word indices; two clues also bring the class "zwei".
  for (int h = 0; h < feld.HinweisAnzahl(); ++h) {
    td.append("<div class='hw'>")
        .append(HtmlClue(puzzle.Words.Hinweis(feld.Hinweis[h])))
        .append("</div>");
  }
  return td + "</td>\r\n";
}

std::string InsertOnlineClues(std::string page, const Puzzle& puzzle) {
  if (!HatHinweisfelder(puzzle.Grid)) return page;
  return AddToPage(std::move(page),
                   CrLf(std::string("<style>\n") + kOnlineCluesStyleText + "</style>\n"),
                   CrLf(std::string("<script>\n") + kOnlineCluesScriptText + "</script>\n"));
}

}  // namespace velmor::output
