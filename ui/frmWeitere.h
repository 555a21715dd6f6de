// frmWeitere: the dialog "Velmor - Weitere Einstellungen", opened from the settings
// window's Extras menu, for the settings beyond the settings window's own controls.
//
// Modal, fixed size. OK hands the boxes' states back (Values()); Abbrechen, Escape and
// the close button keep the old ones. OK refuses a ticked output without a path and a
// Variante that is no number from 1 and a Lösungswort without a letter: a beep, the
// focus and a red mark on the box. The
// settings are remembered between starts in the user's settings of the program
// (LoadWeitere, SaveWeitere).
#pragma once

#include <QDialog>
#include <QString>

#include "kompakt.h"
#include "marken.h"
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
  // The page for printing only:
  bool MitLoesung = false;  // the answer sheet on a page of its own
  bool Wortliste = false;   // the answers in alphabetical order under the clues
  bool Sparsam = false;     // blocked cells light grey
  bool Einpassen = false;   // fitted to one A4 page
  // Further outputs, each with its path:
  bool Pdf = false;
  QString PdfPfad;
  bool Ipuz = false;
  QString IpuzPfad;
  bool Bericht = false;
  QString BerichtPfad;
  // The compact layout instead of the attempt series:
  bool Kompakt = false;
  int Variante = 1;
  long long Aufwand = 0;  // work steps; 0: the compact layout's default
  // The puzzle maker's options (RaetselOptionen):
  QString Loesungswort;  // as typed; empty: none
  bool UmlauteErsetzen = false;
  bool Mehrwort = false;
  VorgabeArt Vorgabe = VorgabeArt::Keine;
  int VorgabeProzent = kDefaultVorgabeProzent;  // VorgabeArt::Prozent: the share given, 1..100

  friend bool operator==(const WeitereEinstellungen&, const WeitereEinstellungen&) = default;
};

// The amounts of compact search the dialog offers, as "schnell", "normal", "gründlich":
// a quarter of the compact layout's default, the default, four times the default.
inline constexpr long long kAufwandSchnell = kDefaultAufwand / 4;
inline constexpr long long kAufwandNormal = 0;
inline constexpr long long kAufwandGruendlich = kDefaultAufwand * 4;

// The settings as stored by the last SaveWeitere, the defaults where none are stored.
WeitereEinstellungen LoadWeitere();
// Stores the settings for the next start; false when they could not be written.
bool SaveWeitere(const WeitereEinstellungen& settings);

class frmWeitere : public QDialog {
  Q_OBJECT
 public:
  // `services`: the file dialog of the "..." buttons and the beep of a refused OK.
  frmWeitere(const WeitereEinstellungen& current, Services services, QWidget* parent = nullptr);

  // The settings as the boxes show them now.
  WeitereEinstellungen Values() const;

 private:
  // One further output: check box, path box and "..." button in one row at `top`.
  struct OutputRow {
    QCheckBox* Check;
    QLineEdit* Path;
    QPushButton* Pick;
  };
  OutputRow MakeOutputRow(const char* check, const char* path, const char* pick,
                          const QString& caption, int top, bool on, const QString& text);
  void PickFile(QLineEdit* box, const QString& title, const QString& filter);
  void UpdateControls();
  // OK: accepts unless a box is refused.
  void cmdOK_Click();
  void Refuse(QLineEdit& box, const QString& reason);
  void BuildRaetselart(const Twips& tw, const WeitereEinstellungen& current);

  Services services_;
  QCheckBox* chkZuschneiden;
  QCheckBox* chkMitLoesung;
  QCheckBox* chkWortliste;
  QCheckBox* chkSparsam;
  QCheckBox* chkEinpassen;
  OutputRow pdf_;
  OutputRow ipuz_;
  OutputRow bericht_;
  QCheckBox* chkKompakt;
  QLineEdit* txtVariante;
  QComboBox* cboAufwand;
  QLineEdit* txtLoesungswort;
  QCheckBox* chkUmlaute;
  QCheckBox* chkMehrwort;
  QRadioButton* optVorgabeKeine;
  QRadioButton* optVorgabeAnfang;
  QRadioButton* optVorgabeProzent;
  QSpinBox* spnVorgabe;
  int variante_;  // the Variante at the dialog's start
};

}  // namespace velmor::ui
