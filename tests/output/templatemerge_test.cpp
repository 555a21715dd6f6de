/*
 * Checks how a template's lines and a list of fragments become a page, first on text in memory and
 * then on files. A template is decoded, split into lines and merged, with each placeholder line
 * giving way to its fragment in the order of the list. Failures are checked by their message,
 * which has to name the placeholder and the template. The file tests add a missing template, a
 * broken one and the size limit.
 */
#include "templatemerge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures.h"

namespace velmor::output {
namespace {

// The order matters, as placeholders are looked for one after the other. The last fragment is
// empty on purpose.
const std::vector<Placeholder> kDrei = {
    {"##Tabelle##", "<tr>\r\n</tr>\r\n"}, {"##BeschrX##", "1. x<br>\r\n"}, {"##BeschrY##", ""}};

// Either seite or fehlt is set and the other is nullptr; seite decides which branch the test
// takes.
struct MergeCase {
  const char* name;
  const char* vorlage;  // template bytes
  const char* seite;    // expected page, or nullptr when the merge fails
  const char* fehlt;    // the placeholder the message names
};

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, Page) {
  const MergeCase& c = GetParam();
  // The last argument is the template's name as the message should show it, quotes included.
  auto page = MergeLines(SplitLines(DecodeText(c.vorlage)), kDrei, "\"t.zrb\"");
  if (c.seite != nullptr) {
    ASSERT_TRUE(page.ok()) << page.error().Text;
    EXPECT_EQ(*page, c.seite);
  } else {
    ASSERT_FALSE(page.ok());
    const std::string& text = page.error().Text;
    EXPECT_NE(text.find(std::string("fehlt die Platzhalterzeile \"") + c.fehlt + "\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"t.zrb\""), std::string::npos) << text;
  }
}

// A fragment's own CR LF is followed by that of the replaced line, hence the empty line after
// "</tr>". In OutOfOrder the ##BeschrY## line comes while ##BeschrX## is awaited and passes as
// text; after ##BeschrX## no other follows, so ##BeschrY## is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, Merge,
    ::testing::Values(
        // Empty lines are ordinary lines; an empty fragment leaves one empty line; the
        // last line gets its CR LF although the template has none.
        MergeCase{"InOrder", "a\n\n##Tabelle##\r\nb\r##BeschrX##\n##BeschrY##\nende",
                  "a\r\n\r\n<tr>\r\n</tr>\r\n\r\nb\r\n1. x<br>\r\n\r\n\r\nende\r\n", nullptr},
        MergeCase{"RepeatedPlaceholderIsText", "##Tabelle##\n##BeschrX##\n##BeschrY##\n##Tabelle##",
                  "<tr>\r\n</tr>\r\n\r\n1. x<br>\r\n\r\n\r\n##Tabelle##\r\n", nullptr},
        MergeCase{"Windows1252Template", "\xc4rger\n##Tabelle##\n##BeschrX##\n##BeschrY##\n",
                  "\xc3\x84rger\r\n<tr>\r\n</tr>\r\n\r\n1. x<br>\r\n\r\n\r\n", nullptr},
        MergeCase{"ByteOrderMarkDropped", "\xef\xbb\xbf##Tabelle##\n##BeschrX##\n##BeschrY##",
                  "<tr>\r\n</tr>\r\n\r\n1. x<br>\r\n\r\n\r\n", nullptr},
        MergeCase{"TrailingBlank", "##Tabelle## \n##BeschrX##\n##BeschrY##\n", nullptr,
                  "##Tabelle##"},
        MergeCase{"OtherCase", "##tabelle##\n##BeschrX##\n##BeschrY##\n", nullptr, "##Tabelle##"},
        MergeCase{"Indented", "  ##Tabelle##\n##BeschrX##\n##BeschrY##\n", nullptr, "##Tabelle##"},
        MergeCase{"OutOfOrder", "##Tabelle##\n##BeschrY##\n##BeschrX##\n", nullptr, "##BeschrY##"},
        MergeCase{"Missing", "##Tabelle##\n##BeschrX##\n", nullptr, "##BeschrY##"},
        MergeCase{"EmptyTemplate", "", nullptr, "##Tabelle##"}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(MergeTemplate, ReadsTheTemplateFile) {
  testing::ScratchDir dir;
  const auto missing = MergeTemplate(dir.File("fehlt.zrb"), kDrei);
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(
      missing.error().Text.find(std::string("Die Vorlage \"").append(dir.File("fehlt.zrb")) + "\""),
      std::string::npos);

  testing::WriteBytes(dir.File("kaputt.zrb"), "##Tabelle##\n");
  const auto broken = MergeTemplate(dir.File("kaputt.zrb"), kDrei);
  ASSERT_FALSE(broken.ok());
  EXPECT_NE(broken.error().Text.find(std::string("\"").append(dir.File("kaputt.zrb")) + "\""),
            std::string::npos);

  testing::WriteBytes(dir.File("gut.zrb"), "##Tabelle##\n##BeschrX##\n##BeschrY##\n");
  const auto page = MergeTemplate(dir.File("gut.zrb"), kDrei);
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(*page, "<tr>\r\n</tr>\r\n\r\n1. x<br>\r\n\r\n\r\n");
  // The directory holds just the two files written here: merging returns the page and leaves no
  // file behind, not even for the missing template.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"gut.zrb", "kaputt.zrb"}));
}

// A template over the limit is refused by its size before it is read (sparse files).
TEST(MergeTemplate, RefusesATemplateOverTheLimit) {
  testing::ScratchDir dir;
  const std::string path = dir.File("riesig.zrb");
  testing::WriteBytes(path, "##Tabelle##\n##BeschrX##\n##BeschrY##\n");
  // The limit itself is still allowed, one byte more is not. The allowed size goes through the
  // size check alone, which spares merging 16 MiB.
  std::filesystem::resize_file(path, kMaxTemplateBytes);
  EXPECT_TRUE(CheckTemplateSize(path, "Die Vorlage").ok());
  std::filesystem::resize_file(path, kMaxTemplateBytes + 1);
  const auto refused = MergeTemplate(path, kDrei);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().Text,
            "Die Vorlage \"" + path +
                "\" ist zu groß (16777217 Bytes); höchstens 16777216 Bytes (16 MiB) sind möglich.");
}

}  // namespace
}  // namespace velmor::output
