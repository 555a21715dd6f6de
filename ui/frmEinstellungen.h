// frmEinstellungen: the settings window, the program's start window.
//
// Holds every input of a generation run with its defaults, the output switches and
// their enable rules, the three file pickers, the menu, and the Start button `cmdGo`,
// whose click runs the whole generation (velmor::GenerateRun), shows the solution in
// frmHaupt and writes the outputs. It owns the solution window, which it shows while it
// is in its normal state and hides while it is minimised, and the progress window.
// Closing it closes both and ends the program.
#pragma once

#include <QMainWindow>
#include <memory>

#include "lauf.h"
#include "services.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmor::ui {

class frmHaupt;
class frmVersuchNr;
class Twips;

class frmEinstellungen : public QMainWindow {
  Q_OBJECT
 public:
  // `programFolder` holds the templates, images and the help page; the temporary file
  // goes there as well when the folder takes new files.
  frmEinstellungen(Services services, QString programFolder, QWidget* parent = nullptr);
  ~frmEinstellungen() override;

  frmHaupt& Haupt() { return *haupt_; }
  // The progress window, created on first use.
  frmVersuchNr& VersuchNr();

  // The run that the controls ask for now (what a click on cmdGo hands to the run): an
  // output is wanted when its box is ticked, and its path is then checked.
  RunRequest CurrentRequest() const;

 public slots:
  void cmdGo_Click();

 protected:
  // Info buttons 1..7: the quick-info popup for button `nr` (frmQuickInfo) opens here,
  // beside cmdQuickInfo<nr>; services_ holds the shell and message boxes it may need.
  virtual void onQuickInfo(int nr);
  // mnuInfo: the About box (frmAbout) is shown here, modally.
  virtual void onInfo();

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  Services services_;
  QString programFolder_;

 private:
  void BuildControls();
  void BuildSourceFrame(const Twips& tw, QWidget* client);
  void BuildTempFileFrame(const Twips& tw, QWidget* client);
  void BuildPuzzleFrame(const Twips& tw, QWidget* client);
  void BuildHtmlFrame(const Twips& tw, QWidget* client);
  void BuildTxtFrame(const Twips& tw, QWidget* client);
  void BuildInfoButtons(const Twips& tw, QWidget* client);
  void ConnectControls();
  void BuildMenu();
  void SetTabOrder();
  void FollowWindowState();
  void UpdateHtmlControls();
  void UpdateTxtControls();
  void PickFile(QLineEdit* box, bool save, const QString& title, const QString& filter);

  frmHaupt* haupt_;
  std::unique_ptr<frmVersuchNr> versuchNr_;
  bool running_ = false;

  QPushButton* cmdGo;
  QGroupBox* Frame1;
  QLineEdit* txtDatei;
  QPushButton* cmdOpen;
  QGroupBox* Frame2;
  QLineEdit* txtTempFile;
  QGroupBox* Frame3;
  QLabel* Label4;
  QLineEdit* txtBreite;
  QLabel* Label5;
  QLineEdit* txtHoehe;
  QCheckBox* chkVorNachFreiEnable;
  QLabel* Label1;
  QLineEdit* txtVersuchAnz;
  QGroupBox* Frame4;
  QCheckBox* chkHtml;
  QLineEdit* txtHTML;
  QPushButton* cmdOpen2;
  QRadioButton* optOnline;
  QRadioButton* optPrint;
  QGroupBox* Frame5;
  QCheckBox* chkTxt;
  QLineEdit* txtTxt;
  QPushButton* cmdOpen3;
  QPushButton* cmdQuickInfo[7];

  QAction* mnuBeenden;
  QAction* mnuInfo;
  QAction* mnuHTML;
  QAction* mnuSeperator;
  QAction* mnuWebsite;
};

}  // namespace velmor::ui
