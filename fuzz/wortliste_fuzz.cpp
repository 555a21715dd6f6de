// Fuzz target: reading a word list. The input is the source file's bytes. Either the
// list is refused with a message, or it is sorted longest word first, every word is
// visible (not empty, not blanks only), nothing breaks a line or the ";" format, and
// reading the list back as a source gives the same list. Either way nothing but the
// source is left in the scratch folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scratch.h"
#include "text.h"
#include "wortliste.h"

namespace {

using velmor::fuzz::Fail;

bool Blank(char32_t c) { return c == U' ' || c == U'\t'; }

void CheckList(const velmor::Wortliste& list, std::string_view source) {
  if (list.Wort.size() != list.Beschreibung.size())
    Fail("Wörter und Beschreibungen ungleich viele");
  if (list.size() > velmor::kMaxEntries) Fail("mehr Einträge als erlaubt");
  // Every entry needs its own ";" in the source.
  if (static_cast<size_t>(list.size()) >
      static_cast<size_t>(std::count(source.begin(), source.end(), ';'))) {
    Fail("mehr Einträge als \";\" in der Quelle");
  }
  for (int i = 0; i < list.size(); ++i) {
    const std::u32string& w = list.Wort[i];
    const std::string& clue = list.Beschreibung[i];
    const std::string where = "Eintrag " + std::to_string(i) + " \"" + velmor::ToUtf8(w) + "\"";
    if (std::all_of(w.begin(), w.end(), Blank)) Fail(where + ": Wort leer oder nur Leerzeichen");
    if (w.find_first_of(U";\r\n") != std::u32string::npos)
      Fail(where + ": Wort mit ; oder Zeilenende");
    if (clue.find_first_of("\r\n") != std::string::npos)
      Fail(where + ": Beschreibung mit Zeilenende");
    if (!velmor::IsValidUtf8(clue)) Fail(where + ": Beschreibung ist kein UTF-8");
    if (velmor::ToUpper(w) != w) Fail(where + ": Wort nicht großgeschrieben");
    if (i > 0 && w.size() > list.Wort[i - 1].size()) Fail(where + ": länger als das Wort davor");
  }
}

// The list as a source of its own, behind a BOM (so that a word that begins with
// U+FEFF keeps it).
std::string AsSource(const velmor::Wortliste& list) {
  std::string text = "\xEF\xBB\xBF";
  for (int i = 0; i < list.size(); ++i) {
    text += velmor::ToUtf8(list.Wort[i]) + ";" + list.Beschreibung[i] + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmor::fuzz::Scratch& scratch = velmor::fuzz::Scratch::Get();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string source = scratch.Work("liste.txt");
  const std::string temp = scratch.Work("Velmor.tmp");
  velmor::fuzz::WriteBytes(source, bytes);

  auto list = velmor::ReadWordList(source, temp);
  velmor::fuzz::ExpectLeftovers({"work/liste.txt"}, "nach ReadWordList");
  if (!list) {
    if (list.error().Text.empty() || list.error().Title != "Fehler") Fail("Ablehnung ohne Meldung");
  } else {
    CheckList(*list, bytes);
    velmor::fuzz::WriteBytes(source, AsSource(*list));
    auto again = velmor::ReadWordList(source, temp);
    velmor::fuzz::ExpectLeftovers({"work/liste.txt"}, "nach dem zweiten ReadWordList");
    if (!again) Fail("die gelesene Liste als Quelle abgelehnt: " + again.error().Text);
    if (again->Wort != list->Wort || again->Beschreibung != list->Beschreibung) {
      Fail("die gelesene Liste als Quelle ergibt eine andere Liste");
    }
  }
  scratch.Clear();
  return 0;
}
