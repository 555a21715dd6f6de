/*
 * Converts text between bytes, code points and UTF-8, splits it into lines and answers questions
 * about single characters with ICU's data. DecodeText chooses the encoding for a whole buffer:
 * UTF-8 when IsValidUtf8 accepts all of it, otherwise Windows-1252. Validation and UTF-8 decoding
 * share DecodeUtf8At and therefore agree on what is valid. The only shared state is the
 * Windows-1252 table, built on first use, constant afterwards and used for both decoding and
 * encoding.
 */
#include "text.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <memory>

namespace velmor {

namespace {

// Length of the UTF-8 sequence that starts at s[i] and its code point, or 0 when invalid.
size_t DecodeUtf8At(std::string_view s, size_t i, char32_t& out) {
  // Requires i < s.size(). Example: C3 A4 starts with cp = 3 and len = 2; the second byte adds
  // 0x24, giving 3 * 64 + 36 = 0xE4, "ä". On failure out is left untouched.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    out = b0;
    return 1;
  }
  size_t len;
  char32_t cp;
  // The smallest code point that needs this length, used below to refuse overlong forms.
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; the test also keeps the loop below from
  // reading past the end.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses what has the right bit pattern but is not UTF-8: overlong forms (C0 80 gives 0, below
  // 0x80), surrogates (ED A0 80 gives 0xD800) and values beyond Unicode (F5 80 80 80 gives
  // 0x140000).
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  out = cp;
  return len;
}

// The characters of the bytes 0x80..0xFF in Windows-1252, read from ICU's table once.
const std::array<char32_t, 128>& Windows1252High() {
  // The language runs this initialisation once, even when several threads arrive together.
  static const std::array<char32_t, 128> table = [] {
    std::array<char32_t, 128> t{};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(ucnv_open("windows-1252", &status),
                                                            &ucnv_close);
    for (int b = 0x80; b <= 0xFF; ++b) {
      if (U_FAILURE(status)) {
        t[b - 0x80] = static_cast<char32_t>(b);  // without ICU's table, Latin-1 is closest
        continue;
      }
      UChar buf[4];
      const char src = static_cast<char>(b);
      UErrorCode st = U_ZERO_ERROR;
      const int32_t n = ucnv_toUChars(conv.get(), buf, 4, &src, 1, &st);
      // U+FFFD marks a byte that could not be converted; EncodeWindows1252 relies on this marker.
      t[b - 0x80] = U_FAILURE(st) || n < 1 ? 0xFFFD : buf[0];  // the code page maps into the BMP
    }
    return t;
  }();
  return table;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  char32_t cp;
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = DecodeUtf8At(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::u32string FromUtf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  char32_t cp;
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = DecodeUtf8At(bytes, i, cp);
    if (len == 0) {
      // Only one byte is skipped, so decoding picks up again at the next valid sequence: C3 41
      // becomes U+FFFD and "A", and the letter is not swallowed.
      out.push_back(0xFFFD);
      ++i;
    } else {
      out.push_back(cp);
      i += len;
    }
  }
  return out;
}

std::u32string DecodeWindows1252(std::string_view bytes) {
  const auto& high = Windows1252High();
  std::u32string out;
  out.reserve(bytes.size());
  // Each byte gives exactly one character, so this cannot fail and positions stay the same.
  for (unsigned char c : bytes) out.push_back(c < 0x80 ? c : high[c - 0x80]);
  return out;
}

Result<std::string, Unencodable> EncodeWindows1252(std::u32string_view text) {
  const auto& high = Windows1252High();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // U+FFFD is kept out of the search, as it may stand in the table for unconvertible bytes and
    // would otherwise be written as one of them. For a real match the index gives the byte: "ä" at
    // index 0x64 is written as 0xE4.
    const auto* found = c == 0xFFFD ? high.end() : std::find(high.begin(), high.end(), c);
    // The position counts characters of the text, not bytes; the output so far is dropped.
    if (found == high.end()) return Unencodable{i};
    out.push_back(static_cast<char>(0x80 + (found - high.begin())));
  }
  return out;
}

std::u32string DecodeText(std::string_view bytes) {
  // A single invalid byte anywhere sends the whole buffer to Windows-1252: "Müller" with ü as FC
  // is not valid UTF-8. Empty and pure ASCII input takes the UTF-8 branch.
  if (IsValidUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return FromUtf8(bytes);
  }
  return DecodeWindows1252(bytes);
}

// The lines are views into the caller's bytes, which must outlive them. CR LF, CR and LF each end
// a line, and a final break adds no empty one: "a\r\n\r\nb\n" gives "a", "" and "b".
std::vector<std::string_view> SplitByteLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(bytes.substr(start, i - start));
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// The value is not checked: callers pass a code point up to U+10FFFF that is no surrogate.
// Example: U+20AC takes three bytes, E2 82 AC, carrying 4, 6 and 6 bits.
std::string ToUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) out += ToUtf8(c);
  return out;
}

// Follows the same rules as SplitByteLines, so a line has the same index in the bytes and in the
// decoded text; change both together. Here the lines are copies.
std::vector<std::u32string> SplitLines(std::u32string_view text) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r' || text[i] == U'\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::u32string ToNfc(std::u32string_view text) {
  // Below U+0300 every character is its own composition: most text needs no work.
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x300; })) {
    return std::u32string(text);
  }
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) return std::u32string(text);  // ICU without its data: as written
  std::vector<UChar> utf16;
  utf16.reserve(text.size());
  for (char32_t c : text) {
    // ICU normalizes UTF-16, so characters beyond U+FFFF go in as surrogate pairs and the result
    // is joined again below.
    if (c > 0xFFFF) {
      utf16.push_back(U16_LEAD(c));
      utf16.push_back(U16_TRAIL(c));
    } else {
      utf16.push_back(static_cast<UChar>(c));
    }
  }
  const auto length = static_cast<int32_t>(utf16.size());
  std::vector<UChar> composed(utf16.size() + 1);
  int32_t n = unorm2_normalize(nfc, utf16.data(), length, composed.data(),
                               static_cast<int32_t>(composed.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {  // a few characters compose to longer ones
    // ICU functions return at once when the status passed in is a failure, so it must be reset
    // before the second call. After an overflow n holds the length needed.
    status = U_ZERO_ERROR;
    composed.resize(static_cast<size_t>(n) + 1);
    n = unorm2_normalize(nfc, utf16.data(), length, composed.data(),
                         static_cast<int32_t>(composed.size()), &status);
  }
  // A failure gives the text back unchanged; the caller is not told.
  if (U_FAILURE(status)) return std::u32string(text);
  std::u32string out;
  out.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    // Advances i by one unit, or by two for a surrogate pair.
    U16_NEXT(composed.data(), i, n, c);
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

int Columns(char32_t c) {
  const auto cp = static_cast<UChar32>(c);
  // Comes before the width tests so that characters without a cell of their own give 0: the
  // combining diaeresis U+0308 adds no column to the letter before it.
  switch (u_charType(cp)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
    case U_CONTROL_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_UNASSIGNED:
      return 0;
    default:
      break;
  }
  const int width = u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH);
  if (width == U_EA_WIDE || width == U_EA_FULLWIDTH) return 2;
  // Catches emoji that the East Asian width does not call wide, such as the regional indicator
  // letters of flags.
  if (u_hasBinaryProperty(cp, UCHAR_EMOJI_PRESENTATION)) return 2;
  return 1;
}

// Includes the no-break space U+00A0 but not tab or line breaks, which are control characters.
bool IsSpace(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR; }

// Maps one character to one, so "ß" stays "ß" and the string version keeps length and positions.
char32_t ToUpper(char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); }

std::u32string ToUpper(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) c = ToUpper(c);
  return out;
}

}  // namespace velmor
