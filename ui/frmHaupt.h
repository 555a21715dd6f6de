// frmHaupt: the solution window, "Velmor - Lösung".
//
// Shows the letters of the last finished puzzle in the grid `tblAusgabe`, one square
// cell per field, and offers "&Speichern unter...", "&Drucken..." (the solution as text
// lines) and "&Gitter drucken..." (the grid as drawn, on one page) on its menu bar, and
// "&Bearbeiten" → "Als &Bild kopieren" (Ctrl+C) once a puzzle is shown.
// Save As and Print read the rows back from the grid. A puzzle with a Lösungswort shows it
// under the grid, and Save As and Print end the solution with it. The window follows the settings
// window (which shows and hides it), has no close button and cannot be closed by the
// user; the grid never keeps the keyboard focus. It is not in the taskbar, and it cannot
// be minimised on its own: minimised by the window manager, it goes away with the
// settings window, whose restore brings both back. The cells grow with the window
// beyond its first size and with Ctrl+Plus (Ctrl+Minus makes them smaller); the
// window's size and place are remembered for the next start.
#pragma once

#include <QMainWindow>
#include <optional>
#include <string>
#include <vector>

#include "puzzle.h"
#include "services.h"

class QAction;
class QLabel;
class QTableWidget;

namespace velmor::ui {

class frmHaupt : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmHaupt(Services services, QWidget* parent = nullptr);

  // Sets Breite columns and Hoehe rows of 250-twip squares holding the letters of the
  // puzzle's grid (a blank for a field without letter), and its Lösungswort as the grid
  // spells it (Marken::Loesungswort; empty: none). The puzzle is kept for Save As and
  // Print, which take the letters from the grid.
  // REQUIRES: a grid of at least one cell.
  void DisplaySolution(const Puzzle& puzzle);

  // Hands a file path or an address to the desktop shell and returns at once.
  void ShowWebsite(const QString& url);

  // The grid rows as Save As and Print write them: the cell texts of each row joined.
  std::vector<std::u32string> GridRows() const;

  // Lets the next close() through; used when the settings window closes.
  void CloseForShutdown();

  // Shows the window in its normal state (also when the window manager had minimised
  // it) and lifts it with the settings window, just below that one.
  void FollowOwner();

  // Shows the window in its normal state, raises it and gives it the keyboard focus
  // (the settings window's "Lösung anzeigen").
  void ShowAndFocus();

  // A short note in the status bar, gone after a few seconds or with the next note.
  void ShowStatus(const QString& text);

 public slots:
  void SaveAs();  // mnuSaveAs
  void Print();   // mnuPrint
  // The grid as the window draws it (cells, letters, word bounds, marks) and the
  // Lösungswort under it, on one page within the margins.
  void PrintGrid();  // mnuPrintGrid
  // mnuCopyPicture: the solution's grid as the picture of --bild-loesung on the
  // clipboard, as SVG (image/svg+xml) and PNG.
  void CopyPicture();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetCell(int row, int column, const QString& text, bool empty);
  // The cells' size: 250 twips times the zoom; once the window is larger than its
  // first size, as large as lets the whole grid fill it, if that is more.
  void LayoutCells();
  void Zoom(int steps);
  // After a dialog of Save As or Print: the focus back to this window, also where the
  // window manager hands it to the settings window as the dialog closes.
  void KeepFocus();
  // Stores the window's size and place for the next start.
  void SavePlace();

  Services services_;
  bool closeAllowed_ = false;
  // Where the window was when it was last hidden: shown again there, not wherever the
  // window manager would place a new window.
  std::optional<QPoint> place_;
  QTableWidget* tblAusgabe;
  QLabel* lblLoesungswort;
  QAction* mnuCopyPicture;
  Puzzle shown_;       // the puzzle shown; before the first run one without marks
  QSize firstSize_;    // the window's designed first size
  int zoomSteps_ = 0;  // Ctrl+Plus and Ctrl+Minus, each a quarter larger or smaller
};

}  // namespace velmor::ui
