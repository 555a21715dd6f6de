/*
 * Puts Qt's dialogs, message boxes, printing and process starting behind the service interfaces.
 * Message boxes take their parent from Parent(), and a message with details goes through
 * ShowWithDetails instead of a QMessageBox. Opening and saving both end in ShowDialog, which
 * builds Qt's filters with QtNameFilters and reads the suffix back out of them with DefaultSuffix,
 * so the two functions must agree on the bracket form. Print shows the printer dialog, while
 * PrintOn does the painting on whatever device it is given.
 */
#include "qtservices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace velmor::ui {

QStringList QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // Steps through pairs of display text and pattern. An empty filter splits into a single empty
  // part, which makes no pair, so the list stays empty.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString display = parts[i].trimmed();
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      patterns << p.trimmed();
    }
    const QString joined = patterns.join(QLatin1Char(' '));
    if (display.endsWith(QLatin1Char(')')) && display.contains(QLatin1Char('('))) {
      // Qt takes the patterns from the brackets; make them the real ones.
      const qsizetype open = display.lastIndexOf(QLatin1Char('('));
      // "Bilder (PNG)|*.png;*.jpg" keeps "Bilder " and becomes "Bilder (*.png *.jpg)".
      out << display.left(open) + QLatin1Char('(') + joined + QLatin1Char(')');
    } else {
      out << display + QStringLiteral(" (") + joined + QLatin1Char(')');
    }
  }
  return out;
}

QString DefaultSuffix(const QString& nameFilter) {
  const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
  if (open < 0 || !nameFilter.endsWith(QLatin1Char(')'))) return {};
  // Takes what stands between the brackets up to the first blank: in "Text (*.txt *.log)" open is
  // 5 and the size 18, so 11 characters remain and the result is "*.txt".
  const QString first =
      nameFilter.mid(open + 1, nameFilter.size() - open - 2).section(QLatin1Char(' '), 0, 0);
  // Only letters and digits may follow the dot, so "*.tar.gz" yields no suffix either.
  static const QRegularExpression plain(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
  const QRegularExpressionMatch m = plain.match(first);
  return m.hasMatch() ? m.captured(1) : QString();
}

QUrl ShellUrl(const QString& urlOrPath) {
  // A scheme of two or more letters followed by ":" ("https:", "mailto:", "file:");
  // a single letter would be a Windows drive.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(urlOrPath).hasMatch()) return QUrl(urlOrPath);
  return QUrl::fromLocalFile(QFileInfo(urlOrPath).absoluteFilePath());
}

bool QtShellService::ShowWebsite(const QString& url) {
  return QDesktopServices::openUrl(ShellUrl(url));
}

// Takes its argument as a path in every case, unlike ShowWebsite, so a file named "notes:1.txt" is
// not mistaken for an address.
bool QtShellService::OpenTextFile(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// Detached, so the started program goes on running after this one ends.
bool QtProgramStarter::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

namespace {

// Turns the UTF-8 message text into a QString with plain LF line ends; a CR without an LF stays.
QString BoxText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

}  // namespace

// owner_ is a QPointer and turns null when its window is destroyed, so a dead owner falls through
// to the active window just like a hidden one. The result may be null when no window is active.
QWidget* QtMessageBoxes::Parent() const {
  if (owner_ && owner_->isVisible()) return owner_;
  return QApplication::activeWindow();
}

namespace {

// A message with Details (the left-out words of "Fertig!"): a resizable box whose
// Details, shown on request, hold every line; Enter and Esc are OK.
void ShowWithDetails(const Message& message, QMessageBox::Icon icon, QWidget* parent) {
  QDialog box(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
  box.setObjectName(QStringLiteral("dlgDetails"));
  box.setWindowTitle(QString::fromStdString(message.Title));
  auto* column = new QVBoxLayout(&box);
  // Created without a parent; column->addLayout below takes ownership, as it does for the button
  // row.
  auto* top = new QHBoxLayout;
  // Every icon but Critical maps to the information picture here; the test below then leaves out
  // NoIcon.
  const QStyle::StandardPixmap pixmap = icon == QMessageBox::Critical
                                            ? QStyle::SP_MessageBoxCritical
                                            : QStyle::SP_MessageBoxInformation;
  if (icon != QMessageBox::NoIcon) {
    auto* picture = new QLabel(&box);
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    picture->setPixmap(box.style()->standardIcon(pixmap, nullptr, &box).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);
    top->addWidget(picture);
  }
  auto* text = new QLabel(BoxText(message.Text), &box);
  text->setObjectName(QStringLiteral("lblText"));
  text->setTextFormat(Qt::PlainText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(text, 1);
  column->addLayout(top);
  auto* details = new QPlainTextEdit(BoxText(message.Details), &box);
  details->setObjectName(QStringLiteral("txtDetails"));
  details->setReadOnly(true);
  // A hidden widget takes no room in the layout, so the box opens at the size its text and buttons
  // need.
  details->hide();
  column->addWidget(details, 1);
  auto* buttons = new QHBoxLayout;
  const QString show = QStringLiteral("&Details einblenden...");
  const QString hide = QStringLiteral("&Details ausblenden...");
  auto* toggle = new QPushButton(show, &box);
  toggle->setObjectName(QStringLiteral("cmdDetails"));
  toggle->setAutoDefault(false);  // Enter stays OK
  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  buttons->addWidget(toggle);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
  // The lambda refers to locals of this function. They outlive every click because box.exec()
  // below returns only once the box is closed.
  QObject::connect(toggle, &QPushButton::clicked, &box, [&] {
    const bool open = !details->isVisible();
    details->setVisible(open);
    toggle->setText(open ? hide : show);
    if (open) {
      // Room for a good part of the list at once; the box can be made larger.
      const QFontMetrics fm(details->font());
      // The maximum keeps a box that is already larger from shrinking: at 7 pixels per average
      // character, 60 characters ask for 420, so a width of 300 grows to 420 and one of 600 stays.
      box.resize(std::max(box.width(), fm.averageCharWidth() * 60),
                 std::max(box.height(), fm.lineSpacing() * 24));
    } else {
      // Folding the details away also gives up any size the user had dragged the box to.
      box.resize(box.minimumSizeHint());
    }
  });
  // With the focus here the space bar confirms as well.
  ok->setFocus();
  box.exec();
}

}  // namespace

void QtMessageBoxes::Show(const Message& message) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (message.Icon) {
    case MessageIcon::None:
      break;
    case MessageIcon::Information:
      icon = QMessageBox::Information;
      break;
    case MessageIcon::Critical:
      icon = QMessageBox::Critical;
      break;
  }
  if (!message.Details.empty()) {
    ShowWithDetails(message, icon, Parent());
    return;
  }
  QMessageBox box(icon, QString::fromStdString(message.Title), BoxText(message.Text),
                  QMessageBox::Ok, Parent());
  // Without this Qt would guess the format, and text that looks like markup could be shown as rich
  // text.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtMessageBoxes::Ask(const Message& question) {
  // The button labels are Qt's own, so they appear in German through the translator that main()
  // installs.
  QMessageBox box(QMessageBox::Question, QString::fromStdString(question.Title),
                  BoxText(question.Text), QMessageBox::Yes | QMessageBox::No, Parent());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

MessageBoxes::SaveChoice QtMessageBoxes::AskSave(const Message& question) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(question.Title),
                  BoxText(question.Text), QMessageBox::NoButton, Parent());
  box.setTextFormat(Qt::PlainText);
  QPushButton* save = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  // These buttons were added by text and have no standard button value, so the choice is read from
  // clickedButton(). Whatever is neither save nor discard counts as Cancel, so no unclear ending
  // can lose changes.
  box.exec();
  if (box.clickedButton() == save) return SaveChoice::Save;
  if (box.clickedButton() == discard) return SaveChoice::Discard;
  return SaveChoice::Cancel;
}

FileDialogResult QtFileDialog::ShowOpen(const FileDialogRequest& request) {
  return ShowDialog(request, false);
}

FileDialogResult QtFileDialog::ShowSave(const FileDialogRequest& request) {
  return ShowDialog(request, true);
}

FileDialogResult QtFileDialog::ShowDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(QApplication::activeWindow(), request.Title);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // An open dialog takes any name; the run reports a missing file itself.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
  dialog.setNameFilters(QtNameFilters(request.Filter));
  if (save && request.AddSuffix) {
    // A name typed without a suffix gets the chosen filter's ("schule" → "schule.pdf"),
    // so that the file opens with the program for its kind.
    if (!dialog.nameFilters().isEmpty()) {
      // filterSelected reports later choices only, so the suffix for the preselected first filter
      // has to be set here.
      dialog.setDefaultSuffix(DefaultSuffix(dialog.nameFilters().first()));
    }
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(DefaultSuffix(filter)); });
  }
  // The order matters: an absolute proposal sets its folder after this and wins, while a bare name
  // stays in the last folder. With "/home/a" remembered, "/tmp/x.pdf" opens in "/tmp" and "x.pdf"
  // in "/home/a".
  if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
  if (!request.FileName.isEmpty()) {
    const QFileInfo proposal(request.FileName);
    if (proposal.isAbsolute()) dialog.setDirectory(proposal.absolutePath());
    dialog.selectFile(proposal.fileName());
  }
  // Cancelling is a successful result without a path, not an error, and leaves lastFolder_ as it
  // was. The second test guards first() below.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return FileDialogResult(std::nullopt);
  }
  const QString chosen = dialog.selectedFiles().first();
  // Opening and saving share this folder, so each starts where the other ended.
  lastFolder_ = QFileInfo(chosen).absolutePath();
  return FileDialogResult(chosen);
}

PrintResult QtPrinter::Print(const PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  // Page ranges and selections are not offered; printing into a PDF file is.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  // Cancelling is an outcome of its own, so the caller gets no error text to show.
  if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;

  const auto failed = [] {
    return PrintResult(
        ErrorMessage("Der Drucker kann nicht verwendet werden. Bitte einen anderen "
                     "Drucker wählen oder in eine PDF-Datei drucken."));
  };
  if (!PrintOn(printer, job)) return failed();
  return PrintOutcome::Printed;
}

bool PrintOn(QPagedPaintDevice& device, const PrintJob& job) {
  // The chosen margins, but at least kMinMarginMm and the printer's own.
  QPageLayout layout = device.pageLayout();
  // Must come before the margins are read, since both calls answer in the layout's units and are
  // compared with millimetres. The layout is a copy; the device changes only through
  // setPageMargins.
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF chosen = layout.margins();
  const QMarginsF least = layout.minimumMargins();
  // The largest of the three wins: a chosen 10 with a printer's minimum of 4 gives 15, a chosen 20
  // stays 20.
  const auto side = [](double mine, double printers) {
    return std::max({mine, printers, kMinMarginMm});
  };
  device.setPageMargins(
      QMarginsF(side(chosen.left(), least.left()), side(chosen.top(), least.top()),
                side(chosen.right(), least.right()), side(chosen.bottom(), least.bottom())),
      QPageLayout::Millimeter);

  QPainter painter;
  // Begun only after the margins are set, because the painter's origin and the area below follow
  // from them.
  if (!painter.begin(&device)) return false;
  // The painter starts at the margins' top left corner.
  const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiY());
  if (job.Page) {
    // Only the size is passed on, starting at (0, 0): the painter's origin already includes the
    // margins, and adding the area's offset would apply them twice.
    job.Page(painter, QRectF(QPointF(0, 0), area.size()));
    return painter.end();
  }
  QFont font(job.FontName);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(job.PointSize);
  painter.setFont(font);
  // Measured for the device, not the screen. Screen metrics would give far too small a line height
  // at a printer's resolution, and the lines would overlap.
  const QFontMetrics metrics(font, &device);
  const int lineHeight = metrics.lineSpacing();
  const int pageHeight = area.height();
  // With a line height of 100 and a page height of 250, lines start at 0 and 100; the third would
  // end at 300 and moves to a new page. The y > 0 test keeps a line taller than the page from
  // leaving an empty page before it.
  int y = 0;
  for (const QString& line : job.Lines) {
    // A page full of lines continues on the next page.
    if (y > 0 && y + lineHeight > pageHeight) {
      if (!device.newPage()) return false;
      y = 0;
    }
    // drawText expects the baseline, so the ascent is added to put the top of the line at y.
    painter.drawText(0, y + metrics.ascent(), line);
    y += lineHeight;
  }
  // Ending the painter finishes the output, so its result counts towards success too.
  return painter.end();
}

void QtBeeper::Beep() { QApplication::beep(); }

}  // namespace velmor::ui
