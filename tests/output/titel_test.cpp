// A title of the puzzle's own in every output, escaped where the output is markup; and
// without one, every output as it was.
#include "titel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixtures.h"
#include "htmlpages.h"
#include "ipuz.h"
#include "outputs.h"
#include "report.h"
#include "txtpuzzle.h"

namespace velmor::output {
namespace {

// Mixes formatting markup, a bare ampersand and a script element, to show what each output keeps
// and what it escapes.
constexpr const char* kTitle = "Klasse 5b: <i>Tiere</i> & <script>x</script>";
// The title as markup: <i> and the lone & stay, while the script tags become visible text.
constexpr const char* kHtml = "Klasse 5b: <i>Tiere</i> & &lt;script&gt;x&lt;/script&gt;";

// The error text is streamed only when the expectation fails, so error() isn't called on a
// successful step.
std::string PrintPage(const Puzzle& p, const std::string& dir, const PrintOptions& o = {}) {
  auto step = PrepareHtmlPrint(p, dir, "seite.htm", o);
  EXPECT_TRUE(step.ok()) << step.error().Text;
  return step.ok() ? step->Files[0].Bytes : std::string();
}

std::string OnlinePage(const Puzzle& p, const std::string& dir) {
  auto step = PrepareHtmlOnline(p, dir, "seite.htm");
  EXPECT_TRUE(step.ok()) << step.error().Text;
  return step.ok() ? step->Files[0].Bytes : std::string();
}

TEST(Titel, InEveryOutput) {
  Puzzle p = testing::HofTor().Whole();
  p.Titel = kTitle;
  // The answer sheet is switched on for its heading, which puts "Lösung: " before the title.
  const std::string print = PrintPage(p, VELMOR_DATA_DIR, {.MitLoesung = true});
  EXPECT_NE(print.find(std::string("<title>") + kHtml + "</title>"), std::string::npos);
  EXPECT_NE(print.find(std::string("<h1>") + kHtml + "</h1>"), std::string::npos);
  EXPECT_NE(print.find(std::string("<h2>Lösung: ") + kHtml + "</h2>"), std::string::npos);
  const std::string online = OnlinePage(p, VELMOR_DATA_DIR);
  EXPECT_NE(online.find(std::string("<title>") + kHtml + "</title>"), std::string::npos);
  EXPECT_NE(online.find(std::string("<h1>") + kHtml + "</h1>"), std::string::npos);
  // The default title must be gone from the whole page, not just from the two elements.
  EXPECT_EQ(online.find("Kreuzworträtsel"), std::string::npos);

  // rfind with position 0 matches only at the start of the text. The underline is as long as the
  // typed title, 44 characters with its tags, because plain text shows them as they are.
  EXPECT_EQ(TxtPuzzleText(p).rfind(
                std::string(kTitle) + "\r\n" + std::string(44, '~') + "\r\n\r\n+----+", 0),
            0u);
  const std::string solution = SolutionText(p, SolutionRows(p.Grid));
  EXPECT_EQ(solution.rfind(std::string("Lösung: ") + kTitle + "\r\n\r\n  T \r\n", 0), 0u)
      << solution;
  const std::vector<std::string> lines = SolutionPrintLines(p, SolutionRows(p.Grid));
  // Guards the indexing below.
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[2], std::string("Lösung: ") + kTitle);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(nlohmann::json::parse(IpuzText(p))["title"], kHtml);
  // The report is data: the title as typed, last.
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(ReportText(p));
  // back() is the last field only because ordered_json keeps the order of the text; plain json
  // would sort the keys.
  EXPECT_EQ(report.back(), kTitle);
  EXPECT_EQ(report["titel"], kTitle);
}

// Without a title of its own, or with the default one typed, every output is the one
// without; a template without <title> and <h1> stays as it is with one.
TEST(Titel, WithoutOneNothingChanges) {
  Puzzle plain = testing::HofTor().Whole();
  Puzzle typed = plain;
  // Typing the default title has to count as having none, so the answer sheet's heading stays a
  // plain "Lösung".
  typed.Titel = kDefaultTitle;
  EXPECT_EQ(PrintPage(plain, VELMOR_DATA_DIR, {.MitLoesung = true}),
            PrintPage(typed, VELMOR_DATA_DIR, {.MitLoesung = true}));
  EXPECT_NE(PrintPage(plain, VELMOR_DATA_DIR, {.MitLoesung = true}).find("<h2>Lösung</h2>"),
            std::string::npos);
  EXPECT_EQ(TxtPuzzleText(plain).rfind("+----+", 0), 0u);
  EXPECT_EQ(SolutionText(plain, SolutionRows(plain.Grid)).rfind("  T \r\n", 0), 0u);
  // The field is left out entirely, not written as an empty string.
  EXPECT_FALSE(nlohmann::json::parse(ReportText(plain)).contains("titel"));

  testing::ScratchDir own;
  testing::FillTemplateDir(own);
  Puzzle titled = plain;
  titled.Titel = kTitle;
  EXPECT_EQ(PrintPage(titled, own.path().string()), PrintPage(plain, own.path().string()));
  EXPECT_EQ(OnlinePage(titled, own.path().string()), OnlinePage(plain, own.path().string()));
}

// Only the first matching element changes. The tag name matches in either case and as a whole, so
// h10 is not h1, and attributes are kept. Without a closing tag or without the element the page
// comes back unchanged.
TEST(Titel, ElementContentReplaced) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"<TITLE>alt</TITLE><h1>alt</h1>", "title", "<TITLE>neu</TITLE><h1>alt</h1>"},
      {"<header><h1 class='k'>alt</h1></header><h1>zwei</h1>", "h1",
       "<header><h1 class='k'>neu</h1></header><h1>zwei</h1>"},
      {"<h10>x</h10><h1>alt</h1>", "h1", "<h10>x</h10><h1>neu</h1>"},
      {"<h1>ohne Ende", "h1", "<h1>ohne Ende"},
      {"<p>keine</p>", "title", "<p>keine</p>"},
  };
  for (const auto& [page, tag, expected] : cases) {
    EXPECT_EQ(ReplaceElementContent(page, tag, "neu"), expected) << page;
  }
}

}  // namespace
}  // namespace velmor::output
