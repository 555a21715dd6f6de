// Reaching the controls of a window in its tests: by objectName, as the windows name
// them, and the solution grid's rows as text.
#pragma once

#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <QtGlobal>

#include "frmHaupt.h"

namespace velmor::ui::test {

// The child control `name` of `w`; a missing one ends the test at once.
template <class T = QWidget>
T* Get(QWidget& w, const QString& name) {
  T* child = w.findChild<T*>(name);
  if (!child) qFatal("control %s missing", qPrintable(name));
  return child;
}

// The solution window of a settings window.
inline frmHaupt& Haupt(QWidget& settings) {
  return *Get<frmHaupt>(settings, QStringLiteral("frmHaupt"));
}

// The rows of the solution window's grid (tblAusgabe), one string per row.
inline QStringList CellRows(QWidget& haupt) {
  auto* t = Get<QTableWidget>(haupt, QStringLiteral("tblAusgabe"));
  QStringList rows;
  for (int r = 0; r < t->rowCount(); ++r) {
    QString row;
    for (int c = 0; c < t->columnCount(); ++c) row += t->item(r, c)->text();
    rows << row;
  }
  return rows;
}

}  // namespace velmor::ui::test
