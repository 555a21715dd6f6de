/*
 * Holds the rows of a word list for Qt's views and makes changes to them undoable. The public
 * methods check their arguments and push a command; the push runs redo() at once, which calls the
 * matching Do method, and that alters the rows. Each Do method keeps fehlend_ in step with the
 * rows, tells the views and ends with Recheck(), which replaces pruefung_. data() answers from
 * these three, so their row numbers must agree. Laden() bypasses the stack and clears it.
 */
#include "wortlistemodel.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QStyle>
#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "text.h"
#include "wortliste.h"

namespace velmor::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// One cell typed over: the row before and after (the first edit of a line without
// ";" gives it one).
class SetCellCommand : public QUndoCommand {
 public:
  SetCellCommand(WortlisteModel& m, int row, ListenZeile before, ListenZeile after)
      : QUndoCommand(QStringLiteral("Bearbeiten")),
        m_(m),
        row_(row),
        before_(std::move(before)),
        after_(std::move(after)) {}
  void redo() override { m_.DoSetRow(row_, after_); }
  void undo() override { m_.DoSetRow(row_, before_); }

 private:
  WortlisteModel& m_;
  int row_;
  // Whole rows, since an edit of one cell can change Trenner as well.
  ListenZeile before_, after_;
};

class InsertRowsCommand : public QUndoCommand {
 public:
  InsertRowsCommand(WortlisteModel& m, int at, std::vector<ListenZeile> rows, const QString& name)
      : QUndoCommand(name), m_(m), at_(at), rows_(std::move(rows)) {}
  void redo() override { m_.DoInsert(at_, rows_); }
  void undo() override { m_.DoRemove(at_, static_cast<int>(rows_.size())); }

 private:
  WortlisteModel& m_;
  int at_;
  std::vector<ListenZeile> rows_;
};

class RemoveRowsCommand : public QUndoCommand {
 public:
  RemoveRowsCommand(WortlisteModel& m, int first, int count)
      : QUndoCommand(QStringLiteral("Zeilen löschen")), m_(m), first_(first), count_(count) {}
  void redo() override { removed_ = m_.DoRemove(first_, count_); }
  void undo() override { m_.DoInsert(first_, removed_); }

 private:
  WortlisteModel& m_;
  int first_, count_;
  std::vector<ListenZeile> removed_;
};

// A new order of all rows (a move, the sort): row i of the new order is old row order[i].
class ReorderCommand : public QUndoCommand {
 public:
  // inverse_ is sized from order_, not from the parameter, which is empty after the move; order_
  // must therefore be declared first. For order {1, 2, 0} the loop gives inverse {2, 0, 1}.
  ReorderCommand(WortlisteModel& m, std::vector<int> order, const QString& name)
      : QUndoCommand(name), m_(m), order_(std::move(order)), inverse_(order_.size()) {
    for (size_t i = 0; i < order_.size(); ++i) inverse_[static_cast<size_t>(order_[i])] = int(i);
  }
  void redo() override { m_.DoReorder(order_); }
  void undo() override { m_.DoReorder(inverse_); }

 private:
  WortlisteModel& m_;
  std::vector<int> order_, inverse_;
};

WortlisteModel::WortlisteModel(QObject* parent) : QAbstractTableModel(parent) { Recheck(); }

void WortlisteModel::Laden(ListenDatei datei) {
  beginResetModel();
  datei_ = std::move(datei);
  // One empty mark per new row, set before the reset ends, because views then call data(), which
  // indexes fehlend_ by row.
  fehlend_.assign(datei_.Zeilen.size(), std::string());
  endResetModel();
  // The old commands hold row numbers of the former list and must not run on this one.
  undo_.clear();
  Recheck();
}

void WortlisteModel::SetOptionen(const PruefOptionen& optionen) {
  optionen_ = optionen;
  Recheck();
}

void WortlisteModel::Recheck() {
  pruefung_ = PruefeListe(datei_.Zeilen, optionen_);
  if (!datei_.Zeilen.empty()) {
    // Duplicates and marks of other rows may have changed: every shown cell again.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 1),
                     {Qt::DecorationRole, Qt::ToolTipRole, Qt::BackgroundRole});
  }
  emit Geprueft();
}

// Binary search, which needs Befunde sorted by Zeile. With findings at rows 2, 2 and 5, row 2
// gives 0, row 3 gives 2 and row 9 gives 3, the end. For a row without findings the result is thus
// a later row's finding or the end, so callers must check both before they use it.
size_t WortlisteModel::FirstFinding(int row) const {
  const auto& b = pruefung_.Befunde;
  return static_cast<size_t>(
      std::lower_bound(b.begin(), b.end(), row,
                       [](const ZeilenBefund& f, int r) { return f.Zeile < r; }) -
      b.begin());
}

QString WortlisteModel::Befunde(int row) const {
  QStringList lines;
  const auto& b = pruefung_.Befunde;
  for (size_t i = FirstFinding(row); i < b.size() && b[i].Zeile == row; ++i) {
    lines << (b[i].Art == Befundart::Fehler ? QStringLiteral("Fehler: ")
                                            : QStringLiteral("Hinweis: ")) +
                 Q(b[i].Text);
  }
  if (IstFehlend(row)) {
    lines << QStringLiteral("Beim letzten Lauf nicht untergebracht: ") +
                 Q(fehlend_[static_cast<size_t>(row)]) + QStringLiteral(".");
  }
  return lines.join(QLatin1Char('\n'));
}

int WortlisteModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(datei_.Zeilen.size());
}

int WortlisteModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant WortlisteModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const ListenZeile& z = datei_.Zeilen[static_cast<size_t>(row)];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Q(index.column() == kWort ? z.Wort : z.Beschreibung);
    case Qt::ToolTipRole: {
      const QString text = Befunde(row);
      return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::DecorationRole: {
      if (index.column() != kWort) return {};
      const size_t first = FirstFinding(row);
      bool fehler = false, hinweis = false;
      for (size_t i = first; i < pruefung_.Befunde.size() && pruefung_.Befunde[i].Zeile == row;
           ++i) {
        (pruefung_.Befunde[i].Art == Befundart::Fehler ? fehler : hinweis) = true;
      }
      // A fault first, then a remark; a row only left out by the run has its own icon.
      const QStyle::StandardPixmap icon = fehler    ? QStyle::SP_MessageBoxCritical
                                          : hinweis ? QStyle::SP_MessageBoxWarning
                                                    : QStyle::SP_MessageBoxInformation;
      // The information icon is the fallback above, so a row with neither finding nor mark has to
      // leave here.
      if (!fehler && !hinweis && !IstFehlend(row)) return {};
      return QApplication::style()->standardIcon(icon);
    }
    case Qt::BackgroundRole:
      // The rows the last run left out stand out at a glance.
      if (IstFehlend(row)) return QColor(255, 236, 204);
      return {};
    default:
      return {};
  }
}

QVariant WortlisteModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;  // the line number in the file
  return section == kWort ? QStringLiteral("Wort") : QStringLiteral("Beschreibung");
}

Qt::ItemFlags WortlisteModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool WortlisteModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // A reference into the list: the command below takes it by value, so the old row is copied
  // before redo() overwrites it.
  const ListenZeile& before = datei_.Zeilen[static_cast<size_t>(index.row())];
  ListenZeile after = before;
  (index.column() == kWort ? after.Wort : after.Beschreibung) = value.toString().toStdString();
  // An edited row is written as "word;clue"; one emptied completely as an empty line.
  after.Trenner = !after.Wort.empty() || !after.Beschreibung.empty();
  if (after == before) return false;
  undo_.push(new SetCellCommand(*this, index.row(), before, std::move(after)));
  return true;
}

void WortlisteModel::ZeilenEinfuegen(int at, std::vector<ListenZeile> rows, const QString& name) {
  if (rows.empty()) return;
  at = std::clamp(at, 0, rowCount());
  undo_.push(new InsertRowsCommand(*this, at, std::move(rows), name));
}

void WortlisteModel::ZeilenLoeschen(int first, int count) {
  // Cut to the rows there are: of 10 rows, first 8 and count 5 remove 2. A `first` past the end
  // leaves no positive count.
  count = std::min(count, rowCount() - first);
  if (first < 0 || count <= 0) return;
  undo_.push(new RemoveRowsCommand(*this, first, count));
}

void WortlisteModel::ZeileVerschieben(int from, int to) {
  const int n = rowCount();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  order.erase(order.begin() + from);
  // `to` is the row's final place, counted after it was taken out: with 4 rows, from 0 to 2 gives
  // 1, 2, 0, 3.
  order.insert(order.begin() + to, from);
  undo_.push(new ReorderCommand(*this, std::move(order), QStringLiteral("Zeile verschieben")));
}

void WortlisteModel::NachWortSortieren() {
  const size_t n = datei_.Zeilen.size();
  std::vector<icu::UnicodeString> keys(n);
  for (size_t i = 0; i < n; ++i) {
    const std::u32string w = ToUpper(CleanSourceWord(FromUtf8(datei_.Zeilen[i].Wort)));
    keys[i] = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(w.data()),
                                            static_cast<int32_t>(w.size()));
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::getGermany(), status));
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const icu::UnicodeString& ka = keys[static_cast<size_t>(a)];
    const icu::UnicodeString& kb = keys[static_cast<size_t>(b)];
    // Exactly one key is empty here; the row that has a word goes first. Words "b", "", "a" give
    // the order {2, 0, 1}.
    if (ka.isEmpty() != kb.isEmpty()) return static_cast<bool>(kb.isEmpty());
    // Without a collator the rows are still ordered, by plain UTF-16 code units.
    if (U_FAILURE(status) || !collator) return static_cast<bool>(ka < kb);
    UErrorCode s = U_ZERO_ERROR;
    return collator->compare(ka, kb, s) == UCOL_LESS;
  });
  // The order started as 0..n-1, so if it is still ascending no row moved and no undo step is
  // made.
  if (std::is_sorted(order.begin(), order.end())) return;
  undo_.push(new ReorderCommand(*this, std::move(order), QStringLiteral("Sortieren")));
}

// Marks are no part of the undo history: undoing a removal or an edit brings the row back
// unmarked, while a reorder carries them along.
void WortlisteModel::MarkiereFehlende(const std::vector<Fehlend>& eintraege) {
  std::fill(fehlend_.begin(), fehlend_.end(), std::string());
  // Looked up by word and clue, so that a large list with many left out stays quick.
  std::unordered_map<std::string, const std::string*> grund;
  grund.reserve(eintraege.size());
  const auto key = [](const std::string& wort, const std::string& clue) {
    // The zero byte keeps the pairs apart: "ab" with "c" and "a" with "bc" would otherwise share
    // one key.
    return std::string(wort).append(1, '\0').append(clue);
  };
  // emplace() keeps the first entry of equal keys. The map points into `eintraege`, which outlives
  // it.
  for (const Fehlend& f : eintraege) grund.emplace(key(f.Quellwort, f.Beschreibung), &f.Grund);
  if (!grund.empty()) {
    for (size_t i = 0; i < datei_.Zeilen.size(); ++i) {
      const ListenZeile& z = datei_.Zeilen[i];
      if (!z.Trenner) continue;
      const auto it = grund.find(
          key(ToUtf8(CleanSourceWord(FromUtf8(z.Wort))), CleanSourceClue(z.Beschreibung)));
      // Duplicate rows each get the mark; an empty Grund leaves them unmarked, since an empty
      // string means no mark.
      if (it != grund.end()) fehlend_[i] = *it->second;
    }
  }
  // Also needed when nothing was left out: it makes the views redraw, so that the former marks
  // vanish.
  Recheck();
}

int WortlisteModel::FehlendAnzahl() const {
  return static_cast<int>(std::count_if(fehlend_.begin(), fehlend_.end(),
                                        [](const std::string& s) { return !s.empty(); }));
}

int WortlisteModel::Finde(const QString& text, int start) const {
  const int n = rowCount();
  if (text.isEmpty() || n == 0) return -1;
  for (int k = 0; k < n; ++k) {
    // Starts with `start` itself: 5 rows and start 3 give 3, 4, 0, 1, 2. A negative start counts
    // as 0.
    const int row = (std::max(start, 0) + k) % n;
    const ListenZeile& z = datei_.Zeilen[static_cast<size_t>(row)];
    if (Q(z.Wort).contains(text, Qt::CaseInsensitive) ||
        Q(z.Beschreibung).contains(text, Qt::CaseInsensitive)) {
      return row;
    }
  }
  return -1;
}

void WortlisteModel::DoSetRow(int row, const ListenZeile& z) {
  datei_.Zeilen[static_cast<size_t>(row)] = z;
  fehlend_[static_cast<size_t>(row)].clear();  // changed since the run
  // Without roles this means all of them; Recheck() announces only icon, tooltip and background,
  // so the changed text needs it.
  emit dataChanged(index(row, 0), index(row, 1));
  Recheck();
}

void WortlisteModel::DoInsert(int at, const std::vector<ListenZeile>& rows) {
  // The last row is inclusive: 3 rows inserted at 2 are announced as 2 to 4.
  beginInsertRows(QModelIndex(), at, at + static_cast<int>(rows.size()) - 1);
  datei_.Zeilen.insert(datei_.Zeilen.begin() + at, rows.begin(), rows.end());
  fehlend_.insert(fehlend_.begin() + at, rows.size(), std::string());
  endInsertRows();
  Recheck();
}

std::vector<ListenZeile> WortlisteModel::DoRemove(int first, int count) {
  beginRemoveRows(QModelIndex(), first, first + count - 1);
  // Copied out before the erase, for the undo; the marks in fehlend_ are not kept.
  std::vector<ListenZeile> removed(datei_.Zeilen.begin() + first,
                                   datei_.Zeilen.begin() + first + count);
  datei_.Zeilen.erase(datei_.Zeilen.begin() + first, datei_.Zeilen.begin() + first + count);
  fehlend_.erase(fehlend_.begin() + first, fehlend_.begin() + first + count);
  endRemoveRows();
  Recheck();
  return removed;
}

// `order` must hold each row number exactly once, since the rows are moved out of the old list.
// Persistent indexes, such as those of a selection, have to be translated here: newRow maps old to
// new, so with order {1, 2, 0} an index at row 0 goes to row 2.
void WortlisteModel::DoReorder(const std::vector<int>& order) {
  emit layoutAboutToBeChanged();
  // Read after the signal, as views may create persistent indexes in answer to it.
  const QModelIndexList before = persistentIndexList();
  std::vector<int> newRow(order.size());
  for (size_t i = 0; i < order.size(); ++i) newRow[static_cast<size_t>(order[i])] = int(i);
  std::vector<ListenZeile> rows(order.size());
  std::vector<std::string> marks(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    rows[i] = std::move(datei_.Zeilen[static_cast<size_t>(order[i])]);
    marks[i] = std::move(fehlend_[static_cast<size_t>(order[i])]);
  }
  datei_.Zeilen = std::move(rows);
  fehlend_ = std::move(marks);
  QModelIndexList after;
  for (const QModelIndex& i : before) {
    after << index(newRow[static_cast<size_t>(i.row())], i.column());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged();
  Recheck();
}

}  // namespace velmor::ui
