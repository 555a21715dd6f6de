// frmWortliste: the word list window "Velmor - Wortliste".
//
// A table of words and clues (WortlisteModel) edited in place, with undo, rows added,
// deleted and moved, find, sort by word, paste from a spreadsheet's or word
// processor's table, CSV/TSV import with a preview, recent files and files dropped on
// the window. Every row shows what a run would make of it; after a run the rows it
// left out are marked. Saving goes through the program's safe write (all or nothing,
// links and special files as for every output) and keeps the file's encoding and line
// ends unless the user chooses UTF-8. Closing with unsaved changes asks first.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "listcheck.h"
#include "services.h"
#include "tabelle.h"
#include "wortlistemodel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QTableWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QWidget;

namespace velmor::ui {

class frmWortliste : public QMainWindow {
  Q_OBJECT
 public:
  // `programFolder`: its templates and the temporary file `tempFile` are never written over.
  frmWortliste(Services services, QString programFolder, QString tempFile,
               QWidget* parent = nullptr);
  ~frmWortliste() override;

  WortlisteModel& Model() { return model_; }
  QTableView& Table() { return *tabWortliste; }
  // The file the list belongs to; empty for a new or imported list not yet saved.
  const QString& Pfad() const { return pfad_; }
  // True when the list has changes that are not in its file.
  bool Modified() const;

  // Opens `path` (a CSV or TSV file through the import dialog); a file that cannot be
  // read is named in a message and the list stays as it was. Asks about unsaved changes
  // first; false when the user cancelled or the file was refused.
  bool Oeffnen(const QString& path);
  // Reads a table file into a new list, with the import dialog; as Oeffnen.
  bool Importieren(const QString& path);
  // Saves to Pfad() (without one, as Speichern unter); false when not saved.
  bool Speichern();
  bool SpeichernUnter();
  // Pastes the clipboard's text: one cell's text into the current cell, rows of a
  // table (tab-separated, one column: words only) after the current row.
  void Einfuegen();
  // Pastes `text` as Einfuegen does.
  void FuegeTextEin(const QString& text);

  void SetOptionen(const PruefOptionen& optionen) { model_.SetOptionen(optionen); }
  void MarkiereFehlende(const std::vector<WortlisteModel::Fehlend>& eintraege);

  // The recent files, newest first (at most kMaxRecent, missing ones dropped).
  static constexpr int kMaxRecent = 8;
  static QStringList RecentFiles();

 signals:
  // The list was saved to `path`.
  void Gespeichert(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void BuildFindBar();
  // Asks about unsaved changes; false when the user cancelled (or saving failed).
  bool MaybeSave();
  bool SaveTo(const QString& path);
  void Neu();
  void mnuOeffnen_Click();
  void mnuImportieren_Click();
  void AddRecent(const QString& path);
  void FillRecentMenu();
  void ShowSummary();
  void FindNext();
  void AddRow();
  void DeleteRows();
  void MoveRow(int delta);
  void ClearCells();
  int CurrentRow() const;
  void SelectRow(int row);

  Services services_;
  QString programFolder_;
  QString tempFile_;
  QString pfad_;
  bool neverSaved_ = false;  // imported: no file holds it yet
  WortlisteModel model_;

  QTableView* tabWortliste;
  QLabel* lblZusammenfassung;
  QWidget* fraSuchen;
  QLineEdit* txtSuchen;
  QMenu* mnuZuletzt;
  QAction* mnuUtf8;
};

// The import dialog "Velmor - Tabelle importieren": separator, header row and the
// columns of word and clue, with a preview of the first rows.
class frmImport : public QDialog {
  Q_OBJECT
 public:
  frmImport(std::string bytes, QString path, Tabelle tabelle, QWidget* parent = nullptr);
  const Tabelle& Ergebnis() const { return tabelle_; }

 private:
  void Reparse();
  void FillPreview();

  std::string bytes_;
  QString path_;
  Tabelle tabelle_;
  QComboBox* cboTrenner;
  QCheckBox* chkUeberschrift;
  QComboBox* cboWort;
  QComboBox* cboBeschreibung;
  QTableWidget* tabVorschau;
  QLabel* lblFehler;
};

}  // namespace velmor::ui
