// Program folder and temporary file, twips, and the conversions of the Qt services.
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "controls.h"
#include "programfolder.h"
#include "qtservices.h"
#include "twips.h"

using namespace velmor::ui;

// Checks the helpers below the windows: where the temporary file goes, how twips become pixels,
// how a window is brought back onto the screen, and how filters, suffixes and addresses are
// translated for Qt. Most tests compare a returned value with a table from the matching _data
// function. The others work on real folders, environment variables or an open dialog; they put
// changed rights and HOME back before their checks, because a failing check leaves the function at
// once.
class PlattformTest : public QObject {
  Q_OBJECT

 private slots:
  void tempFileInTheProgramFolder() {
    QTemporaryDir program;
    QCOMPARE(TempFilePath(program.path()), program.filePath(QStringLiteral("Velmor.tmp")));
    // No probe file is left behind.
    QVERIFY(QDir(program.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .isEmpty());
    // A folder that already ends in a slash gets no second one. The root folder is the case where
    // the slash cannot simply be dropped.
    QCOMPARE(TempFileIn(QStringLiteral("/")), QStringLiteral("/Velmor.tmp"));
    QCOMPARE(TempFileIn(QStringLiteral("/opt/velmor/")), QStringLiteral("/opt/velmor/Velmor.tmp"));
  }

  void tempFileInTheCacheWhenTheFolderTakesNoFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only folder") << QStringLiteral("readonly");
    QTest::newRow("missing folder") << QStringLiteral("missing");
    QTest::newRow("/proc (not even for root)") << QStringLiteral("proc");
  }
  void tempFileInTheCacheWhenTheFolderTakesNoFiles() {
    QFETCH(QString, kind);
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("lib/velmor"));
    QVERIFY(QDir().mkpath(program));
    if (kind == QStringLiteral("readonly")) {
      if (geteuid() == 0) QSKIP("root writes into read-only folders; the /proc row covers it");
      // Readable and searchable but not writable, so that the folder exists and still takes no
      // file.
      QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    } else if (kind == QStringLiteral("missing")) {
      program = root.filePath(QStringLiteral("gibt-es-nicht"));
    } else {
      program = QStringLiteral("/proc");
    }
    // The cache folder does not exist yet: it is created.
    const QString cache = root.filePath(QStringLiteral("cache"));
    // The environment belongs to the whole process, so the variable is set just for the one call
    // and removed before any check can return.
    qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
    const QString path = TempFilePath(program);
    qunsetenv("XDG_CACHE_HOME");
    // The path is spelled out again because program may point elsewhere by now. The folder exists
    // in every row, so its rights can be restored without asking for the kind.
    QFile::setPermissions(root.filePath(QStringLiteral("lib/velmor")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(path, cache + QStringLiteral("/velmor/Velmor.tmp"));
    QVERIFY(QFileInfo(cache + QStringLiteral("/velmor")).isDir());
  }

  void cacheFolderWithoutXdgCacheHome() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // With XDG_CACHE_HOME unset the cache lies in .cache below HOME, so HOME is pointed at a
    // scratch folder for the call.
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_CACHE_HOME");
    const QString path = TempFilePath(QStringLiteral("/proc"));
    qputenv("HOME", oldHome);
    QCOMPARE(path, home.filePath(QStringLiteral(".cache/velmor/Velmor.tmp")));
  }

  // 1440 twips make an inch, so a pixel is 15 twips at 96 dpi and 7.5 at 192. Results are rounded
  // to the nearest pixel: 250 / 15 = 16.7 gives 17, and 250 / 7.5 = 33.3 gives 33.
  void twips() {
    const Twips at96(96);
    QCOMPARE(at96.Px(15), 1);
    QCOMPARE(at96.Px(250), 17);
    QCOMPARE(at96.Rect(120, 5520, 3855, 495), QRect(8, 368, 257, 33));
    const Twips at192(192);
    QCOMPARE(at192.Px(250), 33);
    QCOMPARE(at192.Size(4050, 6120), QSize(540, 816));
  }

  // A window whose frame would leave the screen's available area comes back into it,
  // title bar first; one inside stays where it is.
  void frameKeptOnScreen_data() {
    QTest::addColumn<QRect>("placed");  // left, top, width, height
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("inside") << QRect(50, 60, 200, 100) << QPoint(50, 60);
    QTest::newRow("above") << QRect(50, -40, 200, 100) << QPoint(50, 0);
    QTest::newRow("left") << QRect(-30, 60, 200, 100) << QPoint(0, 60);
    // The frame is pushed back just far enough: 800 - 200 = 600 across and 800 - 100 = 700 down.
    QTest::newRow("right and below") << QRect(700, 750, 200, 100) << QPoint(600, 700);
    // A frame of 900 cannot fit into 800. The left and top edges win, so the title bar stays
    // within reach.
    QTest::newRow("larger than the screen") << QRect(-10, -10, 900, 900) << QPoint(0, 0);
  }
  void frameKeptOnScreen() {
    QFETCH(QRect, placed);
    QFETCH(QPoint, expected);
    QWidget w;
    w.setGeometry(placed);
    const QRect room = w.screen()->availableGeometry();
    // The expected points are worked out for an area of 800 x 800 starting at 0, 0 and mean
    // nothing on another screen.
    if (room != QRect(0, 0, 800, 800)) QSKIP("the rows are for the offscreen screen");
    velmor::ui::KeepFrameOnScreen(w);
    QCOMPARE(w.frameGeometry().topLeft(), expected);
  }

  void nameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // A pattern already shown in the text is not added a second time.
    QTest::newRow("open picker")
        << QStringLiteral(
               "Textdateien (*.txt)|*.txt|Comma Seperated Value (*.csv)|*.csv|Alle Dateien "
               "(*.*)|*.*")
        << QStringList{QStringLiteral("Textdateien (*.txt)"),
                       QStringLiteral("Comma Seperated Value (*.csv)"),
                       QStringLiteral("Alle Dateien (*.*)")};
    // Qt separates patterns by blanks, so the semicolon is replaced, and the missing brackets are
    // added.
    QTest::newRow("pattern not shown, several patterns")
        << QStringLiteral("Webseiten|*.htm;*.html")
        << QStringList{QStringLiteral("Webseiten (*.htm *.html)")};
    // The part after the bar is what really filters, so it replaces the pattern written in the
    // text.
    QTest::newRow("brackets differ from the pattern")
        << QStringLiteral("Text (*.txt)|*.Text") << QStringList{QStringLiteral("Text (*.Text)")};
    // A last text without a pattern forms no pair and is dropped.
    QTest::newRow("dangling display text")
        << QStringLiteral("Text|*.txt|Rest") << QStringList{QStringLiteral("Text (*.txt)")};
  }
  void nameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(QtNameFilters(filter), expected);
  }

  void defaultSuffixes_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("pdf") << QStringLiteral("PDF-Dateien (*.pdf)") << QStringLiteral("pdf");
    QTest::newRow("first of several")
        << QStringLiteral("Webseiten (*.htm *.html)") << QStringLiteral("htm");
    // A wildcard names no suffix to add, so the result is empty here and in the two rows below.
    QTest::newRow("all files") << QStringLiteral("Alle Dateien (*.*)") << QString();
    QTest::newRow("everything") << QStringLiteral("Alles (*)") << QString();
    QTest::newRow("no plain suffix") << QStringLiteral("Sicherung (*~)") << QString();
  }
  void defaultSuffixes() {
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(DefaultSuffix(filter), suffix);
  }

  // The real save dialog: asked to, it gives a name typed without a suffix the chosen
  // filter's, none with "Alle Dateien"; unasked and in the open dialog, none.
  void saveDialogAddsTheFiltersSuffix_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("addSuffix");
    QTest::addColumn<bool>("allFiles");
    QTest::addColumn<QString>("expected");
    QTest::newRow("save") << true << true << false << QStringLiteral("schule.pdf");
    QTest::newRow("save, all files") << true << true << true << QStringLiteral("schule");
    QTest::newRow("save, as typed") << true << false << false << QStringLiteral("schule");
    QTest::newRow("open") << false << true << false << QStringLiteral("schule");
  }
  void saveDialogAddsTheFiltersSuffix() {
    QFETCH(bool, save);
    QFETCH(bool, addSuffix);
    QFETCH(bool, allFiles);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QtFileDialog files;
    const FileDialogRequest request{
        QStringLiteral("PDF-Ausgabe speichern unter..."),
        QStringLiteral("PDF-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*"),
        dir.filePath(QStringLiteral("schule")), addSuffix};
    bool seen = false;
    // ShowSave() and ShowOpen() block until the dialog is closed, so the answer has to come from a
    // timer running inside the dialog's event loop. A std::function is used because the lambda
    // schedules itself again by name; it captures by reference, which holds since the dialog call
    // returns before these locals end.
    std::function<void()> answer = [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        seen = true;
        if (allFiles) {
          // As the user picks it: the choice goes through the dialog's own signal.
          auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
          QVERIFY(types);
          // Moves from the first filter, PDF, to the second, all files.
          QTest::keyClick(types, Qt::Key_Down);
        }
        // Queued, so that the dialog closes after this callback has returned and not in the middle
        // of it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return;
      }
      // The dialog is not up yet; look again in 10 ms.
      QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(0, answer);
    const FileDialogResult chosen = save ? files.ShowSave(request) : files.ShowOpen(request);
    QVERIFY(seen);
    // The outer test rules out a failed dialog, the inner one a cancelled dialog.
    QVERIFY(chosen && chosen->has_value());
    QCOMPARE(QFileInfo(chosen->value()).fileName(), expected);
  }

  void shellUrls_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("web") << QStringLiteral("https://www.velmor.example.org/")
                         << QUrl(QStringLiteral("https://www.velmor.example.org/"));
    QTest::newRow("mail") << QStringLiteral("mailto:info@velmor.example.org?subject=Velmor")
                          << QUrl(QStringLiteral("mailto:info@velmor.example.org?subject=Velmor"));
    // A path without a scheme becomes a file address; the blank and the umlaut test that it is
    // converted as a path and not parsed as an address.
    QTest::newRow("file") << QStringLiteral("/tmp/a b/rätsel.htm")
                          << QUrl::fromLocalFile(QStringLiteral("/tmp/a b/rätsel.htm"));
    // A relative name is completed from the current folder, so the expected value is worked out
    // when the test runs.
    QTest::newRow("relative file")
        << QStringLiteral("r.htm") << QUrl::fromLocalFile(QDir::current().filePath("r.htm"));
  }
  void shellUrls() {
    QFETCH(QString, input);
    QFETCH(QUrl, expected);
    QCOMPARE(ShellUrl(input), expected);
  }
};

QTEST_MAIN(PlattformTest)
#include "plattform_test.moc"
