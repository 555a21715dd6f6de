/*
 * Turns the bytes of a CSV or TSV file into rows of a word list. LiesTabelle decodes them to
 * UTF-8, settles the separator and lets libcsv push fields through two callbacks into a Tabelle,
 * then cleans the fields and has ErkenneSpalten guess header and columns. TabellenZeilen is a
 * separate step that uses header and columns as they stand when it is called, so a caller may
 * change the guess in between.
 */
#include "tabelle.h"

#include <csv.h>

#include <algorithm>
#include <array>

#include "fileio.h"
#include "text.h"
#include "wortliste.h"

namespace velmor {

namespace {

// Fields are kept as written; blanks are trimmed afterwards, line breaks inside them too.
int NoSpace(unsigned char) { return 0; }

// What the libcsv callbacks share through their context pointer. Zeile gathers the current row
// until EndRow hands it over; Ziel is not owned and must outlive the parse.
struct Collector {
  Tabelle* Ziel;
  std::vector<std::string> Zeile;
};

void AddField(void* data, size_t len, void* context) {
  auto* c = static_cast<Collector*>(context);
  // A null pointer gives an empty field rather than none, so the fields after it keep their
  // column.
  c->Zeile.emplace_back(static_cast<const char*>(data), data == nullptr ? 0 : len);
}

void EndRow(int, void* context) {
  auto* c = static_cast<Collector*>(context);
  c->Ziel->Zeilen.push_back(std::move(c->Zeile));
  // A moved-from vector has no specified content, so it is cleared before the next row's fields
  // arrive.
  c->Zeile.clear();
}

// A field as a list takes it: each line break (CR LF, CR, LF) a blank, blanks and tabs
// around it dropped.
std::string CleanField(const std::string& field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\r' || field[i] == '\n') {
      // CR LF counts as one break: "a\r\nb" becomes "a b" with a single blank.
      if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') ++i;
      out.push_back(' ');
    } else {
      out.push_back(field[i]);
    }
  }
  const size_t begin = out.find_first_not_of(" \t");
  // Also reached by a field of line breaks only, since these have become blanks by now.
  if (begin == std::string::npos) return {};
  const size_t end = out.find_last_not_of(" \t");
  return out.substr(begin, end - begin + 1);
}

// True when the header field `field` is one of `names` (upper case), in any case.
template <size_t N>
bool Names(const std::string& field, const std::array<const char*, N>& names) {
  // Upper case is formed on code points, so that "Lösung" matches "LÖSUNG"; a bytewise conversion
  // would miss the umlaut. The whole field must match: "Wort 1" is no header name.
  const std::string upper = ToUtf8(ToUpper(FromUtf8(field)));
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return upper == n; });
}

constexpr std::array<const char*, 9> kWordNames = {
    "WORT", "WÖRTER", "BEGRIFF", "BEGRIFFE", "LÖSUNG", "LÖSUNGSWORT", "ANTWORT", "WORD", "ANSWER"};
constexpr std::array<const char*, 8> kClueNames = {"BESCHREIBUNG", "HINWEIS",   "HINWEISE",
                                                   "FRAGE",        "ERKLÄRUNG", "UMSCHREIBUNG",
                                                   "CLUE",         "DEFINITION"};

}  // namespace

int Tabelle::Spalten() const {
  size_t most = 0;
  for (const auto& z : Zeilen) most = std::max(most, z.size());
  return static_cast<int>(most);
}

char ErkenneTrenner(std::string_view text) {
  size_t tabs = 0, semicolons = 0, commas = 0;
  bool quoted = false;
  for (char c : text) {
    // A doubled quote inside a quoted field flips the state twice and so leaves it as it was.
    // Separators and line breaks between quotes are passed over: in "a;b",c only the comma counts.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    tabs += c == '\t';
    semicolons += c == ';';
    commas += c == ',';
  }
  if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
  // The strict comparison gives a tie to the semicolon, also the tie at zero when the line holds
  // no separator.
  if (commas > semicolons) return ',';
  return ';';
}

void ErkenneSpalten(Tabelle& tabelle) {
  const int spalten = tabelle.Spalten();
  tabelle.Ueberschrift = false;
  tabelle.WortSpalte = 0;
  // These defaults stand when the table is empty or its first row names neither column.
  tabelle.BeschreibungSpalte = spalten > 1 ? 1 : -1;
  if (tabelle.Zeilen.empty()) return;
  const std::vector<std::string>& first = tabelle.Zeilen.front();
  int wort = -1, beschreibung = -1;
  for (size_t i = 0; i < first.size(); ++i) {
    // The first matching field wins; later ones with a known name are ignored.
    if (wort < 0 && Names(first[i], kWordNames)) wort = static_cast<int>(i);
    if (beschreibung < 0 && Names(first[i], kClueNames)) beschreibung = static_cast<int>(i);
  }
  if (wort < 0 && beschreibung < 0) return;
  tabelle.Ueberschrift = true;
  // With only the clue column named, the word is taken from the first column, unless the clues are
  // there: for "Frage;X" the words come from column 1 and the clues from column 0. With only the
  // word column named, the clues are expected right after it: "Nr;Wort" has nothing there, so the
  // clue column is -1.
  tabelle.WortSpalte = wort >= 0 ? wort : (beschreibung == 0 && spalten > 1 ? 1 : 0);
  tabelle.BeschreibungSpalte = beschreibung >= 0                  ? beschreibung
                               : tabelle.WortSpalte + 1 < spalten ? tabelle.WortSpalte + 1
                                                                  : -1;
}

Result<Tabelle> LiesTabelle(std::string_view bytes, const std::string& path, char trenner) {
  // Checked before decoding, because a NUL byte is valid in UTF-8 and would pass. It also turns
  // away UTF-16 files, whose ASCII characters each contain one.
  if (bytes.find('\0') != std::string_view::npos) {
    return ErrorMessage("Die Datei \"" + path +
                        "\" ist keine Tabelle: Sie enthält Binärdaten (Nullbytes).");
  }
  std::string text;
  if (IsValidUtf8(bytes)) {
    // A byte order mark left in place would stick to the first field and keep it from matching a
    // header name.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    text = std::string(bytes);
  } else {
    text = ToUtf8(DecodeWindows1252(bytes));
  }
  Tabelle tabelle;
  tabelle.Trenner = trenner != 0 ? trenner : ErkenneTrenner(text);
  csv_parser parser;
  // Option 0 leaves libcsv's strict mode off, so a misplaced quote does not stop the parse.
  if (csv_init(&parser, 0) != 0) return ErrorMessage("Es ist nicht genug Speicher frei.");
  csv_set_delim(&parser, static_cast<unsigned char>(tabelle.Trenner));
  csv_set_space_func(&parser, NoSpace);
  Collector collector{&tabelle, {}};
  // csv_parse returns the number of bytes it handled; fewer than it was given means that it
  // stopped on an error.
  const bool parsed =
      csv_parse(&parser, text.data(), text.size(), AddField, EndRow, &collector) == text.size();
  const int error = csv_error(&parser);
  // Delivers the last field and row of a text that does not end in a line break; without it they
  // would be lost.
  if (parsed) csv_fini(&parser, AddField, EndRow, &collector);
  csv_free(&parser);
  if (!parsed) {
    return ErrorMessage("Die Datei \"" + path + "\" kann nicht als Tabelle gelesen werden: " +
                        (error == CSV_ENOMEM ? "Es ist nicht genug Speicher frei."
                                             : std::string(csv_strerror(error))));
  }
  // Has to come before ErkenneSpalten, which compares whole fields: " Wort " only matches once its
  // blanks are gone.
  for (auto& zeile : tabelle.Zeilen) {
    for (std::string& field : zeile) field = CleanField(field);
  }
  ErkenneSpalten(tabelle);
  return tabelle;
}

Result<std::string> LiesTabellenBytes(const std::string& path, FileSystem& fs) {
  const FileInfo info = fs.Stat(path);
  // The size is checked before reading, so that an oversized file is not loaded first; exactly
  // kMaxSourceBytes is still accepted. Anything but a regular file is left to ReadFileBytes.
  if (info.Kind == FileKind::Regular && info.Size > kMaxSourceBytes) {
    return ErrorMessage("Die Datei \"" + path + "\" ist zu groß (" + std::to_string(info.Size) +
                        " Bytes); höchstens " + std::to_string(kMaxSourceBytes) +
                        " Bytes sind möglich.");
  }
  return ReadFileBytes(path, "Die Datei", fs);
}

Result<Tabelle> LiesTabellenDatei(const std::string& path, char trenner, FileSystem& fs) {
  auto bytes = LiesTabellenBytes(path, fs);
  if (!bytes) return bytes.error();
  return LiesTabelle(*bytes, path, trenner);
}

std::vector<ListenZeile> TabellenZeilen(const Tabelle& tabelle) {
  std::vector<ListenZeile> rows;
  const auto field = [](const std::vector<std::string>& zeile, int spalte) {
    // Covers both a column of -1 (no clues) and a row too short to reach the column.
    return spalte >= 0 && static_cast<size_t>(spalte) < zeile.size() ? zeile[spalte]
                                                                     : std::string();
  };
  for (size_t i = tabelle.Ueberschrift ? 1 : 0; i < tabelle.Zeilen.size(); ++i) {
    ListenZeile row{field(tabelle.Zeilen[i], tabelle.WortSpalte),
                    field(tabelle.Zeilen[i], tabelle.BeschreibungSpalte), true};
    // A row with only one of the two is kept.
    if (row.Wort.empty() && row.Beschreibung.empty()) continue;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace velmor
