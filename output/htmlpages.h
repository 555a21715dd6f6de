// The two HTML pages: the page for printing (template "print.zrb") and the page for
// solving online (template "online.zrb", with the images "nr.zrb" and "nu.zrb" copied
// beside the page as "nr.gif" and "nu.gif"). The program generates the fragments;
// the templates supply everything else. Clue texts go into the pages through HtmlClue:
// a few harmless inline tags act as markup, every other angle bracket shows as text.
#pragma once

#include <string>
#include <string_view>

#include "outputstep.h"
#include "printextras.h"
#include "puzzle.h"
#include "result.h"
#include "templatemerge.h"

namespace velmor::output {

inline constexpr const char* kPrintTemplate = "print.zrb";
inline constexpr const char* kOnlineTemplate = "online.zrb";
inline constexpr const char* kImageFalsch = "nr.zrb";   // the mark of a wrong letter
inline constexpr const char* kImageRichtig = "nu.zrb";  // the mark of a right letter
inline constexpr const char* kWhatHtml = "Die HTML-Ausgabe";

// Fragments of the page for printing, each line ending in CR LF.
struct PrintFragments {
  std::string Tabelle;  // the table rows
  std::string BeschrX;  // horizontal clues, "n. clue<br>" per line
  std::string BeschrY;  // vertical clues
};
PrintFragments BuildPrintFragments(const Puzzle& puzzle);

// Fragments of the page for solving online, each line ending in CR LF.
struct OnlineFragments {
  std::string ZrbDekl;  // script: sizex, sizey and the solution array Zrb
  // script: the array Woerter, one object per clue entry (horizontal ones, then
  // vertical ones, each in list order) with its first cell x, y, its richtung
  // ('waagerecht' or 'senkrecht'), its laenge in cells and its clue nummer; the
  // page's script takes the words' cells from it.
  std::string Woerter;
  std::string Tabelle;  // the table rows with ids and mouse handlers
  std::string BeschrX;  // horizontal clues as <option> lines
  std::string BeschrY;  // vertical clues
};
OnlineFragments BuildOnlineFragments(const Puzzle& puzzle);

// The placeholder pairs of each template, in their order. "##ZrbDekl##" receives
// ZrbDekl followed by Woerter.
std::vector<Placeholder> PrintPlaceholders(PrintFragments f);
std::vector<Placeholder> OnlinePlaceholders(OnlineFragments f);

// `dir` + "/" + `name`; just `name` when `dir` is empty.
std::string InFolder(const std::string& dir, const std::string& name);

// Where the images of an online page at `pagePath` go: its folder, or the current
// folder when the path has no folder part. `name` is "nr.gif" or "nu.gif".
std::string BesidePage(const std::string& pagePath, const std::string& name);

// The page for printing as a step: merged from `templateDir`/print.zrb, written
// to `path`, then opened as a website. With any of `options` the clue lists become
// tables with repeating headings, the sizes are fitted to the page and the extras
// are added (printextras.h); without one the page is the template's alone.
Result<OutputStep> PrepareHtmlPrint(const Puzzle& puzzle, const std::string& templateDir,
                                    const std::string& path, const PrintOptions& options);

// The online page as a step: the page merged from `templateDir`/online.zrb, then
// nr.zrb and nu.zrb as nr.gif and nu.gif beside it, then the page opened. With
// `eineDatei` the images go into the page (ImagesInside) and nothing beside it.
Result<OutputStep> PrepareHtmlOnline(const Puzzle& puzzle, const std::string& templateDir,
                                     const std::string& path, bool eineDatei = false);

// The page with every address "nr.gif" and "nu.gif" (in url(...), in quotes, or as an
// unquoted attribute value) replaced by the image `falsch` and `richtig` as a data URI
// (base64), so that the page is one file to mail or upload. Other mentions of the names
// (in a comment, in text) stay.
std::string ImagesInside(std::string page, std::string_view falsch, std::string_view richtig);

}  // namespace velmor::output
