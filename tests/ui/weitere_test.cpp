// The settings window's Extras menu: the dialog frmWeitere with its remembered settings
// and their effect on a Start, and the search for the size that holds every word. Also
// the Details of the "Fertig!" message. The settings live in a scratch folder.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <variant>

#include "controls.h"
#include "fakes.h"
#include "frmEinstellungen.h"
#include "frmHaupt.h"
#include "frmQuickInfo.h"
#include "frmVersuchNr.h"
#include "frmWeitere.h"
#include "reach.h"
#include "wortliste.h"

using namespace velmor;
using namespace velmor::ui;
using namespace velmor::ui::test;

namespace {

// The calls of std::visit for each kind of setting.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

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
  // Copies the print page's template into the program folder, for runs with the page.
  void WithPrintTemplate() {
    QFile::copy(QStringLiteral(VELMOR_DATA_DIR "/print.zrb"), Program.filePath("print.zrb"));
  }
  // Changes the dialog's boxes with `set` and confirms with OK.
  bool Change(const std::function<void(frmWeitere&)>& set) {
    return InDialog([&set](frmWeitere& d) {
      set(d);
      Get<QPushButton>(d, "cmdOK")->click();
    });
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
               QStringLiteral("&Leere Ränder abschneiden"));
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

  // Every control of the dialog has an access key of its own (a label's leads to its
  // box); Alt with it works the control as a click would.
  void everyControlHasItsOwnAccessKey() {
    Fixture f;
    QStringList keys, missing;
    QString umlauteAfterKey, focusAfterKey;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      for (QWidget* c : d.findChildren<QWidget*>()) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy()) text = l->text();
        const bool pick = text == QStringLiteral("...");
        // OK, Abbrechen and the Info buttons go without one, as in the settings window.
        const bool dialogButton = c->objectName() == "cmdOK" || c->objectName() == "cmdCancel" ||
                                  c->objectName().startsWith("cmdInfo");
        if (text.isEmpty() || pick || dialogButton) continue;
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= text.size()) {
          missing << c->objectName();
          continue;
        }
        keys << text.mid(amp + 1, 1).toLower();
      }
      QVERIFY(QTest::qWaitForWindowActive(&d));
      QTest::keyClick(&d, Qt::Key_M, Qt::AltModifier);
      // A button's access key clicks it a moment later, as the pressed look shows.
      (void)QTest::qWaitFor([&] { return Get<QCheckBox>(d, "chkUmlaute")->isChecked(); });
      umlauteAfterKey = Get<QCheckBox>(d, "chkUmlaute")->isChecked() ? "an" : "aus";
      QTest::keyClick(&d, Qt::Key_R, Qt::AltModifier);
      focusAfterKey = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QCOMPARE(missing, QStringList());
    QCOMPARE(keys.size(), 23);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    QCOMPARE(umlauteAfterKey, QStringLiteral("an"));
    QCOMPARE(focusAfterKey, QStringLiteral("txtLoesungswort"));
  }

  // Each setting stands in the frame of its group; each frame has an Info button
  // inside its border that shows what the group does. The dialog fits a 1366 x 768
  // screen with its window frame, in every style, and no frame overlaps another.
  void settingsStandInTheirGroups_data() {
    QTest::addColumn<QString>("style");
    for (const QString& key : QStyleFactory::keys()) QTest::newRow(qPrintable(key)) << key;
  }
  void settingsStandInTheirGroups() {
    QFETCH(QString, style);
    const QString before = QApplication::style()->name();
    QApplication::setStyle(style);
    Fixture f;
    QStringList misplaced, infos;
    QSize size;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      size = d.size();
      const auto frameOf = [&](WeitereGruppe g) {
        for (const WeitereGroup& group : WeitereGroups()) {
          if (group.Gruppe == g) return Get<Frame>(d, group.Frame);
        }
        return static_cast<Frame*>(nullptr);
      };
      for (const WeitereEntry& e : WeitereEntries()) {
        QList<QWidget*> controls;
        if (std::holds_alternative<VorgabeSetting>(e.Setting)) {
          for (const char* choice : {"Keine", "Anfang", "Prozent"}) {
            controls << Get(d, QString::fromLatin1(e.Control) + choice);
          }
        } else {
          controls << Get(d, e.Control);
        }
        Frame* frame = frameOf(e.Gruppe);
        for (QWidget* c : controls) {
          const QRect inFrame(c->mapTo(frame, QPoint()), c->size());
          if (c->parentWidget() != frame || !frame->BorderRect().contains(inFrame)) {
            misplaced << c->objectName();
          }
        }
      }
      QList<QRect> frames;
      for (const WeitereGroup& g : WeitereGroups()) {
        auto* frame = Get<Frame>(d, g.Frame);
        QCOMPARE(frame->title(), QString::fromUtf8(g.Caption));
        for (const QRect& other : frames) QVERIFY(!other.intersects(frame->geometry()));
        frames << frame->geometry();
        QVERIFY(d.rect().contains(frame->geometry()));
        auto* info = Get<QPushButton>(*frame, QByteArray("cmdInfo").append(g.Frame).constData());
        QCOMPARE(info->text(), QStringLiteral("Info"));
        QVERIFY(frame->BorderRect().adjusted(2, 2, -2, -2).contains(info->geometry()));
        // The popup under its button and on the screen, also at the screen's left edge.
        d.move(0, 0);
        QString shown;
        bool placed = false;
        QTimer::singleShot(0, [&] {
          if (QWidget* popup = QApplication::activeModalWidget()) {
            shown = Get<QLabel>(*popup, "lblQuickInfo")->text();
            placed = popup->screen()->availableGeometry().contains(popup->frameGeometry()) &&
                     popup->y() > info->mapToGlobal(QPoint()).y();
            popup->close();
          }
        });
        info->click();
        if (shown.isEmpty() || shown != GroupInfoText(g.Frame) || !placed) infos << g.Frame;
      }
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QApplication::setStyle(before);
    QCOMPARE(misplaced, QStringList());
    QCOMPARE(infos, QStringList());
    // Room for a title bar and a panel: the screen's available area is smaller.
    QVERIFY2(size.width() <= 1366 - 20 && size.height() <= 768 - 100,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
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

  // The title reaches the run for this session only (it belongs to one puzzle); the
  // one-file page is remembered like the print page's extras.
  void titleForTheSessionOneFileRemembered() {
    Fixture f;
    QVERIFY(f.Change([](frmWeitere& d) {
      Get<QLineEdit>(d, "txtTitel")->setText(QStringLiteral("Tiere der 5b"));
      Get<QCheckBox>(d, "chkEineDatei")->setChecked(true);
    }));
    QCOMPARE(QString::fromStdString(f.Window->CurrentRequest().Titel),
             QStringLiteral("Tiere der 5b"));
    QVERIFY(f.Window->CurrentRequest().Ausgaben.EineDatei);
    f.Restart();
    QCOMPARE(f.Window->CurrentRequest().Titel, std::string());
    QVERIFY(f.Window->CurrentRequest().Ausgaben.EineDatei);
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
    QCOMPARE(CellRows(Haupt(*f.Window)).size(), 5);

    QVERIFY(f.SetZuschneiden(true));
    f.Set("txtTxt", f.Path("zugeschnitten.txt"));
    f.Window->cmdGo_Click();
    QCOMPARE(CellRows(Haupt(*f.Window)), QStringList{QStringLiteral("ABCDE")});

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

  // The new settings start off or empty, and a run is then the plain one.
  void newSettingsStartOff() {
    Fixture f;
    const RunRequest r = f.Window->CurrentRequest();
    QVERIFY(!r.Ausgaben.MitLoesung && !r.Ausgaben.MitWortliste && !r.Ausgaben.Sparsam &&
            !r.Ausgaben.Einpassen);
    QVERIFY(!r.Ausgaben.Pdf && !r.Ausgaben.Ipuz && !r.Ausgaben.Bericht);
    QVERIFY(!r.Kompakt);
    QCOMPARE(r.Variante, 1);
    QCOMPARE(r.Aufwand, 0LL);
    QCOMPARE(LoadWeitere(), WeitereEinstellungen{});

    QStringList ticked, enabled;
    QString variante, aufwand, note;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      for (auto* box : d.findChildren<QCheckBox*>()) {
        if (box->isChecked()) ticked << box->objectName();
      }
      for (const char* name : {"txtPdf", "cmdPdf", "txtIpuz", "cmdIpuz", "txtBericht", "cmdBericht",
                               "txtVariante", "cboAufwand"}) {
        if (Get(d, name)->isEnabled()) enabled << name;
      }
      QCOMPARE(Get<QCheckBox>(d, "chkPdf")->text(), QStringLiteral("&PDF-Ausgabe"));
      QCOMPARE(Get<QCheckBox>(d, "chkPdfLoesung")->text(), QStringLiteral("PDF der Lösun&g"));
      QCOMPARE(Get<QCheckBox>(d, "chkIpuz")->text(), QStringLiteral("&ipuz-Ausgabe"));
      QCOMPARE(Get<QCheckBox>(d, "chkBericht")->text(), QStringLiteral("&Bericht (JSON)"));
      QCOMPARE(Get<QCheckBox>(d, "chkKompakt")->text(), QStringLiteral("&Kompakt legen"));
      QCOMPARE(Get<QCheckBox>(d, "chkMitLoesung")->text(),
               QStringLiteral("Lösungsblatt an&hängen"));
      variante = Get<QLineEdit>(d, "txtVariante")->text();
      aufwand = Get<QComboBox>(d, "cboAufwand")->currentText();
      note = Get<QLabel>(d, "lblDruckseite")->text();
      Get<QPushButton>(d, "cmdOK")->click();
    }));
    QCOMPARE(ticked, QStringList());
    QCOMPARE(enabled, QStringList());
    QCOMPARE(variante, QStringLiteral("1"));
    QCOMPARE(aufwand, QStringLiteral("normal"));
    QVERIFY(note.contains(QStringLiteral("zum Drucken")));
    // OK on the untouched dialog stores the defaults and changes no run.
    QCOMPARE(LoadWeitere(), WeitereEinstellungen{});
    QVERIFY(f.Fake.Beeper.Beeps == 0 && f.Fake.Messages.Shown.empty());
  }

  // Every caption, and every choice of Aufwand, fits its control.
  void everyCaptionFits() {
    Fixture f;
    QStringList cut;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      for (QWidget* control : d.findChildren<QWidget*>()) {
        const QFontMetrics fm = control->fontMetrics();
        int room = control->width();
        QStringList texts;
        if (auto* b = qobject_cast<QAbstractButton*>(control)) {
          texts << b->text();
          if (qobject_cast<QCheckBox*>(b)) {
            QStyleOptionButton option;
            option.initFrom(b);
            room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b).width();
          }
        } else if (auto* l = qobject_cast<QLabel*>(control)) {
          texts << l->text();
        } else if (auto* c = qobject_cast<QComboBox*>(control)) {
          QStyleOptionComboBox option;
          option.initFrom(c);
          room = c->style()
                     ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c)
                     .width();
          for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
        }
        for (const QString& text : texts) {
          if (fm.size(Qt::TextShowMnemonic, text).width() > room) {
            cut << control->objectName() + ": " + text;
          }
        }
      }
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
  }

  // Every new setting is handed to the run and kept for the next start, but for the
  // further outputs, which hold until the program ends; a path chosen with "..." goes
  // into its box.
  void newSettingsAreRememberedAndHandedToTheRun() {
    Fixture f;
    f.Fake.Dialog.Answers.push_back(Chosen(f.Path("gewaehlt.pdf")));
    QVERIFY(f.Change([&f](frmWeitere& d) {
      for (const char* name : {"chkMitLoesung", "chkWortliste", "chkSparsam", "chkEinpassen",
                               "chkPdf", "chkIpuz", "chkBericht", "chkKompakt"}) {
        Get<QCheckBox>(d, name)->setChecked(true);
      }
      Get<QPushButton>(d, "cmdPdf")->click();
      Get<QLineEdit>(d, "txtIpuz")->setText(f.Path("r.ipuz"));
      Get<QLineEdit>(d, "txtBericht")->setText(f.Path("r.json"));
      Get<QLineEdit>(d, "txtVariante")->setText(QStringLiteral("7"));
      Get<QComboBox>(d, "cboAufwand")->setCurrentText(QStringLiteral("gründlich"));
    }));
    QCOMPARE(f.Fake.Dialog.Calls.size(), size_t(1));
    QVERIFY(f.Fake.Dialog.Calls[0].Save);
    QCOMPARE(f.Fake.Dialog.Calls[0].Request.Title,
             QStringLiteral("PDF-Ausgabe speichern unter..."));

    const auto check = [&f](bool outputs) {
      const RunRequest r = f.Window->CurrentRequest();
      QVERIFY(r.Ausgaben.MitLoesung && r.Ausgaben.MitWortliste && r.Ausgaben.Sparsam &&
              r.Ausgaben.Einpassen);
      if (outputs) {
        QCOMPARE(r.Ausgaben.Pdf, std::optional(f.Path("gewaehlt.pdf").toStdString()));
        QCOMPARE(r.Ausgaben.Ipuz, std::optional(f.Path("r.ipuz").toStdString()));
        QCOMPARE(r.Ausgaben.Bericht, std::optional(f.Path("r.json").toStdString()));
      } else {
        QVERIFY(!r.Ausgaben.Pdf && !r.Ausgaben.Ipuz && !r.Ausgaben.Bericht);
      }
      QVERIFY(r.Kompakt);
      QCOMPARE(r.Variante, 7);
      QCOMPARE(r.Aufwand, kAufwandGruendlich);
    };
    check(true);

    // Abbrechen keeps them; the dialog shows them as set.
    QString shownPath, shownAufwand;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      shownPath = Get<QLineEdit>(d, "txtBericht")->text();
      shownAufwand = Get<QComboBox>(d, "cboAufwand")->currentText();
      Get<QCheckBox>(d, "chkKompakt")->setChecked(false);
      Get<QCheckBox>(d, "chkPdf")->setChecked(false);
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QCOMPARE(shownPath, f.Path("r.json"));
    QCOMPARE(shownAufwand, QStringLiteral("gründlich"));
    check(true);

    // Switched off, the paths stay for later in this session.
    QVERIFY(f.Change([](frmWeitere& d) {
      for (const char* name : {"chkPdf", "chkIpuz", "chkBericht"}) {
        Get<QCheckBox>(d, name)->setChecked(false);
      }
    }));
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      shownPath = Get<QLineEdit>(d, "txtBericht")->text();
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QCOMPARE(shownPath, f.Path("r.json"));
    QVERIFY(f.Change([](frmWeitere& d) {
      for (const char* name : {"chkPdf", "chkIpuz", "chkBericht"}) {
        Get<QCheckBox>(d, name)->setChecked(true);
      }
    }));
    check(true);

    // A new start: the outputs and their paths are gone, the rest holds.
    f.Restart();
    check(false);
    QCOMPARE(LoadWeitere().BerichtPfad, QString());

    // Cleared again: the plain run, also after a new start.
    QVERIFY(f.Change([](frmWeitere& d) {
      for (auto* box : d.findChildren<QCheckBox*>()) box->setChecked(false);
    }));
    f.Restart();
    const RunRequest r = f.Window->CurrentRequest();
    QVERIFY(!r.Ausgaben.Pdf && !r.Ausgaben.Ipuz && !r.Ausgaben.Bericht && !r.Kompakt &&
            !r.Ausgaben.MitLoesung);
    QVERIFY(f.Fake.Messages.Shown.empty());
  }

  // The settings window names the active extras on a line below its controls, with a
  // button to change them and one to switch them all off; without an extra the line
  // is not there and the window keeps its designed size.
  void activeExtrasLine() {
    Fixture f;
    frmEinstellungen& w = *f.Window;
    auto* line = Get<QLabel>(w, "lblZusaetzlich");
    const QSize plain = w.size();
    QVERIFY(!line->isVisible());

    QVERIFY(f.Change([&f](frmWeitere& d) {
      Get<QCheckBox>(d, "chkPdf")->setChecked(true);
      Get<QLineEdit>(d, "txtPdf")->setText(f.Path("r.pdf"));
      Get<QCheckBox>(d, "chkKompakt")->setChecked(true);
      Get<QLineEdit>(d, "txtLoesungswort")->setText(QStringLiteral("Schule"));
    }));
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Zusätzlich: PDF, kompakt, Lösungswort SCHULE"));
    QVERIFY(w.height() > plain.height());
    QCOMPARE(w.width(), plain.width());

    const int oneLine = w.height();
    // Every extra by its name; the compact layout's own values where they are not the
    // defaults. Too long for one line, it goes on on the next, inside the window.
    QVERIFY(f.Change([](frmWeitere& d) {
      for (auto* box : d.findChildren<QCheckBox*>()) box->setChecked(true);
      Get<QLineEdit>(d, "txtLoesungswort")->clear();
      Get<QLineEdit>(d, "txtTitel")->setText(QStringLiteral("Tiere"));
      Get<QLineEdit>(d, "txtVariante")->setText(QStringLiteral("3"));
      Get<QComboBox>(d, "cboAufwand")->setCurrentText(QStringLiteral("gründlich"));
      Get<QRadioButton>(d, "optVorgabeProzent")->setChecked(true);
      for (const char* path : {"txtPdf", "txtPdfLoesung", "txtIpuz", "txtBericht"}) {
        Get<QLineEdit>(d, path)->setText(QStringLiteral("x"));
      }
      Get<QLineEdit>(d, "txtBild")->setText(QStringLiteral("x.svg"));
      Get<QLineEdit>(d, "txtBildLoesung")->setText(QStringLiteral("x.png"));
    }));
    QCOMPARE(line->text(),
             QStringLiteral("Zusätzlich: ohne leere Ränder, Lösungsblatt, Wortliste, Tinte sparen, "
                            "eine Seite, PDF, PDF der Lösung, Rätselbild, Lösungsbild, ipuz, "
                            "Bericht, Überschrift, eine Datei, kompakt (Variante 3, gründlich), "
                            "Schwedenrätsel, Umlaute "
                            "ersetzt, Mehrwort, 20 % der Buchstaben vorgegeben"));
    QVERIFY(w.height() > oneLine);
    QVERIFY(line->height() >= line->heightForWidth(line->width()));
    QVERIFY(
        w.rect().contains(line->geometry().translated(line->mapTo(&w, QPoint()) - line->pos())));

    // Ändern… opens the dialog; Alle aus switches every extra off, for good.
    bool opened = false;
    QTimer::singleShot(0, [&] {
      if (auto* d = qobject_cast<frmWeitere*>(QApplication::activeModalWidget())) {
        opened = true;
        d->reject();
      }
    });
    Get<QPushButton>(w, "cmdZusaetzlichAendern")->click();
    QVERIFY(opened);
    Get<QPushButton>(w, "cmdZusaetzlichAus")->click();
    QVERIFY(!line->isVisible());
    QCOMPARE(w.size(), plain);
    QVERIFY(ActiveExtras(LoadWeitere()).isEmpty());
    const RunRequest r = w.CurrentRequest();
    QVERIFY(!r.Zuschneiden && !r.Kompakt && !r.Raetsel.Any() && !r.Ausgaben.Pdf &&
            !r.Ausgaben.MitLoesung && r.Titel.empty() && !r.Ausgaben.EineDatei);
    // The paths and the compact layout's values stay for when an extra comes back.
    QString pdfPath, variante;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      pdfPath = Get<QLineEdit>(d, "txtPdf")->text();
      variante = Get<QLineEdit>(d, "txtVariante")->text();
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QCOMPARE(pdfPath, QStringLiteral("x"));
    QCOMPARE(variante, QStringLiteral("3"));
    QVERIFY(f.Fake.Messages.Shown.empty());
  }

  // After a new start the line names what a run will do: the remembered extras only.
  void activeExtrasLineAfterARestart() {
    Fixture f;
    QVERIFY(f.Change([&f](frmWeitere& d) {
      Get<QCheckBox>(d, "chkZuschneiden")->setChecked(true);
      Get<QCheckBox>(d, "chkIpuz")->setChecked(true);
      Get<QLineEdit>(d, "txtIpuz")->setText(f.Path("r.ipuz"));
      Get<QLineEdit>(d, "txtLoesungswort")->setText(QStringLiteral("Schule"));
    }));
    f.Restart();
    auto* line = Get<QLabel>(*f.Window, "lblZusaetzlich");
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Zusätzlich: ohne leere Ränder"));
  }

  // OK refuses a ticked output without a path and a compact layout without a Variante:
  // a beep, the focus and a mark on the box, the dialog stays open and nothing changes.
  void okRefusesAnOutputWithoutPath() {
    Fixture f;
    bool openAfterOK = false, marked = false, accepted = true;
    QString focused, reason;
    int beeps = 0;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      Get<QCheckBox>(d, "chkPdf")->setChecked(true);
      Get<QLineEdit>(d, "txtPdf")->setText(f.Path("r.pdf"));
      Get<QCheckBox>(d, "chkIpuz")->setChecked(true);
      Get<QPushButton>(d, "cmdOK")->click();
      openAfterOK = d.isVisible();
      focused = d.focusWidget()->objectName();
      auto* box = Get<QLineEdit>(d, "txtIpuz");
      marked = IsMarked(*box);
      reason = box->toolTip();
      beeps = f.Fake.Beeper.Beeps;

      box->setText(QStringLiteral("   "));
      Get<QCheckBox>(d, "chkKompakt")->setChecked(true);
      Get<QLineEdit>(d, "txtVariante")->clear();
      Get<QPushButton>(d, "cmdOK")->click();  // still without a path
      box->setText(f.Path("r.ipuz"));
      Get<QPushButton>(d, "cmdOK")->click();  // the Variante is missing
      QVERIFY(d.isVisible());
      QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("txtVariante"));
      QVERIFY(IsMarked(*Get<QLineEdit>(d, "txtVariante")));
      Get<QLineEdit>(d, "txtVariante")->setText(QStringLiteral("3"));
      Get<QPushButton>(d, "cmdOK")->click();
      accepted = d.result() == QDialog::Accepted;
    }));
    QVERIFY(openAfterOK);
    QCOMPARE(focused, QStringLiteral("txtIpuz"));
    QVERIFY(marked);
    QCOMPARE(reason, QStringLiteral("Bitte einen Pfad für die ipuz-Ausgabe angeben."));
    QCOMPARE(beeps, 1);
    QCOMPARE(f.Fake.Beeper.Beeps, 3);
    QVERIFY(accepted);
    QCOMPARE(f.Window->CurrentRequest().Ausgaben.Ipuz,
             std::optional(f.Path("r.ipuz").toStdString()));
    QCOMPARE(f.Window->CurrentRequest().Variante, 3);
    QVERIFY(f.Fake.Messages.Shown.empty());

    // Cancelled while refused: the stored settings stay.
    QVERIFY(f.InDialog([](frmWeitere& d) {
      Get<QLineEdit>(d, "txtPdf")->clear();
      Get<QPushButton>(d, "cmdOK")->click();
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QCOMPARE(f.Window->CurrentRequest().Ausgaben.Pdf, std::optional(f.Path("r.pdf").toStdString()));
  }

  // The answers' PDF on the puzzle's PDF is refused before the run, nothing written.
  void answersPdfOnThePuzzlePdfIsRefused() {
    Fixture f;
    QVERIFY(f.Change([&f](frmWeitere& d) {
      Get<QCheckBox>(d, "chkPdf")->setChecked(true);
      Get<QLineEdit>(d, "txtPdf")->setText(f.Path("r.pdf"));
      Get<QCheckBox>(d, "chkPdfLoesung")->setChecked(true);
      Get<QLineEdit>(d, "txtPdfLoesung")->setText(f.Path("r.pdf"));
    }));
    f.Set("txtDatei", QStringLiteral(VELMOR_DATA_DIR "/tiere.txt"));
    f.Set("txtTxt", f.Path("r.txt"));
    bool seriesRan = false;
    connect(&f.Window->VersuchNr(), &frmVersuchNr::captionChanged, this,
            [&seriesRan] { seriesRan = true; });
    f.Window->cmdGo_Click();
    QVERIFY(!seriesRan);
    QCOMPARE(f.Fake.Messages.Shown.size(), size_t(1));
    const std::string text = f.Fake.Messages.Shown.back().Text;
    QVERIFY2(text.find("Das PDF der Lösung") != std::string::npos &&
                 text.find("dieselbe Datei") != std::string::npos,
             text.c_str());
    QVERIFY(!QFile::exists(f.Path("r.pdf")) && !QFile::exists(f.Path("r.txt")));
  }

  // A Start with the further outputs ticked writes the PDF (opened like a page), the
  // answers' PDF (not opened), the ipuz file and the report beside the TXT puzzle.
  void furtherOutputsAreWrittenByAStart() {
    Fixture f;
    QVERIFY(f.Change([&f](frmWeitere& d) {
      Get<QCheckBox>(d, "chkPdf")->setChecked(true);
      Get<QLineEdit>(d, "txtPdf")->setText(f.Path("r.pdf"));
      Get<QCheckBox>(d, "chkPdfLoesung")->setChecked(true);
      Get<QLineEdit>(d, "txtPdfLoesung")->setText(f.Path("l.pdf"));
      Get<QCheckBox>(d, "chkIpuz")->setChecked(true);
      Get<QLineEdit>(d, "txtIpuz")->setText(f.Path("r.ipuz"));
      Get<QCheckBox>(d, "chkBericht")->setChecked(true);
      Get<QLineEdit>(d, "txtBericht")->setText(f.Path("r.json"));
    }));
    f.Set("txtDatei", QStringLiteral(VELMOR_DATA_DIR "/tiere.txt"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Window->cmdGo_Click();
    QCOMPARE(f.Fake.Messages.Shown.back().Title, std::string("Fertig!"));
    // Its Details say what the PDF's pages hold: no answers without the Lösung box.
    const std::string details = f.Fake.Messages.Shown.back().Details;
    const std::string line =
        "PDF \"" + f.Path("r.pdf").toStdString() + "\" (ohne Lösung): Seite 1 Rätsel";
    QVERIFY2(details.find(line) != std::string::npos, details.c_str());
    const std::string answers = "PDF \"" + f.Path("l.pdf").toStdString() + "\": Seite 1 Lösung\n";
    QVERIFY2(details.find(answers) != std::string::npos, details.c_str());
    QVERIFY(ReadFile(f.Path("r.pdf")).startsWith("%PDF"));
    QVERIFY(ReadFile(f.Path("l.pdf")).startsWith("%PDF"));
    QVERIFY(ReadFile(f.Path("r.ipuz")).contains("ipuz"));
    QVERIFY(ReadFile(f.Path("r.json")).trimmed().startsWith("{"));
    QVERIFY(!ReadFile(f.Path("r.txt")).isEmpty());
    QCOMPARE(f.Fake.Shell.Websites, QStringList{f.Path("r.pdf")});
  }

  // The grid's pictures: a path that is neither .svg nor .png is refused at OK like a
  // missing one; a Start writes both pictures and opens neither.
  void picturesOfAStart() {
    Fixture f;
    f.Fake.Dialog.Answers.push_back(Chosen(f.Path("gewaehlt.svg")));
    QString focused, reason;
    bool openAfterOK = false;
    QVERIFY(f.Change([&](frmWeitere& d) {
      Get<QCheckBox>(d, "chkBild")->setChecked(true);
      Get<QLineEdit>(d, "txtBild")->setText(f.Path("blatt.jpg"));
      Get<QPushButton>(d, "cmdOK")->click();
      openAfterOK = d.isVisible();
      focused = d.focusWidget()->objectName();
      reason = Get<QLineEdit>(d, "txtBild")->toolTip();
      Get<QPushButton>(d, "cmdBild")->click();
      Get<QCheckBox>(d, "chkBildLoesung")->setChecked(true);
      Get<QLineEdit>(d, "txtBildLoesung")->setText(f.Path("loesung.PNG"));
    }));
    QVERIFY(openAfterOK);
    QCOMPARE(focused, QStringLiteral("txtBild"));
    QCOMPARE(reason,
             QStringLiteral("Bitte für das Rätselbild einen Pfad auf .svg oder .png angeben."));
    QCOMPARE(f.Fake.Beeper.Beeps, 1);
    QCOMPARE(f.Fake.Dialog.Calls.size(), size_t(1));
    QCOMPARE(f.Fake.Dialog.Calls[0].Request.Title, QStringLiteral("Rätselbild speichern unter..."));
    QCOMPARE(f.Fake.Dialog.Calls[0].Request.Filter,
             QStringLiteral("SVG-Bilder (*.svg)|*.svg|PNG-Bilder (*.png)|*.png"));

    f.Set("txtDatei", QStringLiteral(VELMOR_DATA_DIR "/tiere.txt"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Window->cmdGo_Click();
    QCOMPARE(f.Fake.Messages.Shown.back().Title, std::string("Fertig!"));
    QVERIFY(ReadFile(f.Path("gewaehlt.svg")).startsWith("<?xml"));
    QVERIFY(ReadFile(f.Path("loesung.PNG")).startsWith("\x89PNG"));
    QVERIFY(f.Fake.Shell.Websites.isEmpty());
  }

  // The print page's extras reach the page for printing: the answer sheet, the word
  // bank and the ink saver's grey appear only with their boxes ticked; fitted to one
  // page, the page is another.
  void printExtrasReachThePage() {
    Fixture f;
    f.WithPrintTemplate();
    f.Set("txtDatei", QStringLiteral(VELMOR_DATA_DIR "/tiere.txt"));
    Get<QCheckBox>(*f.Window, "chkHtml")->setChecked(true);
    Get<QCheckBox>(*f.Window, "chkTxt")->setChecked(false);
    f.Set("txtHTML", f.Path("schlicht.htm"));
    f.Window->cmdGo_Click();
    const QString plain = QString::fromUtf8(ReadFile(f.Path("schlicht.htm")));
    QVERIFY(!plain.isEmpty());
    QVERIFY(!plain.contains(QStringLiteral("<h2>Lösung</h2>")));
    QVERIFY(!plain.contains(QStringLiteral("<h2>Wortliste</h2>")));
    QVERIFY(!plain.contains(QStringLiteral("#ececec")));

    QVERIFY(f.Change([](frmWeitere& d) { Get<QCheckBox>(d, "chkEinpassen")->setChecked(true); }));
    f.Set("txtHTML", f.Path("eingepasst.htm"));
    f.Window->cmdGo_Click();
    const QString fitted = QString::fromUtf8(ReadFile(f.Path("eingepasst.htm")));
    QVERIFY(!fitted.isEmpty() && fitted != plain);

    QVERIFY(f.Change([](frmWeitere& d) {
      Get<QCheckBox>(d, "chkMitLoesung")->setChecked(true);
      Get<QCheckBox>(d, "chkWortliste")->setChecked(true);
      Get<QCheckBox>(d, "chkSparsam")->setChecked(true);
      Get<QCheckBox>(d, "chkEinpassen")->setChecked(false);
    }));
    f.Set("txtHTML", f.Path("extras.htm"));
    f.Window->cmdGo_Click();
    const QString page = QString::fromUtf8(ReadFile(f.Path("extras.htm")));
    QVERIFY(page.contains(QStringLiteral("<h2>Lösung</h2>")));
    QVERIFY(page.contains(QStringLiteral("<h2>Wortliste</h2>")));
    QVERIFY(page.contains(QStringLiteral("#ececec")));
    QCOMPARE(f.Fake.Messages.Shown.back().Title, std::string("Fertig!"));
  }

  // Kompakt legen lays the words out otherwise than the attempt series, another
  // Variante otherwise again, and the same Variante the same way.
  void kompaktChangesTheLayout() {
    Fixture f;
    f.Set("txtDatei", QStringLiteral(VELMOR_DATA_DIR "/tiere.txt"));
    f.Set("txtTxt", f.Path("r.txt"));
    f.Window->cmdGo_Click();
    const QStringList series = CellRows(Haupt(*f.Window));

    const auto compact = [&f](const char* variante) {
      [&] {
        QVERIFY(f.Change([variante](frmWeitere& d) {
          Get<QCheckBox>(d, "chkKompakt")->setChecked(true);
          Get<QLineEdit>(d, "txtVariante")->setText(QString::fromLatin1(variante));
          Get<QComboBox>(d, "cboAufwand")->setCurrentText(QStringLiteral("schnell"));
        }));
      }();
      f.Window->cmdGo_Click();
      return CellRows(Haupt(*f.Window));
    };
    const QStringList first = compact("1");
    QCOMPARE(f.Window->CurrentRequest().Aufwand, kAufwandSchnell);
    QVERIFY(first != series);
    QVERIFY(first != compact("2"));
    QCOMPARE(compact("1"), first);
    QCOMPARE(f.Fake.Messages.Shown.back().Title, std::string("Fertig!"));
    QVERIFY2(f.Fake.Messages.Shown.back().Text.ends_with("35 / 35 Wörtern im ZRB untergebracht!"),
             f.Fake.Messages.Shown.back().Text.c_str());
  }

  // The Rätselart starts off: no Lösungswort, the answers as written, no given letters.
  void raetselartStartsOff() {
    Fixture f;
    QVERIFY(!f.Window->CurrentRequest().Raetsel.Any());
    QString wort;
    bool keine = false, share = true;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      wort = Get<QLineEdit>(d, "txtLoesungswort")->text();
      keine = Get<QRadioButton>(d, "optVorgabeKeine")->isChecked();
      share = Get(d, "spnVorgabe")->isEnabled();
      QCOMPARE(Get<QCheckBox>(d, "chkUmlaute")->text(),
               QStringLiteral("U&mlaute ersetzen (Ä → AE, Ö → OE, Ü → UE, ß → SS)"));
      Get<QPushButton>(d, "cmdOK")->click();
    }));
    QVERIFY(wort.isEmpty() && keine && !share);
    QVERIFY(!f.Window->CurrentRequest().Raetsel.Any());
  }

  // Every Rätselart setting reaches the run and is kept for the next start, but for the
  // Lösungswort, which belongs to one word list; the share of given letters only with
  // its choice, though the box keeps its number.
  void raetselartIsRememberedAndHandedToTheRun_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("art");      // VorgabeArt of the run
    QTest::addColumn<int>("prozent");  // of the run
    QTest::newRow("keine") << "optVorgabeKeine" << int(VorgabeArt::Keine) << 0;
    QTest::newRow("Anfangsbuchstaben") << "optVorgabeAnfang" << int(VorgabeArt::Anfang) << 0;
    QTest::newRow("Anteil") << "optVorgabeProzent" << int(VorgabeArt::Prozent) << 35;
  }
  void raetselartIsRememberedAndHandedToTheRun() {
    QFETCH(QString, choice);
    QFETCH(int, art);
    QFETCH(int, prozent);
    Fixture f;
    const QString wort = QStringLiteral("Bär-Höhle");
    QVERIFY(f.Change([&](frmWeitere& d) {
      Get<QLineEdit>(d, "txtLoesungswort")->setText(wort);
      Get<QCheckBox>(d, "chkUmlaute")->setChecked(true);
      Get<QCheckBox>(d, "chkMehrwort")->setChecked(true);
      Get<QRadioButton>(d, "optVorgabeProzent")->setChecked(true);
      Get<QSpinBox>(d, "spnVorgabe")->setValue(35);
      Get<QRadioButton>(d, choice)->setChecked(true);
    }));
    const auto check = [&](const QString& loesungswort) {
      const RaetselOptionen r = f.Window->CurrentRequest().Raetsel;
      QCOMPARE(QString::fromStdString(r.Loesungswort), loesungswort);
      QVERIFY(r.Schrift.UmlauteErsetzen && r.Schrift.Mehrwort);
      QCOMPARE(int(r.Vorgaben.Art), art);
      QCOMPARE(r.Vorgaben.Prozent, prozent);
    };
    check(wort);
    f.Restart();
    check(QString());
    QString shownWort;
    bool chosen = false;
    int shownShare = 0;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      shownWort = Get<QLineEdit>(d, "txtLoesungswort")->text();
      chosen = Get<QRadioButton>(d, choice)->isChecked();
      shownShare = Get<QSpinBox>(d, "spnVorgabe")->value();
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QCOMPARE(shownWort, QString());
    QVERIFY(chosen);
    QCOMPARE(shownShare, 35);

    // Cleared again: the plain run.
    QVERIFY(f.Change([](frmWeitere& d) {
      Get<QLineEdit>(d, "txtLoesungswort")->clear();
      for (auto* box : d.findChildren<QCheckBox*>()) box->setChecked(false);
      Get<QRadioButton>(d, "optVorgabeKeine")->setChecked(true);
    }));
    f.Restart();
    QVERIFY(!f.Window->CurrentRequest().Raetsel.Any());
  }

  // The share's box is enabled only with its choice; a click on the line under
  // Mehrwort-Antworten works that box.
  void shareOnlyWithItsChoice() {
    Fixture f;
    QStringList log;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      for (const char* name :
           {"optVorgabeProzent", "optVorgabeAnfang", "optVorgabeProzent", "optVorgabeKeine"}) {
        // On the mark: the button takes clicks only on its mark and caption.
        QTest::mouseClick(Get(d, name), Qt::LeftButton, {}, QPoint(6, Get(d, name)->height() / 2));
        log << QStringLiteral("%1: %2").arg(name).arg(Get(d, "spnVorgabe")->isEnabled());
      }
      auto* mehrwort = Get<QCheckBox>(d, "chkMehrwort");
      QTest::mouseClick(Get(d, "lblMehrwort"), Qt::LeftButton);
      log << QStringLiteral("Mehrwort: %1").arg(mehrwort->isChecked());
      QTest::mouseClick(Get(d, "lblMehrwort"), Qt::LeftButton);
      log << QStringLiteral("Mehrwort: %1").arg(mehrwort->isChecked());
      Get<QRadioButton>(d, "optVorgabeProzent")->setChecked(true);
      Get<QPushButton>(d, "cmdOK")->click();
    }));
    QCOMPARE(log,
             (QStringList{"optVorgabeProzent: 1", "optVorgabeAnfang: 0", "optVorgabeProzent: 1",
                          "optVorgabeKeine: 0", "Mehrwort: 1", "Mehrwort: 0"}));
    // Opened with the share chosen, its box is enabled from the start.
    bool enabled = false;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      enabled = Get(d, "spnVorgabe")->isEnabled();
      Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QVERIFY(enabled);
  }

  // OK refuses a Lösungswort with nothing but blanks and hyphens as it refuses a
  // missing path; an empty box means none.
  void okRefusesASolutionWordWithoutLetters_data() {
    QTest::addColumn<QString>("wort");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty: none") << "" << false;
    QTest::newRow("blanks") << "   " << true;
    QTest::newRow("hyphens and blanks") << QStringLiteral(" - \u2010-") << true;
    QTest::newRow("letters between blanks") << " Haus boot " << false;
    QTest::newRow("one letter") << QStringLiteral("-ß-") << false;
  }
  void okRefusesASolutionWordWithoutLetters() {
    QFETCH(QString, wort);
    QFETCH(bool, refused);
    Fixture f;
    bool open = false, marked = false;
    QString focused, reason;
    QVERIFY(f.InDialog([&](frmWeitere& d) {
      auto* box = Get<QLineEdit>(d, "txtLoesungswort");
      box->setText(wort);
      Get<QPushButton>(d, "cmdOK")->click();
      open = d.isVisible();
      focused = d.focusWidget()->objectName();
      marked = IsMarked(*box);
      reason = box->toolTip();
      if (open) Get<QPushButton>(d, "cmdCancel")->click();
    }));
    QCOMPARE(open, refused);
    QCOMPARE(f.Fake.Beeper.Beeps, refused ? 1 : 0);
    QCOMPARE(marked, refused);
    if (refused) {
      QCOMPARE(focused, QStringLiteral("txtLoesungswort"));
      QCOMPARE(reason,
               QStringLiteral("Bitte als Lösungswort ein Wort mit Buchstaben angeben oder das Feld "
                              "leeren."));
    }
    QCOMPARE(QString::fromStdString(f.Window->CurrentRequest().Raetsel.Loesungswort),
             refused ? QString() : wort);
    QVERIFY(f.Fake.Messages.Shown.empty());
  }

  // Every entry of the table: a value other than its default goes through saving and
  // loading (where it is remembered) and through the dialog unchanged; without stored settings the
  // default is read and shown. The keys stay those of earlier versions.
  void everyEntryRoundTrips() {
    const WeitereEinstellungen defaults;
    QSettings stored(QSettings::UserScope, QStringLiteral("Velmor"), QStringLiteral("Velmor"));
    FakeServices fake;
    QStringList keys;
    for (const WeitereEntry& e : WeitereEntries()) {
      keys << QString::fromLatin1(e.Key);
      WeitereEinstellungen changed;
      // A stored value that the setting cannot take; none for a flag or a text.
      const QVariant unfit = std::visit(Overloaded{
                                            [&](const FlagSetting& f) {
                                              changed.*f.Field = !(changed.*f.Field);
                                              return QVariant();
                                            },
                                            [&](const TextSetting& f) {
                                              changed.*f.Field = QStringLiteral("Ä/ö ß.txt");
                                              return QVariant();
                                            },
                                            [&](const NumberSetting& f) {
                                              changed.*f.Field =
                                                  changed.*f.Field == f.Max ? f.Min : f.Max;
                                              return QVariant(f.Max + 1);
                                            },
                                            [&](const AufwandSetting& f) {
                                              changed.*f.Field = kAufwandGruendlich;
                                              return QVariant(kAufwandGruendlich + 1);
                                            },
                                            [&](const VorgabeSetting& f) {
                                              changed.*f.Field = VorgabeArt::Prozent;
                                              return QVariant(QStringLiteral("alle"));
                                            },
                                        },
                                        e.Setting);
      QVERIFY2(!(changed == defaults), e.Key);
      QVERIFY(SaveWeitere(changed));
      // One that is not remembered is neither stored nor read.
      QVERIFY2(LoadWeitere() == (e.Remembered ? changed : defaults), e.Key);
      QVERIFY2(stored.contains(QString::fromLatin1(e.Key)) == e.Remembered, e.Key);
      if (!e.Remembered) {
        stored.setValue(QString::fromLatin1(e.Key), QStringLiteral("true"));
        stored.sync();
        QVERIFY2(LoadWeitere() == defaults, e.Key);
        QVERIFY(SaveWeitere(changed));
        stored.sync();
        QVERIFY2(!stored.contains(QString::fromLatin1(e.Key)), e.Key);
      }
      QVERIFY2(frmWeitere(changed, fake.All()).Values() == changed, e.Key);
      stored.clear();
      stored.sync();
      QVERIFY2(LoadWeitere() == defaults, e.Key);
      if (unfit.isValid()) {
        stored.setValue(QString::fromLatin1(e.Key), unfit);
        stored.sync();
        QVERIFY2(LoadWeitere() == defaults, e.Key);
        stored.clear();
      }
    }
    QVERIFY(frmWeitere(defaults, fake.All()).Values() == defaults);
    QCOMPARE(keys, (QStringList{"Weitere/Zuschneiden",     "Weitere/MitLoesung",
                                "Weitere/Wortliste",       "Weitere/Sparsam",
                                "Weitere/Einpassen",       "Weitere/Pdf",
                                "Weitere/PdfPfad",         "Weitere/PdfLoesung",
                                "Weitere/PdfLoesungPfad",  "Weitere/Bild",
                                "Weitere/BildPfad",        "Weitere/BildLoesung",
                                "Weitere/BildLoesungPfad", "Weitere/Ipuz",
                                "Weitere/IpuzPfad",        "Weitere/Bericht",
                                "Weitere/BerichtPfad",     "Weitere/Titel",
                                "Weitere/EineDatei",       "Weitere/Kompakt",
                                "Weitere/Variante",        "Weitere/Aufwand",
                                "Weitere/Schweden",        "Weitere/Loesungswort",
                                "Weitere/UmlauteErsetzen", "Weitere/Mehrwort",
                                "Weitere/Vorgabe",         "Weitere/VorgabeProzent"}));
  }

  // The stored settings keep their keys and forms, so that those of earlier versions
  // are read as they were meant.
  void storedFileKeepsItsForm() {
    WeitereEinstellungen w;
    w.Zuschneiden = w.MitLoesung = w.MitWortliste = w.Sparsam = w.Einpassen = true;
    w.Pdf = w.Ipuz = w.Bericht = w.Kompakt = w.UmlauteErsetzen = w.Mehrwort = w.EineDatei = true;
    w.Schweden = true;
    w.Titel = QStringLiteral("Tiere der 5b");
    w.PdfPfad = QStringLiteral("/tmp/r.pdf");
    w.IpuzPfad = QStringLiteral("r.ipuz");
    w.BerichtPfad = QStringLiteral("Bericht ä.json");
    w.Variante = 7;
    w.Aufwand = kAufwandGruendlich;
    w.Loesungswort = QStringLiteral("Bär-Höhle");
    w.Vorgaben = VorgabeArt::Prozent;
    w.VorgabeProzent = 35;
    QVERIFY(SaveWeitere(w));
    const QByteArray stored = ReadFile(settings_.filePath(QStringLiteral("Velmor/Velmor.conf")));
    // The further outputs and the Lösungswort are not stored.
    QCOMPARE(stored, QByteArray("[Weitere]\n"
                                "Aufwand=1600000000\n"
                                "EineDatei=true\n"
                                "Einpassen=true\n"
                                "Kompakt=true\n"
                                "Mehrwort=true\n"
                                "MitLoesung=true\n"
                                "Schweden=true\n"
                                "Sparsam=true\n"
                                "UmlauteErsetzen=true\n"
                                "Variante=7\n"
                                "Vorgabe=prozent\n"
                                "VorgabeProzent=35\n"
                                "Wortliste=true\n"
                                "Zuschneiden=true\n"));
    WeitereEinstellungen remembered = w;
    remembered.Pdf = remembered.Ipuz = remembered.Bericht = false;
    remembered.PdfPfad = remembered.IpuzPfad = remembered.BerichtPfad = remembered.Loesungswort =
        remembered.Titel = QString();
    QCOMPARE(LoadWeitere(), remembered);
  }

  // A Vorgabe edited by hand into something the dialog does not offer falls back to
  // the default.
  void storedVorgabeOutOfRangeFallsBack() {
    QSettings settings(QSettings::UserScope, QStringLiteral("Velmor"), QStringLiteral("Velmor"));
    for (const QVariant& prozent : {QVariant(0), QVariant(101), QVariant("viel")}) {
      settings.setValue(QStringLiteral("Weitere/Vorgabe"), QStringLiteral("prozent"));
      settings.setValue(QStringLiteral("Weitere/VorgabeProzent"), prozent);
      settings.sync();
      QCOMPARE(LoadWeitere().VorgabeProzent, WeitereEinstellungen{}.VorgabeProzent);
      QCOMPARE(LoadWeitere().Vorgaben, VorgabeArt::Prozent);
    }
    settings.setValue(QStringLiteral("Weitere/Vorgabe"), QStringLiteral("alle"));
    settings.sync();
    QCOMPARE(LoadWeitere().Vorgaben, VorgabeArt::Keine);
  }

  // A Start with a Lösungswort shows it under the solution; one the grid cannot spell
  // is refused with the run's message, like any refusal, and nothing is written.
  void solutionWordOfAStart() {
    Fixture f;
    f.Set("txtDatei", f.Words(kLonely));
    f.Set("txtVersuchAnz", QStringLiteral("1"));
    f.Set("txtTxt", f.Path("r.txt"));
    QVERIFY(f.Change([](frmWeitere& d) {
      Get<QLineEdit>(d, "txtLoesungswort")->setText(QStringLiteral("Bad"));
    }));
    f.Window->cmdGo_Click();
    QCOMPARE(f.Fake.Messages.Shown.back().Title, std::string("Fertig!"));
    auto* shown = Get<QLabel>(Haupt(*f.Window), "lblLoesungswort");
    QVERIFY(shown->isVisibleTo(&Haupt(*f.Window)));
    QCOMPARE(shown->text(), QStringLiteral("Lösungswort: BAD"));

    QVERIFY(f.Change([](frmWeitere& d) {
      Get<QLineEdit>(d, "txtLoesungswort")->setText(QStringLiteral("Zebra"));
    }));
    f.Set("txtTxt", f.Path("z.txt"));
    f.Window->cmdGo_Click();
    QVERIFY(!f.Fake.Messages.Shown.empty());
    const Message& m = f.Fake.Messages.Shown.back();
    QCOMPARE(m.Icon, MessageIcon::Critical);
    QVERIFY2(QString::fromStdString(m.Text).contains(QStringLiteral("ZEBRA")), m.Text.c_str());
    QCOMPARE(f.Fake.Beeper.Beeps, 0);
    QVERIFY(!QFile::exists(f.Path("z.txt")));
    QCOMPARE(f.Fake.Shell.TextFiles, QStringList{f.Path("r.txt")});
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
    QCOMPARE(CellRows(Haupt(*f.Window)), (QStringList{QString(), QString()}));
    QVERIFY(!QFile::exists(QString::fromStdString(f.Window->CurrentRequest().TempDatei)));

    // The found size holds every word in a Start.
    f.Fake.Messages.OnShow = nullptr;
    f.Window->cmdGo_Click();
    QVERIFY2(f.Fake.Messages.Shown.back().Text.ends_with("35 / 35 Wörtern im ZRB untergebracht!"),
             f.Fake.Messages.Shown.back().Text.c_str());
  }

  // Esc (on confirmation) and "Abbrechen" in the progress window stop the search after
  // the size it is trying; Breite and Höhe stay, and a note says so.
  void fittingSizeCanBeStopped_data() {
    QTest::addColumn<bool>("button");
    QTest::newRow("Esc") << false;
    QTest::newRow("Abbrechen") << true;
  }
  void fittingSizeCanBeStopped() {
    QFETCH(bool, button);
    Fixture f;
    frmEinstellungen& w = *f.Window;
    f.Set("txtDatei", QStringLiteral(VELMOR_DATA_DIR "/tiere.txt"));
    frmVersuchNr& progress = w.VersuchNr();
    QStringList log;
    f.Fake.Messages.Replies = {false, true};  // the first Esc is taken back
    f.Fake.Messages.OnAsk = [&](const Message& m) {
      log << QString::fromStdString(m.Text) + (progress.isVisible() ? " +" : " -");
    };
    connect(&progress, &frmVersuchNr::captionChanged, this, [&](const QString& c) {
      log << c;
      // As the user would, while the search keeps the thread busy, once the window is up.
      if (log.size() < 2) return;
      if (button) {
        auto* cancel = Get<QPushButton>(progress, "cmdAbbrechen");
        const QPoint centre = cancel->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
          QCoreApplication::postEvent(
              cancel,
              new QMouseEvent(type, centre, cancel->mapToGlobal(centre), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier));
        }
      } else {
        QCoreApplication::postEvent(
            &w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      }
    });

    f.Trigger("mnuPassend");

    const QStringList expected =
        button
            ? QStringList{"Größe 12 x 12 wird versucht…", "Größe 13 x 13 wird versucht…"}
            : QStringList{"Größe 12 x 12 wird versucht…", "Größe 13 x 13 wird versucht…",
                          "Lauf abbrechen? +", "Größe 14 x 14 wird versucht…", "Lauf abbrechen? +"};
    QCOMPARE(log, expected);
    QCOMPARE(f.Text("txtBreite"), QStringLiteral("20"));
    QCOMPARE(f.Text("txtHoehe"), QStringLiteral("20"));
    QVERIFY(f.Fake.Messages.Shown.empty());
    QCOMPARE(Get<QStatusBar>(Haupt(w), "StatusBar")->currentMessage(),
             QStringLiteral("Abgebrochen"));
    QVERIFY(!progress.isVisible());
    QVERIFY(!QFile::exists(QString::fromStdString(w.CurrentRequest().TempDatei)));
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
    QVERIFY(IsMarked(*Get<QLineEdit>(*f.Window, "txtDatei")));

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
    QVERIFY(!f.Fake.Messages.Shown.empty());
    const Message& m = f.Fake.Messages.Shown.back();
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
