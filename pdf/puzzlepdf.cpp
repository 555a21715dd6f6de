#include "puzzlepdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "footerline.h"
#include "outputs.h"
#include "seitenplan.h"

namespace velmor::pdf {

namespace {

// A resolution fine enough that measured and drawn text agree to a hair; the file
// holds vectors either way.
constexpr int kResolution = 1200;

Message Failed() {
  return ErrorMessage(std::string(output::kWhatPdf) + " konnte nicht erstellt werden.");
}

QtMessageHandler previousHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  if (previousHandler != nullptr) previousHandler(type, context, text);
}

}  // namespace

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  previousHandler = qInstallMessageHandler(QuietHandler);
  static int argc = 1;
  static char name[] = "velmor";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

Result<std::string> PuzzlePdf(const Puzzle& puzzle) {
  if (QGuiApplication::instance() == nullptr) return Failed();
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return Failed();
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(QString::fromStdString(puzzle.Titel));
    writer.setCreator(QString::fromStdString(output::FooterLine()));
    const Seitenplan plan = PlanPages(puzzle, writer);
    QPainter painter;
    if (!painter.begin(&writer)) return Failed();
    painter.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < plan.Seiten.size(); ++i) {
      if (i > 0 && !writer.newPage()) return Failed();
      DrawPage(painter, plan, i);
    }
    if (!painter.end()) return Failed();
  }
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace velmor::pdf
