// The settings window: controls and defaults, enable rules, pickers, menu, the way the
// solution window follows it, and whole runs of the Start command with fake services.
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <new>
#include <stdexcept>

#include "buildinfo.h"
#include "fakes.h"
#include "frmEinstellungen.h"
#include "frmHaupt.h"
#include "frmVersuchNr.h"
#include "programfolder.h"
#include "twips.h"

using namespace velmor;
using namespace velmor::ui;
using namespace velmor::ui::test;

namespace {

template <class T = QWidget>
T* Get(QWidget& w, const QString& name) {
  T* child = w.findChild<T*>(name);
  if (!child) qFatal("control %s missing", qPrintable(name));
  return child;
}

QStringList CellRows(QWidget& haupt) {
  auto* t = Get<QTableWidget>(haupt, QStringLiteral("tblAusgabe"));
  QStringList rows;
  for (int r = 0; r < t->rowCount(); ++r) {
    QString row;
    for (int c = 0; c < t->columnCount(); ++c) row += t->item(r, c)->text();
    rows << row;
  }
  return rows;
}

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
    for (QAction* a : top[0]->menu()->actions()) datei << a->objectName() + "=" + a->text();
    for (QAction* a : top[1]->menu()->actions()) {
      extras << a->objectName() + "=" + a->text();
      QVERIFY(a->shortcut().isEmpty());
    }
    for (QAction* a : top[2]->menu()->actions()) {
      hilfe << a->objectName() + "=" + (a->isSeparator() ? QStringLiteral("-") : a->text());
      QVERIFY(a->shortcut().isEmpty());
    }
    QCOMPARE(datei, QStringList{QStringLiteral("mnuBeenden=&Beenden")});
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
    QVERIFY(f.Window->Haupt().isVisible());
  }

  void solutionWindowFollowsTheSettingsWindow() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    frmHaupt& haupt = w.Haupt();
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

  void pathChecks_data() {
    QTest::addColumn<QString>("source");  // "ok": an existing word list
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("txt");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty source") << ""
                                  << "r.htm"
                                  << "r.txt"
                                  << "txtDatei";
    QTest::newRow("source not found") << "gibt-es-nicht.txt"
                                      << "r.htm"
                                      << "r.txt"
                                      << "txtDatei";
    QTest::newRow("source is a folder") << "/"
                                        << "r.htm"
                                        << "r.txt"
                                        << "txtDatei";
    QTest::newRow("both outputs empty: HTML first") << "ok"
                                                    << ""
                                                    << ""
                                                    << "txtHTML";
    QTest::newRow("txt empty") << "ok"
                               << "r.htm"
                               << ""
                               << "txtTxt";
  }
  void pathChecks() {
    QFETCH(QString, source);
    QFETCH(QString, html);
    QFETCH(QString, txt);
    QFETCH(QString, focus);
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
    QCOMPARE(CellRows(w.Haupt()), (QStringList{QString(), QString()}));
    QVERIFY(!QFile::exists(w.CurrentRequest().TempDatei.c_str()));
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
    QCOMPARE(CellRows(w.Haupt()), (QStringList{QString(), QString()}));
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
      log << QStringLiteral("grid %1 rows").arg(CellRows(w.Haupt()).size());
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
    QCOMPARE(CellRows(w.Haupt()),
             (QStringList{"       ", "       ", " ABCDE ", "       ", "       "}));
    QCOMPARE(ProgramPointer(), -1);
    // The TXT puzzle is written and opened, then the page for printing.
    QVERIFY(QFile::exists(f.Path("r.txt")));
    QVERIFY(QFile::exists(f.Path("r.htm")));
    QCOMPARE(f.Fake.Shell.TextFiles, QStringList{f.Path("r.txt")});
    QCOMPARE(f.Fake.Shell.Websites, QStringList{f.Path("r.htm")});
    QVERIFY(!QFile::exists(w.CurrentRequest().TempDatei.c_str()));
    QVERIFY(!w.Haupt().isActiveWindow() || w.isActiveWindow());

    // A second run with a smaller size replaces the whole grid.
    f.Set("txtBreite", QStringLiteral("5"));
    f.Set("txtHoehe", QStringLiteral("3"));
    f.Set("txtVersuchAnz", QStringLiteral("0"));
    log.clear();
    f.Click("cmdGo");
    QCOMPARE(log.first(), QStringLiteral("shown: 0. Versuch von 0 Versuch(en)!"));
    QCOMPARE(CellRows(w.Haupt()), (QStringList{"     ", "ABCDE", "     "}));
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
    f.Fake.Messages.OnShow = [&](const Message& m) {
      log << QString::fromStdString(m.Text) + (w.VersuchNr().isVisible() ? " +" : " -");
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
    // Both outputs off: nothing written or opened, but the solution is shown.
    QVERIFY(f.Fake.Shell.Websites.isEmpty() && f.Fake.Shell.TextFiles.isEmpty());
    const QStringList rows = CellRows(w.Haupt());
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
    QVERIFY(w.isVisible() && w.Haupt().isVisible());

    f.Fake.Shell.OnOpen = nullptr;
    f.Click("cmdGo");
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(3));
    QCOMPARE(f.Fake.Shell.TextFiles, (QStringList{f.Path("r.txt"), f.Path("r.txt")}));
    QCOMPARE(f.Fake.Shell.Websites, QStringList{f.Path("r.htm")});
  }

  void failedOutputIsReportedAndTheProgramGoesOn_data() {
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("named");  // what the message names
    QTest::addColumn<bool>("txtWritten");
    QTest::newRow("template missing: nothing written") << false << "r.htm"
                                                       << "print.zrb" << false;
    // All outputs or none: the text puzzle is not written either.
    QTest::newRow("page cannot be written") << true << "fehlt/r.htm"
                                            << "fehlt/r.htm" << false;
  }
  void failedOutputIsReportedAndTheProgramGoesOn() {
    QFETCH(bool, withTemplate);
    QFETCH(QString, html);
    QFETCH(QString, named);
    QFETCH(bool, txtWritten);
    Fixture f(withTemplate);
    frmEinstellungen& w = *f.Window;
    w.show();
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtHTML", f.Path(html.toUtf8().constData()));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Set("txtVersuchAnz", QStringLiteral("1"));
    f.Click("cmdGo");
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(2));
    const Message& m = f.Fake.Messages.Shown[1];
    QCOMPARE(m.Icon, MessageIcon::Critical);
    QVERIFY2(QString::fromStdString(m.Text).contains(named), m.Text.c_str());
    QVERIFY(!QFile::exists(f.Path(html.toUtf8().constData())));
    QCOMPARE(QFile::exists(f.Path("r.txt")), txtWritten);
    QCOMPARE(f.Fake.Shell.TextFiles.size(), txtWritten ? 1 : 0);
    QVERIFY(f.Fake.Shell.Websites.isEmpty());
    // The solution is shown and the program goes on.
    QCOMPARE(CellRows(w.Haupt()).size(), 20);
    QVERIFY(w.isVisible() && w.Haupt().isVisible());
    QCOMPARE(ProgramPointer(), -1);
  }
};

QTEST_MAIN(EinstellungenTest)
#include "einstellungen_test.moc"
