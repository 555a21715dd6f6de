// The PDF, the ipuz file and the report as steps of PlanOutputs.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "ipuz.h"
#include "outputs.h"
#include "report.h"

namespace velmor::output {
namespace {

// Both words stand in the grid, so Placed and Total are equal.
Puzzle HofTorPuzzle() {
  testing::HofTor h;
  Puzzle p;
  p.Words = h.Words;
  p.Grid = h.Grid;
  p.Placed = p.Total = 2;
  return p;
}

// Html is reset so that no template is read; the tests using this request can pass "" as the
// template folder.
OutputRequest Wanted() {
  OutputRequest w;
  w.Txt = "r.txt";
  w.Html.reset();
  w.Pdf = "r.pdf";
  w.Ipuz = "r.ipuz";
  w.Bericht = "r.json";
  return w;
}

// A builder whose file tells what it was asked for, and whose pages say so too.
Result<PdfFile> TellingPdf(const Puzzle& q, const PrintOptions& extras, PdfInhalt inhalt) {
  // Starts with the grid's width, "%PDF 4" for the worked example, which shows that the puzzle
  // itself reached the builder. The flags follow in a fixed order that the expected strings rely
  // on.
  std::string asked = std::string("%PDF ").append(std::to_string(q.Grid.Breite()));
  if (inhalt == PdfInhalt::Loesung) asked += " Loesung";
  if (extras.MitLoesung) asked += " MitLoesung";
  if (extras.MitWortliste) asked += " MitWortliste";
  if (extras.Sparsam) asked += " Sparsam";
  // substr(5) drops "%PDF ", so "%PDF 4 Sparsam" gives the page line "Seite 1 4 Sparsam".
  return PdfFile{asked, "Seite 1 " + asked.substr(5)};
}

TEST(FurtherOutputs, StepsAfterTheTextPuzzleWithTheirBytes) {
  const Puzzle p = HofTorPuzzle();
  const PdfBuilder pdf = TellingPdf;
  const auto plan = PlanOutputs(p, Wanted(), "", pdf);
  ASSERT_TRUE(plan.ok()) << plan.error().Text;
  // Flattens the steps into one list, so the order of steps and of files within a step is compared
  // at once.
  std::vector<std::string> files;
  for (const OutputStep& s : plan->Steps) {
    for (const OutputFile& f : s.Files) files.push_back(f.Path + " " + f.What);
  }
  EXPECT_EQ(files, (std::vector<std::string>{"r.txt Die TXT-Ausgabe", "r.pdf Die PDF-Ausgabe",
                                             "r.ipuz Die ipuz-Ausgabe", "r.json Der Bericht"}));
  EXPECT_EQ(plan->Steps[1].Files[0].Bytes, "%PDF 4");  // the puzzle without answers
  EXPECT_EQ(plan->Steps[1].Open, OpenAs::Website);     // the desktop's viewer, like a page
  EXPECT_EQ(plan->Steps[1].OpenPath, "r.pdf");
  // The plan must carry the text of a direct call without changing it; the same holds for the
  // report below.
  EXPECT_EQ(plan->Steps[2].Files[0].Bytes, IpuzText(p));
  EXPECT_EQ(plan->Steps[2].Open, OpenAs::Nothing);
  EXPECT_EQ(plan->Steps[3].Files[0].Bytes, ReportText(p));
  EXPECT_EQ(plan->Steps[3].Open, OpenAs::Nothing);
  // The plan itself puts the file name in front of the builder's page line, and "(ohne Lösung)"
  // where the puzzle's PDF has no answers in it.
  EXPECT_EQ(plan->PdfSeiten, std::vector<std::string>{"PDF \"r.pdf\" (ohne Lösung): Seite 1 4"});
}

// The print extras go to both PDFs; the answers' own PDF follows the puzzle's and is not
// opened (it must not be printed for the class by mistake). Each PDF's pages are named.
TEST(FurtherOutputs, ThePrintExtrasAndTheAnswersOwnPdf) {
  struct Fall {
    bool Pdf, MitLoesung;
    std::vector<std::string> Files, Lines;
  };
  // The puzzle's PDF without answers, then with them, then the answers' PDF alone. MitLoesung is
  // handed to both builds and removes "(ohne Lösung)" from the puzzle's line; the line of the
  // answers' PDF never has that note.
  const Fall cases[] = {
      {true,
       false,
       {"r.pdf %PDF 4 Sparsam", "l.pdf %PDF 4 Loesung Sparsam"},
       {"PDF \"r.pdf\" (ohne Lösung): Seite 1 4 Sparsam",
        "PDF \"l.pdf\": Seite 1 4 Loesung Sparsam"}},
      {true,
       true,
       {"r.pdf %PDF 4 MitLoesung Sparsam", "l.pdf %PDF 4 Loesung MitLoesung Sparsam"},
       {"PDF \"r.pdf\": Seite 1 4 MitLoesung Sparsam",
        "PDF \"l.pdf\": Seite 1 4 Loesung MitLoesung Sparsam"}},
      {false,
       false,
       {"l.pdf %PDF 4 Loesung Sparsam"},
       {"PDF \"l.pdf\": Seite 1 4 Loesung Sparsam"}},
  };
  for (const Fall& f : cases) {
    // Names the failing case by its last file, which differs from case to case only where the
    // flags do.
    SCOPED_TRACE(f.Files.back());
    OutputRequest w;
    // Text and page are switched off so that the PDFs are the only steps.
    w.Txt.reset();
    w.Html.reset();
    if (f.Pdf) w.Pdf = "r.pdf";
    w.PdfLoesung = "l.pdf";
    w.MitLoesung = f.MitLoesung;
    w.Sparsam = true;
    const auto plan = PlanOutputs(HofTorPuzzle(), w, "", TellingPdf);
    ASSERT_TRUE(plan.ok()) << plan.error().Text;
    std::vector<std::string> files;
    for (const OutputStep& s : plan->Steps) {
      for (const OutputFile& file : s.Files) files.push_back(file.Path + " " + file.Bytes);
    }
    EXPECT_EQ(files, f.Files);
    // The answers' PDF is the last step in all three cases, also when it is the only one.
    EXPECT_EQ(plan->Steps.back().Open, OpenAs::Nothing);
    EXPECT_EQ(plan->Steps.back().Files[0].What, "Das PDF der Lösung");
    EXPECT_EQ(plan->PdfSeiten, f.Lines);
  }
}

// A PDF that cannot be made, or no way to make one, ends the plan before any file.
TEST(FurtherOutputs, PdfFailureEndsThePlan) {
  // No builder is passed although a PDF is wanted. The text file in the same request does not
  // rescue the plan: there is an error instead of a shorter list of steps.
  const auto none = PlanOutputs(HofTorPuzzle(), Wanted(), "");
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().Text, "Die PDF-Ausgabe ist hier nicht verfügbar.");
  // The builder's own message has to come through word for word.
  const PdfBuilder failing = [](const Puzzle&, const PrintOptions&, PdfInhalt) -> Result<PdfFile> {
    return ErrorMessage("kaputt");
  };
  const auto failed = PlanOutputs(HofTorPuzzle(), Wanted(), "", failing);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().Text, "kaputt");
}

// The pictures after the PDF, each drawn as its suffix says (in any case); another
// suffix, or no way to draw them, ends the plan before any file.
TEST(FurtherOutputs, PicturesByTheirSuffix) {
  // Tells format, kind and width: "svg R 4" is the puzzle as SVG, "png L 4" the solution as PNG.
  const PictureBuilder bild = [](const Puzzle& q, bool loesung,
                                 Bildformat format) -> Result<std::string> {
    return std::string(format == Bildformat::Svg ? "svg" : "png") + (loesung ? " L " : " R ") +
           std::to_string(q.Grid.Breite());
  };
  const PdfBuilder pdf = TellingPdf;
  OutputRequest w = Wanted();
  // Mixed case on purpose: the suffix is compared without regard to case, while the path stays as
  // it was given.
  w.Bild = "a/r.SVG";
  w.BildLoesung = "r.Png";
  const auto plan = PlanOutputs(HofTorPuzzle(), w, "", pdf, bild);
  ASSERT_TRUE(plan.ok()) << plan.error().Text;
  std::vector<std::string> files;
  for (const OutputStep& s : plan->Steps) {
    for (const OutputFile& f : s.Files) files.push_back(f.Path + " " + f.What + ": " + f.Bytes);
  }
  // Text, PDF, two pictures, ipuz file and report. Indexes 2 and 3 are therefore the pictures,
  // directly after the PDF.
  ASSERT_EQ(files.size(), 6u);
  EXPECT_EQ(files[2], "a/r.SVG Das Rätselbild: svg R 4");
  EXPECT_EQ(files[3], "r.Png Das Lösungsbild: png L 4");
  EXPECT_EQ(plan->Steps[2].Open, OpenAs::Nothing);

  // A name that is nothing but the suffix still counts, and the dot in the folder name "/x.y" does
  // not disturb the search.
  const std::pair<const char*, Bildformat> formats[] = {
      {"r.svg", Bildformat::Svg}, {"R.PNG", Bildformat::Png}, {"/x.y/.svg", Bildformat::Svg}};
  for (const auto& [path, format] : formats) EXPECT_EQ(BildformatOf(path), format) << path;
  // Only the last suffix decides, so "r.png.txt" is refused, and "svg" without a dot is no suffix
  // at all.
  for (const char* path : {"r.jpg", "r.svgz", "r.png.txt", "svg", "r", ""}) {
    EXPECT_EQ(BildformatOf(path), std::nullopt) << path;
  }
  // The first picture stays valid; one bad suffix is enough to refuse the whole plan.
  OutputRequest other = w;
  other.BildLoesung = "r.jpeg";
  const auto refused = PlanOutputs(HofTorPuzzle(), other, "", pdf, bild);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().Text,
            "Das Lösungsbild \"r.jpeg\": Der Dateiname muss auf .svg (SVG) oder .png (PNG) enden.");
  // The PDF builder is present here, so the error can come only from the pictures.
  const auto none = PlanOutputs(HofTorPuzzle(), w, "", pdf);
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().Text, "Das Rätselbild ist hier nicht verfügbar.");
}

// Asking for the new outputs changes no byte of the others.
TEST(FurtherOutputs, LeaveTheOtherFilesAlone) {
  testing::ScratchDir vorlagen;
  testing::FillTemplateDir(vorlagen);
  OutputRequest plain;
  plain.Txt = "r.txt";
  plain.Html = "r.htm";
  plain.Loesung = "r.loe";
  plain.Fehlende = "r.feh";
  // A copy, so the two requests differ in nothing but the three new outputs.
  OutputRequest more = plain;
  more.Pdf = "r.pdf";
  more.Ipuz = "r.ipuz";
  more.Bericht = "r.json";
  const PdfBuilder pdf = TellingPdf;
  // Covers both forms of the page, since each has its own template and files.
  for (const bool online : {false, true}) {
    plain.Online = more.Online = online;
    const auto before = PlanOutputs(HofTorPuzzle(), plain, vorlagen.path().string());
    const auto after = PlanOutputs(HofTorPuzzle(), more, vorlagen.path().string(), pdf);
    // Both plans must exist before their steps are compared.
    ASSERT_TRUE(before.ok() && after.ok());
    ASSERT_EQ(after->Steps.size(), before->Steps.size() + 3);
    // Steps are matched by index, so this also requires the three new ones to follow all the old
    // ones.
    for (size_t i = 0; i < before->Steps.size(); ++i) {
      const OutputStep& b = before->Steps[i];
      const OutputStep& a = after->Steps[i];
      ASSERT_EQ(a.Files.size(), b.Files.size());
      for (size_t k = 0; k < b.Files.size(); ++k) {
        EXPECT_EQ(a.Files[k].Path, b.Files[k].Path);
        EXPECT_EQ(a.Files[k].Bytes, b.Files[k].Bytes) << b.Files[k].Path;
      }
      EXPECT_EQ(a.Open, b.Open);
    }
  }
}

}  // namespace
}  // namespace velmor::output
