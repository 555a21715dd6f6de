#include "frmHaupt.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "fileio.h"
#include "fonts.h"
#include "gitterbild.h"
#include "outputs.h"
#include "schweden.h"
#include "twips.h"
#include "x11hints.h"

namespace velmor::ui {

namespace {

constexpr int kCellTwips = 250;
constexpr int kMinZoomSteps = -3;  // about half the size
constexpr int kMaxZoomSteps = 8;   // about six times the size
// Where the window's size and place are kept, beside the settings of frmWeitere.
const QString kOrganisation = QStringLiteral("Velmor");
const QString kApplication = QStringLiteral("Velmor");
const QString kGeometryKey = QStringLiteral("Loesung/Fenster");
constexpr int kStatusMs = 8000;  // how long a note stays in the status bar
const QColor kLetterBackground(0xff, 0xff, 0xff);
const QColor kEmptyBackground(0xc8, 0xcc, 0xd4);
const QColor kLetterColour(0x00, 0x00, 0x00);

// The data roles of a cell beyond its text: its bars (kBalkenRechts, kBalkenUnten) and
// the circled number of a Lösungswort letter (0: none).
constexpr int kBarsRole = Qt::UserRole;
constexpr int kCircleRole = Qt::UserRole + 1;

// Draws the cells as the grid does, then the word bounds as thick bars on a cell's
// right or bottom edge and a Lösungswort letter's circled number, as the print page.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    const QRect r = option.rect;
    const int bars = index.data(kBarsRole).toInt();
    const int thick = std::max(2, r.width() / 8);
    p->save();
    if (bars & kBalkenRechts)
      p->fillRect(r.right() - thick / 2, r.top(), thick, r.height(), Qt::black);
    if (bars & kBalkenUnten)
      p->fillRect(r.left(), r.bottom() - thick / 2, r.width(), thick, Qt::black);
    if (const int number = index.data(kCircleRole).toInt()) {
      p->setPen(QPen(Qt::black, std::max(1, r.width() / 16)));
      p->setBrush(Qt::NoBrush);
      p->drawEllipse(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5));
      QFont small = option.font;
      small.setPointSizeF(std::max(4.0, option.font.pointSizeF() * 0.55));
      p->setFont(small);
      p->drawText(r.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(number));
    }
    p->restore();
  }
};

// The grid as the window shows it, for printing.
struct PrintedCell {
  QString Text;
  bool Empty;
  int Bars;
  int Circle;
};
struct PrintedGrid {
  int Rows = 0;
  int Columns = 0;
  std::vector<PrintedCell> Cells;  // row by row
  QString Loesungswort;            // empty: none
};

constexpr double kMaxPrintCellMm = 10;  // a small grid is not blown up to the page

// Draws `grid` into `area` as the window draws it: square cells as large as the area
// allows, up to kMaxPrintCellMm, centred at the top, the Lösungswort below.
void DrawPrintedGrid(QPainter& p, const QRectF& area, const PrintedGrid& grid) {
  const double perMm = p.device()->logicalDpiX() / 25.4;
  const double perPoint = p.device()->logicalDpiY() / 72.0;
  QFont wordFont = FormsFont();
  wordFont.setPointSizeF(11);
  const QFontMetricsF wordMetrics(wordFont, p.device());
  const double wordLine = grid.Loesungswort.isEmpty() ? 0 : wordMetrics.height() * 1.5;
  const double cell = std::min({area.width() / grid.Columns, (area.height() - wordLine) / grid.Rows,
                                kMaxPrintCellMm * perMm});
  const QPointF origin(area.left() + (area.width() - cell * grid.Columns) / 2, area.top());

  QFont letters = FormsFont();
  letters.setPointSizeF(cell * 0.55 / perPoint);
  QFont numbers = letters;
  numbers.setPointSizeF(letters.pointSizeF() * 0.55);
  const QPen gridLine(QColor(0x8c, 0x90, 0x99), std::max(1.0, 0.2 * perMm));
  const double thick = std::max(cell / 8, 0.5 * perMm);
  for (int r = 0; r < grid.Rows; ++r) {
    for (int c = 0; c < grid.Columns; ++c) {
      const PrintedCell& pc = grid.Cells[static_cast<size_t>(r * grid.Columns + c)];
      const QRectF box(origin.x() + c * cell, origin.y() + r * cell, cell, cell);
      p.fillRect(box, pc.Empty ? kEmptyBackground : kLetterBackground);
      p.setPen(gridLine);
      p.setBrush(Qt::NoBrush);
      p.drawRect(box);
      p.setPen(kLetterColour);
      p.setFont(letters);
      p.drawText(box, Qt::AlignCenter, pc.Text);
    }
  }
  // Bars and circles over the cells, as the window's delegate draws them.
  for (int r = 0; r < grid.Rows; ++r) {
    for (int c = 0; c < grid.Columns; ++c) {
      const PrintedCell& pc = grid.Cells[static_cast<size_t>(r * grid.Columns + c)];
      const QRectF box(origin.x() + c * cell, origin.y() + r * cell, cell, cell);
      if (pc.Bars & kBalkenRechts) {
        p.fillRect(QRectF(box.right() - thick / 2, box.top(), thick, cell), Qt::black);
      }
      if (pc.Bars & kBalkenUnten) {
        p.fillRect(QRectF(box.left(), box.bottom() - thick / 2, cell, thick), Qt::black);
      }
      if (pc.Circle) {
        p.setPen(QPen(Qt::black, cell / 16));
        p.setBrush(Qt::NoBrush);
        const double inset = cell * 0.06;
        p.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
        p.setFont(numbers);
        p.drawText(box.adjusted(cell * 0.1, cell * 0.05, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(pc.Circle));
      }
    }
  }
  if (!grid.Loesungswort.isEmpty()) {
    p.setPen(kLetterColour);
    p.setFont(wordFont);
    p.drawText(
        QPointF(origin.x(), origin.y() + grid.Rows * cell + wordLine * 0.3 + wordMetrics.ascent()),
        QStringLiteral("Lösungswort: ") + grid.Loesungswort);
  }
}

// The bars of cell (x, y): between two letters of different words (a compact layout
// sets words end to end), and at the word breaks of the marks.
int BarsAt(const Gitter& g, const Marken& marks, int x, int y) {
  const Feld& f = g(x, y);
  int bars = marks.BalkenAn(x, y);
  if (f.Buchstabe == U' ') return bars;
  if (x + 1 < g.Breite()) {
    const Feld& right = g(x + 1, y);
    if (right.Buchstabe != U' ' && (f.WortH < 0 || right.WortH != f.WortH)) bars |= kBalkenRechts;
  }
  if (y + 1 < g.Hoehe()) {
    const Feld& below = g(x, y + 1);
    if (below.Buchstabe != U' ' && (f.WortV < 0 || below.WortV != f.WortV)) bars |= kBalkenUnten;
  }
  return bars;
}

// Each key once: a key given twice to one action would be ambiguous and do nothing.
QList<QKeySequence> Distinct(const QList<QKeySequence>& keys) {
  QList<QKeySequence> out;
  for (const QKeySequence& k : keys) {
    if (!k.isEmpty() && !out.contains(k)) out << k;
  }
  return out;
}

std::u32string ToU32(const QString& s) {
  const QList<uint> ucs4 = s.toUcs4();
  return std::u32string(ucs4.begin(), ucs4.end());
}

}  // namespace

frmHaupt::frmHaupt(Services services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(services) {
  setObjectName(QStringLiteral("frmHaupt"));
  setWindowTitle(QStringLiteral("Velmor - Lösung"));
  // The settings window brings it up; it must not take the activation from there.
  setAttribute(Qt::WA_ShowWithoutActivating);
  const Twips tw = Twips::ForScreen();

  QAction* mnuSaveAs = menuBar()->addAction(QStringLiteral("&Speichern unter..."));
  mnuSaveAs->setObjectName(QStringLiteral("mnuSaveAs"));
  QAction* mnuPrint = menuBar()->addAction(QStringLiteral("&Drucken..."));
  mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
  connect(mnuSaveAs, &QAction::triggered, this, &frmHaupt::SaveAs);
  QAction* mnuPrintGrid = menuBar()->addAction(QStringLiteral("&Gitter drucken..."));
  mnuPrintGrid->setObjectName(QStringLiteral("mnuPrintGrid"));
  connect(mnuPrint, &QAction::triggered, this, &frmHaupt::Print);
  connect(mnuPrintGrid, &QAction::triggered, this, &frmHaupt::PrintGrid);
  QMenu* mnuBearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
  mnuBearbeiten->setObjectName(QStringLiteral("mnuBearbeiten"));
  mnuCopyPicture = mnuBearbeiten->addAction(QStringLiteral("Als &Bild kopieren"));
  mnuCopyPicture->setObjectName(QStringLiteral("mnuCopyPicture"));
  mnuCopyPicture->setShortcut(QKeySequence::Copy);
  mnuCopyPicture->setEnabled(false);  // until there is a puzzle to show
  connect(mnuCopyPicture, &QAction::triggered, this, &frmHaupt::CopyPicture);

  auto* StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setFixedHeight(tw.Px(255));
  setStatusBar(StatusBar);

  tblAusgabe = new QTableWidget(2, 2, this);
  tblAusgabe->setObjectName(QStringLiteral("tblAusgabe"));
  tblAusgabe->setFont(FormsFont());
  tblAusgabe->horizontalHeader()->hide();
  tblAusgabe->verticalHeader()->hide();
  for (QHeaderView* header : {tblAusgabe->horizontalHeader(), tblAusgabe->verticalHeader()}) {
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(tw.Px(kCellTwips));
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  tblAusgabe->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblAusgabe->setSelectionMode(QAbstractItemView::NoSelection);
  tblAusgabe->setFocusPolicy(Qt::NoFocus);
  tblAusgabe->setTabKeyNavigation(false);
  tblAusgabe->setGridStyle(Qt::SolidLine);
  tblAusgabe->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #8c9099; }"));
  tblAusgabe->installEventFilter(this);
  tblAusgabe->setItemDelegate(new CellDelegate(tblAusgabe));
  // The empty start grid in the free cells' colour.
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) SetCell(r, c, QString(), true);
  }
  // Under the grid, only for a puzzle with a Lösungswort; hidden, the grid fills the window.
  lblLoesungswort = new QLabel(this);
  lblLoesungswort->setObjectName(QStringLiteral("lblLoesungswort"));
  lblLoesungswort->setFont(FormsFont());
  lblLoesungswort->setContentsMargins(tw.Px(60), tw.Px(30), tw.Px(60), tw.Px(30));
  lblLoesungswort->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblLoesungswort->hide();
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(tblAusgabe, 1);
  column->addWidget(lblLoesungswort);
  setCentralWidget(client);

  // Inner size 5820 x 3315 twips below the menu bar, or as the user left it.
  resize(tw.Px(5820), tw.Px(3315) + menuBar()->sizeHint().height());
  firstSize_ = size();
  const QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  restoreGeometry(settings.value(kGeometryKey).toByteArray());
  // Datei → Beenden ends the program without closing the windows.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    connect(app, &QCoreApplication::aboutToQuit, this, &frmHaupt::SavePlace);
  }

  auto* zoomIn = new QAction(this);
  zoomIn->setObjectName(QStringLiteral("actZoomIn"));
  zoomIn->setShortcuts(
      Distinct({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
  auto* zoomOut = new QAction(this);
  zoomOut->setObjectName(QStringLiteral("actZoomOut"));
  zoomOut->setShortcuts(
      Distinct({QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::CTRL | Qt::Key_Minus)}));
  addAction(zoomIn);
  addAction(zoomOut);
  connect(zoomIn, &QAction::triggered, this, [this] { Zoom(1); });
  connect(zoomOut, &QAction::triggered, this, [this] { Zoom(-1); });
}

void frmHaupt::SetCell(int row, int column, const QString& text, bool empty) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  item->setTextAlignment(Qt::AlignCenter);
  item->setBackground(empty ? kEmptyBackground : kLetterBackground);
  // The cells' colours are fixed, so is the letters': a dark theme's light text would
  // hardly show on them.
  item->setForeground(kLetterColour);
  tblAusgabe->setItem(row, column, item);
}

void frmHaupt::Zoom(int steps) {
  zoomSteps_ = std::clamp(zoomSteps_ + steps, kMinZoomSteps, kMaxZoomSteps);
  LayoutCells();
}

void frmHaupt::LayoutCells() {
  const Twips tw = Twips::ForScreen();
  int cell = static_cast<int>(std::lround(tw.Px(kCellTwips) * std::pow(1.25, zoomSteps_)));
  const QSize room = tblAusgabe->maximumViewportSize();
  if (width() > firstSize_.width() || height() > firstSize_.height()) {
    const int cols = std::max(1, tblAusgabe->columnCount());
    const int rows = std::max(1, tblAusgabe->rowCount());
    // Not beyond the largest zoom: a small grid in a large window stays a grid.
    const int fit = std::min({room.width() / cols, room.height() / rows,
                              static_cast<int>(tw.Px(kCellTwips) * std::pow(1.25, kMaxZoomSteps))});
    cell = std::max(cell, fit);
  }
  for (QHeaderView* header : {tblAusgabe->horizontalHeader(), tblAusgabe->verticalHeader()}) {
    header->setDefaultSectionSize(cell);
    for (int i = 0; i < header->count(); ++i) header->resizeSection(i, cell);
  }
  // The letters grow with their cells.
  QFont font = FormsFont();
  font.setPointSizeF(font.pointSizeF() * cell / tw.Px(kCellTwips));
  tblAusgabe->setFont(font);
}

void frmHaupt::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The grid gets its new room only once the window's layout has run.
  QTimer::singleShot(0, this, &frmHaupt::LayoutCells);
}

void frmHaupt::DisplaySolution(const Puzzle& puzzle) {
  const Gitter& gitter = puzzle.Grid;
  const int breite = gitter.Breite();
  const int hoehe = gitter.Hoehe();
  assert(breite >= 1 && hoehe >= 1);
  tblAusgabe->setUpdatesEnabled(false);
  tblAusgabe->clearContents();
  tblAusgabe->setColumnCount(breite);
  tblAusgabe->setRowCount(hoehe);
  LayoutCells();
  for (int r = 0; r < hoehe; ++r) {
    for (int c = 0; c < breite; ++c) {
      const Feld& f = gitter(c, r);
      // A Schwedenrätsel's clue cells show the arrows of their clues.
      const char32_t letter = f.IstHinweisfeld() ? ClueMark(f) : f.Buchstabe;
      SetCell(r, c, QString::fromUcs4(&letter, 1), f.IstHinweisfeld() || f.Buchstabe == U' ');
      QTableWidgetItem* item = tblAusgabe->item(r, c);
      item->setData(kBarsRole, BarsAt(gitter, puzzle.Marks, c, r));
      item->setData(kCircleRole, puzzle.Marks.KreisNummer(c, r));
    }
  }
  tblAusgabe->setUpdatesEnabled(true);
  shown_ = puzzle;
  const std::u32string& loesungswort = shown_.Marks.Loesungswort;
  lblLoesungswort->setText(
      QStringLiteral("Lösungswort: ") +
      QString::fromUcs4(loesungswort.data(), static_cast<qsizetype>(loesungswort.size())));
  lblLoesungswort->setVisible(!loesungswort.empty());
  mnuCopyPicture->setEnabled(true);
}

void frmHaupt::ShowWebsite(const QString& url) { services_.Shell.ShowWebsite(url); }

std::vector<std::u32string> frmHaupt::GridRows() const {
  std::vector<std::u32string> rows;
  for (int r = 0; r < tblAusgabe->rowCount(); ++r) {
    std::u32string row;
    for (int c = 0; c < tblAusgabe->columnCount(); ++c) {
      if (const QTableWidgetItem* item = tblAusgabe->item(r, c)) row += ToU32(item->text());
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void frmHaupt::SaveAs() {
  const FileDialogResult chosen = services_.dlgDatei.ShowSave(FileDialogRequest{
      QStringLiteral("Lösung speichern unter ..."),
      QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"), QString()});
  if (!chosen) {
    // The solution stays; the user may try again.
    services_.Messages.Show(chosen.error());
  } else if (chosen->has_value()) {  // else cancelled
    const Status written =
        WriteFileAtomically(chosen->value().toStdString(), output::SolutionText(shown_, GridRows()),
                            output::kWhatSolution);
    if (!written) services_.Messages.Show(written.error());
  }
  KeepFocus();
}

void frmHaupt::Print() {
  PrintJob job;
  for (const std::string& line : output::SolutionPrintLines(shown_, GridRows())) {
    job.Lines << QString::fromStdString(line);
  }
  job.FontName = QStringLiteral("Courier New");
  job.PointSize = 12;
  const PrintResult printed = services_.Printer.Print(job);
  if (!printed) services_.Messages.Show(printed.error());
  KeepFocus();
}

void frmHaupt::PrintGrid() {
  PrintedGrid grid;
  grid.Rows = tblAusgabe->rowCount();
  grid.Columns = tblAusgabe->columnCount();
  for (int r = 0; r < grid.Rows; ++r) {
    for (int c = 0; c < grid.Columns; ++c) {
      const QTableWidgetItem* item = tblAusgabe->item(r, c);
      grid.Cells.push_back(
          item ? PrintedCell{item->text(), item->background().color() == kEmptyBackground,
                             item->data(kBarsRole).toInt(), item->data(kCircleRole).toInt()}
               : PrintedCell{QString(), true, 0, 0});
    }
  }
  const std::u32string& word = shown_.Marks.Loesungswort;
  grid.Loesungswort = QString::fromUcs4(word.data(), static_cast<qsizetype>(word.size()));
  PrintJob job;
  job.Page = [grid](QPainter& p, const QRectF& area) { DrawPrintedGrid(p, area, grid); };
  const PrintResult printed = services_.Printer.Print(job);
  if (!printed) services_.Messages.Show(printed.error());
  KeepFocus();
}

void frmHaupt::CopyPicture() {
  const QByteArray svg = pdf::GridSvg(shown_, true);
  const QImage image = pdf::GridImage(shown_, true);
  QByteArray png;
  QBuffer buffer(&png);
  if (svg.isEmpty() || image.isNull() || !buffer.open(QIODevice::WriteOnly) ||
      !image.save(&buffer, "PNG")) {
    services_.Messages.Show(
        ErrorMessage(std::string(output::kWhatBildLoesung) + " konnte nicht erstellt werden."));
    return;
  }
  // Programs take the flavour they draw best: SVG where they read it, else PNG.
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/svg+xml"), svg);
  data->setData(QStringLiteral("image/png"), png);
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
  ShowStatus(QStringLiteral("Das Gitter ist als Bild (SVG und PNG) in der Zwischenablage."));
}

void frmHaupt::ShowAndFocus() {
  FollowOwner();
  raise();
  activateWindow();
}

void frmHaupt::KeepFocus() {
  if (!isVisible()) return;
  activateWindow();
  // Once more when the window manager has dealt with the closed dialog.
  QTimer::singleShot(0, this, [this] {
    if (isVisible() && !isActiveWindow()) {
      raise();
      activateWindow();
    }
  });
}

void frmHaupt::CloseForShutdown() {
  closeAllowed_ = true;
  SavePlace();
}

void frmHaupt::SavePlace() {
  // Its size and place for the next start; a failure to store them only loses them.
  QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  settings.setValue(kGeometryKey, saveGeometry());
}

void frmHaupt::ShowStatus(const QString& text) { statusBar()->showMessage(text, kStatusMs); }

void frmHaupt::FollowOwner() {
  // Through the native window, so that the window manager is told the position even
  // when Qt thinks the window is there already.
  if (isHidden() && place_ && windowHandle()) windowHandle()->setPosition(*place_);
  if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  DropAttention(*this);
  if (QWidget* owner = parentWidget()) {
    owner->window()->raise();
    DropAttention(*owner->window());
  }
}

void frmHaupt::showEvent(QShowEvent* event) {
  // Sent before the window is mapped: the state goes with this mapping.
  KeepOutOfTaskbar(*this);
  QMainWindow::showEvent(event);
}

void frmHaupt::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) place_ = geometry().topLeft();
  QMainWindow::hideEvent(event);
}

void frmHaupt::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized)) return;
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!owner) return;
  // Without a taskbar entry a minimised solution window could not be found again: the
  // settings window is minimised instead, and this one hides until that is restored.
  // Later, as the window manager is still handling the minimising.
  QTimer::singleShot(0, this, [this, owner] {
    if (!(windowState() & Qt::WindowMinimized)) return;
    // Normal again before it hides: Qt maps a window whose minimised state ends, also
    // a hidden one.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    if (owner->isVisible() && !(owner->windowState() & Qt::WindowMinimized)) {
      owner->showMinimized();
    }
  });
}

void frmHaupt::closeEvent(QCloseEvent* event) {
  if (closeAllowed_) {
    event->accept();
  } else {
    event->ignore();  // the window goes only together with the settings window
  }
}

bool frmHaupt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tblAusgabe && event->type() == QEvent::FocusIn) {
    // The grid never keeps the keyboard focus.
    tblAusgabe->clearFocus();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace velmor::ui
