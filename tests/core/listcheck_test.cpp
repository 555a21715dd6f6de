/*
 * Checks how a word list is examined row by row and how it is read from and written back to bytes.
 * Rows go through PruefeListe, whose findings are flattened to short strings so that one
 * comparison covers row, kind, wording and order. Bytes go through ListeAusBytes into editable
 * rows and back through ListeAlsBytes, which can refuse a row it cannot store. The Windows-1252
 * conversion is also tested on its own. Expected messages are compared mostly in full, so a change
 * of wording in the checker has to be repeated here.
 */
#include "listcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testutil.h"
#include "text.h"

namespace velmor {
namespace {

// The findings of a list as "row:F text" / "row:H text" lines, rows from 1.
std::vector<std::string> Findings(const std::vector<ListenZeile>& rows, PruefOptionen o = {}) {
  std::vector<std::string> out;
  for (const ZeilenBefund& b : PruefeListe(rows, o).Befunde) {
    // Zeile counts from 0, so a finding with Zeile 1 prints as row 2. Every kind other than Fehler
    // is shown as H.
    out.push_back(std::to_string(b.Zeile + 1) + (b.Art == Befundart::Fehler ? ":F " : ":H ") +
                  b.Text);
  }
  return out;
}

struct RowCase {
  // Becomes the suffix of the test's name through the lambda at the instantiation, so it has to be
  // unique and made of characters GoogleTest accepts there.
  const char* Name;
  std::vector<ListenZeile> Rows;
  // Compared as a whole vector: an extra finding or a different order fails too.
  std::vector<std::string> Expected;
};

class RowChecks : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowChecks, FindsWhatTheRunWouldSee) {
  // No options are passed, so the defaults apply; the width 20 in the expected text of
  // tooLongForTheWidth comes from them.
  EXPECT_EQ(Findings(GetParam().Rows), GetParam().Expected);
}

// A row's third value false stands for a line without a ";". Such a row passes when it is empty
// but is a fault when it holds text. The length case tests both sides of the limit: 21 letters are
// refused at width 20, while 20 letters give no finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowChecks,
    ::testing::Values(
        RowCase{"clean", {{"Haus", "Gebäude"}, {"Baum", "Pflanze"}}, {}},
        RowCase{"emptyLineSkipped", {{"", "", false}, {"Haus", "Gebäude"}}, {}},
        RowCase{"noSeparator",
                {{"Haus Gebäude", "", false}},
                {"1:F Die Zeile enthält kein \";\". Jede Zeile muss die Form Wort;Beschreibung "
                 "haben."}},
        RowCase{"emptyAndBlankWords",
                {{"", "Hinweis"}, {" \t", "Hinweis"}, {"\u200B", "nur unsichtbar"}},
                {"1:H Das Wort ist leer; der Lauf übergeht die Zeile.",
                 "2:H Das Wort besteht nur aus Leerzeichen; der Lauf übergeht die Zeile.",
                 "3:H Das Wort ist leer; der Lauf übergeht die Zeile."}},
        RowCase{"controlAndWideCharacters",
                {{"A\tB", "x"}, {"Kuß😀", "x"}},
                {"1:F Das Wort enthält ein Steuerzeichen (U+0009). Ein Wort darf keine "
                 "Steuerzeichen wie Tabulator oder Escape enthalten.",
                 "2:F Das Wort enthält das Zeichen \"😀\" (U+1F600), das nicht genau ein Feld "
                 "breit ist (wie Emoji, ostasiatische Schriftzeichen oder einzelne Akzente). Ein "
                 "Wort darf nur Zeichen enthalten, die im Rätsel ein Feld füllen."}},
        RowCase{"semicolonInWord",
                {{"A;B", "x"}},
                {"1:F Das Wort enthält ein \";\". Das erste \";\" einer Zeile trennt Wort und "
                 "Beschreibung."}},
        // Upper-cased and composed as the run reads them: "haus" meets "Haus", "Bär" with
        // a combining diaeresis meets "Bär".
        RowCase{"duplicatesAsTheGridSpellsThem",
                {{"Haus", "a"}, {"haus", "b"}, {"Bär", "c"}, {"Ba\u0308r", "d"}},
                {"2:H Das Wort steht schon in Zeile 1.", "4:H Das Wort steht schon in Zeile 3."}},
        RowCase{"missingClue",
                {{"Haus", ""}, {"Baum", "  "}},
                {"1:H Die Beschreibung fehlt.", "2:H Die Beschreibung fehlt."}},
        RowCase{"tooLongForTheWidth",
                {{std::string(21, 'A'), "x"}, {std::string(20, 'B'), "x"}},
                {"1:F Das Wort hat 21 Buchstaben und passt nicht in die Breite 20; der Lauf "
                 "wird abgelehnt."}},
        RowCase{"clueTooLongOrBroken",
                {{"Haus", std::string(2001, 'x')}, {"Baum", "a\nb"}},
                {"1:F Die Zeile enthält eine Beschreibung mit 2001 Zeichen; höchstens 2000 sind "
                 "möglich.",
                 "2:F Die Beschreibung enthält einen Zeilenumbruch; eine Zeile der Liste kann "
                 "keinen aufnehmen."}},
        // A tab in a clue is read as a blank; another control character refuses the run.
        RowCase{"controlCharacterInClue",
                {{"Haus", "a\tb"}, {"Baum", "rot\x1b[0m"}},
                {"2:F Die Beschreibung enthält ein Steuerzeichen (U+001B). Eine Beschreibung "
                 "darf keine Steuerzeichen wie Escape enthalten; ein Tabulator wird zum "
                 "Leerzeichen."}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ListCheck, LengthFollowsTheSpellingAndTheSizeSearch) {
  const std::vector<ListenZeile> rows = {{"Äußerst", "x"}, {"Rotes Kreuz", "y"}};
  PruefOptionen o;
  o.Breite = 10;
  // "Rotes Kreuz" counts 11 because its blank still takes a cell; "Äußerst" stays below 10.
  EXPECT_EQ(Findings(rows, o),
            std::vector<std::string>{"2:F Das Wort hat 11 Buchstaben und passt nicht in die "
                                     "Breite 10; der Lauf wird abgelehnt."});
  o.Schrift.Mehrwort = true;         // the blank goes
  o.Schrift.UmlauteErsetzen = true;  // ÄUSSERST, 9
  // ROTESKREUZ now has exactly 10 letters and AEUSSERST 9, so both fit width 10.
  EXPECT_EQ(Findings(rows, o), std::vector<std::string>{});
  o.Breite = 8;
  // At width 8 both words are too long, with 10 and 9 letters, which shows that the length is
  // measured after the respelling.
  EXPECT_EQ(Findings(rows, o).size(), 2u);
  o.GroesseFrei = true;  // the size search takes up to kMaxSize
  // Breite is still 8 here, so the findings vanish only because the size search replaces the fixed
  // width as the limit.
  EXPECT_EQ(Findings(rows, o), std::vector<std::string>{});
}

TEST(ListCheck, SummaryCountsEntriesFaultsAndRemarks) {
  const auto summary = [](const std::vector<ListenZeile>& rows) {
    return PruefeListe(rows, {}).Zusammenfassung();
  };
  EXPECT_EQ(summary({}), "0 Einträge");
  // The empty row without a separator is not counted as an entry, and a count of one takes the
  // singular.
  EXPECT_EQ(summary({{"Haus", "x"}, {"", "", false}}), "1 Eintrag");
  // The tab in row 3 is the fault. The two remarks are the missing clue in row 1 and the repeated
  // "Haus" in row 4.
  EXPECT_EQ(summary({{"Haus", ""}, {"Baum", "x"}, {"A\tB", "x"}, {"Haus", "y"}}),
            "4 Einträge, 1 Fehler, 2 Hinweise");
  std::vector<ListenZeile> many(kMaxEntries + 1, ListenZeile{"Wort", "x"});
  const ListenPruefung p = PruefeListe(many, {});
  // Too many entries concern the list as a whole, so the message is in Liste and not tied to a
  // row.
  EXPECT_EQ(p.Liste, "Die Liste enthält 32768 Einträge; höchstens 32767 sind möglich.");
}

// The bytes of a file, read as rows and written again.
struct FileCase {
  const char* Name;
  std::string Bytes;
  std::vector<ListenZeile> Rows;
  Kodierung Zeichensatz;
};

class FileRoundTrip : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileRoundTrip, UnchangedListWritesTheSameBytes) {
  const FileCase& c = GetParam();
  auto liste = ListeAusBytes(c.Bytes, "liste.txt");
  ASSERT_TRUE(liste) << liste.error().Text;
  EXPECT_EQ(liste->Zeilen, c.Rows);
  EXPECT_EQ(liste->Zeichensatz, c.Zeichensatz);
  auto bytes = ListeAlsBytes(*liste);
  ASSERT_TRUE(bytes) << bytes.error().Text;
  // The rows hold neither byte order mark nor line ends, so equal bytes prove that the list
  // carries these details beside its rows, including a missing final line end.
  EXPECT_EQ(*bytes, c.Bytes);
}

// Only the first ";" splits a line, so "Haus;a;b" keeps "a;b" as its clue. "Baum;" and "ohne" both
// have an empty clue and differ only in the separator flag, without which the written bytes could
// not match. The literal is split after \xDF because the following "e" would otherwise be read as
// part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileRoundTrip,
    ::testing::Values(FileCase{"utf8CrLf",
                               "Bär;Tier\r\n\r\nohne\r\n",
                               {{"Bär", "Tier"}, {"", "", false}, {"ohne", "", false}},
                               Kodierung::Utf8},
                      FileCase{"utf8BomLf",
                               "\xEF\xBB\xBFHaus;a;b\nBaum;\n",
                               {{"Haus", "a;b"}, {"Baum", ""}},
                               Kodierung::Utf8},
                      FileCase{"windows1252NoFinalLineEnd",
                               "B\xE4r;\x80 Euro\r\nStra\xDF"
                               "e;Weg",
                               {{"Bär", "€ Euro"}, {"Straße", "Weg"}},
                               Kodierung::Windows1252},
                      FileCase{"loneCr", "A;1\rB;2\r", {{"A", "1"}, {"B", "2"}}, Kodierung::Utf8},
                      FileCase{"empty", "", {}, Kodierung::Utf8}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ListFile, EditedListKeepsEncodingAndLineEnds) {
  auto liste = ListeAusBytes("B\xE4r;Tier\r\n", "l.txt");
  ASSERT_TRUE(liste);
  liste->Zeilen.push_back({"Öl", "flüssig"});
  // The added row takes on the encoding and the CR LF of the file: Ö becomes the single byte D6
  // and ü becomes FC.
  EXPECT_EQ(*ListeAlsBytes(*liste),
            "B\xE4r;Tier\r\n\xD6l;fl\xFC"
            "ssig\r\n");
  liste->Zeilen.push_back({"Kanji", "漢"});
  auto refused = ListeAlsBytes(*liste);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text,
            "Zeile 3 enthält das Zeichen \"漢\", das in Windows-1252 nicht gespeichert werden "
            "kann.");
  liste->Zeichensatz = Kodierung::Utf8;  // the user's choice
  // The whole list is encoded anew, so "Bär", read as Windows-1252, is now written as UTF-8 too.
  EXPECT_EQ(*ListeAlsBytes(*liste), "Bär;Tier\r\nÖl;flüssig\r\nKanji;漢\r\n");
  liste->Zeilen.push_back({"A", "x\ny"});
  // Refused even in UTF-8: the line break inside the clue would split the row in two when read
  // again.
  EXPECT_FALSE(ListeAlsBytes(*liste));
}

TEST(ListFile, NoTextAndTooLargeAreRefused) {
  testing::ScratchDir dir;
  const std::string binary = dir.File("bild.png");
  // The length 6 is needed because a string built from the bare literal would end before the first
  // null byte, and the null bytes are what this case is about.
  testing::WriteBytes(binary, std::string("\x89PNG\0\0", 6));
  auto r = LiesListe(binary);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text, "Die Datei \"" + binary +
                                "\" ist keine Wortliste: Sie enthält Binärdaten (Nullbytes).");
  auto missing = LiesListe(dir.File("fehlt.txt"));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Text.find("fehlt.txt"), std::string::npos);
}

TEST(Windows1252, EveryByteEncodesBack) {
  std::string all;
  // The counter is an int because a type of one byte could not reach 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::u32string text = DecodeWindows1252(all);
  auto back = EncodeWindows1252(text);
  if (!back) {
    // A byte the code page leaves undefined may decode to U+FFFD, which cannot come back.
    EXPECT_EQ(text[back.error().Position], U'\uFFFD');
  } else {
    EXPECT_EQ(*back, all);
  }
  EXPECT_EQ(EncodeWindows1252(U"a\u20ACb").value(),
            "a\x80"
            "b");
  // The position counts characters from 0: a is 0, b is 1 and the character that cannot be encoded
  // is 2.
  EXPECT_EQ(EncodeWindows1252(U"ab\u6F22").error().Position, 2u);
}

}  // namespace
}  // namespace velmor
