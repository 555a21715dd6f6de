/*
 * Tests the import of tables pasted or saved by spreadsheets. LiesTabelle takes raw bytes and a
 * file name and yields cells with the separator and header it recognised, and TabellenZeilen then
 * turns those cells into word and clue pairs. One parameterised test runs a table of inputs
 * through both steps, and two plain tests cover choices set by the caller and refusals.
 */
#include "tabelle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testutil.h"

namespace velmor {
namespace {

struct ImportCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* Name;
  std::string Bytes;
  char Trenner;  // as recognised
  bool Ueberschrift;
  // Word first, clue second, whatever the column order in Bytes; a recognised header row is not
  // among them.
  std::vector<ListenZeile> Rows;
};

// The instantiated suite is called Cases/Import, so the plain TEST(Import, ...) tests below form a
// separate suite and do not clash with this fixture.
class Import : public ::testing::TestWithParam<ImportCase> {};

TEST_P(Import, GivesTheRowsASpreadsheetShows) {
  const ImportCase& c = GetParam();
  auto t = LiesTabelle(c.Bytes, "tabelle.csv");
  ASSERT_TRUE(t) << t.error().Text;
  EXPECT_EQ(t->Trenner, c.Trenner);
  EXPECT_EQ(t->Ueberschrift, c.Ueberschrift);
  EXPECT_EQ(TabellenZeilen(*t), c.Rows);
}

// A line break inside quotes becomes one blank and a doubled quote a single one. Cells past the
// clue column are ignored, and a row of blanks alone is dropped. In "Nr;Frage;Lösung" the header
// picks the third column as word and the second as clue. Some literals are split after a hex
// escape because a following letter such as "e" or "B" would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Import,
    ::testing::Values(
        // As Calc and Excel put table cells on the clipboard.
        ImportCase{"pastedTabs",
                   "Haus\tGebäude\r\nBaum\tPflanze\r\n",
                   '\t',
                   false,
                   {{"Haus", "Gebäude"}, {"Baum", "Pflanze"}}},
        ImportCase{
            "oneColumnIsWordsOnly", "Haus\nBaum\n", ';', false, {{"Haus", ""}, {"Baum", ""}}},
        ImportCase{"quotedNewlineAndSemicolon",
                   "Wort;Beschreibung\r\nHaus;\"Dach; Wände\r\nund Tür\"\r\n\"Tor\";\"sagt "
                   "\"\"auf\"\"\"\r\n",
                   ';',
                   true,
                   {{"Haus", "Dach; Wände und Tür"}, {"Tor", "sagt \"auf\""}}},
        ImportCase{"commaWithBom",
                   "\xEF\xBB\xBF"
                   "Begriff,Hinweis\nBär,Tier\n",
                   ',',
                   true,
                   {{"Bär", "Tier"}}},
        ImportCase{"windows1252",
                   "B\xE4r;Tier\r\nStra\xDF"
                   "e;Weg\r\n",
                   ';',
                   false,
                   {{"Bär", "Tier"}, {"Straße", "Weg"}}},
        ImportCase{"headerNamesColumnsInAnyOrder",
                   "Nr;Frage;Lösung\n1;Tier;Bär\n2;Baum;Eiche\n",
                   ';',
                   true,
                   {{"Bär", "Tier"}, {"Eiche", "Baum"}}},
        ImportCase{"emptyLinesAndRaggedRows",
                   "Haus;Gebäude;extra\n\n\nBaum\n  ;  \nTor;Ein gang \n",
                   ';',
                   false,
                   {{"Haus", "Gebäude"}, {"Baum", ""}, {"Tor", "Ein gang"}}},
        ImportCase{
            "headerOnlyClueColumn", "Hinweis;Wort\nTier;Bär\n", ';', true, {{"Bär", "Tier"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Import, ChosenSeparatorAndColumns) {
  auto t = LiesTabelle("a,b;c,d\n", "t.csv", ',');
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Zeilen, (std::vector<std::vector<std::string>>{{"a", "b;c", "d"}}));
  // Columns count from 0, so 2 picks "d"; -1 means there is no clue column and leaves the clue
  // empty.
  t->WortSpalte = 2;
  t->BeschreibungSpalte = -1;
  EXPECT_EQ(TabellenZeilen(*t), (std::vector<ListenZeile>{{"d", ""}}));
}

TEST(Import, NoTableIsRefusedWithTheFileAndTheReason) {
  // The explicit length keeps the two zero bytes; built from the bare literal, the string would
  // end before them and hold nothing to refuse.
  auto binary = LiesTabelle(std::string("PK\x03\x04\0\0", 6), "mappe.xlsx");
  ASSERT_FALSE(binary);
  EXPECT_EQ(binary.error().Text,
            "Die Datei \"mappe.xlsx\" ist keine Tabelle: Sie enthält Binärdaten (Nullbytes).");
  testing::ScratchDir dir;
  auto missing = LiesTabellenDatei(dir.File("fehlt.csv"));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Text.find("fehlt.csv"), std::string::npos);
}

}  // namespace
}  // namespace velmor
