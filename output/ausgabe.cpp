/*
 * Builds the output files of a finished puzzle in memory, then writes them and opens them for the
 * user. PlanOutputs turns the settings into steps, and WritePlan passes these one by one to
 * WriteStep. The solution text takes a separate path: SolutionRows reads the rows from the grid,
 * and SolutionText or SolutionPrintLines lays out such rows for a file or for the printer.
 */
#include "ausgabe.h"

#include "buildinfo.h"
#include "fileio.h"
#include "htmlseite.h"
#include "text.h"
#include "txtraetsel.h"

namespace velmor::output {

std::string FooterLine() { return std::string("Velmor - ") + velmor::build::kWebAddress; }

std::string SolutionText(const std::vector<std::u32string>& rows) {
  std::string text;
  for (const std::u32string& row : rows) text += ToUtf8(row) + "\r\n";
  text += "\r\n";
  text += FooterLine() + "\r\n";
  return text;
}

std::vector<std::string> SolutionPrintLines(const std::vector<std::u32string>& rows) {
  std::vector<std::string> lines = {"", ""};
  for (const std::u32string& row : rows) lines.push_back(ToUtf8(row));
  lines.push_back("");
  lines.push_back(FooterLine());
  return lines;
}

std::vector<std::u32string> SolutionRows(const Gitter& gitter) {
  std::vector<std::u32string> rows;
  for (int y = 0; y < gitter.Hoehe(); ++y) {
    std::u32string row;
    for (int x = 0; x < gitter.Breite(); ++x) row += gitter(x, y).Buchstabe;
    rows.push_back(std::move(row));
  }
  return rows;
}

Status WriteStep(const OutputStep& step, Opener* opener) {
  // All files of a step are written before anything is opened, and a failed write returns before
  // the opener is reached.
  for (const OutputFile& f : step.files) {
    if (Status s = WriteFileAtomically(f.path, f.bytes, f.what); !s) return s;
  }
  // A null opener means the files are written but nothing is shown.
  if (opener != nullptr) {
    switch (step.open) {
      case OpenAs::Nothing:
        break;
      case OpenAs::TextFile:
        opener->OpenTextFile(step.openPath);
        break;
      case OpenAs::Website:
        opener->ShowWebsite(step.openPath);
        break;
    }
  }
  return Ok{};
}

Result<std::vector<OutputStep>> PlanOutputs(const Puzzle& p, const RunSettings& s,
                                            const std::string& templateDir) {
  std::vector<OutputStep> plan;
  if (s.Txt) {
    OutputStep step;
    step.files.push_back(
        {s.TxtPfad, TxtPuzzleText(p.gitter, p.Breite, p.Hoehe, p.liste), kWhatTxt});
    step.open = OpenAs::TextFile;
    step.openPath = s.TxtPfad;
    plan.push_back(std::move(step));
  }
  // Print wins when both options are set; with neither, Html alone adds no page.
  if (s.Html && (s.OptPrint || s.OptOnline)) {
    auto step =
        s.OptPrint
            ? PrepareHtmlPrint(p.gitter, p.Breite, p.Hoehe, p.liste, templateDir, s.HtmlPfad)
            : PrepareHtmlOnline(p.gitter, p.Breite, p.Hoehe, p.liste, templateDir, s.HtmlPfad);
    // The text step planned above is dropped too, so a page that cannot be prepared leaves no
    // output at all.
    if (!step) return step.error();
    plan.push_back(std::move(*step));
  }
  return plan;
}

Status WritePlan(const std::vector<OutputStep>& plan, Opener* opener) {
  for (const OutputStep& step : plan) {
    // A failure skips the later steps, but files of earlier steps stay written and may already be
    // open.
    if (Status s = WriteStep(step, opener); !s) return s;
  }
  return Ok{};
}

Status WriteOutputs(const Puzzle& puzzle, const RunSettings& s, const std::string& templateDir,
                    Opener* opener) {
  // The whole plan must succeed before the first file is touched.
  auto plan = PlanOutputs(puzzle, s, templateDir);
  if (!plan) return plan.error();
  return WritePlan(*plan, opener);
}

}  // namespace velmor::output
