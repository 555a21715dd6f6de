// The PDF, the ipuz file and the report as steps of PlanOutputs.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "ipuz.h"
#include "outputs.h"
#include "report.h"

namespace velmor::output {
namespace {

Puzzle HofTorPuzzle() {
  testing::HofTor h;
  Puzzle p;
  p.Words = h.Words;
  p.Grid = h.Grid;
  p.Placed = p.Total = 2;
  return p;
}

OutputRequest Wanted() {
  OutputRequest w;
  w.Txt = "r.txt";
  w.Html.reset();
  w.Pdf = "r.pdf";
  w.Ipuz = "r.ipuz";
  w.Bericht = "r.json";
  return w;
}

TEST(FurtherOutputs, StepsAfterTheTextPuzzleWithTheirBytes) {
  const Puzzle p = HofTorPuzzle();
  const PdfBuilder pdf = [](const Puzzle& q) -> Result<std::string> {
    return "%PDF " + std::to_string(q.Grid.Breite());
  };
  const auto plan = PlanOutputs(p, Wanted(), "", pdf);
  ASSERT_TRUE(plan.ok()) << plan.error().Text;
  std::vector<std::string> files;
  for (const OutputStep& s : plan->Steps) {
    for (const OutputFile& f : s.Files) files.push_back(f.Path + " " + f.What);
  }
  EXPECT_EQ(files, (std::vector<std::string>{"r.txt Die TXT-Ausgabe", "r.pdf Die PDF-Ausgabe",
                                             "r.ipuz Die ipuz-Ausgabe", "r.json Der Bericht"}));
  EXPECT_EQ(plan->Steps[1].Files[0].Bytes, "%PDF 4");
  EXPECT_EQ(plan->Steps[1].Open, OpenAs::Website);  // the desktop's viewer, like a page
  EXPECT_EQ(plan->Steps[1].OpenPath, "r.pdf");
  EXPECT_EQ(plan->Steps[2].Files[0].Bytes, IpuzText(p));
  EXPECT_EQ(plan->Steps[2].Open, OpenAs::Nothing);
  EXPECT_EQ(plan->Steps[3].Files[0].Bytes, ReportText(p));
  EXPECT_EQ(plan->Steps[3].Open, OpenAs::Nothing);
}

// A PDF that cannot be made, or no way to make one, ends the plan before any file.
TEST(FurtherOutputs, PdfFailureEndsThePlan) {
  const auto none = PlanOutputs(HofTorPuzzle(), Wanted(), "");
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().Text, "Die PDF-Ausgabe ist hier nicht verfügbar.");
  const PdfBuilder failing = [](const Puzzle&) -> Result<std::string> {
    return ErrorMessage("kaputt");
  };
  const auto failed = PlanOutputs(HofTorPuzzle(), Wanted(), "", failing);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().Text, "kaputt");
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
  OutputRequest more = plain;
  more.Pdf = "r.pdf";
  more.Ipuz = "r.ipuz";
  more.Bericht = "r.json";
  const PdfBuilder pdf = [](const Puzzle&) -> Result<std::string> { return std::string("%PDF"); };
  for (const bool online : {false, true}) {
    plain.Online = more.Online = online;
    const auto before = PlanOutputs(HofTorPuzzle(), plain, vorlagen.path().string());
    const auto after = PlanOutputs(HofTorPuzzle(), more, vorlagen.path().string(), pdf);
    ASSERT_TRUE(before.ok() && after.ok());
    ASSERT_EQ(after->Steps.size(), before->Steps.size() + 3);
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
