#include "frmWeitere.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>

#include "fonts.h"
#include "twips.h"

namespace velmor::ui {

namespace {

// The program sets no organisation name, so both names are given here: the settings
// go to Velmor/Velmor.conf in the user's configuration folder (the registry on Windows).
const QString kOrganisation = QStringLiteral("Velmor");
const QString kApplication = QStringLiteral("Velmor");

const QString kZuschneiden = QStringLiteral("Weitere/Zuschneiden");

}  // namespace

WeitereEinstellungen LoadWeitere() {
  const QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  WeitereEinstellungen w;
  w.Zuschneiden = settings.value(kZuschneiden, w.Zuschneiden).toBool();
  return w;
}

bool SaveWeitere(const WeitereEinstellungen& w) {
  QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  settings.setValue(kZuschneiden, w.Zuschneiden);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

frmWeitere::frmWeitere(const WeitereEinstellungen& current, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmWeitere"));
  setWindowTitle(QStringLiteral("Velmor - Weitere Einstellungen"));
  setModal(true);
  setFont(FormsFont());
  const Twips tw = Twips::ForScreen();
  // Wide enough for the whole title in the window frame.
  setFixedSize(tw.Size(5700, 1215));

  chkZuschneiden = new QCheckBox(QStringLiteral("Leere Ränder abschneiden"), this);
  chkZuschneiden->setObjectName(QStringLiteral("chkZuschneiden"));
  chkZuschneiden->setGeometry(tw.Rect(120, 180, 5460, 255));
  chkZuschneiden->setChecked(current.Zuschneiden);

  auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(tw.Rect(3060, 720, 1200, 375));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(tw.Rect(4380, 720, 1200, 375));
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  setTabOrder(chkZuschneiden, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  chkZuschneiden->setFocus();
}

WeitereEinstellungen frmWeitere::Values() const {
  WeitereEinstellungen w;
  w.Zuschneiden = chkZuschneiden->isChecked();
  return w;
}

}  // namespace velmor::ui
