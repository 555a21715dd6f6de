#include "wortliste.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "fileio.h"
#include "text.h"

namespace velmor {

namespace {

// Deletes the temporary file when the list is built or the build ends early.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  ~TempFileGuard() { RemoveQuietly(path_); }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

 private:
  std::string path_;
};

Message TempError(const std::string& path, const char* verb, int err) {
  return ErrorMessage("Die temporäre Datei \"" + path + "\" kann nicht " + verb +
                      " werden: " + ErrnoText(err) + ".");
}

}  // namespace

Result<Wortliste> ReadWordList(const std::string& sourcePath, const std::string& tempPath) {
  std::error_code ec;
  if (std::filesystem::equivalent(sourcePath, tempPath, ec)) {
    return ErrorMessage("Die Quelldatei \"" + sourcePath +
                        "\" ist zugleich die temporäre Datei. Bitte eine andere Quelldatei "
                        "wählen.");
  }

  auto lines = ReadTextLines(sourcePath, "Die Quelldatei");
  if (!lines) return lines.error();

  if (tempPath.empty()) return ErrorMessage("Es ist keine temporäre Datei angegeben.");
  if (std::filesystem::is_directory(tempPath, ec)) return TempError(tempPath, "angelegt", EISDIR);
  errno = 0;
  std::FILE* out = std::fopen(tempPath.c_str(), "wb");
  if (!out) return TempError(tempPath, "angelegt", errno ? errno : EACCES);
  TempFileGuard guard(tempPath);

  // Unsorted entries in line order.
  std::vector<std::u32string> words;
  std::vector<std::u32string> clues;
  size_t longest = 0;
  for (size_t i = 0; i < lines->size(); ++i) {
    const std::u32string& line = (*lines)[i];
    if (line.empty()) continue;
    const size_t sep = line.find(U';');
    if (sep == std::u32string::npos) {
      std::fclose(out);
      return ErrorMessage("Zeile " + std::to_string(i + 1) + " der Quelldatei \"" + sourcePath +
                          "\" enthält kein \";\". Jede Zeile muss die Form Wort;Beschreibung "
                          "haben.");
    }
    if (sep == 0) continue;  // empty word: the entry is dropped
    words.push_back(ToUpper(line.substr(0, sep)));
    clues.push_back(line.substr(sep + 1));
    longest = std::max(longest, words.back().size());
  }
  if (words.size() > static_cast<size_t>(kMaxEntries)) {
    std::fclose(out);
    return ErrorMessage("Die Quelldatei \"" + sourcePath + "\" enthält " +
                        std::to_string(words.size()) + " Einträge; höchstens " +
                        std::to_string(kMaxEntries) + " sind möglich.");
  }

  // Stable sort by descending length: one bucket per length.
  std::vector<std::vector<size_t>> byLength(longest + 1);
  for (size_t i = 0; i < words.size(); ++i) byLength[words[i].size()].push_back(i);
  std::string text;
  for (size_t len = longest; len >= 1; --len) {
    for (size_t i : byLength[len]) {
      text += ToUtf8(words[i]);
      text += ';';
      text += ToUtf8(clues[i]);
      text += "\r\n";
    }
  }
  words.clear();
  clues.clear();

  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int writeErr = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) return TempError(tempPath, "geschrieben", writeErr ? writeErr : errno);

  auto bytes = ReadFileBytes(tempPath, "Die temporäre Datei");
  if (!bytes) return bytes.error();
  Wortliste liste;
  for (const std::u32string& line : SplitLines(FromUtf8(*bytes))) {
    const size_t sep = line.find(U';');
    if (sep == std::u32string::npos || sep == 0) {
      return ErrorMessage("Die temporäre Datei \"" + tempPath +
                          "\" wurde während des Laufs verändert.");
    }
    liste.Add(line.substr(0, sep), ToUtf8(std::u32string_view(line).substr(sep + 1)));
  }
  return liste;
}

Status CheckAttempts(int n, int versuchAnz) {
  if (n < versuchAnz) return ErrorMessage(kTooManyAttempts);
  return Ok{};
}

}  // namespace velmor
