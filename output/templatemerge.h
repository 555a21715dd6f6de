// Merging generated fragments into a page template.
//
// The template is read line by line (UTF-8 or Windows-1252, CR LF / CR / LF, see
// text.h). For each placeholder in order, lines are copied until a line whose whole
// text equals the placeholder; that line is replaced by the fragment plus one more
// CR LF. The rest of the template follows. Every copied line, empty ones and a last
// line without a line end included, ends with CR LF in the page. A placeholder line
// that comes before its turn or repeats is copied as ordinary text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "result.h"

namespace velmor::output {

struct Placeholder {
  std::string Zeile;     // the placeholder line, e.g. "##Tabelle##"
  std::string Fragment;  // UTF-8, each of its lines ending in CR LF (may be empty)
};

// The merged page (UTF-8). Fails with a message naming the first placeholder that
// is not found in its place; `templateName` names the template in that message.
Result<std::string> MergeLines(const std::vector<std::u32string>& lines,
                               const std::vector<Placeholder>& placeholders,
                               const std::string& templateName);

// Templates and images larger than this are refused before they are read: the
// program's own are a few kilobytes.
inline constexpr uint64_t kMaxTemplateBytes = 16ull * 1024 * 1024;

// Refuses, naming the file (`what` + path) and its size, a file over kMaxTemplateBytes.
Status CheckTemplateSize(const std::string& path, const std::string& what);

// Reads the template and merges (no file is written).
Result<std::string> MergeTemplate(const std::string& templatePath,
                                  const std::vector<Placeholder>& placeholders);

// Position of the first (or last) `tag` of a merged page in any case, or npos; the
// first from `from` on.
size_t FindTag(const std::string& page, std::string_view tag, bool last, size_t from = 0);

// What the program adds to a merged page: `head` before the first "</head>", `body`
// before the last "</body>"; a `head` without "</head>" goes with `body`, and without
// "</body>" both go at the end. Empty parts add nothing.
std::string AddToPage(std::string page, const std::string& head, const std::string& body);

// The page with the content of its first `tag` element ("title", "h1"; in any case, with
// or without attributes) replaced by `html`; unchanged where it has none.
std::string ReplaceElementContent(std::string page, std::string_view tag, const std::string& html);

// `text` with each line ending in CR LF, as the merged page's lines do (a last line
// without a line end gets one): for what the program adds to a page.
std::string CrLf(std::string_view text);

}  // namespace velmor::output
