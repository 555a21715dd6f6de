#include "wortliste.h"

#include <unicode/uchar.h>

#include <cerrno>
#include <cstdio>

#include "fileio.h"
#include "text.h"

namespace velmor {

namespace {

// Characters that only steer how a word is shown or hyphenated (zero-width space,
// joiners, word joiner, a BOM inside the text, soft hyphen): no letters, dropped.
bool IsInvisible(char32_t c) {
  return (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF || c == 0x00AD;
}

std::string CodePoint(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace

std::string WordFault(std::u32string_view word, bool mehrwort) {
  for (char32_t c : word) {
    if (u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR) {
      return "ein Steuerzeichen (" + CodePoint(c) +
             "). Ein Wort darf keine Steuerzeichen wie Tabulator oder Escape enthalten.";
    }
  }
  for (char32_t c : word) {
    const int columns = Columns(c);
    if (columns == 1 || (mehrwort && IsSpace(c))) continue;
    // Appended piece by piece: a literal before a temporary string trips GCC 12's
    // -Wrestrict in optimised builds.
    std::string shown;
    if (columns != 0) {
      shown.append("\"").append(ToUtf8(c)).append("\" (");
    }
    shown.append(CodePoint(c));
    if (columns != 0) shown.append(")");
    return std::string("das Zeichen ")
        .append(shown)
        .append(
            ", das nicht genau ein Feld breit ist (wie Emoji, ostasiatische Schriftzeichen oder "
            "einzelne Akzente). Ein Wort darf nur Zeichen enthalten, die im Rätsel ein Feld "
            "füllen.");
  }
  return {};
}

std::string ClueLengthFault(size_t chars) {
  return "enthält eine Beschreibung mit " + std::to_string(chars) + " Zeichen; höchstens " +
         std::to_string(kMaxClueChars) + " sind möglich.";
}

std::string ClueFault(std::u32string_view clue) {
  for (char32_t c : clue) {
    if (c != U'\t' && u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR) {
      return "ein Steuerzeichen (" + CodePoint(c) +
             "). Eine Beschreibung darf keine Steuerzeichen wie Escape enthalten; ein "
             "Tabulator wird zum Leerzeichen.";
    }
  }
  return {};
}

std::u32string CleanSourceWord(std::u32string_view word) {
  std::u32string kept;
  kept.reserve(word.size());
  for (char32_t c : word) {
    if (!IsInvisible(c)) kept.push_back(c);
  }
  return ToNfc(kept);
}

bool IsBlankWord(std::u32string_view word) {
  return std::all_of(word.begin(), word.end(), [](char32_t c) { return c == U' ' || c == U'\t'; });
}

namespace {

// A clue composed to NFC, each tab a blank (a text puzzle's line cannot show a tab where
// the pages show a blank); text below U+0300 is already composed, and valid UTF-8 then
// stays byte for byte but for its tabs.
std::string CleanClue(std::u32string_view clue, std::string_view raw, bool utf8) {
  const bool composed = std::all_of(clue.begin(), clue.end(), [](char32_t c) { return c < 0x300; });
  std::string text =
      utf8 && composed ? std::string(raw) : ToUtf8(composed ? std::u32string(clue) : ToNfc(clue));
  std::replace(text.begin(), text.end(), '\t', ' ');  // a tab byte is never part of a sequence
  return text;
}

}  // namespace

std::string CleanSourceClue(std::string_view utf8) {
  return CleanClue(FromUtf8(utf8), utf8, IsValidUtf8(utf8));
}

namespace {

// The entries of the source in line order, words upper-cased. Each line is decoded on
// its own, so that memory stays near the size of the file: UTF-8 when the whole file
// is valid UTF-8 (a leading BOM dropped), else Windows-1252.
Result<Wortliste> ParseEntries(std::string_view bytes, const std::string& sourcePath,
                               bool mehrwort) {
  const bool utf8 = IsValidUtf8(bytes);
  if (utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::vector<std::string_view> lines = SplitByteLines(bytes);
  Wortliste entries;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view raw = lines[i];
    if (raw.empty()) continue;
    const std::u32string line = utf8 ? FromUtf8(raw) : DecodeWindows1252(raw);
    const size_t sep = line.find(U';');
    if (sep == std::u32string::npos) {
      return ErrorMessage("Zeile " + std::to_string(i + 1) + " der Quelldatei \"" + sourcePath +
                          "\" " + kNoSeparatorFault);
    }
    const std::u32string word = CleanSourceWord(std::u32string_view(line).substr(0, sep));
    // An empty word, or one of blanks only, would be an invisible entry: dropped.
    if (IsBlankWord(word)) continue;
    const std::string where =
        "Zeile " + std::to_string(i + 1) + " der Quelldatei \"" + sourcePath + "\" ";
    if (std::string fault = WordFault(word, mehrwort); !fault.empty()) {
      return ErrorMessage(where + "enthält im Wort " + fault);
    }
    if (const size_t chars = line.size() - sep - 1; chars > kMaxClueChars) {
      return ErrorMessage(where + ClueLengthFault(chars));
    }
    if (std::string fault = ClueFault(std::u32string_view(line).substr(sep + 1)); !fault.empty()) {
      return ErrorMessage(where + "enthält in der Beschreibung " + fault);
    }
    // ";" is one byte in both encodings.
    const size_t rawSep = raw.find(';');
    std::string clue =
        CleanClue(std::u32string_view(line).substr(sep + 1), raw.substr(rawSep + 1), utf8);
    entries.Quellwort.push_back(ToUtf8(word));
    entries.Add(ToUpper(word), std::move(clue));
  }
  if (entries.size() > kMaxEntries) {
    return ErrorMessage("Die Quelldatei \"" + sourcePath + "\" enthält " +
                        std::to_string(entries.size()) + " Einträge; höchstens " +
                        std::to_string(kMaxEntries) + " sind möglich.");
  }
  return entries;
}

// The order of the sorted list: the entries longest word first, equal lengths in
// their order (a stable sort, one bucket per length).
std::vector<int> SortedOrder(const Wortliste& entries) {
  const size_t longest = static_cast<size_t>(entries.MaxLength());
  std::vector<std::vector<int>> byLength(longest + 1);
  for (size_t i = 0; i < entries.Wort.size(); ++i) {
    byLength[entries.Wort[i].size()].push_back(static_cast<int>(i));
  }
  std::vector<int> order;
  order.reserve(entries.Wort.size());
  for (size_t len = longest; len >= 1; --len) {
    order.insert(order.end(), byLength[len].begin(), byLength[len].end());
  }
  return order;
}

// The temporary file's text: one "word;clue" line per entry in `order`.
std::string SortedText(const Wortliste& entries, const std::vector<int>& order) {
  size_t size = 0;
  for (size_t i = 0; i < entries.Wort.size(); ++i) {
    size += entries.Wort[i].size() * 2 + entries.Beschreibung[i].size() + 3;
  }
  std::string text;
  text.reserve(size);
  for (int i : order) {
    text += ToUtf8(entries.Wort[static_cast<size_t>(i)]);
    text += ';';
    text += entries.Beschreibung[static_cast<size_t>(i)];
    text += "\r\n";
  }
  return text;
}

// The list as the temporary file holds it.
Result<Wortliste> ParseTempFile(std::string_view bytes, const std::string& tempPath) {
  Wortliste liste;
  for (const std::string_view line : SplitByteLines(bytes)) {
    const size_t sep = line.find(';');
    if (sep == std::string_view::npos || sep == 0) {
      return ErrorMessage("Die temporäre Datei \"" + tempPath +
                          "\" wurde während des Laufs verändert.");
    }
    liste.Add(FromUtf8(line.substr(0, sep)), ToUtf8(FromUtf8(line.substr(sep + 1))));
  }
  return liste;
}

// Reads the source: a regular file of at most kMaxSourceBytes.
Result<std::string> ReadSource(const std::string& sourcePath, FileSystem& fs) {
  const FileInfo info = fs.Stat(sourcePath);
  if (info.Kind == FileKind::Regular && info.Size > kMaxSourceBytes) {
    // The size in bytes: in MiB, one just over the limit would look like the limit.
    return ErrorMessage("Die Quelldatei \"" + sourcePath + "\" ist zu groß (" +
                        std::to_string(info.Size) + " Bytes); höchstens " +
                        std::to_string(kMaxSourceBytes) + " Bytes (" +
                        std::to_string(kMaxSourceBytes / (1024 * 1024)) + " MiB) sind möglich.");
  }
  return ReadFileBytes(sourcePath, "Die Quelldatei", fs);
}

// Sorts the entries through the temporary file and reads them back.
Result<Wortliste> SortThroughTempFile(Wortliste entries, RunTempFile& temp) {
  WritableFile& file = temp.File();
  const std::vector<int> order = SortedOrder(entries);
  std::string text = SortedText(entries, order);
  std::vector<std::string> quellwort = std::move(entries.Quellwort);
  entries = Wortliste();
  if (SysStatus st = file.Truncate(); !st) {
    return TempFileError(temp.Path(), "geschrieben", st.error().Code);
  }
  if (SysStatus st = file.Write(text); !st) {
    return TempFileError(temp.Path(), "geschrieben", st.error().Code);
  }
  std::string().swap(text);
  auto bytes = file.ReadAll();
  // The file holds the list only until it is read back: emptied at once, so that a run
  // that dies before the file is removed leaves no copy of the list behind.
  static_cast<void>(file.Truncate());
  if (!bytes) return TempFileError(temp.Path(), "gelesen", bytes.error().Code);
  auto liste = ParseTempFile(*bytes, temp.Path());
  if (!liste) return liste;
  if (liste->size() != static_cast<int>(order.size())) {
    return ErrorMessage("Die temporäre Datei \"" + temp.Path() +
                        "\" wurde während des Laufs verändert.");
  }
  for (int i : order) {
    liste->Quellwort.push_back(std::move(quellwort[static_cast<size_t>(i)]));
    liste->Quellnummer.push_back(i);
  }
  return liste;
}

Message SourceIsTempFile(const std::string& sourcePath) {
  return ErrorMessage("Die Quelldatei \"" + sourcePath +
                      "\" ist zugleich die temporäre Datei. Bitte eine andere Quelldatei "
                      "wählen.");
}

}  // namespace

Result<Wortliste> ReadWordList(const std::string& sourcePath, const std::string& tempPath,
                               FileSystem& fs, bool mehrwort) {
  if (fs.Stat(sourcePath).SameFile(fs.Stat(tempPath))) return SourceIsTempFile(sourcePath);
  auto bytes = ReadSource(sourcePath, fs);
  if (!bytes) return bytes.error();
  auto temp = RunTempFile::Acquire(tempPath, fs);
  if (!temp) return temp.error();
  auto entries = ParseEntries(*bytes, sourcePath, mehrwort);
  if (!entries) return entries.error();
  std::string().swap(*bytes);  // frees it (assigning an empty string would keep its memory)
  return SortThroughTempFile(std::move(*entries), *temp);
}

Result<Wortliste> ReadWordList(const std::string& sourcePath, RunTempFile& temp, FileSystem& fs,
                               bool mehrwort) {
  if (fs.Stat(sourcePath).SameFile(temp.File().Info())) return SourceIsTempFile(sourcePath);
  auto bytes = ReadSource(sourcePath, fs);
  if (!bytes) return bytes.error();
  auto entries = ParseEntries(*bytes, sourcePath, mehrwort);
  if (!entries) return entries.error();
  std::string().swap(*bytes);  // frees it (assigning an empty string would keep its memory)
  return SortThroughTempFile(std::move(*entries), temp);
}

Status CheckAttempts(int n, int versuchAnz) {
  if (n < versuchAnz) return ErrorMessage(kTooManyAttempts);
  return Ok{};
}

}  // namespace velmor
