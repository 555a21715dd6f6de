/*
 * Tests the reading of a word list, from the bytes of a source file to words sorted by length with
 * their clues and original spelling. The fixture writes each input to a scratch folder and reads
 * it through a temporary file beside it. Most tests then check that this file is gone, after a
 * refusal as well as after success. The last test covers the limit on the number of attempts.
 */
#include "wortliste.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "failingfs.h"
#include "testutil.h"

namespace velmor {
namespace {

using testing::ScratchDir;
using testing::WriteBytes;

// GoogleTest builds a new fixture for each test, so each one gets a scratch folder of its own,
// which ScratchDir deletes at the end.
class ReadWordListTest : public ::testing::Test {
 protected:
  // Overwrites quelle.txt on each call, so one test can read several inputs in turn. The bytes are
  // written unchanged, which lets a test choose encoding and line ends.
  Result<Wortliste> Read(const std::string& bytes, bool mehrwort = false) {
    WriteBytes(dir.File("quelle.txt"), bytes);
    return ReadWordList(dir.File("quelle.txt"), dir.File("Velmor.tmp"), SystemFileSystem(),
                        mehrwort);
  }
  bool TempExists() const { return std::filesystem::exists(dir.File("Velmor.tmp")); }
  ScratchDir dir;
};

TEST_F(ReadWordListTest, UpperCasesSortsStablyAndKeepsCluesWhole) {
  auto l = Read(
      "haus;Gebäude\r\n"
      "b;erstes\r\n"
      "übel;schlecht\r\n"
      "a;zweites\r\n"
      "straße;Weg; mit Strichpunkt\r\n"
      "c; drittes \r\n"
      " ab;Blank vorn\r\n");
  ASSERT_TRUE(l.ok()) << l.error().Text;
  // Longer words come first, and words of equal length keep their order in the file: B, A, C.
  // Length is counted in characters, so ÜBEL ties with HAUS and stays behind it, although it takes
  // five bytes in UTF-8. The leading blank of " ab" counts too and puts it before the single
  // letters.
  const std::vector<std::u32string> words = {U"STRAßE", U"HAUS", U"ÜBEL", U" AB", U"B", U"A", U"C"};
  // Only the first semicolon separates word from clue; later ones belong to the clue, as do the
  // blanks around " drittes ".
  const std::vector<std::string> clues = {"Weg; mit Strichpunkt",
                                          "Gebäude",
                                          "schlecht",
                                          "Blank vorn",
                                          "erstes",
                                          "zweites",
                                          " drittes "};
  EXPECT_EQ(l->Wort, words);
  EXPECT_EQ(l->Beschreibung, clues);
  EXPECT_FALSE(TempExists());
}

TEST_F(ReadWordListTest, LineEndsEmptyLinesEmptyWordsAndDuplicates) {
  auto l = Read("eins;1\rzwei;2\n\n;verloren\r\n   ;nur Blanks\n\t ;Tab\r\n\r\nzwei;2");
  ASSERT_TRUE(l.ok()) << l.error().Text;
  // Lines whose word is empty or made of blanks and tabs are dropped without an error, whatever
  // their clue. Duplicates stay as entries of their own, and the last line counts even without a
  // line end.
  EXPECT_EQ(l->Wort, (std::vector<std::u32string>{U"EINS", U"ZWEI", U"ZWEI"}));
  EXPECT_EQ(l->Beschreibung, (std::vector<std::string>{"1", "2", "2"}));
}

TEST_F(ReadWordListTest, Windows1252AndBom) {
  auto l = Read("b\xE4r;Tier mit Fell \x84gro\xDF\x93\r\n");
  ASSERT_TRUE(l.ok());
  // The byte E4 is no valid UTF-8 here, so the whole file is read as Windows-1252; 84 and 93 in
  // the clue become typographic quotes.
  EXPECT_EQ(l->Wort[0], U"BÄR");
  EXPECT_EQ(l->Beschreibung[0], "Tier mit Fell „groß“");
  auto u = Read("\xEF\xBB\xBFhof;Bauernhof\n");
  ASSERT_TRUE(u.ok());
  EXPECT_EQ(u->Wort[0], U"HOF");
}

TEST_F(ReadWordListTest, EmptyFileGivesEmptyList) {
  auto l = Read("");
  // An empty source is no error at this stage; it gives a list without entries.
  ASSERT_TRUE(l.ok());
  EXPECT_EQ(l->size(), 0);
  EXPECT_FALSE(TempExists());
}

TEST_F(ReadWordListTest, LineWithoutSeparatorIsRefusedWithItsNumber) {
  // Empty lines are skipped but still counted, so the faulty line is number 3 in each input. The
  // last input shows that a line of blanks is not an empty line: it lacks a separator and is
  // refused.
  for (const char* bytes : {"a;1\r\n\r\nohne\r\nb;2\r\n", "a;1\n\nohne", "a;1\r\n\r\n   \r\n"}) {
    auto l = Read(bytes);
    ASSERT_FALSE(l.ok()) << bytes;
    // The blank after the number keeps a line such as 30 from matching.
    EXPECT_NE(l.error().Text.find("Zeile 3 "), std::string::npos) << l.error().Text;
    EXPECT_EQ(l.error().Title, "Fehler");
    EXPECT_FALSE(TempExists());
  }
}

// Unicode the way files bring it: decomposed umlauts (macOS, the web), invisible
// characters, spaces of other widths, control characters and characters wider than a
// cell. Each row is one source line; a refusal names line 2 (line 1 is "a;b").
TEST_F(ReadWordListTest, UnicodeInputs) {
  struct Case {
    const char* name;
    std::string line;
    // Allows entries of several words; with it the ideographic space is accepted, without it the
    // same line is refused.
    bool mehrwort;
    std::u32string wort;    // empty: refused, or dropped when `refusal` is empty
    std::string clue;       // as read
    // Keeps the case as typed but is cleaned like the word: composed, and without zero-width
    // characters and soft hyphens.
    std::string quellwort;  // as read
    std::string refusal;    // a part of the message
  };
  // Word and clue follow different rules. A tab in a word is refused, while in a clue it becomes a
  // blank, even at the end; a soft hyphen is dropped from the word but kept in the clue. Other
  // control characters are refused in both. An emoji is fine in a clue but too wide for a cell.
  const Case cases[] = {
      {"NFD umlaut", "Ma\xCC\x88use;Gru\xCC\x88n", false, U"MÄUSE", "Grün", "Mäuse", ""},
      {"Windows-1252", "caf\xE9;x", false, U"CAFÉ", "x", "café", ""},
      {"zero-width dropped", "Zw\u200Bei\u200C\u200D\u2060w\uFEFFort;x", false, U"ZWEIWORT", "x",
       "Zweiwort", ""},
      {"soft hyphen dropped", "Kreuz\u00ADwort;Silben\u00ADtrennung", false, U"KREUZWORT",
       "Silben\u00ADtrennung", "Kreuzwort", ""},
      {"zero-width only: an empty word, dropped", "\u200B\u200B;x", false, U"", "", "", ""},
      {"no-break space is a cell", "hot\u00A0dog;x", false, U"HOT\u00A0DOG", "x", "hot\u00A0dog",
       ""},
      {"ideographic space with several words", "a\u3000b;x", true, U"A\u3000B", "x", "a\u3000b",
       ""},
      {"emoji in the clue", "hund;Tier \U0001F436", false, U"HUND", "Tier \U0001F436", "hund", ""},
      {"tab", "ab\tc;x", false, U"", "", "", "Steuerzeichen (U+0009)"},
      {"tab in the clue is a blank", "ab;Bester\tFreund\t", false, U"AB", "Bester Freund ", "ab",
       ""},
      {"tab in a decomposed clue", "ab;Gru\xCC\x88n\tBlau", false, U"AB", "Grün Blau", "ab", ""},
      {"tab in a Windows-1252 clue", "ab;gr\xFCn\tblau", false, U"AB", "grün blau", "ab", ""},
      {"escape in the clue", "ab;rot\x1B[31m", false, U"", "", "",
       "in der Beschreibung ein Steuerzeichen (U+001B)"},
      {"delete in the clue", "ab;x\x7Fy", false, U"", "", "",
       "Beschreibung ein Steuerzeichen (U+007F)"},
      {"C1 control in the clue", "ab;x\xC2\x9By", false, U"", "", "",
       "Beschreibung ein Steuerzeichen (U+009B)"},
      {"escape", "ab\x1B[31mc;x", false, U"", "", "", "Steuerzeichen (U+001B)"},
      {"C1 control from Windows-1252", "a\x81\xE4;x", false, U"", "", "", "Steuerzeichen (U+0081)"},
      {"emoji", "hund\U0001F436;x", false, U"", "", "", "\"\U0001F436\" (U+1F436)"},
      {"East Asian wide", "\u6F22\u5B57;x", false, U"", "", "", "(U+6F22)"},
      {"ideographic space alone", "a\u3000b;x", false, U"", "", "", "(U+3000)"},
      {"lone accent", "Q\xCC\x88;x", false, U"", "", "", "Zeichen U+0308,"},
      {"direction mark", "ab\u200Ec;x", false, U"", "", "", "U+200E"},
      {"line separator", "ab\u2028c;x", false, U"", "", "", "U+2028"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto l = Read("a;b\n" + c.line + "\n", c.mehrwort);
    // Checked before the outcomes part, so it holds for refused lines too.
    EXPECT_FALSE(TempExists());
    if (!c.refusal.empty()) {
      ASSERT_FALSE(l.ok());
      EXPECT_NE(l.error().Text.find("Zeile 2 der Quelldatei"), std::string::npos) << l.error().Text;
      EXPECT_NE(l.error().Text.find(c.refusal), std::string::npos) << l.error().Text;
      continue;
    }
    ASSERT_TRUE(l.ok()) << l.error().Text;
    if (c.wort.empty()) {
      EXPECT_EQ(l->size(), 1);
      continue;
    }
    ASSERT_EQ(l->size(), 2);
    EXPECT_EQ(l->Wort[0], c.wort);
    EXPECT_EQ(l->Beschreibung[0], c.clue);
    EXPECT_EQ(l->Quellwort[0], c.quellwort);
  }
}

TEST_F(ReadWordListTest, MoreThan32767EntriesIsRefused) {
  std::string many;
  // Fills the list exactly to the limit. The line with an empty word added next must not count, or
  // this input would already be refused.
  for (int i = 0; i < kMaxEntries; ++i) many += "w;c\n";
  many += ";leeres Wort zählt nicht\n";
  auto ok = Read(many);
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok->size(), kMaxEntries);
  // One real entry more makes 32768, the number the message has to name.
  auto refused = Read(many + "w;c\n");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().Text.find("32768"), std::string::npos);
  EXPECT_FALSE(TempExists());
}

// The limit is checked before reading (a sparse file costs no disk); the message
// tells a size just over the limit from the limit itself.
TEST_F(ReadWordListTest, SourceOverTheLimitIsRefusedWithItsSize) {
  const std::string source = dir.File("gross.txt");
  WriteBytes(source, "w;c\n");
  // Extends the file to 67108864 + 2 = 67108866 bytes without writing them. Given in whole MiB,
  // size and limit would both read 64, so the message gives bytes.
  std::filesystem::resize_file(source, kMaxSourceBytes + 2);
  auto refused = ReadWordList(source, dir.File("Velmor.tmp"));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().Text,
            "Die Quelldatei \"" + source +
                "\" ist zu groß (67108866 Bytes); höchstens 67108864 Bytes (64 MiB) sind möglich.");
  EXPECT_FALSE(TempExists());
}

TEST_F(ReadWordListTest, ClueOverTheLimitIsRefusedWithItsLine) {
  // One character short of the limit: with the ä it makes 2000 and is accepted, with "äx" it makes
  // 2001 and is refused. The ä takes two bytes, so the accepted clue also shows that characters
  // are counted.
  const std::string longest(kMaxClueChars - 1, 'x');
  EXPECT_TRUE(Read("a;b\nwort;ä" + longest + "\n").ok());
  auto refused = Read("a;b\nwort;äx" + longest + "\n");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().Text, "Zeile 2 der Quelldatei \"" + dir.File("quelle.txt") +
                                      "\" enthält eine Beschreibung mit 2001 Zeichen; höchstens "
                                      "2000 sind möglich.");
  EXPECT_FALSE(TempExists());
}

TEST_F(ReadWordListTest, ExistingTempFileIsReplacedAndRemoved) {
  WriteBytes(dir.File("Velmor.tmp"), "alt;alt\r\nalt;alt\r\n");
  auto l = Read("neu;x\n");
  ASSERT_TRUE(l.ok());
  // The old file held two entries; a single one shows that nothing of it was read.
  EXPECT_EQ(l->size(), 1);
  EXPECT_FALSE(TempExists());
}

// A run that ends before its temporary file is removed (here: the removal fails, as
// after a crash) leaves no copy of the list: the file is emptied once read back.
TEST_F(ReadWordListTest, TempFileLeftBehindHoldsNoList) {
  WriteBytes(dir.File("quelle.txt"), "geheim;Wort\nliste;zwei\n");
  testing::FailingFileSystem fs;
  // Makes the removal fail with a permission error. The read must succeed all the same and return
  // both entries.
  fs.FailRemove = EACCES;
  auto l = ReadWordList(dir.File("quelle.txt"), dir.File("Velmor.tmp"), fs);
  ASSERT_TRUE(l.ok()) << l.error().Text;
  EXPECT_EQ(l->size(), 2);
  // Has to stop the test on failure, because file_size throws when the file does not exist.
  ASSERT_TRUE(TempExists());
  EXPECT_EQ(std::filesystem::file_size(dir.File("Velmor.tmp")), 0u);
}

TEST_F(ReadWordListTest, FailuresNameTheFile) {
  auto missing = ReadWordList(dir.File("fehlt.txt"), dir.File("Velmor.tmp"));
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().Text.find("fehlt.txt"), std::string::npos);

  // The source must exist from here on, so that the next failure comes from the temporary file,
  // whose folder is missing.
  WriteBytes(dir.File("quelle.txt"), "a;b\n");
  auto badTemp = ReadWordList(dir.File("quelle.txt"), dir.File("kein/Ordner/Velmor.tmp"));
  ASSERT_FALSE(badTemp.ok());
  EXPECT_NE(badTemp.error().Text.find("temporäre Datei"), std::string::npos);

  // The source itself as temporary file would be deleted: refused, the file stays.
  auto same = ReadWordList(dir.File("quelle.txt"), dir.File("quelle.txt"));
  ASSERT_FALSE(same.ok());
  EXPECT_TRUE(std::filesystem::exists(dir.File("quelle.txt")));
}

// The first argument is the number of words, the second the number of attempts. Attempts may equal
// the words, and zero is accepted too.
TEST(CheckAttempts, EqualIsAcceptedOneMoreIsRefused) {
  EXPECT_TRUE(CheckAttempts(5, 5).ok());
  EXPECT_TRUE(CheckAttempts(5, 0).ok());
  auto refused = CheckAttempts(5, 6);
  ASSERT_FALSE(refused.ok());
  // Compares the whole message, so title and icon are fixed along with the text.
  EXPECT_EQ(refused.error(),
            (Message{"Anzahl der Versuche muss kleiner gleich Menge der Wörter sein!!", "Fehler",
                     MessageIcon::Critical}));
}

}  // namespace
}  // namespace velmor
