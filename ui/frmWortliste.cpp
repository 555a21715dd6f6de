/*
 * The word list window keeps one WortlisteModel on screen, and a dialog turns a CSV or TSV file
 * into such a list. Edits go into the model, and its undo stack together with neverSaved_ decides
 * whether there are unsaved changes. New, open and import ask through MaybeSave() before they load
 * the model, and then set pfad_, neverSaved_ and the UTF-8 check mark to match. Both save commands
 * end in SaveTo(), which moves that state on only after the file is written. The dialog keeps the
 * raw bytes so that it can split them again with another separator.
 */
#include "frmWortliste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <set>

#include "fileio.h"
#include "outputs.h"

namespace velmor::ui {

namespace {

const QString kTitle = QStringLiteral("Velmor - Wortliste");
const QString kRecentKey = QStringLiteral("Wortliste/Zuletzt");
// The program's settings file, as the other windows keep theirs.
const QString kOrganisation = QStringLiteral("Velmor");
const QString kApplication = QStringLiteral("Velmor");

// Goes by the suffix alone, in any case: "Woerter.CSV" counts as a table. A .txt file does not, so
// Oeffnen() reads it as a word list even when it holds tab-separated columns.
bool IsTableFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("csv") || suffix == QLatin1String("tsv") ||
         suffix == QLatin1String("tab");
}

// The table of the window: Enter goes down a row as in a spreadsheet (from the last row
// into a new one), Tab to the next cell; typing starts editing the current cell.
class ListTable : public QTableView {
 public:
  ListTable(WortlisteModel& model, QWidget* parent) : QTableView(parent), model_(model) {}

 protected:
  // Qt's delegate reports Enter in an open editor as SubmitModelCache, after the text has been
  // committed, while Tab comes with EditNextItem. Only the Enter case is changed here: the editor
  // closes without a move of its own, and Down() then picks the next cell.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    if (hint != QAbstractItemDelegate::SubmitModelCache) {
      QTableView::closeEditor(editor, hint);
      return;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    Down();
  }
  // Covers Enter when no editor is open. During editing the key goes on to the base class, so that
  // the step down comes from closeEditor() alone and not twice.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && state() != EditingState) {
      Down();
      return;
    }
    QTableView::keyPressEvent(event);
  }

 private:
  void Down() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    int row = current.row() + 1;
    // In a table of 5 rows with row 4 current, row becomes 5, which is not there yet, so a blank
    // row is inserted at 5 before the cell is selected. The column stays the same.
    if (row >= model_.rowCount()) {
      model_.ZeilenEinfuegen(row, {ListenZeile{"", "", false}}, QStringLiteral("Zeile hinzufügen"));
    }
    setCurrentIndex(model_.index(row, current.column()));
  }

  // Held in its own type because Down() needs ZeilenEinfuegen(), which the general model interface
  // of QTableView does not offer.
  WortlisteModel& model_;
};

}  // namespace

frmWortliste::frmWortliste(Services services, QString programFolder, QString tempFile,
                           QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      services_(services),
      programFolder_(std::move(programFolder)),
      tempFile_(std::move(tempFile)) {
  setObjectName(QStringLiteral("frmWortliste"));
  setWindowTitle(kTitle);
  setAcceptDrops(true);

  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(4, 4, 4, 4);
  tabWortliste = new ListTable(model_, client);
  tabWortliste->setObjectName(QStringLiteral("tabWortliste"));
  tabWortliste->setModel(&model_);
  tabWortliste->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
  tabWortliste->setSelectionBehavior(QAbstractItemView::SelectItems);
  tabWortliste->horizontalHeader()->setStretchLastSection(true);
  tabWortliste->setColumnWidth(WortlisteModel::kWort, 200);
  // One fixed height for all rows, taken from the font, so that it follows the user's font size.
  tabWortliste->verticalHeader()->setDefaultSectionSize(tabWortliste->fontMetrics().height() + 8);
  tabWortliste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tabWortliste->setWordWrap(false);
  layout->addWidget(tabWortliste);
  BuildFindBar();
  layout->addWidget(fraSuchen);
  setCentralWidget(client);

  lblZusammenfassung = new QLabel(this);
  lblZusammenfassung->setObjectName(QStringLiteral("lblZusammenfassung"));
  statusBar()->addWidget(lblZusammenfassung, 1);
  // The order matters from here on: BuildMenu() creates mnuUtf8, which Neu() checks, and
  // ShowSummary() writes to the label made above. Both must exist before Neu() loads the model.
  BuildMenu();
  connect(&model_, &WortlisteModel::Geprueft, this, &frmWortliste::ShowSummary);
  Neu();
  resize(640, 560);
}

frmWortliste::~frmWortliste() = default;

// An imported list counts as modified even with no edit, since no file holds it. Otherwise the
// undo stack decides, so undoing back to the saved state makes the list unmodified again.
bool frmWortliste::Modified() const { return !model_.Undo().isClean() || neverSaved_; }

void frmWortliste::BuildFindBar() {
  fraSuchen = new QWidget(this);
  fraSuchen->setObjectName(QStringLiteral("fraSuchen"));
  auto* row = new QHBoxLayout(fraSuchen);
  row->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("&Suchen:"), fraSuchen);
  txtSuchen = new QLineEdit(fraSuchen);
  txtSuchen->setObjectName(QStringLiteral("txtSuchen"));
  label->setBuddy(txtSuchen);
  auto* next = new QPushButton(QStringLiteral("&Weitersuchen"), fraSuchen);
  next->setObjectName(QStringLiteral("cmdWeitersuchen"));
  auto* close = new QPushButton(QStringLiteral("Schließen"), fraSuchen);
  close->setObjectName(QStringLiteral("cmdSuchenSchliessen"));
  row->addWidget(label);
  row->addWidget(txtSuchen, 1);
  row->addWidget(next);
  row->addWidget(close);
  connect(txtSuchen, &QLineEdit::returnPressed, this, &frmWortliste::FindNext);
  connect(next, &QPushButton::clicked, this, &frmWortliste::FindNext);
  // The focus goes back to the table, so that the next key typed reaches a cell and not the hidden
  // field.
  const auto hide = [this] {
    fraSuchen->hide();
    tabWortliste->setFocus();
  };
  connect(close, &QPushButton::clicked, this, hide);
  // Esc in the find bar closes it, as the button does.
  auto* escape = new QAction(fraSuchen);
  escape->setShortcut(QKeySequence(Qt::Key_Escape));
  // Limits Esc to the time the focus is inside the bar. In the table Esc keeps its usual meaning,
  // such as cancelling a cell edit.
  escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  fraSuchen->addAction(escape);
  connect(escape, &QAction::triggered, this, hide);
  fraSuchen->hide();
}

void frmWortliste::BuildMenu() {
  QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
  datei->setObjectName(QStringLiteral("mnuWlDatei"));
  // Adds one menu entry. The slot may be a member function or a lambda; `this` is the receiver or
  // context, so the connection ends with the window. An empty key sequence leaves the entry
  // without a shortcut.
  const auto add = [this](QMenu* menu, const char* name, const QString& text, QKeySequence key,
                          auto slot) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  // Neu() throws the list away without asking, so the question has to come first.
  add(datei, "mnuNeu", QStringLiteral("&Neu"), QKeySequence::New, [this] {
    if (MaybeSave()) Neu();
  });
  add(datei, "mnuOeffnen", QStringLiteral("Ö&ffnen…"), QKeySequence::Open,
      &frmWortliste::mnuOeffnen_Click);
  add(datei, "mnuImportieren", QStringLiteral("&Importieren…"), QKeySequence(Qt::CTRL | Qt::Key_I),
      &frmWortliste::mnuImportieren_Click);
  mnuZuletzt = datei->addMenu(QStringLiteral("&Zuletzt geöffnet"));
  mnuZuletzt->setObjectName(QStringLiteral("mnuZuletzt"));
  connect(mnuZuletzt, &QMenu::aboutToShow, this, &frmWortliste::FillRecentMenu);
  // Filled once now as well, because this also sets whether the submenu is enabled. A disabled
  // submenu cannot be opened, so aboutToShow alone would not be enough.
  FillRecentMenu();
  datei->addSeparator();
  add(datei, "mnuSpeichern", QStringLiteral("&Speichern"), QKeySequence::Save,
      [this] { Speichern(); });
  add(datei, "mnuSpeichernUnter", QStringLiteral("Speichern &unter…"),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SpeichernUnter(); });
  // Connected to triggered, which setChecked() does not emit. Neu(), Oeffnen(), Importieren() and
  // SaveTo() can therefore set the check mark without writing an encoding back into the model.
  mnuUtf8 = add(datei, "mnuUtf8", QStringLiteral("Als UTF-8 spei&chern"), QKeySequence(), [this] {
    model_.SetZeichensatz(mnuUtf8->isChecked() ? Kodierung::Utf8 : Kodierung::Windows1252);
  });
  mnuUtf8->setCheckable(true);
  datei->addSeparator();
  add(datei, "mnuSchliessen", QStringLiteral("Schl&ießen"), QKeySequence(Qt::CTRL | Qt::Key_W),
      [this] { close(); });

  QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
  bearbeiten->setObjectName(QStringLiteral("mnuBearbeiten"));
  // The undo stack makes these two actions itself and keeps their enabled state and text in step
  // with the next command.
  QAction* undo = model_.Undo().createUndoAction(this, QStringLiteral("&Rückgängig"));
  undo->setObjectName(QStringLiteral("mnuRueckgaengig"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = model_.Undo().createRedoAction(this, QStringLiteral("&Wiederholen"));
  redo->setObjectName(QStringLiteral("mnuWiederholen"));
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
  bearbeiten->addAction(undo);
  bearbeiten->addAction(redo);
  bearbeiten->addSeparator();
  // Paste and Delete are also keys of a line edit. While a cell editor or the find field has the
  // focus, it claims them for its own text before these shortcuts apply.
  add(bearbeiten, "mnuEinfuegen", QStringLiteral("&Einfügen"), QKeySequence::Paste,
      &frmWortliste::Einfuegen);
  add(bearbeiten, "mnuLeeren", QStringLiteral("Zellen &leeren"), QKeySequence::Delete,
      &frmWortliste::ClearCells);
  bearbeiten->addSeparator();
  QAction* zeileNeu = add(bearbeiten, "mnuZeileNeu", QStringLiteral("Zeile &hinzufügen"),
                          QKeySequence(Qt::CTRL | Qt::Key_Insert), &frmWortliste::AddRow);
  QAction* zeileWeg = add(bearbeiten, "mnuZeileLoeschen", QStringLiteral("Zeile l&öschen"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete), &frmWortliste::DeleteRows);
  QAction* hoch = add(bearbeiten, "mnuNachOben", QStringLiteral("Nach &oben"),
                      QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveRow(-1); });
  QAction* runter = add(bearbeiten, "mnuNachUnten", QStringLiteral("Nach &unten"),
                        QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveRow(1); });
  bearbeiten->addSeparator();
  add(bearbeiten, "mnuSuchen", QStringLiteral("&Suchen…"), QKeySequence::Find, [this] {
    fraSuchen->show();
    txtSuchen->setFocus();
    txtSuchen->selectAll();
  });
  add(bearbeiten, "mnuWeitersuchen", QStringLiteral("&Weitersuchen"), QKeySequence::FindNext,
      &frmWortliste::FindNext);
  QAction* sortieren = add(bearbeiten, "mnuSortieren", QStringLiteral("Nach &Wort sortieren"),
                           QKeySequence(), [this] { model_.NachWortSortieren(); });

  // The frequent row actions also as buttons above the table.
  QToolBar* bar = addToolBar(QStringLiteral("Zeilen"));
  bar->setObjectName(QStringLiteral("tbZeilen"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The buttons are the same QAction objects as the menu entries, so text and enabled state stay
  // equal in both places.
  for (QAction* a : {zeileNeu, zeileWeg, hoch, runter, sortieren}) bar->addAction(a);
  bar->setFocusPolicy(Qt::NoFocus);
}

// Puts up to three parts together: the check's summary, the number of words left out by the last
// run if it is above zero, and after a dash the remark on the list as a whole if there is one.
void frmWortliste::ShowSummary() {
  const ListenPruefung& p = model_.Pruefung();
  QString text = QString::fromStdString(p.Zusammenfassung());
  if (const int n = model_.FehlendAnzahl(); n > 0) {
    text += QStringLiteral(", %1 beim letzten Lauf nicht untergebracht").arg(n);
  }
  if (!p.Liste.empty()) text += QStringLiteral(" – ") + QString::fromStdString(p.Liste);
  lblZusammenfassung->setText(text);
}

// Discards the present list without a question; callers ask first. The empty path makes the next
// Speichern() ask for a file name, and neverSaved_ is false so that a blank list does not by
// itself count as unsaved.
void frmWortliste::Neu() {
  model_.Laden(ListenDatei{});
  pfad_.clear();
  neverSaved_ = false;
  mnuUtf8->setChecked(true);
}

// True means the caller may go on: nothing was unsaved, the save succeeded, or the user chose to
// discard. Discarding changes nothing here, so Modified() stays true until the caller replaces the
// list; closeEvent() relies on that.
bool frmWortliste::MaybeSave() {
  if (!Modified()) return true;
  const QString name = pfad_.isEmpty() ? QStringLiteral("Die Wortliste")
                                       : QStringLiteral("Die Wortliste \"%1\"").arg(pfad_);
  const auto choice = services_.Messages.AskSave(
      Message((name + QStringLiteral(" hat ungespeicherte Änderungen. Speichern?")).toStdString(),
              kTitle.toStdString(), MessageIcon::None));
  switch (choice) {
    case MessageBoxes::SaveChoice::Save:
      return Speichern();
    case MessageBoxes::SaveChoice::Discard:
      return true;
    case MessageBoxes::SaveChoice::Cancel:
      break;
  }
  return false;
}

bool frmWortliste::Oeffnen(const QString& path) {
  // Handed on before MaybeSave(), because Importieren() asks the question itself and the user
  // would otherwise see it twice.
  if (IsTableFile(path)) return Importieren(path);
  if (!MaybeSave()) return false;
  // The file is read into a local result first. The model, the path and the recent files change
  // only once reading has succeeded.
  auto liste = LiesListe(path.toStdString());
  if (!liste) {
    services_.Messages.Show(liste.error());
    return false;
  }
  model_.Laden(std::move(*liste));
  pfad_ = path;
  neverSaved_ = false;
  mnuUtf8->setChecked(model_.Datei().Zeichensatz == Kodierung::Utf8);
  AddRecent(path);
  return true;
}

bool frmWortliste::Importieren(const QString& path) {
  if (!MaybeSave()) return false;
  const std::string file = path.toStdString();
  auto bytes = LiesTabellenBytes(file);
  // A read error is carried over into the table's result, so the one check below handles both a
  // file that cannot be read and one that cannot be split into a table.
  auto tabelle = bytes ? LiesTabelle(*bytes, file) : Result<Tabelle>(bytes.error());
  if (!tabelle) {
    services_.Messages.Show(tabelle.error());
    return false;
  }
  // The bytes may be moved only now, after LiesTabelle() has used them. A valid tabelle also means
  // that bytes holds a value.
  frmImport dialog(std::move(*bytes), path, std::move(*tabelle), this);
  if (dialog.exec() != QDialog::Accepted) return false;
  ListenDatei liste;
  liste.Zeilen = TabellenZeilen(dialog.Ergebnis());
  model_.Laden(std::move(liste));
  pfad_.clear();
  neverSaved_ = true;  // the table file stays as it is; the list needs a name of its own
  mnuUtf8->setChecked(true);
  return true;
}

void frmWortliste::mnuOeffnen_Click() {
  const FileDialogResult chosen = services_.dlgDatei.ShowOpen(
      {QStringLiteral("Wortliste öffnen"),
       QStringLiteral("Textdateien (*.txt)|*.txt|Tabellen (*.csv;*.tsv)|*.csv;*.tsv|"
                      "Alle Dateien (*.*)|*.*"),
       pfad_});
  if (!chosen) {
    services_.Messages.Show(chosen.error());
    return;
  }
  // Three outcomes are possible: an error, shown above; a result without a path, where nothing
  // happens; and a chosen path. The return value of Oeffnen() is not needed, as it shows its own
  // messages.
  if (chosen->has_value()) Oeffnen(chosen->value());
}

// Calls Importieren() directly instead of going through the suffix check in Oeffnen(). This is the
// way to bring in a .txt file as a table.
void frmWortliste::mnuImportieren_Click() {
  const FileDialogResult chosen = services_.dlgDatei.ShowOpen(
      {QStringLiteral("Tabelle importieren"),
       QStringLiteral("Tabellen (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt|Alle Dateien (*.*)|*.*"),
       QString()});
  if (!chosen) {
    services_.Messages.Show(chosen.error());
    return;
  }
  if (chosen->has_value()) Importieren(chosen->value());
}

bool frmWortliste::Speichern() {
  if (pfad_.isEmpty()) return SpeichernUnter();
  return SaveTo(pfad_);
}

// A cancelled dialog or a failed write leaves pfad_ as it was, since only SaveTo() sets it, and
// only at its end.
bool frmWortliste::SpeichernUnter() {
  FileDialogRequest request{QStringLiteral("Wortliste speichern unter..."),
                            QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"),
                            pfad_};
  request.AddSuffix = true;
  const FileDialogResult chosen = services_.dlgDatei.ShowSave(request);
  if (!chosen) {
    services_.Messages.Show(chosen.error());
    return false;
  }
  if (!chosen->has_value()) return false;
  return SaveTo(chosen->value());
}

// Builds the complete bytes first, then checks the target, then writes. Each failure returns false
// before pfad_, neverSaved_ and the clean mark are touched, so the list still counts as unsaved if
// it did before.
bool frmWortliste::SaveTo(const QString& path) {
  auto bytes = ListeAlsBytes(model_.Datei());
  if (!bytes && model_.Datei().Zeichensatz == Kodierung::Windows1252) {
    // The file's code page cannot hold a new character: UTF-8 only when the user says so.
    if (!services_.Messages.Ask(
            Message(bytes.error().Text + " Die Liste stattdessen als UTF-8 speichern?",
                    kTitle.toStdString(), MessageIcon::None))) {
      return false;
    }
    model_.SetZeichensatz(Kodierung::Utf8);
    mnuUtf8->setChecked(true);
    // Encoded again in place of the failed result, so the check below covers both the first and
    // the second attempt.
    bytes = ListeAlsBytes(model_.Datei());
  }
  if (!bytes) {
    services_.Messages.Show(bytes.error());
    return false;
  }
  const std::string target = path.toStdString();
  // Files the target must not coincide with: those ProgramFiles() names for the program folder,
  // and the temporary file. CheckDistinct() has to run before the write, because its error is what
  // keeps WriteFilesAtomically() from being called.
  std::vector<KeptFile> kept = output::ProgramFiles(QDir(programFolder_).path().toStdString());
  kept.push_back({tempFile_.toStdString(), "Die temporäre Datei"});
  const std::vector<FileWrite> files = {{target, *bytes, "Die Wortliste"}};
  Status st = CheckDistinct(files, kept);
  if (st) st = WriteFilesAtomically(files);
  if (!st) {
    services_.Messages.Show(st.error());
    return false;
  }
  pfad_ = path;
  neverSaved_ = false;
  // Marks the present undo position as the one the file holds; Modified() and closeEvent() measure
  // from it. The signal comes last, so that its receivers already see the new Pfad() and an
  // unmodified list.
  model_.Undo().setClean();
  AddRecent(path);
  emit Gespeichert(path);
  return true;
}

QStringList frmWortliste::RecentFiles() {
  QStringList kept;
  // toStringList() returns a list of its own, which the loop keeps alive after the temporary
  // QSettings object is gone. Missing files and duplicates are skipped without using up a place,
  // so later entries move up.
  for (const QString& p : QSettings(QSettings::UserScope, kOrganisation, kApplication)
                              .value(kRecentKey)
                              .toStringList()) {
    if (QFileInfo::exists(p) && !kept.contains(p)) kept << p;
    if (kept.size() == kMaxRecent) break;
  }
  return kept;
}

// Stores the absolute path, so a file opened once by a relative and once by its full path gives
// one entry. With 8 entries a new file makes 9 and the oldest drops out; a file already listed
// just moves to the front.
void frmWortliste::AddRecent(const QString& path) {
  QStringList list = RecentFiles();
  const QString full = QFileInfo(path).absoluteFilePath();
  list.removeAll(full);
  list.prepend(full);
  while (list.size() > kMaxRecent) list.removeLast();
  QSettings(QSettings::UserScope, kOrganisation, kApplication).setValue(kRecentKey, list);
  FillRecentMenu();
}

void frmWortliste::FillRecentMenu() {
  mnuZuletzt->clear();
  const QStringList files = RecentFiles();
  int n = 0;
  for (const QString& f : files) {
    // The number becomes the access key, &1 to &8, which works because kMaxRecent is below 10. The
    // path is put in last, so a percent sign followed by a digit in a file name is not taken for a
    // placeholder.
    QAction* a = mnuZuletzt->addAction(QStringLiteral("&%1 %2").arg(++n).arg(f));
    connect(a, &QAction::triggered, this, [this, f] { Oeffnen(f); });
  }
  mnuZuletzt->setEnabled(!files.isEmpty());
}

// Gives -1 without a current cell, so that CurrentRow() + 1 is row 0 for a search that starts at
// the top.
int frmWortliste::CurrentRow() const {
  const QModelIndex i = tabWortliste->currentIndex();
  return i.isValid() ? i.row() : -1;
}

// Keeps the current column. Without a current cell the column is -1, which max() turns into 0.
void frmWortliste::SelectRow(int row) {
  const int column = std::max(tabWortliste->currentIndex().column(), 0);
  tabWortliste->setCurrentIndex(model_.index(row, column));
  tabWortliste->scrollTo(model_.index(row, column));
}

// With row 2 current the blank row goes in at 3. Without a current cell it goes to the end: with 5
// rows it is inserted at 5, the count becomes 6, and row 5 is selected.
void frmWortliste::AddRow() {
  const int at = CurrentRow() + 1;
  model_.ZeilenEinfuegen(CurrentRow() < 0 ? model_.rowCount() : at, {ListenZeile{"", "", false}},
                         QStringLiteral("Zeile hinzufügen"));
  SelectRow(CurrentRow() < 0 ? model_.rowCount() - 1 : at);
  tabWortliste->setCurrentIndex(model_.index(tabWortliste->currentIndex().row(), 0));
  tabWortliste->setFocus();
}

void frmWortliste::DeleteRows() {
  // Several selected cells of one row must delete that row once, which the set ensures. It also
  // keeps the rows in ascending order for the loop below.
  std::set<int> rows;
  for (const QModelIndex& i : tabWortliste->selectionModel()->selectedIndexes())
    rows.insert(i.row());
  if (rows.empty() && CurrentRow() >= 0) rows.insert(CurrentRow());
  if (rows.empty()) return;
  model_.Undo().beginMacro(QStringLiteral("Zeilen löschen"));
  // Goes from the bottom up, since each deletion shifts the rows below it. For rows 2 and 5,
  // deleting 2 first would move the old row 5 to 4. The macro makes all deletions one undo step.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) model_.ZeilenLoeschen(*it, 1);
  model_.Undo().endMacro();
  // Selects what now stands where the first deleted row was, or the last row. With 6 rows and rows
  // 4 and 5 deleted, 4 remain and min(4, 3) gives row 3.
  if (model_.rowCount() > 0) SelectRow(std::min(*rows.begin(), model_.rowCount() - 1));
}

// Does nothing at the top and bottom ends or without a current row. The selection follows the
// moved row, so pressing the key again moves the same row further.
void frmWortliste::MoveRow(int delta) {
  const int row = CurrentRow();
  const int to = row + delta;
  if (row < 0 || to < 0 || to >= model_.rowCount()) return;
  model_.ZeileVerschieben(row, to);
  SelectRow(to);
}

void frmWortliste::ClearCells() {
  const QModelIndexList cells = tabWortliste->selectionModel()->selectedIndexes();
  model_.Undo().beginMacro(QStringLiteral("Zellen leeren"));
  for (const QModelIndex& i : cells) model_.setData(i, QString(), Qt::EditRole);
  model_.Undo().endMacro();
}

// With the bar hidden, the first call only opens it. Otherwise the search starts below the current
// row, and since a hit becomes the current row, each further call goes on from there.
void frmWortliste::FindNext() {
  if (!fraSuchen->isVisible()) {
    fraSuchen->show();
    txtSuchen->setFocus();
    return;
  }
  const int row = model_.Finde(txtSuchen->text(), CurrentRow() + 1);
  if (row < 0) {
    statusBar()->showMessage(QStringLiteral("\"%1\" wurde nicht gefunden.").arg(txtSuchen->text()),
                             5000);
    return;
  }
  SelectRow(row);
}

void frmWortliste::Einfuegen() { FuegeTextEin(QApplication::clipboard()->text()); }

void frmWortliste::FuegeTextEin(const QString& text) {
  QString trimmed = text;
  // Programs often end copied text with a line break. Without this step "Hund\r\n" would count as
  // a table row instead of the text of one cell.
  while (trimmed.endsWith(QLatin1Char('\n')) || trimmed.endsWith(QLatin1Char('\r')))
    trimmed.chop(1);
  if (trimmed.isEmpty()) return;
  const QModelIndex current = tabWortliste->currentIndex();
  if (current.isValid() && !trimmed.contains(QLatin1Char('\t')) &&
      !trimmed.contains(QLatin1Char('\n')) && !trimmed.contains(QLatin1Char('\r'))) {
    model_.setData(current, trimmed.trimmed(), Qt::EditRole);  // one cell's text
    return;
  }
  auto tabelle = LiesTabelle(text.toStdString(), "Zwischenablage", '\t');
  if (!tabelle) {
    services_.Messages.Show(tabelle.error());
    return;
  }
  std::vector<ListenZeile> rows = TabellenZeilen(*tabelle);
  if (rows.empty()) return;
  // The count is taken before rows is moved away. Pasting 4 rows with row 2 current gives at = 3,
  // and rows 3 to 6 are selected below.
  const int at = current.isValid() ? current.row() + 1 : model_.rowCount();
  const int count = static_cast<int>(rows.size());
  model_.ZeilenEinfuegen(at, std::move(rows), QStringLiteral("Einfügen"));
  SelectRow(at);
  // Comes after SelectRow(), whose setCurrentIndex() sets a selection of its own. With all pasted
  // rows selected, DeleteRows() and ClearCells() act on the whole block at once.
  tabWortliste->selectionModel()->select(
      QItemSelection(model_.index(at, 0), model_.index(at + count - 1, 1)),
      QItemSelectionModel::ClearAndSelect);
}

void frmWortliste::MarkiereFehlende(const std::vector<WortlisteModel::Fehlend>& eintraege) {
  model_.MarkiereFehlende(eintraege);
}

void frmWortliste::closeEvent(QCloseEvent* event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  // Discarded: the window opens again with the list as its file holds it.
  if (Modified()) {
    // The saved state can still be reached in the undo stack, so going back to that index restores
    // it without reading the file. cleanIndex() is -1 when it is lost, for example when the user
    // undid past it and then made a new edit.
    if (!neverSaved_ && model_.Undo().cleanIndex() >= 0) {
      model_.Undo().setIndex(model_.Undo().cleanIndex());
    } else {
      // The path is copied first because Neu() clears pfad_. An imported list has no file to
      // return to, so the window is left with a blank list, as it is when the file can no longer
      // be read.
      const QString path = neverSaved_ ? QString() : pfad_;
      Neu();
      if (auto liste = LiesListe(path.toStdString()); !path.isEmpty() && liste) {
        model_.Laden(std::move(*liste));
        pfad_ = path;
      }
    }
  }
  event->accept();
}

// Looks only at the first URL, as dropEvent() does: of several files dropped together, the first
// is opened.
void frmWortliste::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile()) {
    event->acceptProposedAction();
  }
}

void frmWortliste::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  // Copied by value, since the event is gone by the time the queued call runs. If the window is
  // destroyed before then, Qt drops the call, because `this` is its context.
  const QString path = urls.first().toLocalFile();
  // Opened once the drop has finished, so that the source program is not held up by a
  // question or the import dialog.
  QMetaObject::invokeMethod(
      this, [this, path] { Oeffnen(path); }, Qt::QueuedConnection);
}

// Starts from the table the caller has already parsed. The handlers write each choice straight
// into tabelle_, so it is up to date when the dialog is accepted.
frmImport::frmImport(std::string bytes, QString path, Tabelle tabelle, QWidget* parent)
    : QDialog(parent),
      bytes_(std::move(bytes)),
      path_(std::move(path)),
      tabelle_(std::move(tabelle)) {
  setObjectName(QStringLiteral("frmImport"));
  setWindowTitle(QStringLiteral("Velmor - Tabelle importieren"));
  auto* layout = new QVBoxLayout(this);
  auto* file = new QLabel(QStringLiteral("Datei: %1").arg(path_), this);
  file->setWordWrap(true);
  layout->addWidget(file);
  auto* form = new QFormLayout;
  cboTrenner = new QComboBox(this);
  cboTrenner->setObjectName(QStringLiteral("cboTrenner"));
  cboTrenner->addItem(QStringLiteral("Semikolon (;)"), QVariant(int(';')));
  cboTrenner->addItem(QStringLiteral("Komma (,)"), QVariant(int(',')));
  cboTrenner->addItem(QStringLiteral("Tabulator"), QVariant(int('\t')));
  // Looks the separator up by the character code stored with each entry. One that is not offered
  // gives -1 and leaves the box without a selection. This happens before the signal is connected,
  // so it does not trigger Reparse().
  cboTrenner->setCurrentIndex(cboTrenner->findData(int(tabelle_.Trenner)));
  form->addRow(QStringLiteral("&Trennzeichen:"), cboTrenner);
  chkUeberschrift = new QCheckBox(QStringLiteral("&Erste Zeile ist Überschrift"), this);
  chkUeberschrift->setObjectName(QStringLiteral("chkUeberschrift"));
  form->addRow(QString(), chkUeberschrift);
  cboWort = new QComboBox(this);
  cboWort->setObjectName(QStringLiteral("cboWort"));
  form->addRow(QStringLiteral("Spalte &Wort:"), cboWort);
  cboBeschreibung = new QComboBox(this);
  cboBeschreibung->setObjectName(QStringLiteral("cboBeschreibung"));
  form->addRow(QStringLiteral("Spalte &Beschreibung:"), cboBeschreibung);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("Vorschau der ersten Zeilen:"), this));
  tabVorschau = new QTableWidget(this);
  tabVorschau->setObjectName(QStringLiteral("tabVorschau"));
  tabVorschau->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(tabVorschau, 1);
  lblFehler = new QLabel(this);
  lblFehler->setWordWrap(true);
  layout->addWidget(lblFehler);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Importieren"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(cboTrenner, &QComboBox::currentIndexChanged, this, &frmImport::Reparse);
  connect(chkUeberschrift, &QCheckBox::toggled, this, [this](bool on) {
    tabelle_.Ueberschrift = on;
    FillPreview();
  });
  connect(cboWort, &QComboBox::activated, this, [this](int i) {
    tabelle_.WortSpalte = i;
    FillPreview();
  });
  connect(cboBeschreibung, &QComboBox::activated, this, [this](int i) {
    // Entry 0 is "(keine)" and stands for -1, no column; entry 1 is column 0. FillPreview() adds
    // the 1 back.
    tabelle_.BeschreibungSpalte = i - 1;
    FillPreview();
  });
  FillPreview();
  resize(560, 420);
}

// Splits the kept bytes again without reading the file anew. On success the header and column
// settings come from the new result and replace earlier choices; on failure tabelle_ and the
// preview stay as they were.
void frmImport::Reparse() {
  const char trenner = static_cast<char>(cboTrenner->currentData().toInt());
  auto t = LiesTabelle(bytes_, path_.toStdString(), trenner);
  if (!t) {
    lblFehler->setText(QString::fromStdString(t.error().Text));
    return;
  }
  tabelle_ = std::move(*t);
  FillPreview();
}

void frmImport::FillPreview() {
  // At least one column, so that cboWort has an entry and spalten - 1 below does not become
  // negative.
  const int spalten = std::max(tabelle_.Spalten(), 1);
  // The controls are silent until the function returns. Otherwise a changed header setting would
  // emit toggled, whose handler calls FillPreview() again in the middle of this run.
  const QSignalBlocker b1(chkUeberschrift), b2(cboWort), b3(cboBeschreibung);
  chkUeberschrift->setChecked(tabelle_.Ueberschrift);
  cboWort->clear();
  cboBeschreibung->clear();
  cboBeschreibung->addItem(QStringLiteral("(keine)"));
  for (int c = 0; c < spalten; ++c) {
    QString name = QStringLiteral("Spalte %1").arg(c + 1);
    // Rows can differ in length, so the first row is checked before its cell is read. A header
    // "Begriff;Hinweis" gives "Spalte 1 (Begriff)" and "Spalte 2 (Hinweis)"; a column beyond it
    // keeps its plain number.
    if (tabelle_.Ueberschrift && !tabelle_.Zeilen.empty() &&
        static_cast<size_t>(c) < tabelle_.Zeilen.front().size()) {
      name += QStringLiteral(" (%1)").arg(QString::fromStdString(tabelle_.Zeilen.front()[c]));
    }
    cboWort->addItem(name);
    cboBeschreibung->addItem(name);
  }
  cboWort->setCurrentIndex(std::min(tabelle_.WortSpalte, spalten - 1));
  cboBeschreibung->setCurrentIndex(tabelle_.BeschreibungSpalte + 1);
  // The first rows as they will be imported.
  const std::vector<ListenZeile> rows = TabellenZeilen(tabelle_);
  // The preview stops at 10 rows, while the label at the end gives the number of all rows to be
  // imported.
  const int shown = static_cast<int>(std::min<size_t>(rows.size(), 10));
  tabVorschau->clear();
  tabVorschau->setColumnCount(2);
  tabVorschau->setRowCount(shown);
  tabVorschau->setHorizontalHeaderLabels({QStringLiteral("Wort"), QStringLiteral("Beschreibung")});
  tabVorschau->horizontalHeader()->setStretchLastSection(true);
  for (int r = 0; r < shown; ++r) {
    // The table takes ownership of the items, and clear() above has deleted those of the previous
    // preview.
    tabVorschau->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(rows[r].Wort)));
    tabVorschau->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(rows[r].Beschreibung)));
  }
  // The same label shows the errors of Reparse(), so a successful preview also replaces an earlier
  // error text.
  lblFehler->setText(QStringLiteral("%1 Zeilen werden übernommen.").arg(rows.size()));
}

}  // namespace velmor::ui
