#include "wortliste.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testutil.h"

namespace velmor {
namespace {

using testing::ScratchDir;
using testing::WriteBytes;

class ReadWordListTest : public ::testing::Test {
 protected:
  Result<Wortliste> Read(const std::string& bytes) {
    WriteBytes(dir.File("quelle.txt"), bytes);
    return ReadWordList(dir.File("quelle.txt"), dir.File("Velmor.tmp"));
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
  const std::vector<std::u32string> words = {U"STRAßE", U"HAUS", U"ÜBEL", U" AB", U"B", U"A", U"C"};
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
  EXPECT_EQ(l->Wort, (std::vector<std::u32string>{U"EINS", U"ZWEI", U"ZWEI"}));
  EXPECT_EQ(l->Beschreibung, (std::vector<std::string>{"1", "2", "2"}));
}

TEST_F(ReadWordListTest, Windows1252AndBom) {
  auto l = Read("b\xE4r;Tier mit Fell \x84gro\xDF\x93\r\n");
  ASSERT_TRUE(l.ok());
  EXPECT_EQ(l->Wort[0], U"BÄR");
  EXPECT_EQ(l->Beschreibung[0], "Tier mit Fell „groß“");
  auto u = Read("\xEF\xBB\xBFhof;Bauernhof\n");
  ASSERT_TRUE(u.ok());
  EXPECT_EQ(u->Wort[0], U"HOF");
}

TEST_F(ReadWordListTest, EmptyFileGivesEmptyList) {
  auto l = Read("");
  ASSERT_TRUE(l.ok());
  EXPECT_EQ(l->size(), 0);
  EXPECT_FALSE(TempExists());
}

TEST_F(ReadWordListTest, LineWithoutSeparatorIsRefusedWithItsNumber) {
  for (const char* bytes : {"a;1\r\n\r\nohne\r\nb;2\r\n", "a;1\n\nohne", "a;1\r\n\r\n   \r\n"}) {
    auto l = Read(bytes);
    ASSERT_FALSE(l.ok()) << bytes;
    EXPECT_NE(l.error().Text.find("Zeile 3 "), std::string::npos) << l.error().Text;
    EXPECT_EQ(l.error().Title, "Fehler");
    EXPECT_FALSE(TempExists());
  }
}

TEST_F(ReadWordListTest, MoreThan32767EntriesIsRefused) {
  std::string many;
  for (int i = 0; i < kMaxEntries; ++i) many += "w;c\n";
  many += ";leeres Wort zählt nicht\n";
  auto ok = Read(many);
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok->size(), kMaxEntries);
  auto refused = Read(many + "w;c\n");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().Text.find("32768"), std::string::npos);
  EXPECT_FALSE(TempExists());
}

TEST_F(ReadWordListTest, ExistingTempFileIsReplacedAndRemoved) {
  WriteBytes(dir.File("Velmor.tmp"), "alt;alt\r\nalt;alt\r\n");
  auto l = Read("neu;x\n");
  ASSERT_TRUE(l.ok());
  EXPECT_EQ(l->size(), 1);
  EXPECT_FALSE(TempExists());
}

TEST_F(ReadWordListTest, FailuresNameTheFile) {
  auto missing = ReadWordList(dir.File("fehlt.txt"), dir.File("Velmor.tmp"));
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().Text.find("fehlt.txt"), std::string::npos);

  WriteBytes(dir.File("quelle.txt"), "a;b\n");
  auto badTemp = ReadWordList(dir.File("quelle.txt"), dir.File("kein/Ordner/Velmor.tmp"));
  ASSERT_FALSE(badTemp.ok());
  EXPECT_NE(badTemp.error().Text.find("temporäre Datei"), std::string::npos);

  // The source itself as temporary file would be deleted: refused, the file stays.
  auto same = ReadWordList(dir.File("quelle.txt"), dir.File("quelle.txt"));
  ASSERT_FALSE(same.ok());
  EXPECT_TRUE(std::filesystem::exists(dir.File("quelle.txt")));
}

TEST(CheckAttempts, EqualIsAcceptedOneMoreIsRefused) {
  EXPECT_TRUE(CheckAttempts(5, 5).ok());
  EXPECT_TRUE(CheckAttempts(5, 0).ok());
  auto refused = CheckAttempts(5, 6);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(),
            (Message{"Anzahl der Versuche muss kleiner gleich Menge der Wörter sein!!", "Fehler",
                     MessageIcon::Critical}));
}

}  // namespace
}  // namespace velmor
