#include "wortliste.h"

#include <cerrno>

#include "fileio.h"
#include "text.h"

namespace velmor {

namespace {

// The entries of the source in line order, words upper-cased. Each line is decoded on
// its own, so that memory stays near the size of the file: UTF-8 when the whole file
// is valid UTF-8 (a leading BOM dropped), else Windows-1252.
Result<Wortliste> ParseEntries(std::string_view bytes, const std::string& sourcePath) {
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
                          "\" enthält kein \";\". Jede Zeile muss die Form Wort;Beschreibung "
                          "haben.");
    }
    // An empty word, or one of blanks only, would be an invisible entry: dropped.
    if (std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(sep),
                    [](char32_t c) { return c == U' ' || c == U'\t'; })) {
      continue;
    }
    // Valid UTF-8 is kept byte for byte; ";" is one byte in both encodings.
    const size_t rawSep = raw.find(';');
    std::string clue = utf8 ? std::string(raw.substr(rawSep + 1))
                            : ToUtf8(std::u32string_view(line).substr(sep + 1));
    entries.Quellwort.push_back(utf8 ? std::string(raw.substr(0, rawSep))
                                     : ToUtf8(std::u32string_view(line).substr(0, sep)));
    entries.Add(ToUpper(std::u32string_view(line).substr(0, sep)), std::move(clue));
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
    return ErrorMessage("Die Quelldatei \"" + sourcePath + "\" ist zu groß (" +
                        std::to_string(info.Size / (1024 * 1024)) + " MiB); höchstens " +
                        std::to_string(kMaxSourceBytes / (1024 * 1024)) + " MiB sind möglich.");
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
                               FileSystem& fs) {
  if (fs.Stat(sourcePath).SameFile(fs.Stat(tempPath))) return SourceIsTempFile(sourcePath);
  auto bytes = ReadSource(sourcePath, fs);
  if (!bytes) return bytes.error();
  auto temp = RunTempFile::Acquire(tempPath, fs);
  if (!temp) return temp.error();
  auto entries = ParseEntries(*bytes, sourcePath);
  if (!entries) return entries.error();
  std::string().swap(*bytes);  // frees it (assigning an empty string would keep its memory)
  return SortThroughTempFile(std::move(*entries), *temp);
}

Result<Wortliste> ReadWordList(const std::string& sourcePath, RunTempFile& temp, FileSystem& fs) {
  if (fs.Stat(sourcePath).SameFile(temp.File().Info())) return SourceIsTempFile(sourcePath);
  auto bytes = ReadSource(sourcePath, fs);
  if (!bytes) return bytes.error();
  auto entries = ParseEntries(*bytes, sourcePath);
  if (!entries) return entries.error();
  std::string().swap(*bytes);  // frees it (assigning an empty string would keep its memory)
  return SortThroughTempFile(std::move(*entries), temp);
}

Status CheckAttempts(int n, int versuchAnz) {
  if (n < versuchAnz) return ErrorMessage(kTooManyAttempts);
  return Ok{};
}

}  // namespace velmor
