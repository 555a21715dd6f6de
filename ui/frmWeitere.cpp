#include "frmWeitere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyleOptionButton>

#include "clicklabel.h"
#include "controls.h"
#include "fonts.h"
#include "twips.h"

namespace velmor::ui {

namespace {

// The program sets no organisation name, so both names are given here: the settings
// go to Velmor/Velmor.conf in the user's configuration folder (the registry on Windows).
const QString kOrganisation = QStringLiteral("Velmor");
const QString kApplication = QStringLiteral("Velmor");

const QString kZuschneiden = QStringLiteral("Weitere/Zuschneiden");
const QString kMitLoesung = QStringLiteral("Weitere/MitLoesung");
const QString kWortliste = QStringLiteral("Weitere/Wortliste");
const QString kSparsam = QStringLiteral("Weitere/Sparsam");
const QString kEinpassen = QStringLiteral("Weitere/Einpassen");
const QString kPdf = QStringLiteral("Weitere/Pdf");
const QString kPdfPfad = QStringLiteral("Weitere/PdfPfad");
const QString kIpuz = QStringLiteral("Weitere/Ipuz");
const QString kIpuzPfad = QStringLiteral("Weitere/IpuzPfad");
const QString kBericht = QStringLiteral("Weitere/Bericht");
const QString kBerichtPfad = QStringLiteral("Weitere/BerichtPfad");
const QString kKompakt = QStringLiteral("Weitere/Kompakt");
const QString kVariante = QStringLiteral("Weitere/Variante");
const QString kAufwand = QStringLiteral("Weitere/Aufwand");
const QString kLoesungswort = QStringLiteral("Weitere/Loesungswort");
const QString kUmlauteErsetzen = QStringLiteral("Weitere/UmlauteErsetzen");
const QString kMehrwort = QStringLiteral("Weitere/Mehrwort");
const QString kVorgabe = QStringLiteral("Weitere/Vorgabe");
const QString kVorgabeProzent = QStringLiteral("Weitere/VorgabeProzent");

// The choices of cboAufwand in their order.
struct AufwandChoice {
  const char* Caption;
  long long Aufwand;
};
constexpr AufwandChoice kAufwandChoices[] = {
    {"schnell", kAufwandSchnell}, {"normal", kAufwandNormal}, {"gründlich", kAufwandGruendlich}};

// How a Vorgabe is stored: by name, so that the stored file reads as what it means.
struct VorgabeName {
  VorgabeArt Art;
  const char* Name;
};
constexpr VorgabeName kVorgabeNames[] = {
    {VorgabeArt::Keine, "keine"}, {VorgabeArt::Anfang, "anfang"}, {VorgabeArt::Prozent, "prozent"}};

}  // namespace

WeitereEinstellungen LoadWeitere() {
  const QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  WeitereEinstellungen w;
  const auto flag = [&](const QString& key, bool& value) {
    value = settings.value(key, value).toBool();
  };
  flag(kZuschneiden, w.Zuschneiden);
  flag(kMitLoesung, w.MitLoesung);
  flag(kWortliste, w.Wortliste);
  flag(kSparsam, w.Sparsam);
  flag(kEinpassen, w.Einpassen);
  flag(kPdf, w.Pdf);
  flag(kIpuz, w.Ipuz);
  flag(kBericht, w.Bericht);
  flag(kKompakt, w.Kompakt);
  flag(kUmlauteErsetzen, w.UmlauteErsetzen);
  flag(kMehrwort, w.Mehrwort);
  w.Loesungswort = settings.value(kLoesungswort).toString();
  w.PdfPfad = settings.value(kPdfPfad).toString();
  w.IpuzPfad = settings.value(kIpuzPfad).toString();
  w.BerichtPfad = settings.value(kBerichtPfad).toString();
  // A stored value out of range (edited by hand) falls back to the default.
  bool ok = false;
  const int variante = settings.value(kVariante, w.Variante).toInt(&ok);
  if (ok && variante >= 1 && variante <= kMaxVariante) w.Variante = variante;
  const long long aufwand = settings.value(kAufwand, w.Aufwand).toLongLong(&ok);
  for (const AufwandChoice& c : kAufwandChoices) {
    if (ok && c.Aufwand == aufwand) w.Aufwand = aufwand;
  }
  const QString vorgabe = settings.value(kVorgabe).toString();
  for (const VorgabeName& v : kVorgabeNames) {
    if (vorgabe == QLatin1String(v.Name)) w.Vorgabe = v.Art;
  }
  const int prozent = settings.value(kVorgabeProzent, w.VorgabeProzent).toInt(&ok);
  if (ok && prozent >= kMinVorgabeProzent && prozent <= kMaxVorgabeProzent) {
    w.VorgabeProzent = prozent;
  }
  return w;
}

bool SaveWeitere(const WeitereEinstellungen& w) {
  QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  settings.setValue(kZuschneiden, w.Zuschneiden);
  settings.setValue(kMitLoesung, w.MitLoesung);
  settings.setValue(kWortliste, w.Wortliste);
  settings.setValue(kSparsam, w.Sparsam);
  settings.setValue(kEinpassen, w.Einpassen);
  settings.setValue(kPdf, w.Pdf);
  settings.setValue(kPdfPfad, w.PdfPfad);
  settings.setValue(kIpuz, w.Ipuz);
  settings.setValue(kIpuzPfad, w.IpuzPfad);
  settings.setValue(kBericht, w.Bericht);
  settings.setValue(kBerichtPfad, w.BerichtPfad);
  settings.setValue(kKompakt, w.Kompakt);
  settings.setValue(kVariante, w.Variante);
  settings.setValue(kAufwand, w.Aufwand);
  settings.setValue(kLoesungswort, w.Loesungswort);
  settings.setValue(kUmlauteErsetzen, w.UmlauteErsetzen);
  settings.setValue(kMehrwort, w.Mehrwort);
  for (const VorgabeName& v : kVorgabeNames) {
    if (v.Art == w.Vorgabe) settings.setValue(kVorgabe, QLatin1String(v.Name));
  }
  settings.setValue(kVorgabeProzent, w.VorgabeProzent);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

frmWeitere::frmWeitere(const WeitereEinstellungen& current, Services services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      services_(services),
      variante_(current.Variante) {
  setObjectName(QStringLiteral("frmWeitere"));
  setWindowTitle(QStringLiteral("Velmor - Weitere Einstellungen"));
  setModal(true);
  setFont(FormsFont());
  const Twips tw = Twips::ForScreen();
  // Wide enough for the whole title in the window frame.
  setFixedSize(tw.Size(5700, 6915));

  chkZuschneiden = MakeControl<QCheckBox>(
      tw, this, "chkZuschneiden", QStringLiteral("Leere Ränder abschneiden"), 120, 180, 5460, 255);
  chkZuschneiden->setChecked(current.Zuschneiden);

  // The extras of the page for printing; the online page has none of them.
  MakeControl<QLabel>(tw, this, "lblDruckseite",
                      QStringLiteral("Nur für die HTML-Ausgabe zum Drucken:"), 120, 600, 5460, 255);
  chkMitLoesung = MakeControl<QCheckBox>(
      tw, this, "chkMitLoesung", QStringLiteral("Lösungsblatt anhängen"), 240, 900, 2580, 255);
  chkMitLoesung->setChecked(current.MitLoesung);
  chkWortliste = MakeControl<QCheckBox>(
      tw, this, "chkWortliste", QStringLiteral("Wortliste unter den Fragen"), 2880, 900, 2700, 255);
  chkWortliste->setChecked(current.Wortliste);
  chkSparsam = MakeControl<QCheckBox>(tw, this, "chkSparsam", QStringLiteral("Tinte sparen"), 240,
                                      1200, 2580, 255);
  chkSparsam->setChecked(current.Sparsam);
  chkEinpassen = MakeControl<QCheckBox>(
      tw, this, "chkEinpassen", QStringLiteral("Auf eine Seite einpassen"), 2880, 1200, 2700, 255);
  chkEinpassen->setChecked(current.Einpassen);

  pdf_ = MakeOutputRow("chkPdf", "txtPdf", "cmdPdf", QStringLiteral("PDF-Ausgabe"), 1680,
                       current.Pdf, current.PdfPfad);
  ipuz_ = MakeOutputRow("chkIpuz", "txtIpuz", "cmdIpuz", QStringLiteral("ipuz-Ausgabe"), 2040,
                        current.Ipuz, current.IpuzPfad);
  bericht_ =
      MakeOutputRow("chkBericht", "txtBericht", "cmdBericht", QStringLiteral("Bericht (JSON)"),
                    2400, current.Bericht, current.BerichtPfad);
  connect(pdf_.Pick, &QPushButton::clicked, this, [this] {
    PickFile(pdf_.Path, QStringLiteral("PDF-Ausgabe speichern unter..."),
             QStringLiteral("PDF-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*"));
  });
  connect(ipuz_.Pick, &QPushButton::clicked, this, [this] {
    PickFile(ipuz_.Path, QStringLiteral("ipuz-Ausgabe speichern unter..."),
             QStringLiteral("ipuz-Dateien (*.ipuz)|*.ipuz|Alle Dateien (*.*)|*.*"));
  });
  connect(bericht_.Pick, &QPushButton::clicked, this, [this] {
    PickFile(bericht_.Path, QStringLiteral("Bericht speichern unter..."),
             QStringLiteral("JSON-Dateien (*.json)|*.json|Alle Dateien (*.*)|*.*"));
  });

  chkKompakt = MakeControl<QCheckBox>(tw, this, "chkKompakt", QStringLiteral("Kompakt legen"), 120,
                                      2880, 5460, 255);
  chkKompakt->setChecked(current.Kompakt);
  MakeControl<QLabel>(tw, this, "lblVariante", QStringLiteral("Variante:"), 360, 3240, 900, 255);
  txtVariante = MakeControl<QLineEdit>(tw, this, "txtVariante", QString::number(current.Variante),
                                       1260, 3240, 735, 285);
  txtVariante->setValidator(new QIntValidator(1, kMaxVariante, txtVariante));
  MakeControl<QLabel>(tw, this, "lblAufwand", QStringLiteral("Aufwand:"), 2400, 3240, 900, 255);
  cboAufwand = new QComboBox(this);
  cboAufwand->setObjectName(QStringLiteral("cboAufwand"));
  cboAufwand->setGeometry(tw.Rect(3300, 3225, 1620, 315));
  for (const AufwandChoice& c : kAufwandChoices) {
    cboAufwand->addItem(QString::fromUtf8(c.Caption), c.Aufwand);
  }
  const int chosen = cboAufwand->findData(current.Aufwand);
  cboAufwand->setCurrentIndex(chosen >= 0 ? chosen : cboAufwand->findData(kAufwandNormal));

  BuildRaetselart(tw, current);

  auto* cmdOK =
      MakeControl<QPushButton>(tw, this, "cmdOK", QStringLiteral("OK"), 3060, 6420, 1200, 375);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmWeitere::cmdOK_Click);

  auto* cmdCancel = MakeControl<QPushButton>(tw, this, "cmdCancel", QStringLiteral("Abbrechen"),
                                             4380, 6420, 1200, 375);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
           pdf_.Check, ipuz_.Check, bericht_.Check, chkKompakt, optVorgabeProzent}) {
    connect(box, &QAbstractButton::toggled, this, &frmWeitere::UpdateControls);
  }
  UpdateControls();

  QWidget* const order[] = {chkZuschneiden,  chkMitLoesung,    chkWortliste,      chkSparsam,
                            chkEinpassen,    pdf_.Check,       pdf_.Path,         pdf_.Pick,
                            ipuz_.Check,     ipuz_.Path,       ipuz_.Pick,        bericht_.Check,
                            bericht_.Path,   bericht_.Pick,    chkKompakt,        txtVariante,
                            cboAufwand,      txtLoesungswort,  chkUmlaute,        chkMehrwort,
                            optVorgabeKeine, optVorgabeAnfang, optVorgabeProzent, spnVorgabe,
                            cmdOK,           cmdCancel};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  chkZuschneiden->setFocus();
}

void frmWeitere::BuildRaetselart(const Twips& tw, const WeitereEinstellungen& current) {
  MakeControl<QLabel>(tw, this, "lblRaetselart", QStringLiteral("Rätselart:"), 120, 3720, 5460,
                      255);
  // The Lösungswort's box lines up with the path boxes above it.
  MakeControl<QLabel>(tw, this, "lblLoesungswort", QStringLiteral("Lösungswort:"), 240, 4050, 1620,
                      255);
  txtLoesungswort = MakeControl<QLineEdit>(tw, this, "txtLoesungswort", current.Loesungswort, 1920,
                                           4035, 3120, 285);
  chkUmlaute = MakeControl<QCheckBox>(
      tw, this, "chkUmlaute", QStringLiteral("Umlaute ersetzen (Ä → AE, Ö → OE, Ü → UE, ß → SS)"),
      240, 4440, 5340, 255);
  chkUmlaute->setChecked(current.UmlauteErsetzen);
  chkMehrwort = MakeControl<QCheckBox>(tw, this, "chkMehrwort",
                                       QStringLiteral("Mehrwort-Antworten"), 240, 4740, 5340, 255);
  chkMehrwort->setChecked(current.Mehrwort);
  // What Mehrwort does, on a line of its own under the box's text (too long for one
  // line with the caption); a click on it works the box like a click on its caption.
  QStyleOptionButton option;
  option.initFrom(chkMehrwort);
  const int indent =
      style()->subElementRect(QStyle::SE_CheckBoxContents, &option, chkMehrwort).left();
  auto* lblMehrwort = MakeControl<ClickLabel>(
      tw, this, "lblMehrwort",
      QStringLiteral("(Leerzeichen und Bindestriche entfernen, Wortlängen zur Frage)"), 240, 4980,
      5340, 255);
  lblMehrwort->setGeometry(lblMehrwort->geometry().adjusted(indent, 0, 0, 0));
  connect(lblMehrwort, &ClickLabel::clicked, chkMehrwort, &QCheckBox::toggle);

  MakeControl<QLabel>(tw, this, "lblVorgabe", QStringLiteral("Vorgabe:"), 240, 5340, 1620, 255);
  optVorgabeKeine = MakeControl<QRadioButton>(tw, this, "optVorgabeKeine", QStringLiteral("keine"),
                                              1920, 5340, 3600, 255);
  optVorgabeAnfang = MakeControl<QRadioButton>(
      tw, this, "optVorgabeAnfang", QStringLiteral("Anfangsbuchstaben"), 1920, 5640, 3600, 255);
  optVorgabeProzent =
      MakeControl<QRadioButton>(tw, this, "optVorgabeProzent",
                                QStringLiteral("Anteil der Buchstaben:"), 1920, 5940, 2160, 255);
  spnVorgabe = new QSpinBox(this);
  spnVorgabe->setObjectName(QStringLiteral("spnVorgabe"));
  spnVorgabe->setGeometry(tw.Rect(4140, 5925, 900, 285));
  spnVorgabe->setRange(kMinVorgabeProzent, kMaxVorgabeProzent);
  spnVorgabe->setSuffix(QStringLiteral(" %"));
  spnVorgabe->setValue(current.VorgabeProzent);
  switch (current.Vorgabe) {
    case VorgabeArt::Keine:
      optVorgabeKeine->setChecked(true);
      break;
    case VorgabeArt::Anfang:
      optVorgabeAnfang->setChecked(true);
      break;
    case VorgabeArt::Prozent:
      optVorgabeProzent->setChecked(true);
      break;
  }
}

frmWeitere::OutputRow frmWeitere::MakeOutputRow(const char* check, const char* path,
                                                const char* pick, const QString& caption, int top,
                                                bool on, const QString& text) {
  const Twips tw = Twips::ForScreen();
  OutputRow row;
  row.Check = MakeControl<QCheckBox>(tw, this, check, caption, 120, top, 1740, 255);
  row.Check->setChecked(on);
  row.Path = MakeControl<QLineEdit>(tw, this, path, text, 1920, top, 3120, 285);
  row.Pick = MakeControl<QPushButton>(tw, this, pick, QStringLiteral("..."), 5145, top, 375, 255);
  return row;
}

void frmWeitere::UpdateControls() {
  // A path box and its button only for a ticked output, as in the settings window.
  for (const OutputRow* row : {&pdf_, &ipuz_, &bericht_}) {
    row->Path->setEnabled(row->Check->isChecked());
    row->Pick->setEnabled(row->Check->isChecked());
  }
  txtVariante->setEnabled(chkKompakt->isChecked());
  cboAufwand->setEnabled(chkKompakt->isChecked());
  spnVorgabe->setEnabled(optVorgabeProzent->isChecked());
}

void frmWeitere::PickFile(QLineEdit* box, const QString& title, const QString& filter) {
  const FileDialogResult chosen = services_.dlgDatei.ShowSave({title, filter, box->text()});
  if (!chosen) {
    services_.Messages.Show(chosen.error());
    return;
  }
  if (chosen->has_value()) box->setText(chosen->value());  // cancelled: the box keeps its text
}

void frmWeitere::Refuse(QLineEdit& box, const QString& reason) {
  services_.Beeper.Beep();
  box.setFocus();
  MarkBox(box, reason);
}

void frmWeitere::cmdOK_Click() {
  struct Named {
    const OutputRow* Row;
    const char* What;
  };
  for (const Named& n : {Named{&pdf_, "die PDF-Ausgabe"}, Named{&ipuz_, "die ipuz-Ausgabe"},
                         Named{&bericht_, "den Bericht"}}) {
    UnmarkBox(*n.Row->Path);
    if (n.Row->Check->isChecked() && n.Row->Path->text().trimmed().isEmpty()) {
      Refuse(*n.Row->Path,
             QStringLiteral("Bitte einen Pfad für %1 angeben.").arg(QString::fromUtf8(n.What)));
      return;
    }
  }
  UnmarkBox(*txtVariante);
  if (chkKompakt->isChecked() && !txtVariante->hasAcceptableInput()) {
    Refuse(*txtVariante, QStringLiteral("Bitte als Variante eine Zahl ab 1 angeben."));
    return;
  }
  // The run's own check: nothing left of the word once blanks and hyphens are gone.
  UnmarkBox(*txtLoesungswort);
  const QString wort = txtLoesungswort->text();
  if (!wort.isEmpty() && SpellSolutionWord(wort.toStdString(), Schreibweise{}).empty()) {
    Refuse(*txtLoesungswort, QStringLiteral("Bitte als Lösungswort ein Wort mit Buchstaben "
                                            "angeben oder das Feld leeren."));
    return;
  }
  accept();
}

WeitereEinstellungen frmWeitere::Values() const {
  WeitereEinstellungen w;
  w.Zuschneiden = chkZuschneiden->isChecked();
  w.MitLoesung = chkMitLoesung->isChecked();
  w.Wortliste = chkWortliste->isChecked();
  w.Sparsam = chkSparsam->isChecked();
  w.Einpassen = chkEinpassen->isChecked();
  w.Pdf = pdf_.Check->isChecked();
  w.PdfPfad = pdf_.Path->text();
  w.Ipuz = ipuz_.Check->isChecked();
  w.IpuzPfad = ipuz_.Path->text();
  w.Bericht = bericht_.Check->isChecked();
  w.BerichtPfad = bericht_.Path->text();
  w.Kompakt = chkKompakt->isChecked();
  // Without the compact layout OK takes any text in the box; the number shown at the
  // dialog's start then stays.
  w.Variante = txtVariante->hasAcceptableInput() ? txtVariante->text().toInt() : variante_;
  w.Aufwand = cboAufwand->currentData().toLongLong();
  w.Loesungswort = txtLoesungswort->text();
  w.UmlauteErsetzen = chkUmlaute->isChecked();
  w.Mehrwort = chkMehrwort->isChecked();
  w.Vorgabe = optVorgabeProzent->isChecked()  ? VorgabeArt::Prozent
              : optVorgabeAnfang->isChecked() ? VorgabeArt::Anfang
                                              : VorgabeArt::Keine;
  w.VorgabeProzent = spnVorgabe->value();
  return w;
}

}  // namespace velmor::ui
