// The solution window: grid, Save As, Print, focus and closing.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "buildinfo.h"
#include "fakes.h"
#include "frmHaupt.h"
#include "gitterbild.h"
#include "outputs.h"
#include "qtservices.h"
#include "twips.h"

using namespace velmor;
using namespace velmor::ui;
using namespace velmor::ui::test;

namespace {

// Last line of the saved and the printed solution. It is built from build::kWebAddress, so the
// expected texts follow the address when that changes.
const QString kFooter = QStringLiteral("Velmor - ") + QString::fromUtf8(build::kWebAddress);

// A puzzle of the given rows; every character is one field, blanks are empty fields.
Puzzle MakePuzzle(const QStringList& rows, std::u32string loesungswort = {}) {
  // The first row sets the width for the whole grid, so the list needs at least one row and no row
  // may be shorter. size() counts UTF-16 units while the loop below indexes code points; the two
  // agree as long as each character is a single unit, as ß and the umlauts are.
  const int breite = static_cast<int>(rows.first().size());
  const int hoehe = static_cast<int>(rows.size());
  Gitter g(breite, hoehe, 1);
  g.Reset();
  for (int y = 0; y < hoehe; ++y) {
    const QList<uint> letters = rows[y].toUcs4();
    for (int x = 0; x < breite; ++x) g(x, y).Buchstabe = static_cast<char32_t>(letters[x]);
  }
  Puzzle p;
  p.Grid = std::move(g);
  // The word is the one mark set here. A test that wants circled fields fills Loesungsfelder and
  // calls Finish() itself, as wordBoundsAndMarks() does.
  p.Marks.Loesungswort = std::move(loesungswort);
  return p;
}

// Joins the cell texts back into rows, so that the result compares directly with the list given to
// MakePuzzle(). Each position must hold an item, since item() returns null for a cell without one.
// A free field of a puzzle reads as a blank, a cell of the initial grid as nothing.
QStringList CellRows(const QTableWidget& t) {
  QStringList rows;
  for (int r = 0; r < t.rowCount(); ++r) {
    QString row;
    for (int c = 0; c < t.columnCount(); ++c) row += t.item(r, c)->text();
    rows << row;
  }
  return rows;
}

// The marker for a file that cannot be opened keeps it apart from an empty one, so a failed
// comparison shows which of the two it was.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

// Drives the real window against recorded services. A test builds a FakeServices first and the
// window second, so the window is destroyed before the services it was given. It then queues
// dialog or printer answers, calls the window's action and reads back the recorded dialog calls,
// print jobs and messages. Widgets are found by object name, which makes those names part of what
// the window must keep.
class HauptTest : public QObject {
  Q_OBJECT

 private slots:
  // The window's remembered size lives in a scratch place.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  // Qt Test calls this before every test function and every data row. Without it a size stored by
  // one window would be taken up by the next, and defaults() would depend on the order of the
  // tests.
  void init() {
    QSettings(QSettings::UserScope, QStringLiteral("Velmor"), QStringLiteral("Velmor")).clear();
  }

  // The solution's grid on the clipboard as the picture of --bild-loesung, SVG and PNG.
  void copyPicture() {
    FakeServices fake;
    frmHaupt w(fake.All());
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Text is put there first because the closing hasText() check would also pass on a clipboard
    // that had been empty all along.
    clipboard->setText(QStringLiteral("vorher"));
    const Puzzle p = MakePuzzle({QStringLiteral("HOF "), QStringLiteral(" T  ")});
    w.DisplaySolution(p);
    auto* copy = w.findChild<QAction*>(QStringLiteral("mnuCopyPicture"));
    QVERIFY(copy && copy->isEnabled());
    copy->trigger();
    // The clipboard keeps ownership of this object; the pointer holds until the clipboard's
    // contents change.
    const QMimeData* data = clipboard->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat(QStringLiteral("image/svg+xml")));
    QVERIFY(data->hasFormat(QStringLiteral("image/png")));
    QCOMPARE(data->data(QStringLiteral("image/svg+xml")), pdf::GridSvg(p, true));
    const QImage expected = pdf::GridImage(p, true);
    // The PNG is decoded and compared as pixels, so its compression may differ. The resolution is
    // checked as well, because it decides how large the picture is when pasted into a document.
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(png.size(), expected.size());
    QCOMPARE(png.dotsPerMeterX(), expected.dotsPerMeterX());
    // QImage's comparison treats images of different formats as unequal, and the PNG reader
    // chooses its own format, hence the conversion to the grey format of GridImage().
    QCOMPARE(png.convertToFormat(QImage::Format_Grayscale8), expected);
    QVERIFY(data->hasImage());
    QVERIFY(!data->hasText());  // the earlier text is replaced
    QVERIFY(fake.Messages.Shown.empty());
  }

  void defaults() {
    FakeServices fake;
    frmHaupt w(fake.All());
    QCOMPARE(w.windowTitle(), QStringLiteral("Velmor - Lösung"));
    // The title bar offers no button to close, minimise or maximise. That a close request is also
    // refused is checked in userCannotCloseIt().
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));

    // The order counts here: three plain actions directly on the bar, then one real menu.
    const QList<QAction*> menu = w.menuBar()->actions();
    QCOMPARE(menu.size(), 4);
    QCOMPARE(menu[0]->objectName(), QStringLiteral("mnuSaveAs"));
    QCOMPARE(menu[0]->text(), QStringLiteral("&Speichern unter..."));
    QCOMPARE(menu[1]->objectName(), QStringLiteral("mnuPrint"));
    QCOMPARE(menu[1]->text(), QStringLiteral("&Drucken..."));
    QCOMPARE(menu[2]->objectName(), QStringLiteral("mnuPrintGrid"));
    QCOMPARE(menu[2]->text(), QStringLiteral("&Gitter drucken..."));
    // The ampersand in a text gives an Alt key on the menu bar, which shortcut() does not report,
    // so an empty shortcut is right for these three.
    for (QAction* a : menu.first(3)) QVERIFY(!a->menu() && a->shortcut().isEmpty());
    QVERIFY(menu[3]->menu());
    QCOMPARE(menu[3]->text(), QStringLiteral("&Bearbeiten"));
    const QList<QAction*> bearbeiten = menu[3]->menu()->actions();
    QCOMPARE(bearbeiten.size(), 1);
    QCOMPARE(bearbeiten[0]->objectName(), QStringLiteral("mnuCopyPicture"));
    QCOMPARE(bearbeiten[0]->text(), QStringLiteral("Als &Bild kopieren"));
    QCOMPARE(bearbeiten[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    QVERIFY(!bearbeiten[0]->isEnabled());  // nothing to copy before the first puzzle

    // Sizes are compared through the screen's own conversion, so the checks hold at any
    // resolution. At 96 dpi 15 twips make a pixel: the status bar's 255 become 17 and the width of
    // 5820 becomes 388.
    const Twips tw = Twips::ForScreen();
    auto* status = w.findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    QVERIFY(status);
    QCOMPARE(status->height(), tw.Px(255));
    QVERIFY(status->currentMessage().isEmpty());

    auto* t = w.findChild<QTableWidget*>(QStringLiteral("tblAusgabe"));
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(t->columnCount(), 2);
    // The initial cells have items with empty texts, not blanks. Saving the initial grid relies on
    // this difference, see saveAs_data().
    QCOMPARE(CellRows(*t), (QStringList{QString(), QString()}));
    QVERIFY(t->horizontalHeader()->isHidden() && t->verticalHeader()->isHidden());
    QCOMPARE(t->columnWidth(0), tw.Px(250));
    QCOMPARE(t->rowHeight(1), tw.Px(250));
    QCOMPARE(t->focusPolicy(), Qt::NoFocus);
    // Inner size 5820 x 3315 twips below the menu bar.
    QCOMPARE(w.width(), tw.Px(5820));
    // The window's height includes the menu bar, so the bar is taken off first. The window is not
    // shown in this test, hence the bar's sizeHint() and not its laid-out height.
    QCOMPARE(w.height() - w.menuBar()->sizeHint().height(), tw.Px(3315));
  }

  void displaySolutionReplacesSizeAndEveryCell() {
    FakeServices fake;
    frmHaupt w(fake.All());
    auto* t = w.findChild<QTableWidget*>(QStringLiteral("tblAusgabe"));
    const Twips tw = Twips::ForScreen();

    // Starts from the 2 x 2 grid and grows to 7 x 4. The rows hold leading, inner and trailing
    // blanks, umlauts, ß and one wholly free row, any of which could get lost between puzzle and
    // table.
    const QStringList big = {QStringLiteral("HAUS  Ä"), QStringLiteral("  U    "),
                             QStringLiteral("  SÜß  "), QStringLiteral("       ")};
    w.DisplaySolution(MakePuzzle(big));
    QCOMPARE(t->columnCount(), 7);
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(CellRows(*t), big);
    for (int c = 0; c < 7; ++c) QCOMPARE(t->columnWidth(c), tw.Px(250));
    for (int r = 0; r < 4; ++r) QCOMPARE(t->rowHeight(r), tw.Px(250));
    QCOMPARE(t->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
    // Empty fields are shaded, letters are not.
    QVERIFY(t->item(0, 4)->background() != t->item(0, 0)->background());

    // The second puzzle shrinks the table from 7 x 4 to 2 x 3. A letter of the first puzzle left
    // in a cell would show up in the row comparison.
    const QStringList small = {QStringLiteral("AB"), QStringLiteral(" C"), QStringLiteral("D ")};
    w.DisplaySolution(MakePuzzle(small));
    QCOMPARE(t->columnCount(), 2);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(CellRows(*t), small);
  }

  // The empty grid at the start is drawn in the free cells' grey.
  void startGridInTheFreeCellsGrey() {
    FakeServices fake;
    frmHaupt w(fake.All());
    auto* t = w.findChild<QTableWidget*>(QStringLiteral("tblAusgabe"));
    // Read before DisplaySolution(), because the same position holds the letter A afterwards.
    const QBrush startCell = t->item(0, 0)->background();
    w.DisplaySolution(MakePuzzle({QStringLiteral("A ")}));
    QCOMPARE(startCell, t->item(0, 1)->background());
    QVERIFY(startCell != t->item(0, 0)->background());
  }

  // The cells' colours are fixed, and so is the letters': black, also in a dark theme.
  void lettersReadableInADarkTheme() {
    // The palette belongs to the whole application, so the old one is kept and put back.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Text, QColor(0xdd, 0xdd, 0xdd));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
    FakeServices fake;
    frmHaupt w(fake.All());
    w.DisplaySolution(MakePuzzle({QStringLiteral("A ")}));
    auto* t = w.findChild<QTableWidget*>(QStringLiteral("tblAusgabe"));
    // Restored before the first check: a failing QVERIFY returns from the function at once and
    // would leave the dark palette to the tests that follow.
    QApplication::setPalette(before);
    for (int c : {0, 1}) {
      const QColor letter = t->item(0, c)->foreground().color();
      const QColor cell = t->item(0, c)->background().color();
      // Lightness runs from 0 to 255. With black letters at 0 the cell must be lighter than 150,
      // and this goes for the letter's cell and the free one alike.
      QVERIFY(cell.lightness() - letter.lightness() > 150);
    }
  }

  // Words set end to end are told apart by a thick bar, as on the print page; a
  // Lösungswort letter is circled. Inside a word there is no bar.
  void wordBoundsAndMarks() {
    FakeServices fake;
    frmHaupt w(fake.All());
    auto* t = w.findChild<QTableWidget*>(QStringLiteral("tblAusgabe"));
    Puzzle p = MakePuzzle({QStringLiteral("KAFFEEREIS")}, std::u32string(1, U'R'));
    // The horizontal word number changes between columns 5 and 6: KAFFEE takes columns 0 to 5 as
    // word 0, REIS takes 6 to 9 as word 1. There is no free field between them, so the number
    // alone tells where a word ends.
    for (int x = 0; x < 10; ++x) p.Grid(x, 0).WortH = x < 6 ? 0 : 1;
    // Column 6 is the R of REIS, the letter of the one-letter Lösungswort. Finish() follows once
    // word and fields are both set.
    p.Marks.Loesungsfelder = {Zelle{6, 0}};
    p.Marks.Finish();
    w.DisplaySolution(p);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // visualItemRect() gives viewport coordinates, so the viewport is grabbed and not the whole
    // table or window. The lookups below take one logical pixel for one image pixel.
    const QImage image = t->viewport()->grab().toImage();
    // QRect::right() is the last pixel column inside the cell, where the bar is expected. It is
    // sampled at half height; a lightness below 40 counts as black, so an ordinary edge must stay
    // lighter.
    const auto edgeIsBlack = [&](int column) {
      const QRect cell = t->visualItemRect(t->item(0, column));
      const QColor c = image.pixelColor(cell.right(), cell.center().y());
      return c.lightness() < 40;
    };
    QVERIFY(edgeIsBlack(5));   // KAFFEE | REIS
    QVERIFY(!edgeIsBlack(2));  // inside KAFFEE
    QVERIFY(!edgeIsBlack(7));  // inside REIS
    // The circle's line crosses the top of the cell's middle column.
    const QRect circled = t->visualItemRect(t->item(0, 6));
    const QRect plain = t->visualItemRect(t->item(0, 8));
    const auto darkInTopQuarter = [&](const QRect& cell) {
      int dark = 0;
      for (int y = cell.top() + 1; y < cell.top() + cell.height() / 4; ++y) {
        for (int x = cell.left() + 1; x < cell.right(); ++x)
          dark += image.pixelColor(x, y).lightness() < 100;
      }
      return dark;
    };
    QVERIFY(darkInTopQuarter(circled) > darkInTopQuarter(plain));
    // What Save As writes stays the letters alone.
    QCOMPARE(CellRows(*t), QStringList{QStringLiteral("KAFFEEREIS")});
  }

  // At its first size the cells are 250 twips; Ctrl+Plus and Ctrl+Minus zoom them, and
  // a window made larger lets the whole grid fill it. The letters grow along.
  void cellsGrowWithTheWindowAndZoom() {
    FakeServices fake;
    frmHaupt w(fake.All());
    auto* t = w.findChild<QTableWidget*>(QStringLiteral("tblAusgabe"));
    const Twips tw = Twips::ForScreen();
    QStringList rows;
    // Twenty rows that alternate between all A and all blank; a square grid makes width and height
    // count equally in the fit at the end.
    for (int i = 0; i < 20; ++i) rows << QString(20, QLatin1Char(i % 2 ? ' ' : 'A'));
    w.DisplaySolution(MakePuzzle(rows));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int base = tw.Px(250);
    QCOMPARE(t->columnWidth(0), base);
    QCOMPARE(t->rowHeight(19), base);
    const qreal basePoints = t->font().pointSizeF();
    // Qt's window shortcuts fire only while their window is active, and activation arrives through
    // the event loop, so the test waits for it before sending keys.
    w.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &w);

    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    // One step is a factor of 1.25: from 17 pixels to 21.25, rounded to 21. The last column and
    // the first row are checked here, the opposite ends of those checked before.
    QCOMPARE(t->columnWidth(19), qRound(base * 1.25));
    QCOMPARE(t->rowHeight(0), qRound(base * 1.25));
    QVERIFY(t->font().pointSizeF() > basePoints);
    // Many more presses than the zoom has steps, to run into its lower limit. Without a limit 17
    // pixels would shrink to a fraction of one; here at least half must remain, by whole-number
    // division 17 / 2 = 8.
    for (int i = 0; i < 20; ++i) QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(t->columnWidth(0) < base && t->columnWidth(0) >= base / 2);
    // Three steps lead from the limit back to the first size. This shows that the limit lies three
    // steps down (17 x 0.8 x 0.8 x 0.8 is about 8.7) and that presses beyond it are not saved up.
    for (int i = 0; i < 3; ++i) QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(t->columnWidth(0), base);

    w.resize(w.width() * 3, w.height() * 4);
    QTRY_VERIFY(t->columnWidth(0) > base);
    // maximumViewportSize() is the room the table would have without scroll bars. The cells stay
    // square and take the smaller share: with 1100 x 850 pixels for 20 x 20 cells, min(55, 42) =
    // 42.
    const QSize room = t->maximumViewportSize();
    QCOMPARE(t->columnWidth(0), std::min(room.width() / 20, room.height() / 20));
    QCOMPARE(t->rowHeight(0), t->columnWidth(0));
  }

  // The size and place the user gave the window hold at the next start.
  void sizeIsRememberedForTheNextStart() {
    FakeServices fake;
    QSize first;
    {
      // The inner block ends the first window before the second is built, as quitting and starting
      // again would.
      frmHaupt w(fake.All());
      first = w.size();
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.resize(first + QSize(150, 90));
      // A shown window may take its new size only after some events have run, so the test waits
      // before it closes.
      QTRY_COMPARE(w.size(), first + QSize(150, 90));
      w.CloseForShutdown();
    }
    frmHaupt again(fake.All());
    QCOMPARE(again.size(), first + QSize(150, 90));
    QSettings(QSettings::UserScope, QStringLiteral("Velmor"), QStringLiteral("Velmor")).clear();
    // With the settings wiped a further window opens at the first size again, which proves that
    // the larger one came from the settings.
    QCOMPARE(frmHaupt(fake.All()).size(), first);
  }

  void saveAs_data() {
    QTest::addColumn<QStringList>("rows");  // empty: the initial 2 x 2 grid
    QTest::addColumn<QByteArray>("expected");
    // Two rows without text, an empty line and the footer, each ended by CR LF; that makes three
    // line ends before the footer.
    QTest::newRow("initial grid") << QStringList() << ("\r\n\r\n\r\n" + kFooter.toUtf8() + "\r\n");
    QTest::newRow("3 x 2, trailing blanks kept")
        << QStringList{QStringLiteral("ÄB "), QStringLiteral(" C ")}
        << ("ÄB \r\n C \r\n\r\n" + kFooter.toUtf8() + "\r\n");
  }
  void saveAs() {
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    FakeServices fake;
    frmHaupt w(fake.All());
    // An empty list stands for the initial grid and must not reach MakePuzzle(), which reads the
    // first row.
    if (!rows.isEmpty()) {
      w.DisplaySolution(MakePuzzle(rows));
    }
    // A name without extension is used as typed; an existing file is replaced.
    const QString path = dir.filePath(QStringLiteral("loesung"));
    // The old file is meant to be longer than the new text: if it were overwritten without being
    // cut, its tail would remain and the byte comparison would fail.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than the new one\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    old.close();
    fake.Dialog.Answers.push_back(Chosen(path));

    w.SaveAs();

    QCOMPARE(fake.Dialog.Calls.size(), size_t(1));
    const auto& call = fake.Dialog.Calls[0];
    QVERIFY(call.Save);
    QCOMPARE(call.Request.Title, QStringLiteral("Lösung speichern unter ..."));
    // Pairs of shown text and pattern, separated by bars. QtNameFilters() turns this form into
    // Qt's own.
    QCOMPARE(call.Request.Filter,
             QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"));
    QCOMPARE(call.Request.FileName, QString());
    QCOMPARE(ReadAll(path), expected);
    QVERIFY(fake.Messages.Shown.empty());
  }

  void saveAsCancelledWritesNothing() {
    QTemporaryDir dir;
    FakeServices fake;
    frmHaupt w(fake.All());
    w.SaveAs();  // no answer queued: the user cancels
    QCOMPARE(fake.Dialog.Calls.size(), size_t(1));
    QVERIFY(fake.Messages.Shown.empty());
    QVERIFY(QDir(dir.path()).isEmpty());
  }

  void saveAsFailureIsReportedAndTheWindowStays() {
    QTemporaryDir dir;
    FakeServices fake;
    frmHaupt w(fake.All());
    const QStringList rows = {QStringLiteral("AB")};
    w.DisplaySolution(MakePuzzle(rows));
    w.show();

    // The file cannot be created: its folder does not exist.
    const QString path = dir.filePath(QStringLiteral("fehlt/loesung.txt"));
    fake.Dialog.Answers.push_back(Chosen(path));
    w.SaveAs();
    QCOMPARE(fake.Messages.Shown.size(), size_t(1));
    // This refers into the list of shown messages, so its checks are finished before the second
    // SaveAs() adds another entry.
    const Message& m = fake.Messages.Shown[0];
    QCOMPARE(m.Icon, MessageIcon::Critical);
    QVERIFY2(QString::fromStdString(m.Text).contains(path), m.Text.c_str());
    QVERIFY(!QFile::exists(path));

    // A failing dialog shows its own message.
    const Message dialogError{"Der Dateiname ist zu lang.", "20476", MessageIcon::Critical};
    fake.Dialog.Answers.push_back(DialogFailed(dialogError));
    w.SaveAs();
    QCOMPARE(fake.Messages.Shown.size(), size_t(2));
    // The dialog's message must arrive unchanged, with text, title and icon, and not be wrapped in
    // one about saving.
    QCOMPARE(fake.Messages.Shown[1], dialogError);

    // The program goes on with its solution.
    QVERIFY(w.isVisible());
    QCOMPARE(CellRows(*w.findChild<QTableWidget*>(QStringLiteral("tblAusgabe"))), rows);
  }

  void print_data() {
    QTest::addColumn<int>("answer");  // PrintOutcome, or -1: printing fails
    QTest::addColumn<int>("messages");
    QTest::newRow("printed") << int(PrintOutcome::Printed) << 0;
    QTest::newRow("cancelled") << int(PrintOutcome::Cancelled) << 0;
    QTest::newRow("failed") << -1 << 1;
  }
  void print() {
    QFETCH(int, answer);
    QFETCH(int, messages);
    FakeServices fake;
    frmHaupt w(fake.All());
    const QStringList rows = {QStringLiteral("AB "), QStringLiteral(" C ")};
    w.DisplaySolution(MakePuzzle(rows));
    const Message failure = ErrorMessage("Der Drucker antwortet nicht.");
    // -1 is no PrintOutcome, so it is sorted out before the cast and becomes the failure message,
    // the same object that is compared at the end.
    fake.Printer.Answer =
        answer < 0 ? PrintResult(failure) : PrintResult(static_cast<PrintOutcome>(answer));

    w.Print();

    // The job reaches the printer once in all three cases; the outcome changes nothing but the
    // number of messages.
    QCOMPARE(fake.Printer.Jobs.size(), size_t(1));
    const PrintJob& job = fake.Printer.Jobs[0];
    QCOMPARE(job.FontName, QStringLiteral("Courier New"));
    QCOMPARE(job.PointSize, 12);
    // Two empty lines on top, the rows with their blanks, an empty line and the footer. The saved
    // file has no empty lines on top.
    QCOMPARE(job.Lines, (QStringList{QString(), QString(), QStringLiteral("AB "),
                                     QStringLiteral(" C "), QString(), kFooter}));
    QCOMPARE(int(fake.Messages.Shown.size()), messages);
    // Looked at only when a message is due, since the list is empty otherwise.
    if (messages) QCOMPARE(fake.Messages.Shown[0], failure);
  }

  // Both printouts, to a PDF file through the printer's path: inside margins of at
  // least kMinMarginMm also where the printer's own are narrower (3.5 mm here); the
  // grid on one page, as large as the page lets it be, with its letters and bounds.
  void printoutsKeepTheMargins_data() {
    QTest::addColumn<bool>("grid");  // "Gitter drucken..." or "Drucken..."
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("hoehe");
    QTest::newRow("text") << false << 12 << 80;  // two pages of lines
    QTest::newRow("grid, small") << true << 3 << 2;
    // This grid is limited by the page's width and the next by its height, so both directions of
    // the scaling are covered. The small one is left out of the size check below.
    QTest::newRow("grid, wide") << true << 100 << 14;
    QTest::newRow("grid, tall") << true << 30 << 100;
  }
  void printoutsKeepTheMargins() {
    QFETCH(bool, grid);
    QFETCH(int, breite);
    QFETCH(int, hoehe);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) QSKIP("pdftoppm fehlt (Paket poppler-utils)");
    QStringList rows;
    for (int y = 0; y < hoehe; ++y) {
      QString row;
      // Every third diagonal is free, the others carry letters: x + y = 0 gives a blank, 1 gives
      // B, 2 gives C, 3 a blank again.
      for (int x = 0; x < breite; ++x) row += (x + y) % 3 ? QChar(u'A' + (x + y) % 26) : u' ';
      rows << row;
    }
    FakeServices fake;
    frmHaupt w(fake.All());
    w.DisplaySolution(MakePuzzle(rows, U"AB"));
    grid ? w.PrintGrid() : w.Print();
    QCOMPARE(fake.Printer.Jobs.size(), size_t(1));
    // Page is set for the grid's job alone; the text job is described by its lines.
    QCOMPARE(bool(fake.Printer.Jobs[0].Page), grid);

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("druck.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(3.5, 3.5, 3.5, 3.5), QPageLayout::Millimeter);
    // The fake printer has merely recorded the job. Here it goes through the real PrintOn(), onto
    // a printer that writes a PDF.
    QVERIFY(PrintOn(printer, fake.Printer.Jobs[0]));

    // 50 dpi are about 1.97 pixels per millimetre, so an A4 page becomes some 413 x 585 pixels and
    // one pixel is about half a millimetre.
    constexpr int kDpi = 50;
    // execute() waits for the program and returns its exit code. pdftoppm writes one picture per
    // page and adds the page number to the given prefix.
    QCOMPARE(QProcess::execute(pdftoppm, {"-r", QString::number(kDpi), "-gray", "-png",
                                          dir.filePath("druck.pdf"), dir.filePath("seite")}),
             0);
    const QStringList pages = QDir(dir.path()).entryList({"seite*.png"}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), grid ? 1 : 2);
    const double perMm = kDpi / 25.4;
    for (const QString& name : pages) {
      const QImage page(dir.filePath(name));
      QRect ink;
      for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
          // Anything darker than nearly white counts as ink. Uniting the single pixels gives the
          // smallest rectangle around everything printed; uniting with the empty start rectangle
          // yields the pixel itself.
          if (qGray(page.pixel(x, y)) < 250) ink |= QRect(x, y, 1, 1);
        }
      }
      QVERIFY(!ink.isEmpty());
      // One pixel of antialiasing at the margin's edge.
      const QRect within = QRect(QPoint(0, 0), page.size())
                               .adjusted(kMinMarginMm * perMm - 1, kMinMarginMm * perMm - 1,
                                         -kMinMarginMm * perMm + 1, -kMinMarginMm * perMm + 1);
      QVERIFY2(within.contains(ink), qPrintable(QStringLiteral("%1: ink %2,%3 %4 x %5")
                                                    .arg(name)
                                                    .arg(ink.x())
                                                    .arg(ink.y())
                                                    .arg(ink.width())
                                                    .arg(ink.height())));
      // A large grid fills the page's width or height within the margins.
      if (grid && breite * hoehe > 100) {
        // One direction is enough, as the grid keeps its proportions: 100 x 14 fields reach the
        // width long before the height.
        QVERIFY(ink.width() > within.width() * 0.9 || ink.height() > within.height() * 0.85);
      }
    }
  }

  // A puzzle's Lösungswort shows under the grid and ends the saved and the printed
  // solution; the next puzzle without one drops it again.
  void solutionWordUnderTheGridAndInSaveAsAndPrint() {
    QTemporaryDir dir;
    FakeServices fake;
    frmHaupt w(fake.All());
    auto* shown = w.findChild<QLabel*>(QStringLiteral("lblLoesungswort"));
    // isVisibleTo() tells whether the label would show if the window did. The window is not shown
    // in this test, so isVisible() would be false in either state.
    QVERIFY(shown && !shown->isVisibleTo(&w));

    const QStringList grid = {QStringLiteral("HAUS"), QStringLiteral("  UE")};
    // The same rows once more in the type the output functions take; both lists must be changed
    // together.
    const std::vector<std::u32string> rows = {U"HAUS", U"  UE"};
    const QString path = dir.filePath(QStringLiteral("loesung.txt"));
    // Queues an answer for each call, because one SaveAs() uses up one. The second call writes
    // over the first file, and back() picks the newest print job.
    const auto saveAndPrint = [&] {
      fake.Dialog.Answers.push_back(Chosen(path));
      w.SaveAs();
      w.Print();
      return std::pair(QString::fromUtf8(ReadAll(path)), fake.Printer.Jobs.back().Lines);
    };
    const auto printed = [](const std::vector<std::string>& lines) {
      QStringList l;
      for (const std::string& line : lines) l << QString::fromStdString(line);
      return l;
    };

    w.DisplaySolution(MakePuzzle(grid, U"HAUS"));
    QVERIFY(shown->isVisibleTo(&w));
    QCOMPARE(shown->text(), QStringLiteral("Lösungswort: HAUS"));
    auto [text, lines] = saveAndPrint();
    QCOMPARE(text, QString::fromStdString(output::SolutionText(MakePuzzle(grid, U"HAUS"), rows)));
    QCOMPARE(lines, printed(output::SolutionPrintLines(MakePuzzle(grid, U"HAUS"), rows)));
    // The comparisons above take their expected text from the same output functions, so they would
    // also pass if those left the word out. The literal text here rules that out.
    QVERIFY2(text.contains(QStringLiteral("Lösungswort: HAUS")), qPrintable(text));
    QVERIFY(lines.contains(QStringLiteral("Lösungswort: HAUS")));

    w.DisplaySolution(MakePuzzle(grid));
    QVERIFY(!shown->isVisibleTo(&w));
    std::tie(text, lines) = saveAndPrint();
    QCOMPARE(text, QString::fromStdString(output::SolutionText(MakePuzzle(grid), rows)));
    QCOMPARE(lines, printed(output::SolutionPrintLines(MakePuzzle(grid), rows)));
    QVERIFY(fake.Messages.Shown.empty());
  }

  void gridNeverKeepsTheFocus() {
    FakeServices fake;
    frmHaupt w(fake.All());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* t = w.findChild<QTableWidget*>(QStringLiteral("tblAusgabe"));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!t->hasFocus());
    // setFocus() works in Qt regardless of the focus policy, so Qt::NoFocus alone does not settle
    // this case; the window has to take the focus away again.
    t->setFocus();
    QVERIFY(!t->hasFocus());
    QTest::keyClick(&w, Qt::Key_Tab);
    QVERIFY(!t->hasFocus());
  }

  void userCannotCloseIt() {
    FakeServices fake;
    frmHaupt w(fake.All());
    w.show();
    // close() returns false when the window ignores the close event.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    // Lifts the refusal: after this call close() succeeds and the window is gone.
    w.CloseForShutdown();
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
  }
};

// Supplies main() with the application object and runs the slots in order. The moc file is
// included after the class because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(HauptTest)
#include "haupt_test.moc"
