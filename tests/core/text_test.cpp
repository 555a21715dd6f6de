/*
 * Tests the text helpers that bring input into one form and measure it: decoding bytes, splitting
 * lines, upper-casing, UTF-8 conversion, composing accents and counting columns. The tests share
 * no state and compare results with literal values.
 */
#include "text.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

TEST(DecodeText, Utf8WithAndWithoutBomAndWindows1252) {
  EXPECT_EQ(DecodeText("H\xC3\xA4user"), U"Häuser");
  EXPECT_EQ(DecodeText("\xEF\xBB\xBFHaus"), U"Haus");
  // Invalid as UTF-8, so Windows-1252: ä, ß, the euro sign and a typographic quote.
  EXPECT_EQ(DecodeText("H\xE4user \xDF \x80 \x84"), U"Häuser ß € „");
  // An overlong encoding is not UTF-8.
  EXPECT_EQ(DecodeText("\xC0\xAF"), U"À¯");
}

// A line end closes a line and does not open another, so "a\r\nb\r\n" gives two lines, not three.
// "\r\n" counts as one end, but "\n\r" as two, which leaves an empty line after "a".
TEST(SplitLines, AllLineEndsAndEmptyLines) {
  struct Case {
    std::u32string Text;
    std::vector<std::u32string> lines;
  };
  const Case cases[] = {
      {U"", {}},
      {U"a", {U"a"}},
      {U"a\r\nb\r\n", {U"a", U"b"}},
      {U"a\rb\nc", {U"a", U"b", U"c"}},
      {U"a\r\n\r\nb", {U"a", U"", U"b"}},
      {U"\n\n", {U"", U""}},
      {U"a\n\r", {U"a", U""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.Text), c.lines) << ToUtf8(c.Text);
}

TEST(ToUpper, SimpleMappingKeepsLength) {
  // The ß stays because its usual capital form, SS, would make the word one letter longer.
  EXPECT_EQ(ToUpper(U"straße"), U"STRAßE");
  EXPECT_EQ(ToUpper(U"äöü éñ"), U"ÄÖÜ ÉÑ");
  EXPECT_EQ(ToUpper(U"x1;-"), U"X1;-");
}

TEST(Utf8, RoundTrip) {
  // The clef lies beyond U+FFFF and takes four bytes in UTF-8, the euro sign three and the umlaut
  // two.
  const std::u32string s = U"Grüße € 𝄞";
  EXPECT_EQ(FromUtf8(ToUtf8(s)), s);
  EXPECT_TRUE(IsValidUtf8(ToUtf8(s)));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
}

TEST(ToNfc, ComposesWhatCanBeComposed) {
  EXPECT_EQ(ToNfc(U"Ma\u0308use"), U"Mäuse");
  EXPECT_EQ(ToNfc(U"A\u030A \u212B"), U"Å Å");  // the Ångström sign is the letter
  EXPECT_EQ(ToNfc(U"Q\u0308"), U"Q\u0308");     // nothing to compose with
  EXPECT_EQ(ToNfc(U"Straße 𝄞"), U"Straße 𝄞");
  EXPECT_EQ(ToNfc(U""), U"");
}

TEST(Columns, OneForLettersTwoForWideNoneForMarks) {
  struct Case {
    char32_t c;
    int columns;
  };
  const Case cases[] = {{U'A', 1},         {U'ß', 1},      {U'\u00A0', 1}, {U'€', 1},
                        {U'\u6F22', 2},    {U'\uFF21', 2}, {U'\u3000', 2}, {U'\U0001F436', 2},
                        {U'\u0308', 0},    {U'\u200E', 0}, {U'\t', 0},     {U'\u2028', 0},
                        {U'\U000E0001', 0}};
  // The cast makes a failure print the code point as a number.
  for (const Case& c : cases) EXPECT_EQ(Columns(c.c), c.columns) << static_cast<unsigned>(c.c);
}

}  // namespace
}  // namespace velmor
