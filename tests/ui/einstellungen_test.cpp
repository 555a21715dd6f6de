// The settings window: controls and defaults, enable rules, pickers, menu, the way the
// solution window follows it, and whole runs of the Start command with fake services.
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <new>
#include <stdexcept>

#include "buildinfo.h"
#include "controls.h"
#include "fakes.h"
#include "fonts.h"
#include "frmEinstellungen.h"
#include "frmHaupt.h"
#include "frmVersuchNr.h"
#include "programfolder.h"
#include "qtservices.h"
#include "reach.h"
#include "runtempfile.h"
#include "twips.h"

using namespace velmor;
using namespace velmor::ui;
using namespace velmor::ui::test;

namespace {

int ProgramPointer() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c ? int(c->shape()) : -1;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A program folder with the page template, a word list and the settings window on it.
struct Fixture {
  QTemporaryDir Program;
  QTemporaryDir Work;
  FakeServices Fake;
  std::unique_ptr<frmEinstellungen> Window;

  explicit Fixture(bool withTemplate = true) {
    if (withTemplate) {
      QFile::copy(QStringLiteral(VELMOR_DATA_DIR "/print.zrb"),
                  Program.filePath(QStringLiteral("print.zrb")));
    }
    Window = std::make_unique<frmEinstellungen>(Fake.All(), Program.path());
  }
  QString Path(const char* name) const { return Work.filePath(QString::fromUtf8(name)); }
  QString Words(const QByteArray& lines) const {
    const QString path = Path("woerter.txt");
    WriteFile(path, lines);
    return path;
  }
  void Set(const char* name, const QString& text) { Get<QLineEdit>(*Window, name)->setText(text); }
  void Click(const char* name) {
    QTest::mouseClick(Get<QAbstractButton>(*Window, name), Qt::LeftButton);
  }
};

// The colour of `box` at the middle of its left edge, as it is painted.
QColor LeftEdgeMiddle(QWidget& box) {
  const QImage image = box.grab().toImage();
  return image.pixelColor(0, image.height() / 2);
}

bool IsRed(const QColor& c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; }

// Three words without a common letter: every layout places only its start word.
const QByteArray kLonely = "ABCDE;Erstes\r\nFGH;Zweites\r\nIJ;Drittes\r\n";

}  // namespace

class EinstellungenTest : public QObject {
  Q_OBJECT

 private slots:
  // The user's own settings of the program (frmWeitere's) play no part here.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void defaults() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Velmor - Einstellungen"));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    const Twips tw = Twips::ForScreen();
    QCOMPARE(w.centralWidget()->size(), tw.Size(4050, 6120));

    struct Control {
      const char* Name;
      const char* Kind;
      const char* Parent;  // nullptr: the window itself
      const char* Text;    // caption or initial text
      int Left, Top, Width, Height;
    };
    const QString blanks(46, QLatin1Char(' '));
    static const Control kControls[] = {
        {"cmdGo", "QPushButton", nullptr, "&Start", 120, 5520, 3855, 495},
        {"Frame1", "QGroupBox", nullptr, "Quelldatei:", 120, 120, 3855, 855},
        {"txtDatei", "QLineEdit", "Frame1", "", 120, 360, 2535, 285},
        {"cmdOpen", "QPushButton", "Frame1", "...", 2760, 360, 375, 255},
        {"Frame2", "QGroupBox", nullptr, "Temporare Datei:", 120, 1080, 3855, 735},
        {"txtTempFile", "QLineEdit", "Frame2", nullptr, 120, 360, 2535, 285},
        {"Frame3", "QGroupBox", nullptr, "ZRB-Einstellungen", 120, 1920, 3855, 1455},
        {"Label4", "QLabel", "Frame3", "Breite:", 120, 360, 615, 255},
        {"txtBreite", "QLineEdit", "Frame3", "20", 720, 360, 735, 285},
        {"Label5", "QLabel", "Frame3", "Höhe:", 1560, 360, 615, 255},
        {"txtHoehe", "QLineEdit", "Frame3", "20", 2160, 360, 735, 285},
        {"chkVorNachFreiEnable", "QCheckBox", "Frame3", "Freiraum vor und nach Wort", 120, 720,
         2775, 255},
        {"Label1", "QLabel", "Frame3", "Anzahl an Versuchen:", 120, 1080, 1935, 255},
        {"txtVersuchAnz", "QLineEdit", "Frame3", "10", 2160, 1080, 735, 285},
        {"Frame4", "QGroupBox", nullptr, nullptr, 120, 3480, 3855, 1095},
        {"chkHtml", "QCheckBox", "Frame4", "HTML-Ausgabe", 240, 0, 1815, 255},
        {"txtHTML", "QLineEdit", "Frame4", "", 120, 360, 2415, 285},
        {"cmdOpen2", "QPushButton", "Frame4", "...", 2640, 360, 375, 255},
        {"optOnline", "QRadioButton", "Frame4", "zum online Lösen", 120, 720, 1575, 255},
        {"optPrint", "QRadioButton", "Frame4", "zum Drucken", 2160, 720, 1575, 255},
        {"Frame5", "QGroupBox", nullptr, nullptr, 120, 4680, 3855, 735},
        {"chkTxt", "QCheckBox", "Frame5", "TXT-Ausgabe", 240, 0, 1815, 255},
        {"txtTxt", "QLineEdit", "Frame5", "", 120, 360, 2415, 285},
        {"cmdOpen3", "QPushButton", "Frame5", "...", 2640, 360, 375, 255},
        {"cmdQuickInfo1", "QPushButton", nullptr, "Info", 3360, 480, 495, 255},
        {"cmdQuickInfo2", "QPushButton", nullptr, "Info", 2880, 1320, 975, 255},
        {"cmdQuickInfo3", "QPushButton", nullptr, "Info", 3120, 2280, 735, 255},
        {"cmdQuickInfo4", "QPushButton", nullptr, "Info", 3120, 2640, 735, 255},
        {"cmdQuickInfo5", "QPushButton", nullptr, "Info", 3120, 3000, 735, 255},
        {"cmdQuickInfo6", "QPushButton", nullptr, "Info", 3240, 3840, 615, 255},
        {"cmdQuickInfo7", "QPushButton", nullptr, "Info", 3240, 5040, 615, 255},
    };
    for (const Control& c : kControls) {
      QWidget* widget = Get(w, QString::fromLatin1(c.Name));
      const QByteArray name = c.Name;
      QVERIFY2(widget->inherits(c.Kind), name);
      QVERIFY2(widget->parentWidget() == (c.Parent ? Get(w, c.Parent) : w.centralWidget()), name);
      QVERIFY2(widget->geometry() == tw.Rect(c.Left, c.Top, c.Width, c.Height), name);
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(widget)) text = b->text();
      if (auto* e = qobject_cast<QLineEdit*>(widget)) text = e->text();
      if (auto* l = qobject_cast<QLabel*>(widget)) text = l->text();
      if (auto* g = qobject_cast<QGroupBox*>(widget)) text = g->title();
      const QString expected = c.Text                  ? QString::fromUtf8(c.Text)
                               : name == "txtTempFile" ? text
                                                       : blanks;
      QVERIFY2(text == expected, name);
      QVERIFY2(widget->isEnabled() == (name != "txtTempFile"), name);
    }

    // Check boxes and option buttons.
    QCOMPARE(Get<QCheckBox>(w, "chkVorNachFreiEnable")->checkState(), Qt::Unchecked);
    QCOMPARE(Get<QCheckBox>(w, "chkHtml")->checkState(), Qt::Checked);
    QCOMPARE(Get<QCheckBox>(w, "chkTxt")->checkState(), Qt::Checked);
    QVERIFY(Get<QRadioButton>(w, "optPrint")->isChecked());
    QVERIFY(!Get<QRadioButton>(w, "optOnline")->isChecked());

    // The temporary file: in the program folder, read-only, borderless, with its tooltip.
    auto* temp = Get<QLineEdit>(w, "txtTempFile");
    QCOMPARE(temp->text(), f.Program.filePath(QStringLiteral("Velmor.tmp")));
    QCOMPARE(temp->toolTip(), temp->text());
    QVERIFY(!temp->hasFrame());

    // The settings a click would hand to the run are the run's own defaults.
    const RunRequest s = w.CurrentRequest();
    const RunRequest d;
    QVERIFY(s.Breite == d.Breite && s.Hoehe == d.Hoehe && s.VersuchAnz == d.VersuchAnz);
    QVERIFY(s.Freiraum == d.Freiraum && s.Ausgaben.Html == d.Ausgaben.Html && s.Ausgaben.Html &&
            s.Ausgaben.Txt && s.Ausgaben.Online == d.Ausgaben.Online && !s.Ausgaben.Online);
    QVERIFY(!s.Raetsel.Any() && s.Raetsel.Vorgaben.Prozent == d.Raetsel.Vorgaben.Prozent);

    // Menu.
    const QList<QAction*> top = w.menuBar()->actions();
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0]->text(), QStringLiteral("&Datei"));
    QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("mnuDatei"));
    QCOMPARE(top[1]->text(), QStringLiteral("&Extras"));
    QCOMPARE(top[1]->menu()->objectName(), QStringLiteral("mnuExtras"));
    QCOMPARE(top[2]->text(), QStringLiteral("&?"));
    QCOMPARE(top[2]->menu()->objectName(), QStringLiteral("mnuHilfe"));
    QStringList datei, extras, hilfe;
    for (QAction* a : top[0]->menu()->actions()) {
      datei << a->objectName() + "=" + (a->isSeparator() ? QStringLiteral("-") : a->text()) +
                   (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString());
    }
    for (QAction* a : top[1]->menu()->actions()) {
      extras << a->objectName() + "=" + a->text();
      QVERIFY(a->shortcut().isEmpty());
    }
    for (QAction* a : top[2]->menu()->actions()) {
      hilfe << a->objectName() + "=" + (a->isSeparator() ? QStringLiteral("-") : a->text());
      QVERIFY(a->shortcut().isEmpty());
    }
    QCOMPARE(datei, (QStringList{QStringLiteral("mnuWortliste=&Wortliste bearbeiten… Ctrl+Shift+E"),
                                 QStringLiteral("mnuLoesung=&Lösung anzeigen Ctrl+L"),
                                 QStringLiteral("mnuDateiSeperator=-"),
                                 QStringLiteral("mnuBeenden=&Beenden")}));
    QCOMPARE(extras, (QStringList{QStringLiteral("mnuPassend=&Passende Größe suchen"),
                                  QStringLiteral("mnuWeitere=&Weitere Einstellungen…")}));
    QCOMPARE(hilfe,
             (QStringList{QStringLiteral("mnuInfo=&Info"), QStringLiteral("mnuHTML=&Hilfe"),
                          QStringLiteral("mnuSeperator=-"),
                          QStringLiteral("mnuWebsite=&") + QString::fromUtf8(build::kWebAddress)}));

    // cmdGo holds the focus at the start, then Tab follows the design's order.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), Get(w, "cmdGo"));
    QCOMPARE(w.minimumSize(), w.maximumSize());  // not resizable
    const QStringList order = {"chkHtml",
                               "chkTxt",
                               "cmdOpen",
                               "txtDatei",
                               "txtHoehe",
                               "txtBreite",
                               "txtHTML",
                               "cmdOpen2",
                               "txtTxt",
                               "cmdOpen3",
                               "optPrint",  // one stop for the option group, at its selected button
                               "chkVorNachFreiEnable",
                               "txtVersuchAnz",
                               "cmdQuickInfo1",
                               "cmdQuickInfo2",
                               "cmdQuickInfo3",
                               "cmdQuickInfo4",
                               "cmdQuickInfo5",
                               "cmdQuickInfo6",
                               "cmdQuickInfo7",
                               "cmdGo"};
    QStringList walked;
    for (qsizetype i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, order);
  }

  void outputSwitchesEnableTheirControls() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    const QStringList html = {"txtHTML", "cmdOpen2", "cmdQuickInfo6", "optOnline", "optPrint"};
    const QStringList txt = {"txtTxt", "cmdOpen3", "cmdQuickInfo7"};
    const auto enabled = [&w](const QStringList& names) {
      QList<bool> states;
      for (const QString& n : names) states << Get(w, n)->isEnabled();
      return states;
    };
    f.Set("txtHTML", QStringLiteral("r.htm"));
    f.Click("optOnline");

    f.Click("chkHtml");
    QCOMPARE(enabled(html), QList<bool>(5, false));
    QCOMPARE(enabled(txt), QList<bool>(3, true));
    f.Click("chkTxt");
    QCOMPARE(enabled(txt), QList<bool>(3, false));
    QVERIFY(!w.CurrentRequest().Ausgaben.Html);
    QVERIFY(!w.CurrentRequest().Ausgaben.Txt);

    f.Click("chkHtml");
    QCOMPARE(enabled(html), QList<bool>(5, true));
    QCOMPARE(Get<QLineEdit>(w, "txtHTML")->text(), QStringLiteral("r.htm"));
    QVERIFY(Get<QRadioButton>(w, "optOnline")->isChecked());
    f.Click("chkTxt");
    QCOMPARE(enabled(txt), QList<bool>(3, true));
    // Nothing else follows the switches.
    QVERIFY(Get(w, "cmdGo")->isEnabled() && Get(w, "cmdQuickInfo5")->isEnabled());
  }

  void filePickers_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::newRow("source") << "cmdOpen"
                            << "txtDatei" << false << "Datei wählen..."
                            << "Textdateien (*.txt)|*.txt|Comma Seperated Value (*.csv)|*.csv|"
                               "Alle Dateien (*.*)|*.*";
    QTest::newRow("html") << "cmdOpen2"
                          << "txtHTML" << true << "HTML-Ausgabe speichern unter..."
                          << "HTML-Dateien (*.htm)|*.htm|Alle Dateien (*.*)|*.*";
    QTest::newRow("txt") << "cmdOpen3"
                         << "txtTxt" << true << "TXT-Ausgabe speichern unter..."
                         << "Text-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*";
  }
  void filePickers() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(bool, save);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    auto* edit = Get<QLineEdit>(w, box);
    auto* b = Get<QPushButton>(w, button);

    // Confirmed on an empty box: the full path lands in the box.
    f.Fake.Dialog.Answers.push_back(Chosen(QStringLiteral("/home/u/rätsel")));
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("/home/u/rätsel"));
    // Cancelled: the box keeps its text; the dialog started with it.
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("/home/u/rätsel"));
    // Failed: its message, and the window goes on with its settings.
    const Message failure{"Ungültiger Dateiname.", "20477", MessageIcon::Critical};
    f.Fake.Dialog.Answers.push_back(DialogFailed(failure));
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("/home/u/rätsel"));

    QCOMPARE(f.Fake.Dialog.Calls.size(), size_t(3));
    const QStringList proposals = {QString(), QStringLiteral("/home/u/rätsel"),
                                   QStringLiteral("/home/u/rätsel")};
    for (size_t i = 0; i < 3; ++i) {
      const auto& call = f.Fake.Dialog.Calls[i];
      QCOMPARE(call.Save, save);
      QCOMPARE(call.Request.Title, title);
      QCOMPARE(call.Request.Filter, filter);
      QCOMPARE(call.Request.FileName, proposals[int(i)]);
    }
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    QCOMPARE(f.Fake.Messages.Shown[0], failure);
  }

  void menuOpensHelpAndWebsite() {
    Fixture f;
    f.Window->findChild<QAction*>(QStringLiteral("mnuHTML"))->trigger();
    f.Window->findChild<QAction*>(QStringLiteral("mnuWebsite"))->trigger();
    QCOMPARE(f.Fake.Shell.Websites,
             (QStringList{QDir(f.Program.path()).filePath(QStringLiteral("velmor.htm")),
                          QString::fromUtf8(build::kWebUrl)}));
  }

  // Beenden ends the event loop at once, with both windows still open (the solution
  // window refuses to be closed, which would stop a normal quit).
  void beendenEndsAtOnce() {
    Fixture f;
    f.Window->show();
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    f.Window->findChild<QAction*>(QStringLiteral("mnuBeenden"))->trigger();
    QCOMPARE(loop.exec(), 0);
    QVERIFY(Haupt(*f.Window).isVisible());
    // exit() refuses every event loop until the application's own one runs again: run
    // it once, so that the modal boxes of later tests open.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }

  void solutionWindowFollowsTheSettingsWindow() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    frmHaupt& haupt = Haupt(w);
    QVERIFY(!haupt.isVisible());
    w.show();
    QVERIFY(haupt.isVisible());
    w.setWindowState(Qt::WindowMinimized);
    QVERIFY(!haupt.isVisible());
    w.setWindowState(Qt::WindowNoState);
    QVERIFY(haupt.isVisible());
    // The Start command neither shows nor hides it.
    w.VersuchNr().show();
    QVERIFY(w.close());
    QVERIFY(!haupt.isVisible());
    QVERIFY(!w.VersuchNr().isVisible());
  }

  // Ctrl+L shows, raises and focuses the solution window; after Save As and Print the
  // focus stays there, also when the window manager had handed it to the settings
  // window as the dialog closed.
  void solutionWindowByKeyboard() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    frmHaupt& haupt = Haupt(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::activeWindow(), &haupt);

    const auto toSettings = [&] {
      w.activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), &w);
    };
    f.Fake.Dialog.OnShow = [&](const FakeFileDialog::Call&) { toSettings(); };
    f.Fake.Printer.OnPrint = [&](const PrintJob&) { toSettings(); };
    f.Fake.Dialog.Answers.push_back(Chosen(f.Path("l.txt")));
    haupt.SaveAs();
    QTRY_COMPARE(QApplication::activeWindow(), &haupt);
    QVERIFY(QFile::exists(f.Path("l.txt")));
    haupt.Print();
    QTRY_COMPARE(QApplication::activeWindow(), &haupt);
    // Also after a cancelled dialog.
    haupt.SaveAs();
    QTRY_COMPARE(QApplication::activeWindow(), &haupt);

    // Hidden with the minimised settings window, it is not brought up on its own.
    w.setWindowState(Qt::WindowMinimized);
    QVERIFY(!haupt.isVisible());
    Get<QMenu>(w, "mnuDatei")->actions().first()->trigger();
    QVERIFY(!haupt.isVisible());
    // Restored, the settings window has the focus, though the solution window came back
    // with it (and had it before).
    w.setWindowState(Qt::WindowNoState);
    QVERIFY(haupt.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &w);
  }

  // A written file that the desktop cannot open is named in a message.
  void outputThatCannotBeOpenedIsReported() {
    Fixture f;
    f.Click("chkHtml");
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Set("txtVersuchAnz", QStringLiteral("0"));
    f.Fake.Shell.OpenSucceeds = false;
    f.Click("cmdGo");
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(2));
    QVERIFY(QFile::exists(f.Path("r.txt")));
    const QString text = QString::fromStdString(f.Fake.Messages.Shown[1].Text);
    QVERIFY2(text.contains(f.Path("r.txt")) && text.contains("nicht geöffnet"), qPrintable(text));
  }

  void pathChecks_data() {
    QTest::addColumn<QString>("source");  // "ok": an existing word list
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("txt");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("reason");  // the marked box's tooltip
    QTest::newRow("empty source") << ""
                                  << "r.htm"
                                  << "r.txt"
                                  << "txtDatei"
                                  << "Bitte eine Quelldatei angeben.";
    QTest::newRow("source not found") << "gibt-es-nicht.txt"
                                      << "r.htm"
                                      << "r.txt"
                                      << "txtDatei"
                                      << "Die Quelldatei wurde nicht gefunden.";
    QTest::newRow("source is a folder") << "/"
                                        << "r.htm"
                                        << "r.txt"
                                        << "txtDatei"
                                        << "Die Quelldatei ist ein Ordner.";
    QTest::newRow("both outputs empty: HTML first")
        << "ok"
        << ""
        << ""
        << "txtHTML"
        << "Bitte einen Pfad für die HTML-Ausgabe angeben.";
    QTest::newRow("txt empty") << "ok"
                               << "r.htm"
                               << ""
                               << "txtTxt"
                               << "Bitte einen Pfad für die TXT-Ausgabe angeben.";
  }
  void pathChecks() {
    QFETCH(QString, source);
    QFETCH(QString, html);
    QFETCH(QString, txt);
    QFETCH(QString, focus);
    QFETCH(QString, reason);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    f.Set("txtDatei", source == "ok" ? f.Words(kLonely) : source);
    f.Set("txtHTML", html);
    f.Set("txtTxt", txt);
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);

    f.Click("cmdGo");

    QCOMPARE(f.Fake.Beeper.Beeps, 1);
    QVERIFY(f.Fake.Messages.Shown.empty());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(ProgramPointer(), int(Qt::PointingHandCursor));
    QGuiApplication::restoreOverrideCursor();
    QCOMPARE(CellRows(Haupt(w)), (QStringList{QString(), QString()}));
    QVERIFY(!QFile::exists(w.CurrentRequest().TempDatei.c_str()));

    // The box is marked too: a red frame and the reason in its tooltip, the other
    // boxes not; typing takes the mark off.
    auto* box = Get<QLineEdit>(w, focus);
    QCOMPARE(box->toolTip(), reason);
    QVERIFY(IsRed(LeftEdgeMiddle(*box)));
    for (const char* other : {"txtDatei", "txtHTML", "txtTxt"}) {
      if (focus != other) QVERIFY(!IsMarked(*Get<QLineEdit>(w, other)));
    }
    QTest::keyClick(box, Qt::Key_X);
    QVERIFY(!IsMarked(*box));
    QVERIFY(box->toolTip().isEmpty());
    QVERIFY(!IsRed(LeftEdgeMiddle(*box)));
  }

  void refusedRuns_data() {
    QTest::addColumn<QString>("breite");
    QTest::addColumn<QString>("versuche");
    QTest::addColumn<QString>("text");  // the message, or a piece of it
    QTest::newRow("more attempts than words")
        << "20"
        << "4"
        << "Anzahl der Versuche muss kleiner gleich Menge der Wörter sein!!";
    QTest::newRow("width not a number") << "zwanzig"
                                        << "3"
                                        << "zwanzig";
    QTest::newRow("negative attempts") << "20"
                                       << "-1"
                                       << "negativ";
  }
  void refusedRuns() {
    QFETCH(QString, breite);
    QFETCH(QString, versuche);
    QFETCH(QString, text);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtHTML", f.Path("r.htm"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Set("txtBreite", breite);
    f.Set("txtVersuchAnz", versuche);
    int pointerDuringMessage = 0;
    f.Fake.Messages.OnShow = [&](const Message&) { pointerDuringMessage = ProgramPointer(); };

    f.Click("cmdGo");

    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    const Message& m = f.Fake.Messages.Shown[0];
    QVERIFY2(QString::fromStdString(m.Text).contains(text), m.Text.c_str());
    QCOMPARE(QString::fromStdString(m.Title), QStringLiteral("Fehler"));
    QCOMPARE(m.Icon, MessageIcon::Critical);
    QCOMPARE(pointerDuringMessage, int(Qt::WaitCursor));
    QCOMPARE(ProgramPointer(), -1);
    QCOMPARE(f.Fake.Beeper.Beeps, 0);
    QVERIFY(!w.VersuchNr().isVisible());
    QCOMPARE(CellRows(Haupt(w)), (QStringList{QString(), QString()}));
    QVERIFY(!QFile::exists(f.Path("r.txt")) && !QFile::exists(f.Path("r.htm")));
    QVERIFY(!QFile::exists(w.CurrentRequest().TempDatei.c_str()));
    QVERIFY(f.Fake.Shell.Websites.isEmpty() && f.Fake.Shell.TextFiles.isEmpty());
  }

  void wholeRun() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtHTML", f.Path("r.htm"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Set("txtBreite", QStringLiteral("7"));
    f.Set("txtHoehe", QStringLiteral("5"));
    f.Set("txtVersuchAnz", QStringLiteral("2"));
    QStringList log;
    connect(&w.VersuchNr(), &frmVersuchNr::captionChanged, this, [&log, &w](const QString& c) {
      log << (w.VersuchNr().isVisible() ? "shown: " : "hidden: ") + c;
    });
    f.Fake.Messages.OnShow = [&](const Message& m) {
      log << QStringLiteral("message %1 (%2, progress %3, pointer %4)")
                 .arg(QString::fromStdString(m.Text), QString::fromStdString(m.Title),
                      w.VersuchNr().isVisible() ? "shown" : "hidden")
                 .arg(ProgramPointer() == Qt::WaitCursor ? "hourglass" : "other");
      // The solution window is refilled only after the result is confirmed.
      log << QStringLiteral("grid %1 rows").arg(CellRows(Haupt(w)).size());
    };

    f.Click("cmdGo");

    QCOMPARE(log, (QStringList{
                      "shown: 0. Versuch von 2 Versuch(en)!",
                      "shown: 1. Versuch von 2 Versuch(en)!",
                      "shown: 2. Versuch von 2 Versuch(en)!",
                      "message Startwort:ABCDE\r\n1 / 3 Wörtern im ZRB untergebracht! (Fertig!, "
                      "progress hidden, pointer hourglass)",
                      "grid 2 rows",
                  }));
    QCOMPARE(f.Fake.Messages.Shown[0].Icon, MessageIcon::Information);
    QCOMPARE(CellRows(Haupt(w)),
             (QStringList{"       ", "       ", " ABCDE ", "       ", "       "}));
    QCOMPARE(ProgramPointer(), -1);
    // The TXT puzzle is written and opened, then the page for printing.
    QVERIFY(QFile::exists(f.Path("r.txt")));
    QVERIFY(QFile::exists(f.Path("r.htm")));
    QCOMPARE(f.Fake.Shell.TextFiles, QStringList{f.Path("r.txt")});
    QCOMPARE(f.Fake.Shell.Websites, QStringList{f.Path("r.htm")});
    QVERIFY(!QFile::exists(w.CurrentRequest().TempDatei.c_str()));
    QVERIFY(!Haupt(w).isActiveWindow() || w.isActiveWindow());

    // A second run with a smaller size replaces the whole grid.
    f.Set("txtBreite", QStringLiteral("5"));
    f.Set("txtHoehe", QStringLiteral("3"));
    f.Set("txtVersuchAnz", QStringLiteral("0"));
    log.clear();
    f.Click("cmdGo");
    QCOMPARE(log.first(), QStringLiteral("shown: 0. Versuch von 0 Versuch(en)!"));
    QCOMPARE(CellRows(Haupt(w)), (QStringList{"     ", "ABCDE", "     "}));
  }

  void allWordsUsedWhileTheProgressWindowShows() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    f.Click("chkHtml");
    f.Click("chkTxt");
    f.Set("txtDatei", f.Words("HAUS;Gebäude\nMAUS;Nager\n"));
    f.Set("txtBreite", QStringLiteral("9"));
    f.Set("txtHoehe", QStringLiteral("9"));
    f.Set("txtVersuchAnz", QStringLiteral("1"));
    QStringList log;
    bool closed = true;
    bool keptAbove = false;
    f.Fake.Messages.OnShow = [&](const Message& m) {
      log << QString::fromStdString(m.Text) + (w.VersuchNr().isVisible() ? " +" : " -");
      // The progress window asks the window manager to keep it above the settings window.
      if (log.size() == 1) {
        const QWindow* progress = w.VersuchNr().windowHandle();
        keptAbove = progress && progress->transientParent() == w.windowHandle();
      }
      // While a run is under way the window can neither close nor start a second run.
      closed = closed && w.close();
      f.Click("cmdGo");
    };
    w.show();
    f.Click("cmdGo");
    QVERIFY(!closed);
    QVERIFY(w.isVisible());
    QCOMPARE(log, (QStringList{"Alle Wörter verwendet! +",
                               "Startwort:HAUS\r\n2 / 2 Wörtern im ZRB untergebracht! -"}));
    QVERIFY(keptAbove);
    // Both outputs off: nothing written or opened, but the solution is shown.
    QVERIFY(f.Fake.Shell.Websites.isEmpty() && f.Fake.Shell.TextFiles.isEmpty());
    const QStringList rows = CellRows(Haupt(w));
    QCOMPARE(rows.size(), 9);
    QVERIFY(rows.join("|").contains("HAUS"));
  }

  // Whatever a run throws (here: opening the TXT puzzle) becomes an error message, and
  // the window goes on with the next run.
  void exceptionIsReportedAndTheProgramGoesOn_data() {
    QTest::addColumn<int>("thrown");  // 0: std::bad_alloc, 1: std::runtime_error, 2: an int
    QTest::addColumn<QString>("reason");
    QTest::newRow("out of memory") << 0 << "Es ist nicht genug Speicher frei.";
    QTest::newRow("standard exception") << 1 << "Platte voll";
    QTest::newRow("anything else") << 2 << "Unbekannter Fehler.";
  }
  void exceptionIsReportedAndTheProgramGoesOn() {
    QFETCH(int, thrown);
    QFETCH(QString, reason);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtHTML", f.Path("r.htm"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Set("txtVersuchAnz", QStringLiteral("1"));
    f.Fake.Shell.OnOpen = [thrown](const QString&) {
      if (thrown == 0) throw std::bad_alloc();
      if (thrown == 1) throw std::runtime_error("Platte voll");
      throw 42;
    };

    f.Click("cmdGo");

    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(2));  // the result, then the failure
    QCOMPARE(f.Fake.Messages.Shown[1],
             ErrorMessage("Das Rätsel konnte nicht erstellt werden: " + reason.toStdString()));
    QCOMPARE(ProgramPointer(), -1);
    QVERIFY(!w.VersuchNr().isVisible());
    QVERIFY(w.isVisible() && Haupt(w).isVisible());

    f.Fake.Shell.OnOpen = nullptr;
    f.Click("cmdGo");
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(3));
    QCOMPARE(f.Fake.Shell.TextFiles, (QStringList{f.Path("r.txt"), f.Path("r.txt")}));
    QCOMPARE(f.Fake.Shell.Websites, QStringList{f.Path("r.htm")});
  }

  // An output that cannot be written is reported instead of "Fertig!": a refused run
  // never announces success. Outputs that are the same file (as each other, as the
  // source or a template) are refused before the series.
  void failedOutputIsReportedAndTheProgramGoesOn_data() {
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("txt");
    QTest::addColumn<QString>("named");  // what the message names
    QTest::addColumn<bool>("seriesRan");
    QTest::newRow("template missing: nothing written") << false << "r.htm"
                                                       << "r.txt"
                                                       << "print.zrb" << true;
    // All outputs or none: the text puzzle is not written either.
    QTest::newRow("page cannot be written") << true << "fehlt/r.htm"
                                            << "r.txt"
                                            << "fehlt/r.htm" << true;
    QTest::newRow("both on one file") << true << "r.txt"
                                      << "r.txt"
                                      << "dieselbe Datei" << false;
    QTest::newRow("page on the source") << true << "woerter.txt"
                                        << "r.txt"
                                        << "Quelldatei" << false;
  }
  void failedOutputIsReportedAndTheProgramGoesOn() {
    QFETCH(bool, withTemplate);
    QFETCH(QString, html);
    QFETCH(QString, txt);
    QFETCH(QString, named);
    QFETCH(bool, seriesRan);
    Fixture f(withTemplate);
    frmEinstellungen& w = *f.Window;
    w.show();
    const QByteArray words = kLonely;
    f.Set("txtDatei", f.Words(words));
    f.Set("txtHTML", f.Path(html.toUtf8().constData()));
    f.Set("txtTxt", f.Path(txt.toUtf8().constData()));
    f.Set("txtVersuchAnz", QStringLiteral("1"));
    bool progressShown = false;
    connect(&w.VersuchNr(), &frmVersuchNr::captionChanged, this,
            [&progressShown] { progressShown = true; });
    f.Click("cmdGo");
    QCOMPARE(progressShown, seriesRan);
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    const Message& m = f.Fake.Messages.Shown[0];
    QCOMPARE(m.Icon, MessageIcon::Critical);
    QVERIFY2(QString::fromStdString(m.Text).contains(named), m.Text.c_str());
    if (html != QStringLiteral("woerter.txt")) {
      QVERIFY(!QFile::exists(f.Path(html.toUtf8().constData())));
    }
    QVERIFY(html == txt || !QFile::exists(f.Path(txt.toUtf8().constData())));
    QFile source(f.Path("woerter.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(source.readAll(), words);
    QVERIFY(f.Fake.Shell.TextFiles.isEmpty() && f.Fake.Shell.Websites.isEmpty());
    // The solution window keeps what it showed, and the program goes on.
    QCOMPARE(CellRows(Haupt(w)).size(), 2);
    QVERIFY(w.isVisible() && Haupt(w).isVisible());
    QCOMPARE(ProgramPointer(), -1);
  }

  // The solution window cannot be lost: it is a normal window without minimise button
  // that follows the settings window; minimised by the window manager, it takes the
  // settings window along, and restoring that brings both back.
  void solutionWindowCannotBeLost() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    frmHaupt& haupt = Haupt(w);
    QCOMPARE(haupt.windowType(), Qt::Window);
    QVERIFY(!(haupt.windowFlags() & Qt::WindowMinimizeButtonHint));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&haupt));

    haupt.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(w.windowState() & Qt::WindowMinimized);
    QVERIFY(!haupt.isVisible());
    QVERIFY(!(haupt.windowState() & Qt::WindowMinimized));

    w.setWindowState(Qt::WindowNoState);
    QVERIFY(haupt.isVisible());
    QVERIFY(!(haupt.windowState() & Qt::WindowMinimized));
    // Still minimised when the settings window comes back (a window manager that
    // minimised both): it is shown normal again.
    haupt.hide();
    haupt.setWindowState(Qt::WindowMinimized);
    w.setWindowState(Qt::WindowMinimized);
    w.setWindowState(Qt::WindowNoState);
    QVERIFY(haupt.isVisible());
    QVERIFY(!(haupt.windowState() & Qt::WindowMinimized));
  }

  // Enter or Return on a focused push button clicks it; in a number box it does nothing.
  void enterClicksTheFocusedButton_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Start, Return") << "cmdGo" << int(Qt::Key_Return) << "start";
    QTest::newRow("Start, Enter") << "cmdGo" << int(Qt::Key_Enter) << "start";
    QTest::newRow("...") << "cmdOpen" << int(Qt::Key_Return) << "dialog";
    QTest::newRow("... of the page") << "cmdOpen2" << int(Qt::Key_Enter) << "dialog";
    QTest::newRow("Info") << "cmdQuickInfo2" << int(Qt::Key_Return) << "info";
    QTest::newRow("Breite") << "txtBreite" << int(Qt::Key_Return) << "none";
    QTest::newRow("Höhe") << "txtHoehe" << int(Qt::Key_Enter) << "none";
    QTest::newRow("Anzahl an Versuchen") << "txtVersuchAnz" << int(Qt::Key_Return) << "none";
  }
  void enterClicksTheFocusedButton() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, effect);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget* target = Get(w, control);
    target->setFocus();
    QString popup;  // the quick-info popup that opened, closed at once
    QTimer closer;  // gone with the row, also when nothing opened
    closer.setSingleShot(true);
    connect(&closer, &QTimer::timeout, this, [&popup] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        popup = modal->metaObject()->className();
        modal->close();
      }
    });
    closer.start(0);

    QTest::keyClick(target, Qt::Key(key));

    QCOMPARE(f.Fake.Beeper.Beeps, effect == "start" ? 1 : 0);  // Start without a source
    QCOMPARE(f.Fake.Dialog.Calls.size(), size_t(effect == "dialog" ? 1 : 0));
    QCOMPARE(popup, effect == "info" ? QStringLiteral("velmor::ui::frmQuickInfo") : QString());
    QVERIFY(f.Fake.Messages.Shown.empty());
  }

  // Start has the focus from the start, and it shows: the button looks otherwise
  // once the focus has gone elsewhere.
  void focusShowsFromTheStart() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* go = Get<QPushButton>(w, "cmdGo");
    QCOMPARE(QApplication::focusWidget(), go);
    const QImage focused = go->grab().toImage();
    Get(w, "txtDatei")->setFocus();
    QVERIFY(focused != go->grab().toImage());
  }

  // Every Info button lies inside the border of its frame, in every style: the border
  // runs through the frame's caption, never lower.
  void infoButtonsInsideTheirFrames_data() {
    QTest::addColumn<QString>("style");
    for (const QString& key : QStyleFactory::keys()) QTest::newRow(qPrintable(key)) << key;
  }
  void infoButtonsInsideTheirFrames() {
    QFETCH(QString, style);
    const QString before = QApplication::style()->name();
    QApplication::setStyle(style);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const char* const frameOf[7] = {"Frame1", "Frame2", "Frame3", "Frame3",
                                    "Frame3", "Frame4", "Frame5"};
    for (int i = 0; i < 7; ++i) {
      const QByteArray info = "cmdQuickInfo" + QByteArray::number(i + 1);
      auto* frame = Get<Frame>(w, frameOf[i]);
      const QRect button = Get(w, info.constData())->geometry().translated(-frame->pos());
      // The first painted row above the button's middle is the border's top line.
      const QImage image = frame->grab().toImage();
      const QColor ground = frame->palette().color(QPalette::Window);
      const int x = button.center().x();
      int top = 0;
      while (top < image.height() && image.pixelColor(x, top) == ground) ++top;
      QVERIFY2(top < button.top(), info);
      QCOMPARE(top, frame->BorderRect().top());
      QVERIFY2(frame->BorderRect().adjusted(2, 2, -2, -2).contains(button), info);
    }
    QApplication::setStyle(before);
  }

  // A path too long for the box shows its end, the file name, after "…"; the tooltip
  // and the run keep the whole path.
  void tempFileBoxShowsTheEndOfALongPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("fits");
    QTest::newRow("short") << "/tmp/Velmor.tmp" << true;
    QTest::newRow("long") << "/home/benutzer/.cache/velmor/ein/sehr/langer/Ordner/Velmor.tmp"
                          << false;
  }
  void tempFileBoxShowsTheEndOfALongPath() {
    QFETCH(QString, path);
    QFETCH(bool, fits);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    auto* box = Get<PathBox>(w, "txtTempFile");
    w.ShowTempFile(path);
    QCOMPARE(box->text(), path);
    QCOMPARE(box->toolTip(), path);
    const QString shown = box->ShownText();
    if (fits) {
      QCOMPARE(shown, path);
    } else {
      QVERIFY2(shown.startsWith(QChar(0x2026)) && shown.endsWith("/Velmor.tmp"), qPrintable(shown));
      QVERIFY(box->fontMetrics().horizontalAdvance(shown) < box->width());
    }
  }

  // Two settings windows on one program folder at once: the second starts while the
  // first one's temporary file is held (as by the run of another instance), uses a file
  // of its own, shows it, and each window builds its puzzle from its own list.
  void twoWindowsAtOnceEachWithItsOwnList() {
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    Fixture a;
    FakeServices fakeB;
    frmEinstellungen b(fakeB.All(), a.Program.path());
    const QString configured = Get<QLineEdit>(b, "txtTempFile")->text();
    a.Window->show();
    b.show();
    a.Set("txtDatei", a.Words(kLonely));
    const QString listB = a.Path("andere.txt");
    WriteFile(listB, "KLMNO;Fünf\r\nPQ;Zwei\r\n");
    for (frmEinstellungen* w : {a.Window.get(), &b}) {
      Get<QCheckBox>(*w, "chkHtml")->setChecked(false);
      Get<QCheckBox>(*w, "chkTxt")->setChecked(false);
      Get<QLineEdit>(*w, "txtBreite")->setText(QStringLiteral("5"));
      Get<QLineEdit>(*w, "txtHoehe")->setText(QStringLiteral("1"));
      Get<QLineEdit>(*w, "txtVersuchAnz")->setText(QStringLiteral("1"));
    }
    Get<QLineEdit>(b, "txtDatei")->setText(listB);
    QString usedByB;
    fakeB.Messages.OnShow = [&](const Message&) {
      usedByB = Get<QLineEdit>(b, "txtTempFile")->text();
    };
    a.Fake.Messages.OnShow = [&](const Message&) {
      if (!fakeB.Messages.Shown.empty()) return;
      auto held = RunTempFile::Acquire(configured.toStdString());
      QVERIFY(held && held->Path() == configured.toStdString());
      QTest::mouseClick(Get<QPushButton>(b, "cmdGo"), Qt::LeftButton);
    };

    a.Click("cmdGo");

    QCOMPARE(CellRows(Haupt(*a.Window)), QStringList{"ABCDE"});
    QCOMPARE(CellRows(Haupt(b)), QStringList{"KLMNO"});
    QVERIFY2(usedByB.startsWith(cache.path() + "/velmor/"), qPrintable(usedByB));
    QCOMPARE(Get<QLineEdit>(b, "txtTempFile")->toolTip(), usedByB);
    QCOMPARE(Get<QLineEdit>(*a.Window, "txtTempFile")->text(), configured);
    QVERIFY(!QFile::exists(usedByB) && !QFile::exists(configured));
    // The next run of the second window uses the configured file again.
    QTest::mouseClick(Get<QPushButton>(b, "cmdGo"), Qt::LeftButton);
    QCOMPARE(usedByB, configured);
    qunsetenv("XDG_CACHE_HOME");
  }

  // Esc during a series asks "Lauf abbrechen?": Nein goes on, Ja ends the series with
  // nothing written and a note in the solution window's status bar. Other keys pressed
  // meanwhile are dropped.
  void escapeStopsTheSeriesOnConfirmation() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtHTML", f.Path("r.htm"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Set("txtVersuchAnz", QStringLiteral("2"));
    f.Fake.Messages.Replies = {false, true};
    QStringList log;
    connect(&w.VersuchNr(), &frmVersuchNr::captionChanged, this, [&](const QString& caption) {
      log << caption;
      QCoreApplication::postEvent(Get(w, "txtDatei"),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
      QCoreApplication::postEvent(&w,
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    f.Fake.Messages.OnAsk = [&](const Message& m) {
      log << QString::fromStdString(m.Text) + (w.VersuchNr().isVisible() ? " +" : " -");
    };

    f.Click("cmdGo");

    QCOMPARE(log, (QStringList{"0. Versuch von 2 Versuch(en)!", "Lauf abbrechen? +",
                               "1. Versuch von 2 Versuch(en)!", "Lauf abbrechen? +"}));
    QVERIFY(f.Fake.Messages.Shown.empty());
    QCOMPARE(f.Fake.Messages.Asked.size(), size_t(2));
    QCOMPARE(f.Fake.Messages.Asked[0].Title, std::string("Velmor"));
    auto* status = Get<QStatusBar>(Haupt(w), "StatusBar");
    QCOMPARE(status->currentMessage(), QStringLiteral("Abgebrochen"));
    QCOMPARE(CellRows(Haupt(w)), (QStringList{QString(), QString()}));
    QVERIFY(!QFile::exists(f.Path("r.txt")) && !QFile::exists(f.Path("r.htm")));
    QVERIFY(!QFile::exists(w.CurrentRequest().TempDatei.c_str()));
    QVERIFY(!w.VersuchNr().isVisible());
    QCOMPARE(ProgramPointer(), -1);
    QCOMPARE(Get<QLineEdit>(w, "txtDatei")->text(), f.Path("woerter.txt"));
    QVERIFY(f.Fake.Shell.TextFiles.isEmpty() && f.Fake.Shell.Websites.isEmpty());

    // The next run goes through and takes the note away.
    disconnect(&w.VersuchNr(), &frmVersuchNr::captionChanged, this, nullptr);
    f.Click("cmdGo");
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    QVERIFY(status->currentMessage().isEmpty());
    QVERIFY(QFile::exists(f.Path("r.txt")));
  }

  // "Abbrechen" in the progress window stops the series at once, without a question;
  // other clicks meanwhile are dropped as before.
  void cancelButtonStopsTheSeries() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    f.Click("chkHtml");
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Set("txtVersuchAnz", QStringLiteral("2"));
    QStringList log;
    const auto click = [](QWidget* target) {
      const QPoint centre = target->rect().center();
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(
            target,
            new QMouseEvent(type, centre, target->mapToGlobal(centre), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
      }
    };
    connect(&w.VersuchNr(), &frmVersuchNr::captionChanged, this, [&](const QString& caption) {
      log << caption;
      if (log.size() == 1) click(Get(w, "chkVorNachFreiEnable"));
      if (log.size() == 2) click(Get(w.VersuchNr(), "cmdAbbrechen"));
    });
    f.Click("cmdGo");
    QCOMPARE(log, (QStringList{"0. Versuch von 2 Versuch(en)!", "1. Versuch von 2 Versuch(en)!"}));
    QVERIFY(f.Fake.Messages.Asked.empty() && f.Fake.Messages.Shown.empty());
    QCOMPARE(Get<QStatusBar>(Haupt(w), "StatusBar")->currentMessage(),
             QStringLiteral("Abgebrochen"));
    QVERIFY(!QFile::exists(f.Path("r.txt")));
    QVERIFY(!Get<QCheckBox>(w, "chkVorNachFreiEnable")->isChecked());
    QVERIFY(!w.VersuchNr().isVisible());
  }

  // One font for the windows, their menu bars and drop-down menus and the message
  // boxes, which open centred over the settings window with a message's details.
  void oneFontAndMessageBoxesOverTheSettingsWindow() {
    UseFormsFontEverywhere();
    const QFont font = FormsFont();
    Fixture f;
    frmEinstellungen& w = *f.Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QWidget*> widgets = {&w, w.menuBar(), &Haupt(w), Haupt(w).menuBar()};
    for (QMenu* menu : w.findChildren<QMenu*>()) widgets << menu;
    for (QWidget* widget : widgets)
      QVERIFY2(widget->font() == font, widget->metaObject()->className());

    QtMessageBoxes boxes;
    boxes.SetOwner(&w);
    QMessageBox* seen = nullptr;  // the box while it is open
    QFont boxFont;
    QPoint centre;
    QTimer timer;
    timer.setSingleShot(true);
    QMetaObject::Connection answering;
    const auto inspect = [&](QMessageBox::StandardButton answer) {
      disconnect(answering);
      timer.start(0);
      answering = connect(&timer, &QTimer::timeout, this, [&, answer] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen) return;
        boxFont = seen->font();
        centre = seen->frameGeometry().center();
        seen->button(answer)->click();
      });
    };
    inspect(QMessageBox::Ok);
    boxes.Show(Message("Alle Wörter verwendet!", "Velmor", MessageIcon::Information));
    QVERIFY(seen);
    QVERIFY(boxFont == font);
    QVERIFY((centre - w.frameGeometry().center()).manhattanLength() <= 4);

    // With Details: a resizable box over the settings window; the Details, on request,
    // hold every line; Enter is OK, also with the focus on the Details.
    disconnect(answering);
    QStringList lines;
    for (int i = 0; i < 112; ++i) lines << QStringLiteral("WORT%1: passt nicht").arg(i);
    struct Seen {
      bool Open = false, Resizable = false, HiddenFirst = false;
      QString Before, After, Details, Title;
      QPoint Centre;
      QFont Font;
      int DetailsHeight = 0;
    } d;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box) return;
      d.Open = true;
      d.Font = box->font();
      d.Title = box->windowTitle();
      d.Centre = box->frameGeometry().center();
      d.Resizable = box->minimumSize() != box->maximumSize();
      auto* text = Get<QPlainTextEdit>(*box, "txtDetails");
      auto* toggle = Get<QPushButton>(*box, "cmdDetails");
      d.HiddenFirst = !text->isVisible();
      d.Before = toggle->text();
      toggle->click();
      d.After = toggle->text();
      d.Details = text->toPlainText();
      d.DetailsHeight = text->height();
      toggle->setFocus();
      QTest::keyClick(toggle, Qt::Key_Return);
    });
    QTimer::singleShot(2000, [] {
      if (auto* b = qobject_cast<QDialog*>(QApplication::activeModalWidget())) b->reject();
    });
    boxes.Show(
        Message("Fertig!", "Fertig!", MessageIcon::Information, lines.join("\n").toStdString()));
    QVERIFY(d.Open);
    QVERIFY(d.Font == font);
    QCOMPARE(d.Title, QStringLiteral("Fertig!"));
    QVERIFY((d.Centre - w.frameGeometry().center()).manhattanLength() <= 4);
    QVERIFY(d.Resizable && d.HiddenFirst);
    QCOMPARE(d.Before, QStringLiteral("&Details einblenden..."));
    QCOMPARE(d.After, QStringLiteral("&Details ausblenden..."));
    QCOMPARE(d.Details, lines.join("\n"));
    QVERIFY(d.DetailsHeight >= QFontMetrics(font).lineSpacing() * 15);

    inspect(QMessageBox::No);
    QVERIFY(!boxes.Ask(Message("Lauf abbrechen?")));
    inspect(QMessageBox::Yes);
    QVERIFY(boxes.Ask(Message("Lauf abbrechen?")));
  }

  // Every caption fits its control in the font the window uses (run once more without
  // Liberation Sans, where the desktop's wider font is narrowed to fit).
  // In every style: a style's larger mark narrows the font where it would cut a caption.
  void everyCaptionFits_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("default") << QString();
    for (const QString& key : QStyleFactory::keys()) QTest::newRow(qPrintable(key)) << key;
  }
  void everyCaptionFits() {
    QFETCH(QString, style);
    const QString before = QApplication::style()->name();
    if (!style.isEmpty()) QApplication::setStyle(style);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    const QByteArray expected = qgetenv("VELMOR_EXPECT_FONT");
    if (!expected.isEmpty()) QCOMPARE(QFontInfo(w.font()).family(), QString::fromUtf8(expected));
    QStringList cut;
    for (QWidget* control : w.centralWidget()->findChildren<QWidget*>()) {
      const QFontMetrics fm = control->fontMetrics();
      int room = control->width();
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        text = b->text();
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
          // Mark and gap before the text, as the style draws them and as it measures them.
          const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
          QStyleOptionButton option;
          option.initFrom(b);
          const QStyle::SubElement label =
              check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
          const int mark = b->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                                         : QStyle::PM_ExclusiveIndicatorWidth,
                                                   &option, b) +
                           b->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                         : QStyle::PM_RadioButtonLabelSpacing,
                                                   &option, b);
          room = std::min(b->style()->subElementRect(label, &option, b).width(), b->width() - mark);
        }
      } else if (auto* l = qobject_cast<QLabel*>(control)) {
        text = l->text();
      } else if (auto* g = qobject_cast<QGroupBox*>(control)) {
        text = g->title();
      }
      text.remove(QLatin1Char('&'));
      if (fm.horizontalAdvance(text) > room) cut << control->objectName() + ": " + text;
    }
    QApplication::setStyle(before);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(EinstellungenTest)
#include "einstellungen_test.moc"
