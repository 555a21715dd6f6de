// The settings window's Extras menu: the dialog frmWeitere with its remembered setting
// and its effect on a Start, and the search for the size that holds every word. Also
// the Details of the "Fertig!" message. The settings live in a scratch folder.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "fakes.h"
#include "frmEinstellungen.h"
#include "frmHaupt.h"
#include "frmVersuchNr.h"
#include "frmWeitere.h"
#include "wortliste.h"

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

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three words without a common letter: every layout places only its start word.
const QByteArray kLonely = "ABCDE;Erstes\r\nFGH;Zweites\r\nIJ;Drittes\r\n";

// The settings window on a program folder of its own, with the HTML output off.
struct Fixture {
  QTemporaryDir Program;
  QTemporaryDir Work;
  FakeServices Fake;
  std::unique_ptr<frmEinstellungen> Window;

  Fixture() { Restart(); }
  // A new settings window, as after a new start of the program.
  void Restart() {
    Window = std::make_unique<frmEinstellungen>(Fake.All(), Program.path());
    Get<QCheckBox>(*Window, "chkHtml")->setChecked(false);
    Window->show();
  }
  QString Path(const char* name) const { return Work.filePath(QString::fromUtf8(name)); }
  QString Words(const QByteArray& lines) const {
    const QString path = Path("woerter.txt");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(lines);
    return path;
  }
  void Set(const char* name, const QString& text) { Get<QLineEdit>(*Window, name)->setText(text); }
  QString Text(const char* name) { return Get<QLineEdit>(*Window, name)->text(); }
  void Trigger(const char* action) {
    Window->findChild<QAction*>(QString::fromLatin1(action))->trigger();
  }

  // Opens Weitere Einstellungen… and hands the open dialog to `use`, which closes it;
  // false when no dialog came up. A dialog left open is cancelled, so nothing waits.
  bool InDialog(const std::function<void(frmWeitere&)>& use) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<frmWeitere*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = dialog->parentWidget() == Window.get() && dialog->isModal();
      use(*dialog);
    });
    QTimer::singleShot(3000, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    Trigger("mnuWeitere");
    return seen;
  }
  // Ticks or clears Leere Ränder abschneiden in the dialog and confirms with OK.
  bool SetZuschneiden(bool on) {
    return InDialog([on](frmWeitere& d) {
      Get<QCheckBox>(d, "chkZuschneiden")->setChecked(on);
      Get<QPushButton>(d, "cmdOK")->click();
    });
  }
};

}  // namespace

class WeitereTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(settings_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
  }
  // Every test starts without stored settings.
  void init() {
    QSettings(QSettings::UserScope, QStringLiteral("Velmor"), QStringLiteral("Velmor")).clear();
  }

  void dialogAndItsDefault() {
    Fixture f;
    QVERIFY(!f.Window->CurrentRequest().Zuschneiden);
    QString title;
    bool ticked = true, okIsDefault = false;
    QString ok, cancel;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      title = d.windowTitle();
      ticked = Get<QCheckBox>(d, "chkZuschneiden")->isChecked();
      QCOMPARE(Get<QCheckBox>(d, "chkZuschneiden")->text(),
               QStringLiteral("Leere Ränder abschneiden"));
      okIsDefault = Get<QPushButton>(d, "cmdOK")->isDefault();
      ok = Get<QPushButton>(d, "cmdOK")->text();
      cancel = Get<QPushButton>(d, "cmdCancel")->text();
      QCOMPARE(d.minimumSize(), d.maximumSize());  // not resizable
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QCOMPARE(title, QStringLiteral("Velmor - Weitere Einstellungen"));
    QVERIFY(!ticked);
    QVERIFY(okIsDefault);
    QCOMPARE(ok, QStringLiteral("OK"));
    QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    QVERIFY(f.Fake.Messages.Shown.empty());
  }

  void settingIsRememberedBetweenStarts() {
    Fixture f;
    QVERIFY(f.SetZuschneiden(true));
    QVERIFY(f.Window->CurrentRequest().Zuschneiden);
    QVERIFY(QFile::exists(settings_.filePath(QStringLiteral("Velmor/Velmor.conf"))));

    f.Restart();
    QVERIFY(f.Window->CurrentRequest().Zuschneiden);
    // Abbrechen keeps the setting, whatever the box showed.
    bool shownTicked = false;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      auto* box = Get<QCheckBox>(d, "chkZuschneiden");
      shownTicked = box->isChecked();
      box->setChecked(false);
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QVERIFY(shownTicked);
    QVERIFY(f.Window->CurrentRequest().Zuschneiden);
    f.Restart();
    QVERIFY(f.Window->CurrentRequest().Zuschneiden);

    QVERIFY(f.SetZuschneiden(false));
    f.Restart();
    QVERIFY(!f.Window->CurrentRequest().Zuschneiden);
    QVERIFY(f.Fake.Messages.Shown.empty());
  }

  void settingThatCannotBeStoredIsReportedAndStillHolds() {
    QTemporaryDir blocked;
    const QString file = blocked.filePath(QStringLiteral("eine-datei"));
    QFile(file).open(QIODevice::WriteOnly);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, file);
    Fixture f;
    const bool opened = f.SetZuschneiden(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    QVERIFY(opened);
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    const Message& m = f.Fake.Messages.Shown[0];
    QCOMPARE(m.Icon, MessageIcon::Critical);
    QVERIFY2(QString::fromStdString(m.Text).contains(QStringLiteral("nicht gespeichert")),
             m.Text.c_str());
    QVERIFY(f.Window->CurrentRequest().Zuschneiden);
  }

  // A ticked Leere Ränder abschneiden: the TXT puzzle and the solution window of a
  // 7 x 5 run whose word takes one row are those of the same layout at 5 x 1.
  void tickedBoxTrimsTheOutputsOfAStart() {
    Fixture f;
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtVersuchAnz", QStringLiteral("1"));
    f.Set("txtBreite", QStringLiteral("7"));
    f.Set("txtHoehe", QStringLiteral("5"));
    f.Set("txtTxt", f.Path("voll.txt"));
    f.Window->cmdGo_Click();
    QCOMPARE(CellRows(f.Window->Haupt()).size(), 5);

    QVERIFY(f.SetZuschneiden(true));
    f.Set("txtTxt", f.Path("zugeschnitten.txt"));
    f.Window->cmdGo_Click();
    QCOMPARE(CellRows(f.Window->Haupt()), QStringList{QStringLiteral("ABCDE")});

    QVERIFY(f.SetZuschneiden(false));
    f.Set("txtBreite", QStringLiteral("5"));
    f.Set("txtHoehe", QStringLiteral("1"));
    f.Set("txtTxt", f.Path("klein.txt"));
    f.Window->cmdGo_Click();

    const QByteArray trimmed = ReadFile(f.Path("zugeschnitten.txt"));
    QVERIFY(!trimmed.isEmpty());
    QCOMPARE(trimmed, ReadFile(f.Path("klein.txt")));
    QVERIFY(trimmed != ReadFile(f.Path("voll.txt")));
    QCOMPARE(f.Fake.Shell.TextFiles.size(), qsizetype(3));
  }

  void fittingSizeFillsBreiteAndHoehe() {
    Fixture f;
    f.Set("txtDatei", QStringLiteral(VELMOR_DATA_DIR "/tiere.txt"));
    f.Set("txtTxt", f.Path("r.txt"));
    frmVersuchNr& progress = f.Window->VersuchNr();
    QStringList captions;
    bool shownThroughout = true;
    connect(&progress, &frmVersuchNr::captionChanged, this, [&](const QString& c) {
      captions << c;
      shownThroughout = shownThroughout && (captions.size() == 1 || progress.isVisible());
    });
    bool progressDuringMessage = true;
    QString boxesDuringMessage;
    f.Fake.Messages.OnShow = [&](const Message&) {
      progressDuringMessage = progress.isVisible();
      boxesDuringMessage = f.Text("txtBreite") + "x" + f.Text("txtHoehe");
    };

    f.Trigger("mnuPassend");

    QCOMPARE(f.Text("txtBreite"), QStringLiteral("19"));
    QCOMPARE(f.Text("txtHoehe"), QStringLiteral("19"));
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    QCOMPARE(f.Fake.Messages.Shown[0],
             Message("Passende Größe: 19 x 19", "Velmor", MessageIcon::Information));
    QCOMPARE(boxesDuringMessage, QStringLiteral("19x19"));
    QVERIFY(!progressDuringMessage);
    QVERIFY(shownThroughout);
    QVERIFY(!captions.isEmpty());
    QCOMPARE(captions.last(), QStringLiteral("Größe 19 x 19 wird versucht…"));
    QVERIFY(!progress.isVisible());
    // A search, not a run: nothing written, opened or shown, no temporary file left.
    QVERIFY(!QFile::exists(f.Path("r.txt")));
    QVERIFY(f.Fake.Shell.TextFiles.isEmpty());
    QCOMPARE(CellRows(f.Window->Haupt()), (QStringList{QString(), QString()}));
    QVERIFY(!QFile::exists(QString::fromStdString(f.Window->CurrentRequest().TempDatei)));

    // The found size holds every word in a Start.
    f.Fake.Messages.OnShow = nullptr;
    f.Window->cmdGo_Click();
    QVERIFY2(f.Fake.Messages.Shown.back().Text.ends_with("35 / 35 Wörtern im ZRB untergebracht!"),
             f.Fake.Messages.Shown.back().Text.c_str());
  }

  void fittingSizeWithoutASizeForEveryWord() {
    Fixture f;
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtVersuchAnz", QStringLiteral("1"));
    f.Trigger("mnuPassend");
    QCOMPARE(f.Text("txtBreite") + "x" + f.Text("txtHoehe"), QStringLiteral("5x5"));
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    QCOMPARE(f.Fake.Messages.Shown[0].Text,
             std::string("Passende Größe: 5 x 5\r\nIn keiner Größe bis 100 finden alle Wörter "
                         "Platz; diese ist die kleinste, in der die meisten (1) Platz finden."));
  }

  void fittingSizeRefusesLikeAStart() {
    Fixture f;
    // No source: a beep and the focus in its box, nothing else.
    QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
    f.Trigger("mnuPassend");
    QCOMPARE(f.Fake.Beeper.Beeps, 1);
    QVERIFY(f.Fake.Messages.Shown.empty());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtDatei"));

    // Too many attempts: Start's own message, and the boxes keep their numbers.
    f.Set("txtDatei", QStringLiteral(VELMOR_DATA_DIR "/tiere.txt"));
    f.Set("txtVersuchAnz", QStringLiteral("36"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Trigger("mnuPassend");
    f.Window->cmdGo_Click();
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(2));
    QCOMPARE(f.Fake.Messages.Shown[0], f.Fake.Messages.Shown[1]);
    QCOMPARE(f.Fake.Messages.Shown[0].Text, std::string(kTooManyAttempts));
    QCOMPARE(f.Text("txtBreite") + "x" + f.Text("txtHoehe"), QStringLiteral("20x20"));
    QVERIFY(!f.Window->VersuchNr().isVisible());
  }

  // The "Fertig!" message keeps its text; its Details name each left-out word with its
  // clue and reason, in list order.
  void fertigMessageListsTheLeftOutWords() {
    Fixture f;
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtVersuchAnz", QStringLiteral("1"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Window->cmdGo_Click();
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    const Message& m = f.Fake.Messages.Shown[0];
    QCOMPARE(m.Title, std::string("Fertig!"));
    QCOMPARE(m.Text, std::string("Startwort:ABCDE\r\n1 / 3 Wörtern im ZRB untergebracht!"));
    QCOMPARE(m.Details, std::string("Nicht untergebracht (2):\n"
                                    "FGH – Zweites: keine passende Kreuzung gefunden\n"
                                    "IJ – Drittes: keine passende Kreuzung gefunden\n"));

    // Every word placed: no Details.
    f.Set("txtDatei", f.Words("HAUS;Gebäude\nMAUS;Nager\n"));
    f.Window->cmdGo_Click();
    QVERIFY(f.Fake.Messages.Shown.back().Details.empty());
  }

 private:
  QTemporaryDir settings_;
};

QTEST_MAIN(WeitereTest)
#include "weitere_test.moc"
