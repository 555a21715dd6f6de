/*
 * Generates the table rows, clue lists and script data of the two HTML pages and merges them into
 * their templates. Each Prepare function builds its fragments, turns them into placeholder pairs,
 * merges the template and then adds the title, marks and extras to the finished text. The result
 * is an OutputStep that lists the file contents with their paths and names the page to open. A
 * grid with clue cells has its own builder for printing, but only a branch inside the common loop
 * for the online page. Element ids, mouse handlers and script arrays all use the same x and y
 * counted from 0, so they have to change together.
 */
#include "htmlpages.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "fileio.h"
#include "nummerierung.h"
#include "onlinemarks.h"
#include "onlineschweden.h"
#include "printextras.h"
#include "schweden.h"
#include "text.h"
#include "titel.h"

namespace velmor::output {

namespace {

// A title of its own replaces the text of the page's <title> and of its first <h1>,
// where the template has them; clue markup rules it as any text of the page.
std::string WithTitle(std::string page, const Puzzle& p) {
  if (!HasOwnTitle(p)) return page;
  const std::string html = HtmlClue(p.Titel);
  return ReplaceElementContent(ReplaceElementContent(std::move(page), "title", html), "h1", html);
}

std::string Num(int v) { return std::to_string(v); }

// A solution letter inside a single-quoted script string.
std::string ScriptLetter(char32_t c) {
  // A bare quote would end the script string and a bare backslash would start an escape, so each
  // gets a backslash in front. Every other letter goes out as plain UTF-8.
  if (c == U'\'') return "\\'";
  if (c == U'\\') return "\\\\";
  return ToUtf8(c);
}

// The value is the entry's first cell as "XaY", for example "3a0" for column 3, row 0.
// BuildOnlineFragments gives the span in that cell the id "F3a0", so the two forms must stay
// alike.
std::string OptionLine(const ClueEntry& e) {
  return "<option value='" + Num(e.X) + "a" + Num(e.Y) + "'>" + HtmlEntryText(e) + "</option>\r\n";
}

// Cells of the word that starts at the entry's cell: the run of puzzle cells, going
// right (or down), that belong to the same word as that first cell.
int WordLength(const Gitter& gitter, const ClueEntry& e, bool horizontal) {
  const auto wordAt = [&](int x, int y) {
    const Feld& f = gitter(x, y);
    return horizontal ? f.WortH : f.WortV;
  };
  // The first cell must hold a word in this direction. With -1, the index for no word, the loop
  // would count a run of cells without a word.
  const int16_t word = wordAt(e.X, e.Y);
  int length = 0;
  // InPuzzle is tested before the cell is read, which ends the run at the grid's edge. Comparing
  // the index also ends it where another word follows directly: the indexes 5, 5, 5, 8 give length
  // 3.
  for (int x = e.X, y = e.Y; gitter.InPuzzle(x, y) && wordAt(x, y) == word;
       horizontal ? ++x : ++y) {
    ++length;
  }
  return length;
}

// One element of the array Woerter, without separator or line end.
std::string WordObject(const Gitter& gitter, const ClueEntry& e, bool horizontal) {
  std::string line = "  { x: ";
  line.append(Num(e.X)).append(", y: ").append(Num(e.Y));
  line.append(", richtung: '").append(horizontal ? "waagerecht" : "senkrecht");
  line.append("', laenge: ").append(Num(WordLength(gitter, e, horizontal)));
  line.append(", nummer: ").append(Num(e.Nummer)).append(" }");
  return line;
}

// A Schwedenrätsel's cells, larger than the page's own to hold the clues.
constexpr const char* kClueCellSize = "width:13mm;height:13mm;min-width:13mm;max-width:13mm;";

// The arrow of a clue as a character after its text.
const char* ArrowText(Pfeil art) {
  switch (art) {
    case Pfeil::Rechts:
      return "→";
    case Pfeil::Runter:
      return "↓";
    case Pfeil::RunterRechts:
      return "↳";
    case Pfeil::RechtsRunter:
      return "↴";
    // Keiner ends in the empty text below, so callers can append the result without a test.
    case Pfeil::Keiner:
      break;
  }
  return "";
}

// `style` (empty or " style='…'") with the declarations `more` added.
std::string WithStyle(const std::string& style, const std::string& more) {
  if (style.empty()) return " style='" + more + "'";
  std::string s = style;
  // The new declarations go in before the closing quote, so `style` must end with that quote and
  // its last declaration with a semicolon: " style='a:b;'" and "c:d;" become " style='a:b;c:d;'".
  s.insert(s.size() - 1, more);
  return s;
}

// The grid of a Schwedenrätsel for the page for printing: clue cells with their clues
// and arrows, letter cells without numbers; the clue lists only point to the grid.
PrintFragments SchwedenPrintFragments(const Puzzle& p) {
  const Gitter& gitter = p.Grid;
  const Nummerierung num = NumberClues(gitter, p.Words);
  PrintFragments f;
  for (int y = 0; y < gitter.Hoehe(); ++y) {
    f.Tabelle += "<tr>\r\n";
    for (int x = 0; x < gitter.Breite(); ++x) {
      const Feld& feld = gitter(x, y);
      if (feld.IstHinweisfeld()) {
        const int n = feld.HinweisAnzahl();
        f.Tabelle += std::string(" <td class='X' style='")
                         .append(kClueCellSize)
                         .append(
                             "background:#e4e4e4;color:#000;font-weight:normal;font-size:5.5pt;"
                             "line-height:1.1;text-align:center;vertical-align:middle;"
                             "padding:0.3mm;hyphens:auto;overflow-wrap:anywhere'>");
        for (int h = 0; h < n; ++h) {
          // A single clue may take 12.4mm of the 13mm cell, two get 6.1mm each. Longer text is cut
          // off instead of stretching the row. The second clue (h == 1) carries the dividing line.
          f.Tabelle += std::string("<div style='overflow:hidden;max-height:")
                           .append(n == 2 ? "6.1mm" : "12.4mm")
                           .append(h == 1 ? "; border-top: 1px solid #000; padding-top: 0.3mm" : "")
                           .append("'>")
                           .append(HtmlClue(p.Words.Hinweis(feld.Hinweis[h])))
                           .append(" <b>")
                           .append(ArrowText(feld.PfeilVon(h)))
                           .append("</b></div>");
        }
        f.Tabelle += "</td>\r\n";
        continue;
      }
      if (num.Klasse(x, y) == Zellklasse::Blocked) {
        f.Tabelle +=
            std::string(" <td class='X' style='").append(kClueCellSize).append("'></td>\r\n");
        continue;
      }
      f.Tabelle += " ";
      f.Tabelle += MarkedCell(p, x, y, WithStyle(BoundaryStyle(gitter, x, y), kClueCellSize), "",
                              feld.Buchstabe, true);
      f.Tabelle += "\r\n";
    }
    f.Tabelle += "</tr>\r\n";
  }
  // The note takes the place of the horizontal list. BeschrY stays empty, so its placeholder is
  // replaced by nothing.
  f.BeschrX = "Die Fragen stehen im Gitter, die Pfeile zeigen auf die Antworten.<br>\r\n";
  return f;
}

// RFC 4648 base64 with padding.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each started group of three bytes gives four characters: 5 bytes need (5 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) {
      // Missing bytes of the last group count as zero, so the 24 bits are filled from the top in
      // every group. Without the cast to unsigned char, a byte from 0x80 up could be negative and
      // overwrite the bits of the bytes before it.
      v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (size_t k = 0; k < 4; ++k) {
      // A group of n bytes gives n + 1 digits, and "=" fills the rest. The single byte 0x4D
      // becomes 0x4D0000, whose first two digits are 19 and 16, so the output is "TQ==".
      out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

// The image as a data URI; its type from its first bytes, GIF (as its name says) unless
// they show PNG or JPEG.
std::string DataUri(std::string_view image) {
  const char* type = "image/gif";
  // An image shorter than the signature just compares unequal, since substr stops at the end of
  // the data.
  if (image.substr(0, 8) == "\x89PNG\r\n\x1a\n") type = "image/png";
  if (image.substr(0, 3) == "\xFF\xD8\xFF") type = "image/jpeg";
  return std::string("data:").append(type).append(";base64,").append(Base64(image));
}

// Whether `name` at `at` in `page` stands as a whole address: in url(...), between the
// same quotes, or as an unquoted attribute value (=name followed by a blank or ">").
bool IsAddress(const std::string& page, size_t at, size_t length) {
  // A whole address has a character on either side, so a name at the very start or end of the page
  // does not count. This test also keeps the two reads below in range.
  if (at == 0 || at + length >= page.size()) return false;
  const char before = page[at - 1];
  const char after = page[at + length];
  // The character in front decides which one must follow. url(nr.gif) and "nr.gif" match, while
  // "img/nr.gif" does not, because a slash stands before the name.
  if (before == '(') return after == ')';
  if (before == '"' || before == '\'') return after == before;
  if (before == '=')
    return after == '>' || after == ' ' || after == '\t' || after == '\r' || after == '\n';
  return false;
}

std::string ReplaceAddress(std::string page, const std::string& name, const std::string& uri) {
  for (size_t at = page.find(name); at != std::string::npos; at = page.find(name, at)) {
    if (IsAddress(page, at, name.size())) {
      page.replace(at, name.size(), uri);
      // The search goes on behind the inserted URI, so the long image data is not scanned again
      // and the changed page length does no harm.
      at += uri.size();
    } else {
      at += name.size();
    }
  }
  return page;
}

}  // namespace

std::string ImagesInside(std::string page, std::string_view falsch, std::string_view richtig) {
  // The second pass also runs over the data inserted by the first. It finds nothing there, because
  // base64 has no dot and so cannot contain "nu.gif".
  page = ReplaceAddress(std::move(page), "nr.gif", DataUri(falsch));
  return ReplaceAddress(std::move(page), "nu.gif", DataUri(richtig));
}

PrintFragments BuildPrintFragments(const Puzzle& p) {
  if (HatHinweisfelder(p.Grid)) return SchwedenPrintFragments(p);
  const Gitter& gitter = p.Grid;
  const int breite = gitter.Breite();
  const int hoehe = gitter.Hoehe();
  const Nummerierung num = NumberClues(gitter, p.Words);
  PrintFragments f;
  for (int y = 0; y < hoehe; ++y) {
    f.Tabelle += "<tr>\r\n";
    for (int x = 0; x < breite; ++x) {
      const Zellklasse k = num.Klasse(x, y);
      if (k == Zellklasse::Blocked) {
        f.Tabelle += " <td class='X'></td>\r\n";
        continue;
      }
      // Only the first cell of a clue has a number. An open letter cell passes an empty text to
      // MarkedCell.
      const std::string number = k == Zellklasse::Numbered ? Num(num.Nummer(x, y)) : "";
      f.Tabelle += " ";
      f.Tabelle +=
          MarkedCell(p, x, y, BoundaryStyle(gitter, x, y), number, gitter(x, y).Buchstabe, true);
      f.Tabelle += "\r\n";
    }
    f.Tabelle += "</tr>\r\n";
  }
  for (const ClueEntry& e : num.Horizontal) f.BeschrX += HtmlEntryText(e) + "<br>\r\n";
  for (const ClueEntry& e : num.Vertikal) f.BeschrY += HtmlEntryText(e) + "<br>\r\n";
  return f;
}

OnlineFragments BuildOnlineFragments(const Puzzle& p) {
  const Gitter& gitter = p.Grid;
  const int breite = gitter.Breite();
  const int hoehe = gitter.Hoehe();
  OnlineFragments f;
  f.ZrbDekl = "var sizex = " + Num(breite) + ";\r\n";
  f.ZrbDekl += "var sizey = " + Num(hoehe) + ";\r\n";
  f.ZrbDekl += "Zrb = new Array(" + Num(breite) + ");\r\n";
  // The script array is built column by column and read as Zrb[x][y], while the table below is
  // built row by row. A grid 2 wide and 3 high gives two lines of three letters each.
  for (int x = 0; x < breite; ++x) {
    f.ZrbDekl += "Zrb[" + Num(x) + "] = Array(";
    for (int y = 0; y < hoehe; ++y) {
      if (y > 0) f.ZrbDekl += ",";
      const char32_t c = gitter(x, y).Buchstabe;
      // A cell whose letter is a blank is written as 'empty', which no single letter can equal.
      f.ZrbDekl +=
          c == U' ' ? std::string("'empty'") : std::string("'").append(ScriptLetter(c)) + "'";
    }
    f.ZrbDekl += ");\r\n";
  }
  f.ZrbDekl += OnlineMarksData(p);
  f.ZrbDekl += OnlineCluesData(p);

  // A Schwedenrätsel's clues stand in its clue cells; its letter cells have no numbers.
  const bool schweden = HatHinweisfelder(gitter);
  const Nummerierung num = NumberClues(gitter, p.Words);
  for (int y = 0; y < hoehe; ++y) {
    f.Tabelle += "<tr>\r\n";
    for (int x = 0; x < breite; ++x) {
      const std::string xs = Num(x);
      const std::string ys = Num(y);
      // Each cell built here has two ids: the span for column 3, row 0 is "F3a0" and the table
      // cell around it "F3b0". Blocked cells keep both ids but get no mouse handlers.
      const std::string span = "<span class='u' id='F" + xs + "a" + ys + "'>";
      const Zellklasse k = num.Klasse(x, y);
      // Clue cells must be dealt with first, as everything after this point treats a cell as
      // either blocked or a letter cell.
      if (schweden && gitter(x, y).IstHinweisfeld()) {
        f.Tabelle += OnlineClueCell(p, x, y);
        continue;
      }
      if (k == Zellklasse::Blocked) {
        f.Tabelle += " <td id='F" + xs + "b" + ys + "' class='X'>" + span + "</span></td>\r\n";
        continue;
      }
      const std::string args = xs + "," + ys;
      std::string line = " <td" + BoundaryStyle(gitter, x, y) + OnlineCellClass(p, x, y) +
                         " id='F" + xs + "b" + ys + "' onClick='mark(" + args +
                         ");' onMouseOver='highlight(" + args + ");' onMouseOut='unhighlight(" +
                         args + ");'>";
      // The cell's own text is the clue number or a non-breaking space. The span after it is a
      // separate element, so a script can change its content without touching the number.
      line +=
          k == Zellklasse::Numbered && !schweden ? Num(num.Nummer(x, y)) : std::string("&nbsp;");
      line += span + "&nbsp;</span>" + OnlineCellNumber(p, x, y) + "</td>\r\n";
      f.Tabelle += line;
    }
    f.Tabelle += "</tr>\r\n";
  }
  for (const ClueEntry& e : num.Horizontal) f.BeschrX += OptionLine(e);
  for (const ClueEntry& e : num.Vertikal) f.BeschrY += OptionLine(e);

  std::vector<std::string> words;
  for (const ClueEntry& e : num.Horizontal) {
    words.push_back(WordObject(gitter, e, true));
  }
  for (const ClueEntry& e : num.Vertikal) {
    words.push_back(WordObject(gitter, e, false));
  }
  f.Woerter = "const Woerter = [\r\n";
  for (size_t i = 0; i < words.size(); ++i) {
    // Every object but the last is followed by a comma. Without any words the array is still valid
    // script, just empty.
    f.Woerter.append(words[i]).append(i + 1 < words.size() ? ",\r\n" : "\r\n");
  }
  f.Woerter += "];\r\n";
  return f;
}

std::vector<Placeholder> PrintPlaceholders(PrintFragments f) {
  return {{"##Tabelle##", std::move(f.Tabelle)},
          {"##BeschrX##", std::move(f.BeschrX)},
          {"##BeschrY##", std::move(f.BeschrY)}};
}

std::vector<Placeholder> OnlinePlaceholders(OnlineFragments f) {
  // Woerter has to be appended before ZrbDekl is moved into the list, since the template has only
  // one placeholder for both.
  f.ZrbDekl += f.Woerter;
  return {{"##ZrbDekl##", std::move(f.ZrbDekl)},
          {"##Tabelle##", std::move(f.Tabelle)},
          {"##BeschrX##", std::move(f.BeschrX)},
          {"##BeschrY##", std::move(f.BeschrY)}};
}

// A folder that already ends in "/" gets no second one: "tpl" and "tpl/" both give
// "tpl/print.zrb".
std::string InFolder(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string BesidePage(const std::string& pagePath, const std::string& name) {
  const std::string::size_type slash = pagePath.rfind('/');
  if (slash == std::string::npos) return name;
  // The slash stays in the kept part, so "out/page.html" gives "out/nr.gif" and a page directly
  // under "/" keeps its root.
  return pagePath.substr(0, slash + 1) + name;
}

Result<OutputStep> PrepareHtmlPrint(const Puzzle& puzzle, const std::string& templateDir,
                                    const std::string& path, const PrintOptions& options) {
  const Marken& marks = puzzle.Marks;
  PrintFragments fragments = BuildPrintFragments(puzzle);
  // The Lösungswort's boxes go right after the grid table, found by its rows.
  const std::string boxes = SolutionWordBoxes(puzzle, false);
  // The rows are copied because the fragments are moved into the merge below, yet
  // InsertSolutionWord needs them afterwards to find the table. Without boxes the copy is skipped.
  const std::string rows = boxes.empty() ? std::string() : fragments.Tabelle;
  std::string style, wordBank, answerSheet;
  double zelleMm = 0;  // the template's cell sizes unless an extra fits them
  if (options.Any()) {
    std::vector<std::string> horizontal, vertikal;
    // A Schwedenrätsel's clues stand in its grid: its note stays in place of the lists.
    if (!HatHinweisfelder(puzzle.Grid)) {
      const Nummerierung num = NumberClues(puzzle.Grid, puzzle.Words);
      // The tables replace the plain lines from BuildPrintFragments. The entries are also
      // collected as plain text, since FitPrintLayout measures the lists by their printed lines.
      // For a grid with clue cells both collections stay empty.
      fragments.BeschrX = ClueTable("Waagerecht", num.Horizontal);
      fragments.BeschrY = ClueTable("Senkrecht", num.Vertikal);
      for (const ClueEntry& e : num.Horizontal) horizontal.push_back(EntryText(e));
      for (const ClueEntry& e : num.Vertikal) vertikal.push_back(EntryText(e));
    }
    std::vector<std::u32string> words;
    if (options.MitWortliste) words = PlacedWordsSorted(puzzle);
    // The word bank must be filled before this call, because it takes up room on the page. The
    // style in turn needs the finished layout.
    const PrintLayout layout = FitPrintLayout(puzzle.Grid, horizontal, vertikal, words,
                                              static_cast<int>(marks.Loesungsfelder.size()));
    style = PrintStyle(options, layout, puzzle.Grid);
    zelleMm = layout.ZelleMm;
    if (options.MitWortliste) wordBank = WordBank(words);
    if (options.MitLoesung) answerSheet = AnswerSheet(puzzle);
  }
  // Marks need their style even when no extra was chosen, so `style` can be filled while `zelleMm`
  // is still 0. After PrintStyle the marks' rules come second.
  if (!marks.Empty()) style += MarksStyle(zelleMm, puzzle.Grid, options.MitLoesung);
  auto page =
      MergeTemplate(InFolder(templateDir, kPrintTemplate), PrintPlaceholders(std::move(fragments)));
  if (!page) return page.error();
  OutputStep step;
  // The order matters: the boxes are placed by searching for the unchanged table rows, so this
  // happens right after the merge and the title. The extras follow last, and their call is made
  // even when all are empty because it also removes leftover placeholder lines.
  std::string merged = InsertSolutionWord(WithTitle(std::move(*page), puzzle), rows, boxes);
  step.Files.push_back(
      {path, InsertPrintExtras(std::move(merged), style, wordBank, answerSheet), kWhatHtml});
  step.Open = OpenAs::Website;
  step.OpenPath = path;
  return step;
}

Result<OutputStep> PrepareHtmlOnline(const Puzzle& puzzle, const std::string& templateDir,
                                     const std::string& path, bool eineDatei) {
  auto page = MergeTemplate(InFolder(templateDir, kOnlineTemplate),
                            OnlinePlaceholders(BuildOnlineFragments(puzzle)));
  if (!page) return page.error();
  // Both images must pass the size check before either is read whole into memory. They are needed
  // for both forms of the page, so a failure here ends the step before any output file is listed.
  for (const char* image : {kImageFalsch, kImageRichtig}) {
    if (Status st = CheckTemplateSize(InFolder(templateDir, image), "Das Bild"); !st) {
      return st.error();
    }
  }
  auto falsch = ReadFileBytes(InFolder(templateDir, kImageFalsch), "Das Bild");
  if (!falsch) return falsch.error();
  auto richtig = ReadFileBytes(InFolder(templateDir, kImageRichtig), "Das Bild");
  if (!richtig) return richtig.error();

  OutputStep step;
  std::string merged =
      InsertOnlineClues(InsertOnlineMarks(WithTitle(std::move(*page), puzzle), puzzle), puzzle);
  if (eineDatei) {
    // Embedding comes last, so it also reaches image addresses that the title, marks or clues
    // brought into the page.
    step.Files.push_back({path, ImagesInside(std::move(merged), *falsch, *richtig), kWhatHtml});
  } else {
    step.Files.push_back({path, std::move(merged), kWhatHtml});
    // The copies take the .gif names by which the page refers to them, not the templates' .zrb
    // names. They are listed after the page and go into its folder.
    step.Files.push_back({BesidePage(path, "nr.gif"), std::move(*falsch), "Die Bildkopie"});
    step.Files.push_back({BesidePage(path, "nu.gif"), std::move(*richtig), "Die Bildkopie"});
  }
  step.Open = OpenAs::Website;
  step.OpenPath = path;
  return step;
}

}  // namespace velmor::output
