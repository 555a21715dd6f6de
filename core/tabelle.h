// Tables from spreadsheets and word processors as a word list: CSV and TSV files as
// those programs save them, and rows pasted from their tables (tab-separated).
//
// The bytes are decoded like a word list (UTF-8 with or without BOM, else
// Windows-1252) and parsed with libcsv: the separator is a comma, a semicolon or a
// tab, fields may be quoted ("a;b", "two\nlines", "say ""hi"""), empty lines are
// skipped, rows may have any number of fields. A line break inside a field becomes a
// blank (a list line holds none); blanks around a field are dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filesystem.h"
#include "listcheck.h"
#include "result.h"

namespace velmor {

struct Tabelle {
  std::vector<std::vector<std::string>> Zeilen;  // the fields, UTF-8
  char Trenner = ';';
  // What becomes of it, guessed from the first row and changeable: the first row is a
  // header when one of its fields names the words or the clues ("Wort", "Begriff",
  // "Beschreibung", "Hinweis", "Frage", …); the word column is the named one or the
  // first, the clue column the named one or the next (-1: none, words only).
  bool Ueberschrift = false;
  int WortSpalte = 0;
  int BeschreibungSpalte = 1;

  int Spalten() const;  // the most fields of a row
};

// The separator of `text` as a spreadsheet chose it: the one of tab, ";" and ","
// that its first line holds most often outside quotes (tab first, then ";", on a tie),
// ";" for a line without any.
char ErkenneTrenner(std::string_view text);

// Parses `bytes` with `trenner` (0: ErkenneTrenner) and guesses header and columns.
// Refused, naming `path`, when the bytes hold a NUL byte (no table) or libcsv fails.
Result<Tabelle> LiesTabelle(std::string_view bytes, const std::string& path, char trenner = 0);

// The bytes of a CSV or TSV file: a regular file of at most kMaxSourceBytes.
Result<std::string> LiesTabellenBytes(const std::string& path, FileSystem& fs = SystemFileSystem());

// Reads a CSV or TSV file (LiesTabellenBytes, then LiesTabelle).
Result<Tabelle> LiesTabellenDatei(const std::string& path, char trenner = 0,
                                  FileSystem& fs = SystemFileSystem());

// The rows of the list: the header row left out, each row's word and clue from the
// chosen columns (a missing field is empty). Rows without word and clue are left out.
std::vector<ListenZeile> TabellenZeilen(const Tabelle& tabelle);

// Sets Ueberschrift, WortSpalte and BeschreibungSpalte as guessed from the first row.
void ErkenneSpalten(Tabelle& tabelle);

}  // namespace velmor
