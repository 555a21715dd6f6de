// The word list of a run and how it is built from the user's source file.
//
// Source format: one entry per line, word ";" clue. The first ";" separates; the clue
// is everything after it and stays as written, composed to NFC, each tab turned into a
// blank. The word loses its invisible characters (zero-width space and joiners, word
// joiner, BOM, soft hyphen), is composed to NFC and upper-cased character by character;
// nothing is trimmed. Empty lines are
// skipped; an entry with an empty word is dropped. Entries are ordered longest word first, equal
// lengths in source order. The sort goes through a temporary file that is written sorted, read back
// and deleted again before ReadWordList returns, on every path.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filesystem.h"
#include "result.h"
#include "runtempfile.h"

namespace velmor {

inline constexpr int kMaxEntries = 32767;
// Characters of a clue at most: far beyond any clue, and a bound on what every output
// has to lay out for one entry.
inline constexpr size_t kMaxClueChars = 2000;
// Larger word lists are refused before they are read.
inline constexpr uint64_t kMaxSourceBytes = 64ull * 1024 * 1024;

struct Wortliste {
  std::vector<std::u32string> Wort;       // upper-case words, index = word number
  std::vector<std::string> Beschreibung;  // clues, UTF-8, exactly as in the source
  // Where each entry came from, for lists read from a source (empty for lists built in
  // code): the word as read there (UTF-8, before upper-casing), so that
  // Quellwort + ";" + Beschreibung is the entry's source line, and the entry's number
  // in source order (0, 1, 2, ...).
  std::vector<std::string> Quellwort;
  std::vector<int> Quellnummer;
  // Answers of several words (marken.h, Schreibweise::Mehrwort), empty otherwise: per
  // entry the positions of its word breaks and the word lengths shown after its clue.
  std::vector<std::vector<int>> Grenzen;
  std::vector<std::string> Angabe;

  int size() const { return static_cast<int>(Wort.size()); }
  bool empty() const { return Wort.empty(); }
  // Length of the longest word (word 0 of a sorted list), 0 for an empty list.
  int MaxLength() const {
    size_t longest = 0;
    for (const auto& w : Wort) longest = std::max(longest, w.size());
    return static_cast<int>(longest);
  }
  // The clue as the puzzle shows it: Beschreibung, then " " + Angabe where there is one.
  std::string Hinweis(int i) const {
    const size_t k = static_cast<size_t>(i);
    if (k >= Angabe.size() || Angabe[k].empty()) return Beschreibung[k];
    return Beschreibung[k] + " " + Angabe[k];
  }
  void Add(std::u32string wort, std::string beschreibung) {
    Wort.push_back(std::move(wort));
    Beschreibung.push_back(std::move(beschreibung));
  }
};

// Builds the sorted list from `sourcePath` through the temporary file `tempPath`
// (taken as RunTempFile::Acquire says). Fails with a message naming the file
// (unreadable source, a source that is no regular file or larger than
// kMaxSourceBytes, a temporary file that cannot be written or read), the line number
// of a non-empty line without ";", of a clue longer than kMaxClueChars characters or
// with a control character other than tab, or of a word with a control character or a
// character
// that is not one column wide (text.h Columns; with `mehrwort`, answers of several
// words, spaces are word breaks and always allowed), or the count when more than
// kMaxEntries entries remain. The temporary file never survives.
Result<Wortliste> ReadWordList(const std::string& sourcePath, const std::string& tempPath,
                               FileSystem& fs = SystemFileSystem(), bool mehrwort = false);

// The same through a temporary file the caller holds.
Result<Wortliste> ReadWordList(const std::string& sourcePath, RunTempFile& temp,
                               FileSystem& fs = SystemFileSystem(), bool mehrwort = false);

// The pieces of reading a source line, for checking a list row by row as a run reads it
// (listcheck.h).
//
// The word as a run reads it: invisible characters dropped, then composed to NFC.
std::u32string CleanSourceWord(std::u32string_view word);
// The clue as a run keeps it (UTF-8 in, composed to NFC, each tab a blank).
std::string CleanSourceClue(std::string_view utf8);
// An empty word or one of blanks and tabs only: a run drops its entry.
bool IsBlankWord(std::u32string_view word);
// What a cleaned word holds that no cell can ("ein Steuerzeichen (U+0009). …"), to follow
// "… enthält im Wort "; empty when every character fills one cell. With `mehrwort`,
// spaces are word breaks and allowed.
std::string WordFault(std::u32string_view word, bool mehrwort);
// "enthält eine Beschreibung mit N Zeichen; höchstens … sind möglich."
std::string ClueLengthFault(size_t chars);
// What a clue holds that would go raw into the outputs: a control character other than
// tab ("ein Steuerzeichen (U+001B). …"), to follow "… enthält in der Beschreibung ";
// empty when there is none. A tab becomes a blank (CleanSourceClue).
std::string ClueFault(std::u32string_view clue);
// A non-empty line without ";", after "Zeile N …".
inline constexpr const char* kNoSeparatorFault =
    "enthält kein \";\". Jede Zeile muss die Form Wort;Beschreibung haben.";

// The attempt check: refused exactly when n < versuchAnz.
inline constexpr const char* kTooManyAttempts =
    "Anzahl der Versuche muss kleiner gleich Menge der Wörter sein!!";
[[nodiscard]] Status CheckAttempts(int n, int versuchAnz);

}  // namespace velmor
