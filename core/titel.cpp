/*
 * Turns a typed title into the form the program keeps, or into an error message. Composing comes
 * before counting, so a letter typed with a separate accent that has a composed form counts as one
 * character.
 */
#include "titel.h"

#include <unicode/uchar.h>

#include <cstdio>

#include "text.h"

namespace velmor {

Result<std::string> ReadTitle(std::string_view typed) {
  std::u32string text = ToNfc(FromUtf8(typed));
  const auto blank = [](char32_t c) { return IsSpace(c); };
  while (!text.empty() && blank(text.back())) text.pop_back();
  size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  text.erase(0, first);
  for (char32_t c : text) {
    // IsSpace covers space separators only, so a tab at either end survives the trimming and is
    // refused here as U+0009.
    if (u_charType(static_cast<UChar32>(c)) != U_CONTROL_CHAR) continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return ErrorMessage(std::string("Der Titel enthält ein Steuerzeichen (")
                            .append(code)
                            .append("). Ein Titel darf keine Steuerzeichen wie Tabulator oder "
                                    "Escape enthalten."));
  }
  if (text.size() > kMaxTitelChars) {
    return ErrorMessage("Der Titel ist " + std::to_string(text.size()) +
                        " Zeichen lang; höchstens " + std::to_string(kMaxTitelChars) +
                        " sind möglich.");
  }
  return ToUtf8(text);
}

}  // namespace velmor
