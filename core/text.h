// Text handling shared by every file the program reads and writes.
//
// Files are decoded as UTF-8 when they are valid UTF-8 (a leading BOM is dropped),
// otherwise as Windows-1252. Lines end at CR LF, a lone CR or a lone LF. Inside the
// program words are UTF-32 strings, so that lengths and letters count characters;
// everything written goes out as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace velmor {

// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates, <= U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Decodes the bytes of a text file as described above.
std::u32string DecodeText(std::string_view bytes);

// Decodes bytes as Windows-1252, one character per byte.
std::u32string DecodeWindows1252(std::string_view bytes);

// The inverse of DecodeWindows1252: one byte per character, so decoded text is encoded
// back byte for byte. Fails with the position of the first character the code page
// cannot hold.
struct Unencodable {
  size_t Position = 0;
};
Result<std::string, Unencodable> EncodeWindows1252(std::u32string_view text);

// SplitLines on the bytes of a file, before decoding: CR and LF are the same bytes in
// UTF-8 and Windows-1252, so each line can then be decoded on its own.
std::vector<std::string_view> SplitByteLines(std::string_view bytes);

// Decodes bytes that are known to be UTF-8 written by this program (no BOM handling).
// Invalid sequences become U+FFFD.
std::u32string FromUtf8(std::string_view bytes);

std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t c);

// Splits at CR LF, CR and LF. A last line without a line end counts; a text that
// ends with a line end has no empty line after it.
std::vector<std::u32string> SplitLines(std::u32string_view text);

// The canonical composition (NFC) of `text`: a letter with its accent as one character,
// as most keyboards type it, whatever form the file stored.
std::u32string ToNfc(std::u32string_view text);

// The columns a character takes in a monospace text: 2 for East Asian wide and
// full-width characters and emoji, 0 for combining marks, format and control
// characters, line and paragraph separators and unassigned code points, else 1.
int Columns(char32_t c);

// A Unicode space separator (Zs): the blank, the no-break space, thin space and the like.
bool IsSpace(char32_t c);

// Unicode simple upper-case mapping, character by character (ß stays ß).
char32_t ToUpper(char32_t c);
std::u32string ToUpper(std::u32string_view text);

}  // namespace velmor
