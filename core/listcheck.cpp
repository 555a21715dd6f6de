/*
 * Checks a word list row by row and converts it between file bytes and rows. PruefeListe collects
 * findings and goes on after a fault, leaving the rows unchanged. LiesListe checks the size and
 * hands the bytes to ListeAusBytes, which remembers encoding, byte order mark and line end so that
 * ListeAlsBytes can write the list back in that form.
 */
#include "listcheck.h"

#include <algorithm>
#include <unordered_map>

#include "puzzle.h"
#include "text.h"
#include "wortliste.h"

namespace velmor {

namespace {

// A row holding only ";" is not empty: its Trenner is set, so PruefeListe reports an empty word
// for it.
bool IsEmptyLine(const ListenZeile& row) {
  return !row.Trenner && row.Wort.empty() && row.Beschreibung.empty();
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int ListenPruefung::Anzahl(Befundart art) const {
  return static_cast<int>(std::count_if(Befunde.begin(), Befunde.end(),
                                        [art](const ZeilenBefund& b) { return b.Art == art; }));
}

std::string ListenPruefung::Zusammenfassung() const {
  std::string text = Count(Eintraege, "Eintrag", "Einträge");
  // A fault of the list as a whole counts as one more error: two row errors plus a filled Liste
  // give "3 Fehler".
  if (const int f = Anzahl(Befundart::Fehler) + (Liste.empty() ? 0 : 1); f > 0) {
    text.append(", ").append(Count(f, "Fehler", "Fehler"));
  }
  if (const int h = Anzahl(Befundart::Hinweis); h > 0) {
    text.append(", ").append(Count(h, "Hinweis", "Hinweise"));
  }
  return text;
}

ListenPruefung PruefeListe(const std::vector<ListenZeile>& rows, const PruefOptionen& optionen) {
  ListenPruefung p;
  const int breite = optionen.GroesseFrei ? kMaxSize : optionen.Breite;
  // The first row of each answer as the grid spells it.
  std::unordered_map<std::u32string, int> first;
  first.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const ListenZeile& row = rows[i];
    const int nr = static_cast<int>(i);
    const auto add = [&](Befundart art, std::string text) {
      p.Befunde.push_back({nr, art, std::move(text)});
    };
    if (IsEmptyLine(row)) continue;
    if (!row.Trenner) {
      add(Befundart::Fehler, std::string("Die Zeile ").append(kNoSeparatorFault));
      continue;
    }
    const std::u32string word = CleanSourceWord(FromUtf8(row.Wort));
    if (word.empty()) {
      add(Befundart::Hinweis, "Das Wort ist leer; der Lauf übergeht die Zeile.");
      continue;
    }
    if (IsBlankWord(word)) {
      add(Befundart::Hinweis, "Das Wort besteht nur aus Leerzeichen; der Lauf übergeht die Zeile.");
      continue;
    }
    // Counted before the fault tests, so faulty words count towards kMaxEntries while the rows
    // skipped above do not.
    ++p.Eintraege;
    bool usable = true;
    // Saved as one line, the word "A;B" with clue "c" becomes "A;B;c", which reads back as "A"
    // with clue "B;c".
    if (row.Wort.find(';') != std::string::npos) {
      add(Befundart::Fehler,
          "Das Wort enthält ein \";\". Das erste \";\" einer Zeile trennt Wort und Beschreibung.");
      usable = false;
    } else if (std::string fault = WordFault(word, optionen.Schrift.Mehrwort); !fault.empty()) {
      add(Befundart::Fehler, "Das Wort enthält " + fault);
      usable = false;
    }
    if (usable) {
      // Length and repeats are judged on the answer as the grid spells it, so words that differ
      // only in case count as the same. Faulty words skip both tests.
      const std::u32string answer = SpellAnswer(ToUpper(word), optionen.Schrift);
      const int length = static_cast<int>(answer.size());
      if (length > breite) {
        std::string text = "Das Wort hat " + std::to_string(length) + " Buchstaben ";
        if (optionen.GroesseFrei) {
          text.append("und ist für jede mögliche Größe (höchstens ")
              .append(std::to_string(kMaxSize))
              .append(") zu lang.");
        } else {
          text.append("und passt nicht in die Breite ")
              .append(std::to_string(breite))
              .append("; der Lauf wird abgelehnt.");
        }
        add(Befundart::Fehler, std::move(text));
      }
      if (!answer.empty()) {
        // emplace leaves an existing entry alone, so a third copy also points to the first row.
        const auto [it, inserted] = first.emplace(answer, nr);
        if (!inserted) {
          add(Befundart::Hinweis,
              "Das Wort steht schon in Zeile " + std::to_string(it->second + 1) + ".");
        }
      }
    }
    // The clue is tested even if the word was faulty. The chain gives at most one error; the test
    // for a missing clue stands apart and also holds for an empty text.
    const std::u32string clue = FromUtf8(row.Beschreibung);
    if (HasLineBreak(row.Beschreibung)) {
      add(Befundart::Fehler,
          "Die Beschreibung enthält einen Zeilenumbruch; eine Zeile der Liste kann keinen "
          "aufnehmen.");
    } else if (clue.size() > kMaxClueChars) {
      add(Befundart::Fehler, std::string("Die Zeile ").append(ClueLengthFault(clue.size())));
    } else if (std::string fault = ClueFault(clue); !fault.empty()) {
      add(Befundart::Fehler, "Die Beschreibung enthält " + fault);
    }
    if (std::all_of(clue.begin(), clue.end(), IsSpace)) {
      add(Befundart::Hinweis, "Die Beschreibung fehlt.");
    }
  }
  if (p.Eintraege > kMaxEntries) {
    p.Liste = "Die Liste enthält " + std::to_string(p.Eintraege) + " Einträge; höchstens " +
              std::to_string(kMaxEntries) + " sind möglich.";
  }
  return p;
}

Result<ListenDatei> ListeAusBytes(std::string_view bytes, const std::string& path) {
  // Text in UTF-8 or Windows-1252 normally has no null bytes, while binary files and UTF-16 text
  // usually do.
  if (bytes.find('\0') != std::string_view::npos) {
    return ErrorMessage("Die Datei \"" + path +
                        "\" ist keine Wortliste: Sie enthält Binärdaten (Nullbytes).");
  }
  ListenDatei liste;
  // Bytes that are not valid UTF-8 throughout are read as Windows-1252. Plain ASCII is valid UTF-8
  // and counts as such.
  const bool utf8 = IsValidUtf8(bytes);
  liste.Zeichensatz = utf8 ? Kodierung::Utf8 : Kodierung::Windows1252;
  // Left in place, the mark would become part of the first word.
  if (utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    liste.Bom = true;
    bytes.remove_prefix(3);
  }
  // The first line end stands for the whole file: a list with CR LF after row 1 and LF after row 2
  // is later written with CR LF after both.
  if (const size_t end = bytes.find_first_of("\r\n"); end != std::string_view::npos) {
    const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    liste.Zeilenende = crlf ? "\r\n" : std::string(1, bytes[end]);
  }
  liste.EndetMitZeilenende = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
  std::vector<std::string_view> lines = SplitByteLines(bytes);
  // SplitByteLines gives no line after a final line end; an empty file has no lines.
  liste.Zeilen.reserve(lines.size());
  for (const std::string_view raw : lines) {
    const std::string line = utf8 ? std::string(raw) : ToUtf8(DecodeWindows1252(raw));
    // Only the first ";" splits, so "Haus;a;b" gives the clue "a;b".
    const size_t sep = line.find(';');
    if (sep == std::string::npos) {
      liste.Zeilen.push_back({line, {}, false});
    } else {
      liste.Zeilen.push_back({line.substr(0, sep), line.substr(sep + 1), true});
    }
  }
  return liste;
}

Result<ListenDatei> LiesListe(const std::string& path, FileSystem& fs) {
  const FileInfo info = fs.Stat(path);
  // Checked before reading, so that an oversized regular file is not loaded at all.
  if (info.Kind == FileKind::Regular && info.Size > kMaxSourceBytes) {
    return ErrorMessage("Die Datei \"" + path + "\" ist zu groß (" + std::to_string(info.Size) +
                        " Bytes); höchstens " + std::to_string(kMaxSourceBytes) +
                        " Bytes sind möglich.");
  }
  auto bytes = ReadFileBytes(path, "Die Datei", fs);
  if (!bytes) return bytes.error();
  return ListeAusBytes(*bytes, path);
}

Result<std::string> ListeAlsBytes(const ListenDatei& liste) {
  std::string out;
  if (liste.Zeichensatz == Kodierung::Utf8 && liste.Bom) out = "\xEF\xBB\xBF";
  for (size_t i = 0; i < liste.Zeilen.size(); ++i) {
    const ListenZeile& row = liste.Zeilen[i];
    // A break inside a row would turn it into two rows on the next read.
    if (HasLineBreak(row.Wort) || HasLineBreak(row.Beschreibung)) {
      return ErrorMessage("Zeile " + std::to_string(i + 1) +
                          " enthält einen Zeilenumbruch im Wort oder in der Beschreibung; so "
                          "kann sie nicht gespeichert werden.");
    }
    std::string line = row.Wort;
    // Trenner keeps "Haus;" and "Haus" apart. A clue without it still gets the separator, or it
    // would run into the word.
    if (row.Trenner || !row.Beschreibung.empty()) line.append(";").append(row.Beschreibung);
    if (liste.Zeichensatz == Kodierung::Utf8) {
      out += line;
    } else {
      // Converted to code points so that the error position finds the character in `text`.
      const std::u32string text = FromUtf8(line);
      auto encoded = EncodeWindows1252(text);
      if (!encoded) {
        return ErrorMessage("Zeile " + std::to_string(i + 1) + " enthält das Zeichen \"" +
                            ToUtf8(text[encoded.error().Position]) +
                            "\", das in Windows-1252 nicht gespeichert werden kann.");
      }
      out += *encoded;
    }
    // The last row gets a line end only if the list is marked as ending with one.
    if (i + 1 < liste.Zeilen.size() || liste.EndetMitZeilenende) out += liste.Zeilenende;
  }
  return out;
}

}  // namespace velmor
