// The outputs of a finished puzzle, as the Start command writes them: the text
// puzzle, then the page for printing or the page for solving online, each opened
// for the user afterwards; and the solution text of Save As / Print.
//
// Writers build the whole file in memory and write it in one go, so that a failure
// never leaves a half-written file that looks complete.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fileio.h"
#include "outputstep.h"
#include "printextras.h"
#include "result.h"
#include "run.h"

namespace velmor::output {

// The solution of `puzzle` with its letters from `rows`, one character per cell: the
// puzzle's own rows (SolutionRows), or the solution window's grid read back.
//
// Save As: every row + CR LF, an empty line, the footer line + CR LF. With a
// Lösungswort, the line "Lösungswort: WORT" goes before the footer line; with a title
// of its own (titel.h), "Lösung: TITEL" and an empty line go before the rows.
std::string SolutionText(const Puzzle& puzzle, const std::vector<std::u32string>& rows);

// Print: the lines to print (without line ends): two empty lines, the rows, an empty
// line, the footer line (the Lösungswort's line before it, and the title's heading and an
// empty line before the rows, as in SolutionText).
std::vector<std::string> SolutionPrintLines(const Puzzle& puzzle,
                                            const std::vector<std::u32string>& rows);

// The rows of a finished grid as DisplaySolution puts them into the solution grid.
std::vector<std::u32string> SolutionRows(const Gitter& gitter);

// A PDF built in memory, and what its pages hold ("Seite 1 Rätsel und Fragen; Seite 2
// Lösung").
struct PdfFile {
  std::string Bytes;
  std::string Seiten;
};

// Builds a PDF of a puzzle in memory, with the print extras. The pdf library draws it
// (with Qt); the front end hands it in, so that this library needs no Qt.
using PdfBuilder = std::function<Result<PdfFile>(const Puzzle&, const PrintOptions&, PdfInhalt)>;

// The grid's pictures: SVG or PNG, as the path's suffix says.
enum class Bildformat { Svg, Png };

// The format of a picture at `path` by its suffix (".svg" or ".png", in any case); none
// for another suffix.
std::optional<Bildformat> BildformatOf(const std::string& path);

// Draws the grid of a puzzle as a picture in memory: the empty grid with its numbers,
// or with `loesung` the filled one. The pdf library draws it (with Qt), as PdfBuilder.
using PictureBuilder =
    std::function<Result<std::string>(const Puzzle&, bool loesung, Bildformat format)>;

// The outputs of a finished run in their order: the solution text when asked for
// (velmor-cli), the left-out entries (--fehlende), the TXT puzzle, then the page for printing or,
// when `Online`, the page for solving online, then the PDF (opened like a page), the answers'
// PDF (not opened, so that it is not printed for the class by mistake), the grid's pictures
// (puzzle, then solution), the ipuz file and the report. Templates and images come from
// `templateDir` and are read before any file is written, so a missing or broken one writes
// nothing. Each file is handed to `opener` right after it is written (the online page after its
// two images). Stops at the first failure and returns its message. A PDF asked for without `pdf`
// to build it is refused, and so is a picture without `bild`, or with a path that ends neither in
// .svg nor in .png.
Status WriteOutputs(const Puzzle& puzzle, const OutputRequest& wanted,
                    const std::string& templateDir, Opener* opener,
                    FileSystem& fs = SystemFileSystem(), const PdfBuilder& pdf = {},
                    const PictureBuilder& bild = {});

// The outputs of a run, built in memory, and the files they must leave alone.
struct OutputPlan {
  std::vector<OutputStep> Steps;
  std::vector<KeptFile> Kept;  // the source, the templates and the help page
  // What the pages of each PDF hold, a line each for the result message:
  // PDF "r.pdf" (ohne Lösung): Seite 1 Rätsel und Fragen
  std::vector<std::string> PdfSeiten;
};

// The templates, images and help page in `folder`, as files to leave alone.
std::vector<KeptFile> ProgramFiles(const std::string& folder);

// WriteOutputs in two halves: PlanOutputs builds every file in memory (reading the
// templates and images), so that a missing or broken template ends the run before
// any file is written; WritePlan then checks that no output is the source, a file of
// `Kept` or another output, writes all outputs or none, and opens them in order.
// `ready` runs before the first target changes (WriteFilesAtomically).
Result<OutputPlan> PlanOutputs(const Puzzle& puzzle, const OutputRequest& wanted,
                               const std::string& templateDir, const PdfBuilder& pdf = {},
                               const PictureBuilder& bild = {});
Status WritePlan(const OutputPlan& plan, Opener* opener, FileSystem& fs = SystemFileSystem(),
                 const std::function<Status()>& ready = {});

inline constexpr const char* kWhatSolution = "Die Lösung";
inline constexpr const char* kWhatLeftOut = "Die Liste der fehlenden Wörter";
inline constexpr const char* kWhatPdf = "Die PDF-Ausgabe";
inline constexpr const char* kWhatPdfLoesung = "Das PDF der Lösung";
inline constexpr const char* kWhatBild = "Das Rätselbild";
inline constexpr const char* kWhatBildLoesung = "Das Lösungsbild";

// The message for a picture's path with another suffix than .svg or .png.
std::string PictureSuffixText(const std::string& what, const std::string& path);

}  // namespace velmor::output
