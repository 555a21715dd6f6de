// frmEinstellungen: the settings window, the program's start window.
//
// Holds every input of a generation run with its defaults, the output switches and
// their enable rules, the three file pickers, the menu (its Extras: the size search and
// the further settings of frmWeitere), and the Start button `cmdGo`,
// whose click runs the whole generation (velmor::GenerateRun), shows the solution in
// frmHaupt and writes the outputs; a failure that escapes as an exception is shown as
// an error message and the window goes on. It owns the solution window, which it shows
// while it is in its normal state and hides while it is minimised, and the progress
// window. Closing it closes both and ends the program.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "frmWeitere.h"
#include "run.h"
#include "services.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmor::ui {

class frmHaupt;
class frmVersuchNr;
class frmWortliste;
class Twips;

class frmEinstellungen : public QMainWindow {
  Q_OBJECT
 public:
  // `programFolder` holds the templates, images and the help page; the temporary file
  // goes there as well when the folder takes new files.
  frmEinstellungen(Services services, QString programFolder, QWidget* parent = nullptr);
  ~frmEinstellungen() override;

  // The progress window, created on first use.
  frmVersuchNr& VersuchNr();

  // Shows `path` in the temporary-file box and its tooltip: the file a run really uses
  // when the configured one is taken or unsafe.
  void ShowTempFile(const QString& path);

  // The run that the controls and the settings of frmWeitere ask for now (what a click
  // on cmdGo hands to the run): an output is wanted when its box is ticked, and its path
  // is then checked.
  RunRequest CurrentRequest() const;

  // The word list window, created on first use; null until then.
  frmWortliste* WortlistenFenster() { return wortliste_.get(); }
  // Shows the word list window with the Quelldatei (or the list it holds already).
  void mnuWortliste_Click();

 public slots:
  void cmdGo_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildSourceFrame(const Twips& tw, QWidget* client);
  void BuildTempFileFrame(const Twips& tw, QWidget* client);
  void BuildPuzzleFrame(const Twips& tw, QWidget* client);
  void BuildHtmlFrame(const Twips& tw, QWidget* client);
  void BuildTxtFrame(const Twips& tw, QWidget* client);
  void BuildInfoButtons(const Twips& tw, QWidget* client);
  // The line below the controls that names the active extras of frmWeitere, with a
  // button to change them and one to switch them all off; hidden while none is on.
  void BuildExtrasLine(const Twips& tw);
  void ShowExtras();
  // Sets the extras for the runs and the next start.
  void SetWeitere(const WeitereEinstellungen& settings);
  void ConnectControls();
  void BuildMenu();
  void SetTabOrder();
  void FollowWindowState();
  void UpdateHtmlControls();
  void UpdateTxtControls();
  void PickFile(QLineEdit* box, bool save, const QString& title, const QString& filter);
  // The run behind cmdGo: checks, attempt series, solution window, outputs, with the
  // hourglass up. Expected failures are reported inside; anything else is thrown.
  void Generate();
  // An exception out of a guarded run: "<failure><reason>" as an error message, the
  // progress window hidden.
  void ReportFailure(const char* failure, const std::string& reason);
  // A box that the path checks found empty (or naming no file): a beep, the focus and a
  // red mark with the reason on the box.
  void ReportMissing(MissingPath missing);
  // Info button `nr` (1..7): its quick-info popup (frmQuickInfo) beside cmdQuickInfo<nr>.
  void cmdQuickInfo_Click(int nr);
  // The About box (frmAbout), modally.
  void mnuInfo_Click();
  // Extras: the smallest size that holds every word, searched with the settings as
  // typed and filled into txtBreite and txtHoehe (SearchFittingSize, guarded as a run).
  void mnuPassend_Click();
  void SearchFittingSize();
  // Extras: the dialog frmWeitere; OK keeps its settings for the runs and the next start.
  void mnuWeitere_Click();
  // Runs `work` as the one run under way; whatever it throws becomes the error message
  // "<failure><reason>".
  void Guarded(void (frmEinstellungen::*work)(), const char* failure);
  // The word list window's checks follow Breite and the extras.
  void UpdateListOptions();
  // Before a run of the list that the word list window holds with unsaved changes:
  // asks whether to save it first; false when saving was wanted and failed.
  bool SaveListBeforeRun(const RunRequest& request);
  // After a run: the word list window marks the rows the run left out.
  void MarkLeftOut(const Puzzle& puzzle);

  Services services_;
  QString programFolder_;
  QString tempFile_;  // the configured temporary file
  frmHaupt* haupt_;
  std::unique_ptr<frmVersuchNr> versuchNr_;
  // A window of its own, not kept above this one: both are used side by side.
  std::unique_ptr<frmWortliste> wortliste_;
  bool running_ = false;
  WeitereEinstellungen weitere_;  // the settings of frmWeitere, read at the start

  // The controls that are read or wired after they are built; the frames, labels and
  // menu entries live only in the functions that build them.
  QPushButton* cmdGo;
  QLineEdit* txtDatei;
  QPushButton* cmdOpen;
  QLineEdit* txtTempFile;
  QLineEdit* txtBreite;
  QLineEdit* txtHoehe;
  QCheckBox* chkVorNachFreiEnable;
  QLineEdit* txtVersuchAnz;
  QCheckBox* chkHtml;
  QLineEdit* txtHTML;
  QPushButton* cmdOpen2;
  QRadioButton* optOnline;
  QRadioButton* optPrint;
  QCheckBox* chkTxt;
  QLineEdit* txtTxt;
  QPushButton* cmdOpen3;
  QPushButton* cmdQuickInfo[7];
  QWidget* fraZusaetzlich;
  QLabel* lblZusaetzlich;
  QPushButton* cmdZusaetzlichAendern;
  QPushButton* cmdZusaetzlichAus;
};

}  // namespace velmor::ui
