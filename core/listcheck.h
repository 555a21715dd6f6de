// A word list checked row by row, as a run would read it: the checks behind the word
// list window's marks and `velmor-cli --pruefen`.
//
// A row is one line of the list: its word and its clue as written (UTF-8), and whether
// the line had a ";". Every check cleans the word as the run does (wortliste.h) and
// reports with the run's own wording: a Fehler is what refuses a run (a line without
// ";", a character no cell can hold, a clue too long, a word too long for the width),
// a Hinweis what the run accepts but the user will want to see (an entry that is
// dropped or left out, a duplicate, a missing clue). Completely empty lines are
// skipped without a remark, as the run skips them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fileio.h"
#include "marken.h"
#include "result.h"

namespace velmor {

struct ListenZeile {
  std::string Wort;
  std::string Beschreibung;
  bool Trenner = true;  // the line had a ";" (a written row always has one)

  friend bool operator==(const ListenZeile&, const ListenZeile&) = default;
};

enum class Befundart { Hinweis, Fehler };

struct ZeilenBefund {
  int Zeile = 0;  // index of the row, from 0
  Befundart Art = Befundart::Hinweis;
  std::string Text;  // German, a sentence or two
};

// What the length check compares with: the width (a run refuses a longer word) unless
// the size is searched or the layout compact, then the largest size; and how the
// answers are spelled (Mehrwort, umlauts replaced) as the grid will show them.
struct PruefOptionen {
  int Breite = 20;
  bool GroesseFrei = false;  // --passend or --kompakt: only kMaxSize limits a word
  Schreibweise Schrift;
};

struct ListenPruefung {
  std::vector<ZeilenBefund> Befunde;  // by row, in each row in the order of the checks
  int Eintraege = 0;                  // the entries a run keeps
  std::string Liste;                  // a fault of the whole list (too many entries), or empty

  int Anzahl(Befundart art) const;
  // "157 Einträge, 2 Hinweise": the count of entries, then of faults and remarks where
  // there are any.
  std::string Zusammenfassung() const;
};

ListenPruefung PruefeListe(const std::vector<ListenZeile>& rows, const PruefOptionen& optionen);

// A list file as rows, with what saving it again must keep: the encoding (UTF-8 when
// the file is valid UTF-8, with its BOM, else Windows-1252), the line end of its first
// line, and whether its last line ends with one. Every line is a row, empty ones too,
// so that an unchanged list is written back byte for byte.
enum class Kodierung { Utf8, Windows1252 };

struct ListenDatei {
  std::vector<ListenZeile> Zeilen;
  Kodierung Zeichensatz = Kodierung::Utf8;
  bool Bom = false;
  std::string Zeilenende = "\r\n";
  bool EndetMitZeilenende = true;
};

// The rows of a list file's bytes. Refused (naming `path`) when the bytes are no text:
// they hold a NUL byte.
Result<ListenDatei> ListeAusBytes(std::string_view bytes, const std::string& path);

// Reads a list file: a regular file of at most kMaxSourceBytes that is text.
Result<ListenDatei> LiesListe(const std::string& path, FileSystem& fs = SystemFileSystem());

// The bytes of `liste` in its encoding. Refused when a row holds a character that
// Windows-1252 cannot hold (the message names the row and the character), or a line
// break inside a word or clue.
Result<std::string> ListeAlsBytes(const ListenDatei& liste);

}  // namespace velmor
