// The word list window's table model on its own: edits, undo and redo, moves, the
// sort, the checks per row and the marks of left-out rows.
#include "wortlistemodel.h"

#include <QtTest>

using namespace velmor;
using namespace velmor::ui;

namespace {

// Rows are taken by value and moved in, so a test can pass a braced list; nothing else in the
// ListenDatei is set.
ListenDatei List(std::vector<ListenZeile> rows) {
  ListenDatei d;
  d.Zeilen = std::move(rows);
  return d;
}

QStringList Words(const WortlisteModel& m) {
  QStringList out;
  for (const ListenZeile& z : m.Zeilen()) out << QString::fromStdString(z.Wort);
  return out;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each one builds a fresh model, so their
// order does not matter.
class WortlisteModelTest : public QObject {
  Q_OBJECT
 private slots:
  void editUndoRedo() {
    WortlisteModel m;
    m.Laden(List({{"Haus", "Gebäude"}, {"ohne Trenner", "", false}}));
    // Loading is no undo step: the stack starts out clean.
    QVERIFY(m.Undo().isClean());
    QVERIFY(
        m.setData(m.index(0, WortlisteModel::kBeschreibung), QStringLiteral("Heim"), Qt::EditRole));
    // Typing the same text again is no change.
    QVERIFY(!m.setData(m.index(0, 1), QStringLiteral("Heim"), Qt::EditRole));
    // The refused edit pushed nothing, so only the change to "Heim" can be undone.
    QCOMPARE(m.Undo().count(), 1);
    // The first edit of a line without ";" gives it one.
    QVERIFY(m.setData(m.index(1, 0), QStringLiteral("Baum"), Qt::EditRole));
    QCOMPARE(m.Zeilen()[1], (ListenZeile{"Baum", "", true}));
    QVERIFY(!m.Undo().isClean());
    m.Undo().undo();
    // Undo has to bring back the separator flag along with the text, or the line would gain a ";"
    // it never had.
    QCOMPARE(m.Zeilen()[1], (ListenZeile{"ohne Trenner", "", false}));
    m.Undo().undo();
    QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Gebäude"));
    QVERIFY(m.Undo().isClean());
    m.Undo().redo();
    m.Undo().redo();
    QCOMPARE(Words(m), (QStringList{"Haus", "Baum"}));
  }

  void insertRemoveMoveAndUndo() {
    WortlisteModel m;
    m.Laden(List({{"A", "1"}, {"B", "2"}, {"C", "3"}}));
    m.ZeilenEinfuegen(1, {{"X", "x"}, {"Y", "y"}}, QStringLiteral("Einfügen"));
    QCOMPARE(Words(m), (QStringList{"A", "X", "Y", "B", "C"}));
    // The arguments are first row and count: A and X go, while Y at index 2 stays.
    m.ZeilenLoeschen(0, 2);
    QCOMPARE(Words(m), (QStringList{"Y", "B", "C"}));
    m.ZeileVerschieben(2, 0);
    QCOMPARE(Words(m), (QStringList{"C", "Y", "B"}));
    // The target is the row's index after the move, so 2 is the last place of three, unlike Qt's
    // beginMoveRows, which would want 3.
    m.ZeileVerschieben(0, 2);
    QCOMPARE(Words(m), (QStringList{"Y", "B", "C"}));
    // Four steps for four calls: the insertion of two rows and the removal of two rows each undo
    // as one.
    for (int i = 0; i < 4; ++i) m.Undo().undo();
    QCOMPARE(Words(m), (QStringList{"A", "B", "C"}));
    QVERIFY(m.Undo().isClean());
  }

  void emptyRowsAreEmptyLines() {
    WortlisteModel m;
    m.Laden(List({{"Haus", "x"}}));
    m.ZeilenEinfuegen(1, {{"", "", false}}, QStringLiteral("Zeile hinzufügen"));
    QVERIFY(m.Pruefung().Befunde.empty());  // a new row is no finding yet
    m.setData(m.index(1, 0), QStringLiteral("Baum"), Qt::EditRole);
    QCOMPARE(m.Zeilen()[1], (ListenZeile{"Baum", "", true}));
    // With both texts empty the separator flag drops again, so the row is saved as a blank line
    // and not as ";".
    m.setData(m.index(1, 0), QString(), Qt::EditRole);
    QCOMPARE(m.Zeilen()[1], (ListenZeile{"", "", false}));
    QCOMPARE(ListeAlsBytes(m.Datei()).value(), std::string("Haus;x\r\n\r\n"));
  }

  void sortsByWordInGermanOrder() {
    WortlisteModel m;
    m.Laden(List({{"Zug", "z"},
                  {"", "ohne Wort"},
                  {"öl", "ö"},
                  {"Ofen", "o"},
                  {"apfel", "a"},
                  {"Äpfel", "ä"},
                  {"Apfel", "A"}}));
    m.NachWortSortieren();
    // Umlauts beside their vowel, case ignored, equal words in their order, no word last.
    QCOMPARE(Words(m), (QStringList{"apfel", "Apfel", "Äpfel", "Ofen", "öl", "Zug", ""}));
    // The whole sort is a single undo step.
    m.Undo().undo();
    QCOMPARE(Words(m).first(), QStringLiteral("Zug"));
  }

  void rowsShowTheirFindings() {
    WortlisteModel m;
    // The spy must exist before Laden, because it records only signals sent after its
    // construction.
    QSignalSpy checked(&m, &WortlisteModel::Geprueft);
    m.Laden(List({{"Haus", "Gebäude"}, {"haus", ""}, {"A\tB", "x"}}));
    QVERIFY(checked.count() > 0);
    QVERIFY(m.data(m.index(0, 0), Qt::DecorationRole).isNull());
    QVERIFY(m.data(m.index(0, 0), Qt::ToolTipRole).isNull());
    // Asked on the description column, yet the tooltip also holds the finding on the word:
    // findings belong to the row. They are joined by line breaks, and the row number in the text
    // counts from 1.
    QCOMPARE(m.data(m.index(1, 1), Qt::ToolTipRole).toString(),
             QStringLiteral("Hinweis: Das Wort steht schon in Zeile 1.\n"
                            "Hinweis: Die Beschreibung fehlt."));
    QVERIFY(!m.data(m.index(2, 0), Qt::DecorationRole).isNull());
    // Both hints come from row 1 and the error from the tab in row 2; row 0 has no finding.
    QCOMPARE(QString::fromStdString(m.Pruefung().Zusammenfassung()),
             QStringLiteral("3 Einträge, 1 Fehler, 2 Hinweise"));
    // The duplicate goes with the first row's new word.
    m.setData(m.index(0, 0), QStringLiteral("Hof"), Qt::EditRole);
    // An edit in row 0 changes the findings of row 1 too, so checking just the edited row would
    // not do.
    QCOMPARE(m.Befunde(1), QStringLiteral("Hinweis: Die Beschreibung fehlt."));
    // The width follows the settings.
    PruefOptionen o;
    // "Hof" has three letters, one more than fits.
    o.Breite = 2;
    m.SetOptionen(o);
    QVERIFY(m.Befunde(0).contains(QStringLiteral("passt nicht in die Breite 2")));
  }

  void leftOutRowsMarkedUntilChanged() {
    WortlisteModel m;
    // Here the umlaut is an "a" plus a combining mark, so it matches the composed form below only
    // if the spellings are normalised.
    m.Laden(List({{"Haus", "Gebäude"}, {"Ba\u0308r", "Tier"}, {"Baum", "Pflanze"}}));
    // As the run read them: the word composed, not upper-cased.
    m.MarkiereFehlende({{"Bär", "Tier", "keine passende Kreuzung gefunden"}});
    QCOMPARE(m.FehlendAnzahl(), 1);
    QVERIFY(m.IstFehlend(1));
    QCOMPARE(m.Befunde(1), QStringLiteral("Beim letzten Lauf nicht untergebracht: keine passende "
                                          "Kreuzung gefunden."));
    QVERIFY(!m.data(m.index(1, 0), Qt::DecorationRole).isNull());
    // The mark moves with its row and goes when the row changes.
    m.ZeileVerschieben(1, 0);
    QVERIFY(m.IstFehlend(0));
    // A new description is enough to drop the mark, even though the word stays the same.
    m.setData(m.index(0, 1), QStringLiteral("Raubtier"), Qt::EditRole);
    QCOMPARE(m.FehlendAnzahl(), 0);
  }

  void findsFromTheNextRowRound() {
    WortlisteModel m;
    m.Laden(List({{"Haus", "Gebäude"}, {"Baum", "Pflanze"}, {"Maus", "Tier"}}));
    // Row 0 matches too, but the search starts at row 1 and meets "Maus" first. A start of 3, one
    // past the last row, wraps round to row 0. Descriptions are searched as well, ignoring case.
    QCOMPARE(m.Finde(QStringLiteral("aus"), 1), 2);
    QCOMPARE(m.Finde(QStringLiteral("aus"), 3), 0);
    QCOMPARE(m.Finde(QStringLiteral("PFLANZE"), 0), 1);
    QCOMPARE(m.Finde(QStringLiteral("nichts"), 0), -1);
  }
};

QTEST_MAIN(WortlisteModelTest)
#include "wortlistemodel_test.moc"
