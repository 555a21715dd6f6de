// frmWeitere: the dialog "Velmor - Weitere Einstellungen", opened from the settings
// window's Extras menu, for the settings beyond the settings window's own controls.
//
// Modal, fixed size. OK hands the boxes' states back (Values()); Abbrechen, Escape and
// the close button keep the old ones. The settings are remembered between starts in
// the user's settings of the program (LoadWeitere, SaveWeitere).
#pragma once

#include <QDialog>

class QCheckBox;

namespace velmor::ui {

// The settings of the dialog; all off by default, so that a run is the plain one.
struct WeitereEinstellungen {
  bool Zuschneiden = false;  // empty rows and columns at the edges cut from every output

  friend bool operator==(const WeitereEinstellungen&, const WeitereEinstellungen&) = default;
};

// The settings as stored by the last SaveWeitere, the defaults where none are stored.
WeitereEinstellungen LoadWeitere();
// Stores the settings for the next start; false when they could not be written.
bool SaveWeitere(const WeitereEinstellungen& settings);

class frmWeitere : public QDialog {
  Q_OBJECT
 public:
  explicit frmWeitere(const WeitereEinstellungen& current, QWidget* parent = nullptr);

  // The settings as the boxes show them now.
  WeitereEinstellungen Values() const;

 private:
  QCheckBox* chkZuschneiden;
};

}  // namespace velmor::ui
