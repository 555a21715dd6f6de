#include "puzzlepdf.h"

#include <stdlib.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QHashSeed>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "footerline.h"
#include "outputs.h"
#include "seitenplan.h"

namespace velmor::pdf {

namespace {

// A resolution fine enough that measured and drawn text agree to a hair; the file
// holds vectors either way.
constexpr int kResolution = 1200;

Message Failed(output::PdfInhalt inhalt) {
  return ErrorMessage(
      std::string(inhalt == output::PdfInhalt::Loesung ? output::kWhatPdfLoesung : output::kWhatPdf)
          .append(" konnte nicht erstellt werden."));
}

QtMessageHandler previousHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  if (previousHandler != nullptr) previousHandler(type, context, text);
}

// Qt's PDF writer embeds the fonts in the order of a hash table salted anew in each
// process, so that the same puzzle gave different bytes. While the file is drawn the
// salt is fixed (it guards tables against crafted keys; the ones made here hold the
// fonts and glyphs of one puzzle), and put back to a random one afterwards unless it
// was fixed already (QT_HASH_SEED=0).
class FixedHashSeed {
 public:
  FixedHashSeed() : wasFixed_(QHashSeed::globalSeed() == 0) {
    QHashSeed::setDeterministicGlobalSeed();
  }
  ~FixedHashSeed() {
    if (!wasFixed_) QHashSeed::resetRandomGlobalSeed();
  }
  FixedHashSeed(const FixedHashSeed&) = delete;
  FixedHashSeed& operator=(const FixedHashSeed&) = delete;

 private:
  bool wasFixed_;
};

// SOURCE_DATE_EPOCH, the time that reproducible builds give their files: seconds since
// 1970 as a decimal number. None when it is not set or not such a number.
std::optional<std::time_t> SourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') return std::nullopt;
  const std::string_view s(text);
  long long seconds = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
  if (ec != std::errc() || end != s.data() + s.size() || seconds < 0 ||
      seconds > 253402300799LL) {  // up to the end of the year 9999
    return std::nullopt;
  }
  return static_cast<std::time_t>(seconds);
}

// The creation date of the PDF's information dictionary set to `when` (UTC). Qt writes
// the date as the dictionary's last entry, in the first object, with the local time
// ("D:20240131120000Z" or "…+01'00'"); the new one has the same length, so that the
// cross-reference table stays right. The object's end is read from that table, as the
// title before the date may hold any bytes.
void SetCreationDate(QByteArray& pdf, std::time_t when) {
  const qsizetype startxref = pdf.lastIndexOf("startxref\n");
  if (startxref < 0) return;
  const qsizetype lineEnd = pdf.indexOf('\n', startxref + 10);
  const qsizetype xref = pdf.mid(startxref + 10, lineEnd - startxref - 10).trimmed().toLongLong();
  const qsizetype table = pdf.indexOf('\n', pdf.indexOf('\n', xref) + 1) + 1;  // after "0 N"
  if (xref <= 0 || table <= 0) return;
  const qsizetype secondObject = pdf.mid(table + 2 * 20, 10).toLongLong();  // entry 2
  if (secondObject <= 0 || secondObject > pdf.size()) return;
  const QByteArray key = "/CreationDate (";
  const qsizetype at = pdf.lastIndexOf(key, secondObject);
  if (at < 0) return;
  const qsizetype from = at + key.size();
  const qsizetype to = pdf.indexOf(')', from);
  if (to < 0 || to > secondObject) return;
  std::tm utc{};
  if (gmtime_r(&when, &utc) == nullptr) return;
  char date[64];
  std::snprintf(date, sizeof date, "D:%04d%02d%02d%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  QByteArray text(date);
  text += to - from == text.size() + 1 ? "Z" : "+00'00'";
  if (text.size() != to - from) return;
  pdf.replace(from, text.size(), text);
}

// Qt's platform start wants a runtime folder: without XDG_RUNTIME_DIR (a command line
// outside a desktop session) it makes $TMPDIR/runtime-<user> and leaves it there. A
// fresh folder of our own stands in while the application is made and is removed right
// after, as Qt only looks into it then; the variable is unset again, so that programs
// started later (--oeffnen) get the caller's environment.
class OwnRuntimeFolder {
 public:
  OwnRuntimeFolder() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given != nullptr && *given != '\0') return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    pattern += "/velmor-runtime-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;  // Qt then does as before
    folder_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  ~OwnRuntimeFolder() {
    if (folder_.empty()) return;
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);  // made by mkdtemp above: ours alone
  }
  OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
  OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

 private:
  std::string folder_;
};

}  // namespace

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  previousHandler = qInstallMessageHandler(QuietHandler);
  static int argc = 1;
  static char name[] = "velmor";
  static char* argv[] = {name, nullptr};
  const OwnRuntimeFolder runtime;
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

Result<output::PdfFile> PuzzlePdf(const Puzzle& puzzle, const output::PrintOptions& extras,
                                  output::PdfInhalt inhalt) {
  const auto Failed = [inhalt] { return pdf::Failed(inhalt); };
  if (QGuiApplication::instance() == nullptr) return Failed();
  std::string seiten;
  QByteArray bytes;
  {
    const FixedHashSeed fixedSeed;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return Failed();
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(QString::fromStdString(puzzle.Titel));
    writer.setCreator(QString::fromStdString(output::FooterLine()));
    const Seitenplan plan = PlanPages(puzzle, writer, extras, inhalt);
    seiten = PageContents(plan);
    QPainter painter;
    if (!painter.begin(&writer)) return Failed();
    painter.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < plan.Seiten.size(); ++i) {
      if (i > 0 && !writer.newPage()) return Failed();
      DrawPage(painter, plan, i);
    }
    if (!painter.end()) return Failed();
  }
  if (const auto when = SourceDateEpoch()) SetCreationDate(bytes, *when);
  return output::PdfFile{std::string(bytes.constData(), static_cast<size_t>(bytes.size())),
                         std::move(seiten)};
}

std::vector<std::string> ClueOverflow(const Puzzle& puzzle) {
  std::vector<std::string> list;
  if (QGuiApplication::instance() == nullptr) return list;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return list;
  QPdfWriter writer(&buffer);
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  for (const QString& clue : PlanPages(puzzle, writer).ZuLang) list.push_back(clue.toStdString());
  return list;
}

std::vector<std::string> ClueOverflowLines(const Puzzle& puzzle) {
  const std::vector<std::string> clues = ClueOverflow(puzzle);
  if (clues.empty()) return {};
  std::vector<std::string> lines{
      "Diese Hinweise passen auch in der kleinsten Schrift nicht in ihr Feld und sind im PDF "
      "gekürzt (…); bitte kürzen:"};
  for (const std::string& clue : clues) lines.push_back(std::string("  ").append(clue));
  return lines;
}

}  // namespace velmor::pdf
