/*
 * Collects the requested outputs as steps holding finished file contents, then writes them
 * together. PlanOutputs builds the contents and the list of files that must be kept, and stops at
 * the first error; WritePlan checks the paths, writes the files and afterwards opens what the
 * steps ask for. WriteOutputs joins the two, so a failed plan never reaches the writing. The
 * solution helpers supply the text for the solution file and for printing.
 */
#include "outputs.h"

#include <string_view>

#include "fileio.h"
#include "footerline.h"
#include "htmlpages.h"
#include "ipuz.h"
#include "leftout.h"
#include "report.h"
#include "schweden.h"
#include "text.h"
#include "titel.h"
#include "txtpuzzle.h"

namespace velmor::output {

// The rows come from the caller, normally SolutionRows, and are converted to UTF-8 here. Heading
// and Lösungswort appear when the puzzle has them; the blank line after the grid and the footer
// are always there.
std::string SolutionText(const Puzzle& puzzle, const std::vector<std::u32string>& rows) {
  const std::u32string& loesungswort = puzzle.Marks.Loesungswort;
  std::string text;
  if (HasOwnTitle(puzzle)) text += AnswerHeading(puzzle) + "\r\n\r\n";
  for (const std::u32string& row : rows) text += ToUtf8(row) + "\r\n";
  text += "\r\n";
  if (!loesungswort.empty()) text += "Lösungswort: " + ToUtf8(loesungswort) + "\r\n";
  text += FooterLine() + "\r\n";
  return text;
}

std::vector<std::string> SolutionPrintLines(const Puzzle& puzzle,
                                            const std::vector<std::u32string>& rows) {
  const std::u32string& loesungswort = puzzle.Marks.Loesungswort;
  // Same content as SolutionText, but as lines without endings and with two blank ones in front.
  // Three rows without heading and Lösungswort give 2 + 3 + 1 + 1 = 7 lines.
  std::vector<std::string> lines = {"", ""};
  if (HasOwnTitle(puzzle)) lines.insert(lines.end(), {AnswerHeading(puzzle), ""});
  for (const std::u32string& row : rows) lines.push_back(ToUtf8(row));
  lines.push_back("");
  if (!loesungswort.empty()) lines.push_back("Lösungswort: " + ToUtf8(loesungswort));
  lines.push_back(FooterLine());
  return lines;
}

std::vector<std::u32string> SolutionRows(const Gitter& gitter) {
  std::vector<std::u32string> rows;
  for (int y = 0; y < gitter.Hoehe(); ++y) {
    std::u32string row;
    for (int x = 0; x < gitter.Breite(); ++x) {
      const Feld& f = gitter(x, y);
      // A clue cell is shown by its ClueMark instead of the letter field.
      row += f.IstHinweisfeld() ? ClueMark(f) : f.Buchstabe;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The text beside each path names the kind of file. PlanOutputs puts this list behind the source
// file in Kept, which WritePlan hands to CheckDistinct, so a new program file has to be added here
// to be covered.
std::vector<KeptFile> ProgramFiles(const std::string& folder) {
  std::vector<KeptFile> kept;
  for (const char* name : {kPrintTemplate, kOnlineTemplate}) {
    kept.push_back({InFolder(folder, name), "Die Vorlage"});
  }
  for (const char* name : {kImageFalsch, kImageRichtig}) {
    kept.push_back({InFolder(folder, name), "Das Bild"});
  }
  kept.push_back({InFolder(folder, "velmor.htm"), "Die Hilfeseite"});
  return kept;
}

std::optional<Bildformat> BildformatOf(const std::string& path) {
  // Only the path's ASCII letters are lowered, so the suffix must be given in lower case.
  // "Bild.PNG" has 8 characters; the comparison starts at 8 - 4 = 4 and finds ".png".
  auto endsWith = [&path](std::string_view suffix) {
    if (path.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
      const char c = path[path.size() - suffix.size() + i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffix[i]) return false;
    }
    return true;
  };
  if (endsWith(".svg")) return Bildformat::Svg;
  if (endsWith(".png")) return Bildformat::Png;
  return std::nullopt;
}

std::string PictureSuffixText(const std::string& what, const std::string& path) {
  return std::string(what).append(" \"").append(path).append(
      "\": Der Dateiname muss auf .svg (SVG) oder .png (PNG) enden.");
}

Result<OutputPlan> PlanOutputs(const Puzzle& p, const OutputRequest& wanted,
                               const std::string& templateDir, const PdfBuilder& pdf,
                               const PictureBuilder& bild) {
  // The order of the blocks below is the order of the steps, and so also the order in which
  // WritePlan passes them on for writing and opening.
  OutputPlan result;
  result.Kept.push_back({p.Quelldatei, "Die Quelldatei"});
  for (KeptFile& k : ProgramFiles(templateDir)) result.Kept.push_back(std::move(k));
  std::vector<OutputStep>& plan = result.Steps;
  if (wanted.Loesung) {
    OutputStep step;
    step.Files.push_back({*wanted.Loesung, SolutionText(p, SolutionRows(p.Grid)), kWhatSolution});
    plan.push_back(std::move(step));
  }
  if (wanted.Fehlende) {
    OutputStep step;
    step.Files.push_back({*wanted.Fehlende, LeftOutList(p, LeftOutWords(p)), kWhatLeftOut});
    plan.push_back(std::move(step));
  }
  if (wanted.Txt) {
    OutputStep step;
    step.Files.push_back({*wanted.Txt, TxtPuzzleText(p), kWhatTxt});
    step.Open = OpenAs::TextFile;
    step.OpenPath = *wanted.Txt;
    plan.push_back(std::move(step));
  }
  const PrintOptions extras{.MitLoesung = wanted.MitLoesung,
                            .MitWortliste = wanted.MitWortliste,
                            .Sparsam = wanted.Sparsam,
                            .Einpassen = wanted.Einpassen};
  if (wanted.Html) {
    // The print extras reach the print page alone and EineDatei the online page alone; the other
    // kind of page ignores them.
    auto step = wanted.Online ? PrepareHtmlOnline(p, templateDir, *wanted.Html, wanted.EineDatei)
                              : PrepareHtmlPrint(p, templateDir, *wanted.Html, extras);
    if (!step) return step.error();
    plan.push_back(std::move(*step));
  }
  // One check covers both PDFs before either is built, so the calls below can rely on a usable
  // builder.
  if (wanted.Pdf || wanted.PdfLoesung) {
    if (!pdf) return ErrorMessage(std::string(kWhatPdf) + " ist hier nicht verfügbar.");
  }
  if (wanted.Pdf) {
    // The page information is read from made before its bytes are moved into the step; the PDF is
    // the puzzle part here, while the block for PdfLoesung asks for the solution part.
    auto made = pdf(p, extras, PdfInhalt::Raetsel);
    if (!made) return made.error();
    OutputStep step;
    // A PDF without answers says so first: it is the one for the class.
    result.PdfSeiten.push_back(std::string("PDF \"")
                                   .append(*wanted.Pdf)
                                   .append(wanted.MitLoesung ? "\": " : "\" (ohne Lösung): ")
                                   .append(made->Seiten));
    step.Files.push_back({*wanted.Pdf, std::move(made->Bytes), kWhatPdf});
    step.Open = OpenAs::Website;
    step.OpenPath = *wanted.Pdf;
    plan.push_back(std::move(step));
  }
  if (wanted.PdfLoesung) {
    auto made = pdf(p, extras, PdfInhalt::Loesung);
    if (!made) return made.error();
    OutputStep step;
    result.PdfSeiten.push_back(
        std::string("PDF \"").append(*wanted.PdfLoesung).append("\": ").append(made->Seiten));
    step.Files.push_back({*wanted.PdfLoesung, std::move(made->Bytes), kWhatPdfLoesung});
    plan.push_back(std::move(step));
  }
  // Path refers to the optional inside wanted and copies nothing, which works because wanted
  // outlives the loop.
  struct Picture {
    const std::optional<std::string>& Path;
    bool Loesung;
    const char* What;
  };
  for (const Picture& b : {Picture{wanted.Bild, false, kWhatBild},
                           Picture{wanted.BildLoesung, true, kWhatBildLoesung}}) {
    if (!b.Path) continue;
    const std::optional<Bildformat> format = BildformatOf(*b.Path);
    // The suffix is checked before the builder, so a wrong file name is reported as such even
    // where no pictures can be made.
    if (!format) return ErrorMessage(PictureSuffixText(b.What, *b.Path));
    if (!bild) return ErrorMessage(std::string(b.What) + " ist hier nicht verfügbar.");
    auto bytes = bild(p, b.Loesung, *format);
    if (!bytes) return bytes.error();
    OutputStep step;
    step.Files.push_back({*b.Path, std::move(*bytes), b.What});
    plan.push_back(std::move(step));
  }
  if (wanted.Ipuz) {
    // IpuzText runs only after this check has accepted the answers; a refusal ends the whole plan,
    // including the steps already collected.
    if (Status st = CheckIpuzAnswers(p); !st) return st.error();
    OutputStep step;
    step.Files.push_back({*wanted.Ipuz, IpuzText(p), kWhatIpuz});
    plan.push_back(std::move(step));
  }
  if (wanted.Bericht) {
    OutputStep step;
    step.Files.push_back({*wanted.Bericht, ReportText(p), kWhatReport});
    plan.push_back(std::move(step));
  }
  return result;
}

Status WritePlan(const OutputPlan& plan, Opener* opener, FileSystem& fs,
                 const std::function<Status()>& ready) {
  const std::vector<FileWrite> files = FilesOf(plan.Steps);
  // The paths are checked before anything is written, against each other and against the kept
  // files. Opening comes last, so a failed write opens nothing.
  if (Status st = CheckDistinct(files, plan.Kept, fs); !st) return st;
  if (Status st = WriteFilesAtomically(files, fs, ready); !st) return st;
  OpenSteps(plan.Steps, opener);
  return Ok{};
}

Status WriteOutputs(const Puzzle& puzzle, const OutputRequest& wanted,
                    const std::string& templateDir, Opener* opener, FileSystem& fs,
                    const PdfBuilder& pdf, const PictureBuilder& bild) {
  // The error of the first output that fails is returned as it is, and WritePlan is then not
  // called.
  auto plan = PlanOutputs(puzzle, wanted, templateDir, pdf, bild);
  if (!plan) return plan.error();
  return WritePlan(*plan, opener, fs);
}

}  // namespace velmor::output
