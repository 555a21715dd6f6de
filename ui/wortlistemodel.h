// WortlisteModel: a word list as the table of the word list window, with every change
// undoable (QUndoStack) and every row checked as a run reads it (listcheck.h).
//
// Column 0 is the word, column 1 the clue, both edited in place. A row shows its worst
// finding as an icon in the word cell and all of them as the tooltip of both cells; a
// row that a run left out shows that too, until the row changes or the next run. The
// list keeps the encoding and line ends of the file it came from (ListenDatei), so an
// unchanged list saves byte for byte; an edited row is saved as "word;clue", an
// empty one (a new row never filled) as an empty line. The stack is clean exactly when the list is
// as last loaded or saved.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QUndoStack>
#include <string>
#include <vector>

#include "listcheck.h"

namespace velmor::ui {

class WortlisteModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Spalte { kWort = 0, kBeschreibung = 1 };

  explicit WortlisteModel(QObject* parent = nullptr);

  QUndoStack& Undo() { return undo_; }
  const QUndoStack& Undo() const { return undo_; }

  // Replaces the whole list (new, opened or imported); the undo history starts anew.
  void Laden(ListenDatei datei);
  // The list with its file's encoding and line ends, as it is to be saved.
  const ListenDatei& Datei() const { return datei_; }
  const std::vector<ListenZeile>& Zeilen() const { return datei_.Zeilen; }
  void SetZeichensatz(Kodierung k) { datei_.Zeichensatz = k; }

  // The checks' settings (width, spelling); every row is checked again.
  void SetOptionen(const PruefOptionen& optionen);
  const ListenPruefung& Pruefung() const { return pruefung_; }
  // The findings of `row` as one text, a line each (with the left-out reason).
  QString Befunde(int row) const;

  // Undoable changes. `at` is the row before which new rows go (rowCount(): at the end).
  void ZeilenEinfuegen(int at, std::vector<ListenZeile> rows, const QString& name);
  void ZeilenLoeschen(int first, int count);
  // Moves row `from` to the place `to` (both in 0..rowCount()-1).
  void ZeileVerschieben(int from, int to);
  // Orders the rows by word with German collation (ICU, as the word bank), stably;
  // rows without a word go last.
  void NachWortSortieren();

  // Marks the rows whose cleaned word and clue are those of a left-out entry
  // (`eintraege`: Quellwort and Beschreibung as the run read them) with `grund`; the
  // marks of an earlier run go.
  struct Fehlend {
    std::string Quellwort;
    std::string Beschreibung;
    std::string Grund;
  };
  void MarkiereFehlende(const std::vector<Fehlend>& eintraege);
  int FehlendAnzahl() const;
  bool IstFehlend(int row) const { return !fehlend_[static_cast<size_t>(row)].empty(); }

  // The first row from `start` on (wrapping round) whose word or clue holds `text`,
  // ignoring case; -1 when none does.
  int Finde(const QString& text, int start) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // After every check of the list (each change, new options).
  void Geprueft();

 private:
  friend class SetCellCommand;
  friend class InsertRowsCommand;
  friend class RemoveRowsCommand;
  friend class ReorderCommand;

  void DoSetRow(int row, const ListenZeile& z);
  void DoInsert(int at, const std::vector<ListenZeile>& rows);
  std::vector<ListenZeile> DoRemove(int first, int count);
  // Row i of the new order is old row order[i].
  void DoReorder(const std::vector<int>& order);
  void Recheck();
  // The index of the first finding of `row` in pruefung_.Befunde, or its end.
  size_t FirstFinding(int row) const;

  ListenDatei datei_;
  std::vector<std::string> fehlend_;  // per row: the left-out reason, or empty
  PruefOptionen optionen_;
  ListenPruefung pruefung_;
  QUndoStack undo_;
};

}  // namespace velmor::ui
