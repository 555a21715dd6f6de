// The word list window "Velmor - Wortliste": opened from the settings window, pasting,
// importing, saving (encoding and line ends kept, the Quelldatei box updated), the
// question about unsaved changes, recent files, the keyboard, and the rows a run left
// out.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "fakes.h"
#include "frmEinstellungen.h"
#include "frmWortliste.h"
#include "reach.h"

using namespace velmor;
using namespace velmor::ui;
using namespace velmor::ui::test;

namespace {

// Opened without the Text flag, so line ends arrive exactly as stored, which the byte-for-byte
// comparisons need. A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Member order matters: Window is built from Fake and Program, so both must be declared before it,
// and being destroyed in reverse order they also outlive it.
struct Fixture {
  QTemporaryDir Program;
  QTemporaryDir Work;
  FakeServices Fake;
  frmEinstellungen Window{Fake.All(), Program.path()};

  Fixture() {
    Get<QCheckBox>(Window, "chkHtml")->setChecked(false);
    Get<QCheckBox>(Window, "chkTxt")->setChecked(false);
    Window.show();
  }
  QString Path(const char* name) const { return Work.filePath(QString::fromUtf8(name)); }
  // Returns the path even when the file could not be opened. The local QFile closes on return, so
  // the bytes are on disk before the caller uses the path.
  QString Write(const char* name, const QByteArray& bytes) const {
    QFile f(Path(name));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return Path(name);
  }
  QLineEdit& Datei() { return *Get<QLineEdit>(Window, "txtDatei"); }
  // Triggers the menu action only while no window exists yet. A window that was closed is returned
  // as it is, still hidden, so tests that go on after close() call show() themselves.
  frmWortliste& Editor() {
    if (!Window.WortlistenFenster())
      Window.findChild<QAction*>(QStringLiteral("mnuWortliste"))->trigger();
    return *Window.WortlistenFenster();
  }
  // Looks the action up in the word list window, creating that window first if needed. Actions of
  // the settings window, such as mnuBeenden, must be looked up on Window instead.
  void Trigger(const char* action) {
    Editor().findChild<QAction*>(QString::fromLatin1(action))->trigger();
  }
  QString Summary() { return Get<QLabel>(Editor(), "lblZusammenfassung")->text(); }
};

// A 40-row table as a spreadsheet puts it on the clipboard: tab-separated, a cell with
// a line break quoted, two rows with faults.
QString FortyRows() {
  QString text = QStringLiteral("Wort\tBeschreibung\r\n");
  for (int i = 1; i <= 38; ++i) {
    // The argument is a letter plus the number, and it fills both places marked %1: i = 1 gives
    // "WortB1" with "Hinweis B1", i = 26 wraps round to "WortA26".
    text += QStringLiteral("Wort%1\tHinweis %1\r\n")
                .arg(QChar(QLatin1Char('A' + (i % 26))) + QString::number(i));
  }
  // The bare line feed inside the quotes belongs to the cell, while \r\n ends the row. A reader
  // that splits at every line feed would count one row too many.
  text += QStringLiteral("Haus\t\"Dach\nund Wand\"\r\n");
  // 29 characters against the width of 20, and an empty description: this row supplies the
  // findings the paste test expects.
  text += QStringLiteral("Viel zu langes Wort ohne Ende\t\r\n");
  return text;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each one builds a new Fixture, so windows,
// fakes and temporary directories are not shared between them.
class WortlisteTest : public QObject {
  Q_OBJECT
 private slots:
  void defaults() {
    Fixture f;
    frmWortliste& e = f.Editor();
    QVERIFY(e.isVisible());
    QCOMPARE(e.windowTitle(), QStringLiteral("Velmor - Wortliste"));
    QCOMPARE(e.Model().rowCount(), 0);
    QCOMPARE(e.Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Wort"));
    QCOMPARE(e.Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Beschreibung"));
    QCOMPARE(f.Summary(), QStringLiteral("0 Einträge"));
    QVERIFY(!e.Modified());
    // Every action has a key.
    for (const char* name :
         {"mnuNeu", "mnuOeffnen", "mnuImportieren", "mnuSpeichern", "mnuSpeichernUnter",
          "mnuSchliessen", "mnuRueckgaengig", "mnuWiederholen", "mnuEinfuegen", "mnuZeileNeu",
          "mnuZeileLoeschen", "mnuNachOben", "mnuNachUnten", "mnuSuchen", "mnuWeitersuchen"}) {
      QVERIFY2(!e.findChild<QAction*>(QString::fromLatin1(name))->shortcut().isEmpty(), name);
    }
  }

  void opensTheSourceFromTheMenuAndByDoubleClick() {
    Fixture f;
    const QString source = f.Write("liste.txt", "Haus;Gebäude\r\nBaum;Pflanze\r\n");
    f.Datei().setText(source);
    QTest::mouseDClick(&f.Datei(), Qt::LeftButton);
    // Asked of the settings window directly, because Editor() would open a missing window itself
    // and hide a double click that did nothing.
    QVERIFY(f.Window.WortlistenFenster());
    frmWortliste& e = *f.Window.WortlistenFenster();
    QVERIFY(e.isVisible());
    QCOMPARE(e.Pfad(), source);
    QCOMPARE(e.Model().rowCount(), 2);
    QCOMPARE(f.Summary(), QStringLiteral("2 Einträge"));
  }

  void pastedTableIsCheckedAndSavedAsTheSource() {
    Fixture f;
    frmWortliste& e = f.Editor();
    e.FuegeTextEin(FortyRows());
    QCOMPARE(e.Model().rowCount(), 40);  // the header row recognised and left out
    QCOMPARE(e.Model().Zeilen()[38], (ListenZeile{"Haus", "Dach und Wand"}));
    // Both findings come from the last row: once that row alone is corrected below, the summary is
    // back to a plain "40 Einträge", although the row with the line break is unchanged.
    QCOMPARE(f.Summary(), QStringLiteral("40 Einträge, 1 Fehler, 1 Hinweis"));
    QVERIFY(e.Model().Befunde(39).contains(QStringLiteral("passt nicht in die Breite 20")));
    // Fixed in place, then saved under a new name: the source box takes it.
    e.Model().setData(e.Model().index(39, 0), QStringLiteral("Endlos"), Qt::EditRole);
    e.Model().setData(e.Model().index(39, 1), QStringLiteral("ohne Ende"), Qt::EditRole);
    QCOMPARE(f.Summary(), QStringLiteral("40 Einträge"));
    const QString target = f.Path("neu.txt");
    // The pasted list has no path yet, so saving has to ask for one. The answer must be queued
    // before the action is triggered.
    f.Fake.Dialog.Answers.push_back(Chosen(target));
    f.Trigger("mnuSpeichern");
    QCOMPARE(f.Fake.Dialog.Calls.back().Save, true);
    const QByteArray saved = ReadFile(target);
    QVERIFY(saved.startsWith("WortB1;Hinweis B1\r\n"));
    QVERIFY(saved.endsWith("Haus;Dach und Wand\r\nEndlos;ohne Ende\r\n"));
    QCOMPARE(f.Datei().text(), target);
    QVERIFY(!e.Modified());
    QCOMPARE(frmWortliste::RecentFiles().first(), target);
  }

  void oneCellPastesIntoTheCurrentCell() {
    Fixture f;
    frmWortliste& e = f.Editor();
    e.FuegeTextEin(QStringLiteral("Haus\r\nBaum\r\n"));  // one column: words only
    QCOMPARE(e.Model().rowCount(), 2);
    QCOMPARE(e.Model().Zeilen()[1], (ListenZeile{"Baum", ""}));
    // The current cell decides where a single value goes. With row 1, column 1 current, "Pflanze"
    // fills that description and the row count stays at 2, despite the trailing line feed.
    e.Table().setCurrentIndex(e.Model().index(1, 1));
    e.FuegeTextEin(QStringLiteral("Pflanze\n"));
    QCOMPARE(e.Model().Zeilen()[1], (ListenZeile{"Baum", "Pflanze"}));
    QCOMPARE(e.Model().rowCount(), 2);
  }

  void unchangedListSavesByteIdenticalAndEditsKeepTheEncoding() {
    Fixture f;
    // Windows-1252 bytes with a blank line, a line without a separator and no final line end, all
    // of which must survive saving. The literal is split after \xDF because the following "e" is a
    // hex digit and would be read as part of the escape.
    const QByteArray bytes =
        "B\xE4r;Tier\r\n\r\nohne Trenner\r\nStra\xDF"
        "e;Weg";
    const QString source = f.Write("alt.txt", bytes);
    frmWortliste& e = f.Editor();
    QVERIFY(e.Oeffnen(source));
    QCOMPARE(e.Model().Zeilen()[0].Wort, std::string("Bär"));
    f.Trigger("mnuSpeichern");
    QCOMPARE(ReadFile(source), bytes);
    // The new text holds an ß, which Windows-1252 can store, so no question is needed and only
    // this line of the file changes.
    e.Model().setData(e.Model().index(0, 1), QStringLiteral("Raubtier, groß"), Qt::EditRole);
    f.Trigger("mnuSpeichern");
    QCOMPARE(ReadFile(source), QByteArray("B\xE4r;Raubtier, gro\xDF\r\n\r\nohne Trenner\r\nStra\xDF"
                                          "e;Weg"));
    // A character Windows-1252 cannot hold: UTF-8 only when the user agrees.
    e.Model().setData(e.Model().index(0, 1), QStringLiteral("熊"), Qt::EditRole);
    f.Fake.Messages.Replies = {false};
    f.Trigger("mnuSpeichern");
    QVERIFY(f.Fake.Messages.Asked.back().Text.find("Windows-1252") != std::string::npos);
    QVERIFY(e.Modified());
    // Four bytes are enough to tell the encodings apart: in UTF-8 the ä takes two bytes, so the
    // semicolon would be the fifth byte, not the fourth.
    QCOMPARE(ReadFile(source).left(4), QByteArray("B\xE4r;"));
    f.Fake.Messages.Replies = {true};
    f.Trigger("mnuSpeichern");
    // Agreeing converts the whole file, including the untouched last line with its ß. No byte
    // order mark is added, and the line ends, the blank line and the missing final line end stay.
    QCOMPARE(ReadFile(source), QByteArray("Bär;熊\r\n\r\nohne Trenner\r\nStraße;Weg"));
  }

  void closingAsksAboutUnsavedChanges() {
    Fixture f;
    const QString source = f.Write("liste.txt", "Haus;Gebäude\n");
    frmWortliste& e = f.Editor();
    QVERIFY(e.Oeffnen(source));
    e.Model().setData(e.Model().index(0, 0), QStringLiteral("Hof"), Qt::EditRole);
    // The reply is set before close(), which asks while it runs. On Cancel the close is refused,
    // so close() returns false and the window stays visible.
    f.Fake.Messages.SaveReplies = {MessageBoxes::SaveChoice::Cancel};
    QVERIFY(!e.close());
    QVERIFY(e.isVisible());
    QCOMPARE(f.Fake.Messages.Asked.back().Text, "Die Wortliste \"" + source.toStdString() +
                                                    "\" hat ungespeicherte Änderungen. Speichern?");
    f.Fake.Messages.SaveReplies = {MessageBoxes::SaveChoice::Save};
    QVERIFY(e.close());
    QCOMPARE(ReadFile(source), QByteArray("Hof;Gebäude\n"));
    // Closing only hides the window, so the reference e stays valid and Editor() hands back the
    // same object.
    f.Editor().show();
    e.Model().setData(e.Model().index(0, 0), QStringLiteral("Tor"), Qt::EditRole);
    f.Fake.Messages.SaveReplies = {MessageBoxes::SaveChoice::Discard};
    QVERIFY(e.close());
    QCOMPARE(ReadFile(source), QByteArray("Hof;Gebäude\n"));
    // Discarded means gone: opened again, the window shows the file.
    QCOMPARE(e.Model().Zeilen()[0].Wort, std::string("Hof"));
    QVERIFY(!e.Modified());
    // Datei → Beenden asks too, and Abbrechen keeps the program running.
    f.Editor().show();
    e.Model().setData(e.Model().index(0, 0), QStringLiteral("Tor"), Qt::EditRole);
    // The count is taken first because Asked still holds the earlier questions; looking at the
    // last entry alone could match an old one.
    const size_t asked = f.Fake.Messages.Asked.size();
    f.Window.findChild<QAction*>(QStringLiteral("mnuBeenden"))->trigger();
    QTRY_COMPARE(f.Fake.Messages.Asked.size(), asked + 1);  // Abbrechen: no reply left
    QVERIFY(e.isVisible());
  }

  void refusedFileLeavesTheListAsItWas() {
    Fixture f;
    frmWortliste& e = f.Editor();
    e.FuegeTextEin(QStringLiteral("Haus\tGebäude\n"));
    // The length is given explicitly: built from the bare literal, the array would end at the
    // first null byte, after four bytes, and hold none of the binary data the test is about.
    const QString binary = f.Write("bild.png", QByteArray("\x89PNG\0\0\0", 7));
    f.Fake.Messages.SaveReplies = {MessageBoxes::SaveChoice::Discard};
    QVERIFY(!e.Oeffnen(binary));
    QCOMPARE(f.Fake.Messages.Shown.back().Text,
             "Die Datei \"" + binary.toStdString() +
                 "\" ist keine Wortliste: Sie enthält Binärdaten (Nullbytes).");
    // The pasted row was unsaved and the reply allowed discarding it, yet it must survive, since
    // the new file was refused.
    QCOMPARE(e.Model().rowCount(), 1);
  }

  void importsATableThroughThePreview() {
    Fixture f;
    const QString csv = f.Write(
        "vokabeln.csv", "\xEF\xBB\xBFNr,Frage,Lösung\r\n1,Tier,Bär\r\n2,\"Baum, groß\",Eiche\r\n");
    frmWortliste& e = f.Editor();
    bool previewed = false;
    // Queued before Oeffnen, which does not return until the import dialog is closed. The timer
    // fires inside the dialog's own event loop and operates it from there.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<frmImport*>(QApplication::activeModalWidget());
      // A failed QVERIFY leaves only this lambda, not the test. The outer check of previewed,
      // which starts as false, then fails the test itself.
      QVERIFY(dialog);
      auto* preview = Get<QTableWidget>(*dialog, "tabVorschau");
      // Two rows mean the header line was taken out, and the quoted comma has not split "Baum,
      // groß" into two cells.
      previewed = preview->rowCount() == 2 && preview->item(1, 1)->text() == "Baum, groß";
      // Another separator is parsed anew: as one column, no header is recognised.
      auto* trenner = Get<QComboBox>(*dialog, "cboTrenner");
      trenner->setCurrentIndex(trenner->findData(int(';')));
      previewed = previewed && preview->rowCount() == 3 &&
                  !Get<QCheckBox>(*dialog, "chkUeberschrift")->isChecked();
      trenner->setCurrentIndex(trenner->findData(int(',')));
      // Words only, as the user chooses.
      auto* beschreibung = Get<QComboBox>(*dialog, "cboBeschreibung");
      beschreibung->setCurrentIndex(0);
      // setCurrentIndex does not emit activated, which QComboBox reserves for choices made by the
      // user, so the signal is sent by hand.
      emit beschreibung->activated(0);
      dialog->accept();
    });
    QVERIFY(e.Oeffnen(csv));
    QVERIFY(previewed);
    // The words come from the third column, "Lösung", although the test never picks a word column:
    // the dialog has to find it from the header.
    QCOMPARE(e.Model().Zeilen(), (std::vector<ListenZeile>{{"Bär", ""}, {"Eiche", ""}}));
    QVERIFY(e.Pfad().isEmpty());  // the table file is not overwritten with a list
    QVERIFY(e.Modified());
  }

  void fileDroppedOnTheSettingsWindowOpensAsTheSource() {
    Fixture f;
    const QString source = f.Write("gezogen.txt", "Haus;Gebäude\n");
    // The events keep only a pointer to this object, so it has to outlive both sendEvent calls.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(source)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Window, &drop);
    // Polled because the file may be opened only after the drop event has returned. The window is
    // tested for null first, as it does not exist before the drop.
    QTRY_VERIFY(f.Window.WortlistenFenster() && f.Window.WortlistenFenster()->Pfad() == source);
    QCOMPARE(f.Window.WortlistenFenster()->Model().rowCount(), 1);
    QCOMPARE(f.Datei().text(), source);
  }

  void recentFilesDropMissingOnes() {
    Fixture f;
    frmWortliste& e = f.Editor();
    const QString a = f.Write("a.txt", "A;1\n");
    const QString b = f.Write("b.txt", "B;2\n");
    QVERIFY(e.Oeffnen(a));
    QVERIFY(e.Oeffnen(b));
    // Newest first. Files from earlier tests vanished with their temporary directories, so the
    // list can be compared exactly.
    QCOMPARE(frmWortliste::RecentFiles(), (QStringList{b, a}));
    QFile::remove(b);
    QCOMPARE(frmWortliste::RecentFiles(), QStringList{a});
  }

  void enterMovesDownAndAddsARowAtTheEnd() {
    Fixture f;
    frmWortliste& e = f.Editor();
    QTableView& table = e.Table();
    f.Trigger("mnuZeileNeu");
    QCOMPARE(e.Model().rowCount(), 1);
    QCOMPARE(table.currentIndex(), e.Model().index(0, 0));
    // The open cell editor (a window without focus under the offscreen platform).
    const auto editor = [&] {
      // Searched anew on each call, since moving to another cell replaces the editor. A closed one
      // can linger as a hidden child until it is deleted, hence the check for visibility.
      for (QLineEdit* w : table.viewport()->findChildren<QLineEdit*>()) {
        if (w->isVisible()) return static_cast<QWidget*>(w);
      }
      return static_cast<QWidget*>(nullptr);
    };
    // This key both opens the editor and becomes its first character, so "H" and the "aus" typed
    // next make "Haus".
    QTest::keyClick(&table, 'H');  // typing opens the cell
    QVERIFY(editor());
    QTest::keyClicks(editor(), QStringLiteral("aus"));
    QVERIFY(editor());
    QTest::keyClick(editor(), Qt::Key_Tab);
    QVERIFY(editor());                                   // the next cell, open
    QTest::keyClicks(editor(), QStringLiteral("Dach"));  // keyClicks types ASCII only
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(e.Model().rowCount(), 2);  // the editor commits once the key is handled
    QCOMPARE(e.Model().Zeilen()[0], (ListenZeile{"Haus", "Dach"}));
    // Return keeps the column: from row 0, column 1 it moves to row 1, column 1, in the row just
    // added because row 0 was the last.
    QCOMPARE(table.currentIndex(), e.Model().index(1, 1));
  }

  void runAsksToSaveAndMarksLeftOutRows() {
    Fixture f;
    // No common letter: only the start word finds a place.
    const QString source = f.Write("woerter.txt", "ABCDE;Erstes\r\nFGH;Zweites\r\nIJ;Drittes\r\n");
    f.Datei().setText(source);
    Get<QLineEdit>(f.Window, "txtVersuchAnz")->setText(QStringLiteral("3"));
    // The window takes its file from the source box when it is opened, so the box has to be filled
    // before this call.
    frmWortliste& e = f.Editor();
    QCOMPARE(e.Pfad(), source);
    e.Model().setData(e.Model().index(2, 1), QStringLiteral("Drittes Wort"), Qt::EditRole);
    f.Fake.Messages.Replies = {true};  // save before the run
    f.Window.cmdGo_Click();
    QCOMPARE(f.Fake.Messages.Asked.front().Text,
             "Die Wortliste \"" + source.toStdString() +
                 "\" hat ungespeicherte Änderungen. Vor dem Lauf speichern?");
    QVERIFY(ReadFile(source).contains("IJ;Drittes Wort"));
    // ABCDE is placed as the start word; FGH and IJ share no letter with it or with each other, so
    // rows 1 and 2 are left out and row 0 is not.
    QCOMPARE(e.Model().FehlendAnzahl(), 2);
    QVERIFY(!e.Model().IstFehlend(0));
    QVERIFY(e.Model().Befunde(2).contains(QStringLiteral("keine passende Kreuzung gefunden")));
    QVERIFY(f.Summary().endsWith(QStringLiteral(", 2 beim letzten Lauf nicht untergebracht")));
  }
};

// Provides main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header; without it the class has no
// meta-object code and does not link.
QTEST_MAIN(WortlisteTest)
#include "wortliste_test.moc"
