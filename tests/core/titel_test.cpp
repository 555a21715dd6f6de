/*
 * Tests how a typed title is read: trimmed, composed and limited in length, or refused with a
 * message. A second test checks that the heading above the answers names the title only when the
 * puzzle has one of its own.
 */
#include "titel.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

TEST(ReadTitle, TrimsComposesAndRefuses) {
  struct Case {
    const char* name;
    std::string typed;
    std::string title;    // as read, when not refused (empty: no title)
    std::string refusal;  // a part of the message; empty: read
  };
  // Trimming also takes no-break and thin spaces at the ends, but the double blank inside stays.
  // The limit counts characters, not bytes: 99 x and an ä make 100 characters in 101 bytes and are
  // read, while one more x gives the 101 that the message reports.
  const Case cases[] = {
      {"plain", "Tiere der Klasse 5b", "Tiere der Klasse 5b", ""},
      {"blanks at both ends", " \u00A0 Tiere  des Waldes \u2009", "Tiere  des Waldes", ""},
      {"only blanks: no title", "   ", "", ""},
      {"decomposed umlaut", "Mo\xCC\x88we", "Möwe", ""},
      {"markup kept as typed", "<b>Tiere</b> & Co.", "<b>Tiere</b> & Co.", ""},
      {"longest", std::string(kMaxTitelChars - 1, 'x') + "ä",
       std::string(kMaxTitelChars - 1, 'x') + "ä", ""},
      {"one too long", std::string(kMaxTitelChars, 'x') + "ä", "",
       "Der Titel ist 101 Zeichen lang; höchstens 100 sind möglich."},
      {"tab", "Tiere\tWald", "", "Steuerzeichen (U+0009)"},
      {"escape", "Tiere\x1B[31m", "", "Steuerzeichen (U+001B)"},
      {"line break", "Tiere\nWald", "", "Steuerzeichen (U+000A)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<std::string> t = ReadTitle(c.typed);
    if (!c.refusal.empty()) {
      ASSERT_FALSE(t.ok());
      EXPECT_NE(t.error().Text.find(c.refusal), std::string::npos) << t.error().Text;
      // A refused title holds no value, so the checks below must be skipped.
      continue;
    }
    ASSERT_TRUE(t.ok()) << t.error().Text;
    EXPECT_EQ(*t, c.title);
  }
}

TEST(ReadTitle, AnswerHeadingOnlyWithATitleOfItsOwn) {
  Puzzle p;
  // A newly built puzzle counts as having no title, so its heading is the bare word.
  EXPECT_FALSE(HasOwnTitle(p));
  EXPECT_EQ(AnswerHeading(p), "Lösung");
  p.Titel = "Tiere";
  EXPECT_TRUE(HasOwnTitle(p));
  EXPECT_EQ(AnswerHeading(p), "Lösung: Tiere");
}

}  // namespace
}  // namespace velmor
