/*
 * Builds a page from a template and edits pages already built. MergeTemplate checks the file's
 * size, reads its lines and passes them to MergeLines, which swaps the placeholder lines for their
 * fragments and returns the page as one UTF-8 string. ReplaceElementContent and AddToPage then
 * work on such a string, finding their places with FindTag by plain text search rather than by
 * parsing the HTML. Nothing here writes a file.
 */
#include "templatemerge.h"

#include <algorithm>
#include <cctype>

#include "fileio.h"
#include "text.h"

namespace velmor::output {

namespace {

// Compares code points with single bytes, so a placeholder has to be ASCII: an umlaut is one code
// point in the line but two bytes in the placeholder. The cast keeps a byte above 127 from turning
// negative.
bool IsPlaceholderLine(const std::u32string& line, const std::string& placeholder) {
  if (line.size() != placeholder.size()) return false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != static_cast<unsigned char>(placeholder[i])) return false;
  }
  return true;
}

std::string OrderText(const std::vector<Placeholder>& placeholders) {
  std::string out;
  for (size_t i = 0; i < placeholders.size(); ++i) {
    if (i > 0) out += ", ";
    out += "\"" + placeholders[i].Zeile + "\"";
  }
  return out;
}

}  // namespace

Result<std::string> MergeLines(const std::vector<std::u32string>& lines,
                               const std::vector<Placeholder>& placeholders,
                               const std::string& templateName) {
  std::string page;
  // Shared by all placeholders: each search goes on behind the previous match, which is what
  // enforces their order.
  size_t next = 0;
  for (const Placeholder& p : placeholders) {
    bool found = false;
    while (next < lines.size()) {
      const std::u32string& line = lines[next++];
      if (IsPlaceholderLine(line, p.Zeile)) {
        page += p.Fragment;
        page += "\r\n";
        found = true;
        break;
      }
      page += ToUtf8(line);
      page += "\r\n";
    }
    if (!found) {
      return ErrorMessage("In der Vorlage " + templateName + " fehlt die Platzhalterzeile \"" +
                          p.Zeile + "\" an ihrer Stelle. Die Platzhalterzeilen " +
                          OrderText(placeholders) +
                          " müssen je für sich allein auf einer Zeile und in dieser "
                          "Reihenfolge stehen.");
    }
  }
  // Copies what follows the last placeholder, or the whole template if there are no placeholders.
  while (next < lines.size()) {
    page += ToUtf8(lines[next++]);
    page += "\r\n";
  }
  return page;
}

Status CheckTemplateSize(const std::string& path, const std::string& what) {
  const FileInfo info = SystemFileSystem().Stat(path);
  // A path that is not a regular file passes here and is left to the read that follows. A file of
  // exactly the limit is still accepted.
  if (info.Kind != FileKind::Regular || info.Size <= kMaxTemplateBytes) return Ok{};
  return ErrorMessage(what + " \"" + path + "\" ist zu groß (" + std::to_string(info.Size) +
                      " Bytes); höchstens " + std::to_string(kMaxTemplateBytes) + " Bytes (" +
                      std::to_string(kMaxTemplateBytes / (1024 * 1024)) + " MiB) sind möglich.");
}

Result<std::string> MergeTemplate(const std::string& templatePath,
                                  const std::vector<Placeholder>& placeholders) {
  if (Status st = CheckTemplateSize(templatePath, "Die Vorlage"); !st) return st.error();
  auto lines = ReadTextLines(templatePath, "Die Vorlage");
  if (!lines) return lines.error();
  return MergeLines(*lines, placeholders, "\"" + templatePath + "\"");
}

// Only the page is lowered, so `tag` must be given in lower case. Lowering byte by byte keeps the
// length, so a position in the copy is valid in the page. `from` has no effect when `last` is set.
size_t FindTag(const std::string& page, std::string_view tag, bool last, size_t from) {
  std::string lower = page;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return last ? lower.rfind(tag) : lower.find(tag, from);
}

std::string ReplaceElementContent(std::string page, std::string_view tag, const std::string& html) {
  const std::string open = std::string("<").append(tag);
  const std::string close = std::string("</").append(tag).append(">");
  for (size_t at = FindTag(page, open, false); at != std::string::npos;
       at = FindTag(page, open, false, at + 1)) {
    // "<h1>" or "<h1 class=...>", not "<h10>" or "<header>".
    const size_t after = at + open.size();
    if (after >= page.size()) break;
    const char next = page[after];
    // A longer tag name only shares the beginning; the search goes on one character further.
    if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n') continue;
    const size_t start = page.find('>', after);
    if (start == std::string::npos) break;
    const size_t end = FindTag(page, close, false, start + 1);
    if (end == std::string::npos) break;
    // Keeps both tags and swaps what lies between: in "<h1>Alt</h1>" start is 3 and end is 7, so
    // the 3 bytes from 4 on are replaced. `html` goes in unchanged, as markup.
    page.replace(start + 1, end - start - 1, html);
    break;
  }
  return page;
}

std::string AddToPage(std::string page, const std::string& head, const std::string& body) {
  std::string atBody;
  if (!head.empty()) {
    const size_t at = FindTag(page, "</head>", false);
    if (at != std::string::npos) {
      page.insert(at, head);
    } else {
      atBody += head;
    }
  }
  atBody += body;
  if (atBody.empty()) return page;
  // Searched only after `head` went in, since that insertion moves the positions behind it.
  const size_t at = FindTag(page, "</body>", true);
  if (at == std::string::npos) return page + atBody;
  page.insert(at, atBody);
  return page;
}

std::string CrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Every CR is dropped and one is put before each LF, so text that already has CR LF does not
    // get it doubled.
    if (c == '\r') continue;
    if (c == '\n') out += '\r';
    out += c;
  }
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out;
}

}  // namespace velmor::output
