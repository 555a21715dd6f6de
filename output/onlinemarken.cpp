/*
 * Turns a Marken object into pieces of the online page. OnlineMarksData, OnlineCellClass and
 * OnlineCellNumber give strings for the script data and the table cells, while InsertOnlineMarks
 * works on a page text already built and puts the style and scripts into it. Without marks these
 * functions add nothing, so a caller can use them unconditionally.
 */
#include "onlinemarken.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "onlinemarken_text.h"

namespace velmor::output {

namespace {

// "[[x, y], [x, y]]"
std::string CellList(const std::vector<Zelle>& cells) {
  std::string out = "[";
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ", ";
    out += "[" + std::to_string(cells[i].X) + ", " + std::to_string(cells[i].Y) + "]";
  }
  return out + "]";
}

// The text with each line ending in CR LF, as the merged page's lines do.
std::string CrLf(std::string_view text) {
  // Every CR is dropped first and written anew before each LF, so LF and CR LF input give the same
  // result. A missing last line end is added; empty text stays empty.
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') out += '\r';
    out += c;
  }
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out;
}

// Position of the first (or last) `tag` in any case, or npos.
size_t FindTagIgnoringCase(const std::string& page, std::string_view tag, bool last) {
  // Lowering works byte by byte and keeps the length, so a position found in the copy also fits
  // the page. The tag itself must be passed in lower case.
  std::string lower = page;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return last ? lower.rfind(tag) : lower.find(tag);
}

}  // namespace

std::string OnlineMarksData(const Marken& marken) {
  if (marken.Empty()) return {};
  return "const Marken = {\r\n  loesungswort: " + CellList(marken.Loesungsfelder) +
         ",\r\n  vorgaben: " + CellList(marken.Vorgaben) + "\r\n};\r\n";
}

std::string OnlineCellClass(const Marken& marken, int x, int y) {
  std::string classes;
  const auto add = [&](const char* name) {
    if (!classes.empty()) classes += ' ';
    classes += name;
  };
  if (marken.KreisNummer(x, y) > 0) add("kreis");
  if (marken.IstGegeben(x, y)) add("vorgabe");
  // The bars come as bits, so a cell can have both: a circle with bars on the right and below
  // gives " class='kreis balkenR balkenU'".
  const uint8_t bars = marken.BalkenAn(x, y);
  if (bars & kBalkenRechts) add("balkenR");
  if (bars & kBalkenUnten) add("balkenU");
  return classes.empty() ? classes : " class='" + classes + "'";
}

std::string OnlineCellNumber(const Marken& marken, int x, int y) {
  const int n = marken.KreisNummer(x, y);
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

std::string InsertOnlineMarks(std::string page, const Marken& marken) {
  if (marken.Empty()) return page;
  const std::string style = OnlineMarksHead();
  const std::string script = OnlineMarksScript();
  const size_t head = FindTagIgnoringCase(page, "</head>", false);
  if (head != std::string::npos) page.insert(head, style);
  // The search for </body> comes after the head insertion, since that shifts the positions behind
  // it; an earlier result would point to the wrong place.
  const size_t body = FindTagIgnoringCase(page, "</body>", true);
  const std::string atBody = head == std::string::npos ? style + script : script;
  if (body == std::string::npos) return page + atBody;
  page.insert(body, atBody);
  return page;
}

}  // namespace velmor::output
