// frmWeitere: the dialog "Velmor - Weitere Einstellungen", opened from the settings
// window's Extras menu, for the settings beyond the settings window's own controls.
//
// Modal, fixed size; the settings stand in groups (WeitereGroups), each a frame with
// an Info button, in two columns. OK hands the boxes' states back (Values()); Abbrechen, Escape and
// the close button keep the old ones. OK refuses a ticked output without a path and a
// Variante that is no number from 1 and a Lösungswort without a letter: a beep, the
// focus and a red mark on the box. The settings are remembered between starts in the
// user's settings of the program (LoadWeitere, SaveWeitere).
//
// Each setting is declared once, as an entry of one table (WeitereEntries): its key,
// its field (whose default is the struct's), the control that shows it and what it
// asks of a run, and its group in the dialog. Loading, saving, the dialog and the run's
// request all walk it.
//
// A new setting: its field in WeitereEinstellungen, its entry in the table (naming its
// group), its control built in frmWeitere's constructor and put on a line of the dialog
// with AddLine, and an access key of its own.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "compactlayout.h"
#include "marken.h"
#include "run.h"
#include "services.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velmor::ui {

class Twips;

// The share of given letters the dialog offers at first.
inline constexpr int kDefaultVorgabeProzent = 20;

// The settings of the dialog; all off or empty by default, so that a run is the plain one.
struct WeitereEinstellungen {
  bool Zuschneiden = false;  // empty rows and columns at the edges cut from every output
  // The print extras of the page for printing and the PDF (Einpassen: the page only):
  bool MitLoesung = false;    // the answer sheet on a page of its own
  bool MitWortliste = false;  // the answers in alphabetical order under the clues
  bool Sparsam = false;       // blocked cells light grey
  bool Einpassen = false;     // fitted to one A4 page
  // Further outputs, each with its path:
  bool Pdf = false;
  QString PdfPfad;
  bool PdfLoesung = false;  // the answers alone as a PDF of their own
  QString PdfLoesungPfad;
  bool Bild = false;  // the empty grid as a picture, SVG or PNG by the path's suffix
  QString BildPfad;
  bool BildLoesung = false;  // the filled grid as a picture
  QString BildLoesungPfad;
  bool Ipuz = false;
  QString IpuzPfad;
  bool Bericht = false;
  QString BerichtPfad;
  QString Titel;           // the puzzle's own title as typed (titel.h); empty: none
  bool EineDatei = false;  // the page for solving online as one file, its images inside
  // The compact layout instead of the attempt series:
  bool Kompakt = false;
  int Variante = 1;       // 1..kMaxVariante
  long long Aufwand = 0;  // work steps; 0: the compact layout's default
  // A Schwedenrätsel: the clues in the grid (laid the compact way)
  bool Schweden = false;
  // The puzzle maker's options (RaetselOptionen):
  QString Loesungswort;  // as typed; empty: none
  bool UmlauteErsetzen = false;
  bool Mehrwort = false;
  VorgabeArt Vorgaben = VorgabeArt::Keine;
  // VorgabeArt::Prozent: the share given, kMinVorgabeProzent..kMaxVorgabeProzent
  int VorgabeProzent = kDefaultVorgabeProzent;

  friend bool operator==(const WeitereEinstellungen&, const WeitereEinstellungen&) = default;
};

// The amounts of compact search the dialog offers, as "schnell", "normal", "gründlich":
// a quarter of the compact layout's default, the default, four times the default.
inline constexpr long long kAufwandSchnell = kDefaultAufwand / 4;
inline constexpr long long kAufwandNormal = 0;
inline constexpr long long kAufwandGruendlich = kDefaultAufwand * 4;

// How a setting is held, stored and shown. A stored value that the setting cannot
// take (edited by hand) is read as its default.
struct FlagSetting {  // stored as true or false, shown by a check box
  bool WeitereEinstellungen::*Field;
};
struct TextSetting {  // shown by a line edit
  QString WeitereEinstellungen::*Field;
};
struct NumberSetting {  // a whole number from Min to Max, by a line edit or a spin box
  int WeitereEinstellungen::*Field;
  int Min;
  int Max;
};
struct AufwandSetting {  // stored as the number, shown by the choices of a combo box
  long long WeitereEinstellungen::*Field;
};
struct VorgabeSetting {  // stored by name ("keine", "anfang", "prozent"), by radio buttons
  VorgabeArt WeitereEinstellungen::*Field;
};

// The groups of the dialog, each a frame of its own.
enum class WeitereGruppe { Ausgaben, Druck, Raetselart, Legen };

struct WeitereGroup {
  WeitereGruppe Gruppe;
  // The objectName of its frame; its Info button is "cmdInfo" + Frame and shows
  // GroupInfoText(Frame).
  const char* Frame;
  const char* Caption;  // the frame's caption
  int Column;           // 0: the dialog's left column, 1: its right one
};

// The groups in the order they are shown, column by column.
std::span<const WeitereGroup> WeitereGroups();

// One setting of the dialog.
struct WeitereEntry {
  const char* Key;  // in the user's settings, as earlier versions stored it
  std::variant<FlagSetting, TextSetting, NumberSetting, AufwandSetting, VorgabeSetting> Setting;
  // The objectName of its control in frmWeitere; the radio buttons of a VorgabeSetting
  // are this name followed by the choice ("optVorgabe" + "Keine").
  const char* Control;
  WeitereGruppe Gruppe;  // the frame its control stands in
  // Puts the setting into a run's request; nullptr where another entry's does (a path
  // goes with its check box).
  void (*Request)(const WeitereEinstellungen&, RunRequest&) = nullptr;
  // Its name in the settings window's line of active extras ("Zusätzlich: PDF, …")
  // while it is switched on, empty while it is off; nullptr for a value that goes with
  // another entry's switch (a path, the compact layout's Variante). Switching all extras
  // off sets the entries that have one back to their defaults.
  QString (*Summary)(const WeitereEinstellungen&) = nullptr;
  // Kept for the next start. The further outputs with their paths and the Lösungswort
  // belong to the puzzle of one word list: remembered, they would replace a past
  // class's files and spell a word into every later list (or refuse it) unseen. They
  // hold until the program ends.
  bool Remembered = true;
};

// Every setting of the dialog, in the order of its controls.
std::span<const WeitereEntry> WeitereEntries();

// The settings as stored by the last SaveWeitere, the defaults where none are stored
// (always for those not Remembered).
WeitereEinstellungen LoadWeitere();
// Stores the Remembered settings for the next start (and removes what earlier
// versions stored of the others); false when they could not be written.
bool SaveWeitere(const WeitereEinstellungen& settings);
// The names of the extras switched on, in the table's order ("PDF", "Lösungswort
// SCHULE", "kompakt"); empty when a run is the plain one.
QStringList ActiveExtras(const WeitereEinstellungen& settings);
// The settings with every extra switched off; paths and the values that go with a
// switch stay for when it is switched on again.
WeitereEinstellungen WithoutExtras(const WeitereEinstellungen& settings);

// Puts the settings into `request` (the outputs beside the settings window's own, the
// compact layout, the Rätselart); the rest of it stays.
void ApplyWeitere(const WeitereEinstellungen& settings, RunRequest& request);

class frmWeitere : public QDialog {
  Q_OBJECT
 public:
  // `services`: the file dialog of the "..." buttons and the beep of a refused OK.
  frmWeitere(const WeitereEinstellungen& current, Services services, QWidget* parent = nullptr);

  // The settings as the boxes show them now.
  WeitereEinstellungen Values() const;

 protected:
  // Keeps the dialog's frame on the screen once the window manager has framed it.
  void showEvent(QShowEvent* event) override;

 private:
  // One further output: check box, path box and "..." button on one line.
  struct OutputRow {
    QCheckBox* Check;
    QLineEdit* Path;
    QPushButton* Pick;
  };
  OutputRow MakeOutputRow(const char* check, const char* path, const char* pick,
                          const QString& caption);
  // A control of the dialog, named `name`; AddLine gives it its place.
  template <class C>
  C* Make(const char* name, const QString& caption) {
    auto* control = new C(caption, this);
    control->setObjectName(QString::fromLatin1(name));
    return control;
  }
  // Puts `cells` on the next line of a group's frame, one cell per column from the left
  // (nullptr leaves a cell empty); the last cell reaches to the frame's right edge. The
  // group is the one of the first cell that shows a setting; a line without one (a
  // note) joins the group of the next line that has one.
  void AddLine(std::initializer_list<QWidget*> cells);
  // The frames with their lines and Info buttons, in two columns, and OK and Abbrechen.
  void LayOut(const Twips& tw, QWidget* ok, QWidget* cancel);
  void PickFile(QLineEdit* box, const QString& title, const QString& filter);
  void UpdateControls();
  // OK: accepts unless a box is refused.
  void cmdOK_Click();
  void Refuse(QLineEdit& box, const QString& reason);
  void BuildRaetselart(const Twips& tw);

  Services services_;
  struct Line {
    std::optional<WeitereGruppe> Gruppe;
    std::vector<QWidget*> Cells;
  };
  std::vector<Line> lines_;  // in the order of AddLine
  QCheckBox* chkZuschneiden;
  QCheckBox* chkMitLoesung;
  QCheckBox* chkWortliste;
  QCheckBox* chkSparsam;
  QCheckBox* chkEinpassen;
  OutputRow pdf_;
  OutputRow pdfLoesung_;
  OutputRow bild_;
  OutputRow bildLoesung_;
  OutputRow ipuz_;
  OutputRow bericht_;
  QLineEdit* txtTitel;
  QCheckBox* chkEineDatei;
  QCheckBox* chkKompakt;
  QCheckBox* chkSchweden;
  QLineEdit* txtVariante;
  QComboBox* cboAufwand;
  QLineEdit* txtLoesungswort;
  QCheckBox* chkUmlaute;
  QCheckBox* chkMehrwort;
  QRadioButton* optVorgabeKeine;
  QRadioButton* optVorgabeAnfang;
  QRadioButton* optVorgabeProzent;
  QSpinBox* spnVorgabe;
  WeitereEinstellungen start_;  // the settings at the dialog's start
};

}  // namespace velmor::ui
