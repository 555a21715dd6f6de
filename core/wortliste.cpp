#include "wortliste.h"

#include <cerrno>

#include "fileio.h"
#include "text.h"

namespace velmor {

namespace {

Message TempError(const std::string& path, const char* verb, int err) {
  return ErrorMessage("Die temporäre Datei \"" + path + "\" kann nicht " + verb +
                      " werden: " + ErrnoText(err) + ".");
}

// Deletes the temporary file when the list is built or the build ends early.
class TempFileGuard {
 public:
  TempFileGuard(std::string path, FileSystem& fs) : path_(std::move(path)), fs_(fs) {}
  ~TempFileGuard() { RemoveQuietly(path_, fs_); }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

 private:
  std::string path_;
  FileSystem& fs_;
};

// The entries of the source's lines in line order, words upper-cased.
Result<Wortliste> ParseEntries(const std::vector<std::u32string>& lines,
                               const std::string& sourcePath) {
  Wortliste entries;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::u32string& line = lines[i];
    if (line.empty()) continue;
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
    entries.Add(ToUpper(line.substr(0, sep)), ToUtf8(std::u32string_view(line).substr(sep + 1)));
  }
  if (entries.size() > kMaxEntries) {
    return ErrorMessage("Die Quelldatei \"" + sourcePath + "\" enthält " +
                        std::to_string(entries.size()) + " Einträge; höchstens " +
                        std::to_string(kMaxEntries) + " sind möglich.");
  }
  return entries;
}

// The temporary file's text: the entries longest word first, equal lengths in their
// order (a stable sort, one bucket per length), one "word;clue" line each.
std::string SortedText(const Wortliste& entries) {
  const size_t longest = static_cast<size_t>(entries.MaxLength());
  std::vector<std::vector<size_t>> byLength(longest + 1);
  for (size_t i = 0; i < entries.Wort.size(); ++i) byLength[entries.Wort[i].size()].push_back(i);
  std::string text;
  for (size_t len = longest; len >= 1; --len) {
    for (size_t i : byLength[len]) {
      text += ToUtf8(entries.Wort[i]);
      text += ';';
      text += entries.Beschreibung[i];
      text += "\r\n";
    }
  }
  return text;
}

// The list as the temporary file holds it.
Result<Wortliste> ParseTempFile(const std::string& bytes, const std::string& tempPath) {
  Wortliste liste;
  for (const std::u32string& line : SplitLines(FromUtf8(bytes))) {
    const size_t sep = line.find(U';');
    if (sep == std::u32string::npos || sep == 0) {
      return ErrorMessage("Die temporäre Datei \"" + tempPath +
                          "\" wurde während des Laufs verändert.");
    }
    liste.Add(line.substr(0, sep), ToUtf8(std::u32string_view(line).substr(sep + 1)));
  }
  return liste;
}

}  // namespace

Result<Wortliste> ReadWordList(const std::string& sourcePath, const std::string& tempPath,
                               FileSystem& fs) {
  if (fs.Stat(sourcePath).SameFile(fs.Stat(tempPath))) {
    return ErrorMessage("Die Quelldatei \"" + sourcePath +
                        "\" ist zugleich die temporäre Datei. Bitte eine andere Quelldatei "
                        "wählen.");
  }
  auto lines = ReadTextLines(sourcePath, "Die Quelldatei", fs);
  if (!lines) return lines.error();

  if (tempPath.empty()) return ErrorMessage("Es ist keine temporäre Datei angegeben.");
  if (fs.Stat(tempPath).Kind == FileKind::Directory) {
    return TempError(tempPath, "angelegt", EISDIR);
  }
  auto out = fs.OpenForWriting(tempPath);
  if (!out) return TempError(tempPath, "angelegt", out.error().Code);
  TempFileGuard guard(tempPath, fs);

  auto entries = ParseEntries(*lines, sourcePath);
  if (!entries) return entries.error();
  lines->clear();
  const std::string text = SortedText(*entries);
  entries->Wort.clear();
  entries->Beschreibung.clear();
  if (SysStatus st = (*out)->Write(text); !st) {
    return TempError(tempPath, "geschrieben", st.error().Code);
  }
  if (SysStatus st = (*out)->Close(); !st) {
    return TempError(tempPath, "geschrieben", st.error().Code);
  }

  auto bytes = ReadFileBytes(tempPath, "Die temporäre Datei", fs);
  if (!bytes) return bytes.error();
  return ParseTempFile(*bytes, tempPath);
}

Status CheckAttempts(int n, int versuchAnz) {
  if (n < versuchAnz) return ErrorMessage(kTooManyAttempts);
  return Ok{};
}

}  // namespace velmor
