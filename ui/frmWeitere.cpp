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
#include <cassert>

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

// The choices of cboAufwand in their order.
struct AufwandChoice {
  const char* Caption;
  long long Aufwand;
};
constexpr AufwandChoice kAufwandChoices[] = {
    {"schnell", kAufwandSchnell}, {"normal", kAufwandNormal}, {"gründlich", kAufwandGruendlich}};

// The choices of a Vorgabe: stored by name, so that the stored file reads as what it
// means, and each shown by the radio button whose name ends in `Control`.
struct VorgabeChoice {
  VorgabeArt Art;
  const char* Name;
  const char* Control;
};
constexpr VorgabeChoice kVorgabeChoices[] = {{VorgabeArt::Keine, "keine", "Keine"},
                                             {VorgabeArt::Anfang, "anfang", "Anfang"},
                                             {VorgabeArt::Prozent, "prozent", "Prozent"}};

using W = WeitereEinstellungen;

// An extra's name while it is on.
QString On(bool on, const char* name) { return on ? QString::fromUtf8(name) : QString(); }

QString AufwandCaption(long long aufwand) {
  for (const AufwandChoice& c : kAufwandChoices) {
    if (c.Aufwand == aufwand) return QString::fromUtf8(c.Caption);
  }
  return QString::number(aufwand);
}

const WeitereEntry kEntries[] = {
    {"Weitere/Zuschneiden", FlagSetting{&W::Zuschneiden}, "chkZuschneiden",
     [](const W& w, RunRequest& r) { r.Zuschneiden = w.Zuschneiden; },
     [](const W& w) { return On(w.Zuschneiden, "ohne leere Ränder"); }},
    // The run leaves the print page's extras out of the online page.
    {"Weitere/MitLoesung", FlagSetting{&W::MitLoesung}, "chkMitLoesung",
     [](const W& w, RunRequest& r) { r.Ausgaben.MitLoesung = w.MitLoesung; },
     [](const W& w) { return On(w.MitLoesung, "Lösungsblatt"); }},
    {"Weitere/Wortliste", FlagSetting{&W::MitWortliste}, "chkWortliste",
     [](const W& w, RunRequest& r) { r.Ausgaben.MitWortliste = w.MitWortliste; },
     [](const W& w) { return On(w.MitWortliste, "Wortliste"); }},
    {"Weitere/Sparsam", FlagSetting{&W::Sparsam}, "chkSparsam",
     [](const W& w, RunRequest& r) { r.Ausgaben.Sparsam = w.Sparsam; },
     [](const W& w) { return On(w.Sparsam, "Tinte sparen"); }},
    {"Weitere/Einpassen", FlagSetting{&W::Einpassen}, "chkEinpassen",
     [](const W& w, RunRequest& r) { r.Ausgaben.Einpassen = w.Einpassen; },
     [](const W& w) { return On(w.Einpassen, "eine Seite"); }},
    {"Weitere/Pdf", FlagSetting{&W::Pdf}, "chkPdf",
     [](const W& w, RunRequest& r) {
       if (w.Pdf) r.Ausgaben.Pdf = w.PdfPfad.toStdString();
     },
     [](const W& w) { return On(w.Pdf, "PDF"); }, false},
    {"Weitere/PdfPfad", TextSetting{&W::PdfPfad}, "txtPdf", nullptr, nullptr, false},
    {"Weitere/Ipuz", FlagSetting{&W::Ipuz}, "chkIpuz",
     [](const W& w, RunRequest& r) {
       if (w.Ipuz) r.Ausgaben.Ipuz = w.IpuzPfad.toStdString();
     },
     [](const W& w) { return On(w.Ipuz, "ipuz"); }, false},
    {"Weitere/IpuzPfad", TextSetting{&W::IpuzPfad}, "txtIpuz", nullptr, nullptr, false},
    {"Weitere/Bericht", FlagSetting{&W::Bericht}, "chkBericht",
     [](const W& w, RunRequest& r) {
       if (w.Bericht) r.Ausgaben.Bericht = w.BerichtPfad.toStdString();
     },
     [](const W& w) { return On(w.Bericht, "Bericht"); }, false},
    {"Weitere/BerichtPfad", TextSetting{&W::BerichtPfad}, "txtBericht", nullptr, nullptr, false},
    // The compact layout names its Variante and Aufwand where they are not the defaults.
    {"Weitere/Kompakt", FlagSetting{&W::Kompakt}, "chkKompakt",
     [](const W& w, RunRequest& r) { r.Kompakt = w.Kompakt; },
     [](const W& w) {
       if (!w.Kompakt) return QString();
       QStringList details;
       if (w.Variante != W{}.Variante) details << QStringLiteral("Variante %1").arg(w.Variante);
       if (w.Aufwand != W{}.Aufwand) details << AufwandCaption(w.Aufwand);
       return details.isEmpty() ? QStringLiteral("kompakt")
                                : QStringLiteral("kompakt (%1)").arg(details.join(", "));
     }},
    {"Weitere/Variante", NumberSetting{&W::Variante, 1, kMaxVariante}, "txtVariante",
     [](const W& w, RunRequest& r) { r.Variante = w.Variante; }},
    {"Weitere/Aufwand", AufwandSetting{&W::Aufwand}, "cboAufwand",
     [](const W& w, RunRequest& r) { r.Aufwand = w.Aufwand; }},
    {"Weitere/Loesungswort", TextSetting{&W::Loesungswort}, "txtLoesungswort",
     [](const W& w, RunRequest& r) { r.Raetsel.Loesungswort = w.Loesungswort.toStdString(); },
     [](const W& w) {
       return w.Loesungswort.isEmpty() ? QString()
                                       : QStringLiteral("Lösungswort ") + w.Loesungswort.toUpper();
     },
     false},
    {"Weitere/UmlauteErsetzen", FlagSetting{&W::UmlauteErsetzen}, "chkUmlaute",
     [](const W& w, RunRequest& r) { r.Raetsel.Schrift.UmlauteErsetzen = w.UmlauteErsetzen; },
     [](const W& w) { return On(w.UmlauteErsetzen, "Umlaute ersetzt"); }},
    {"Weitere/Mehrwort", FlagSetting{&W::Mehrwort}, "chkMehrwort",
     [](const W& w, RunRequest& r) { r.Raetsel.Schrift.Mehrwort = w.Mehrwort; },
     [](const W& w) { return On(w.Mehrwort, "Mehrwort"); }},
    {"Weitere/Vorgabe", VorgabeSetting{&W::Vorgaben}, "optVorgabe",
     [](const W& w, RunRequest& r) { r.Raetsel.Vorgaben.Art = w.Vorgaben; },
     [](const W& w) {
       switch (w.Vorgaben) {
         case VorgabeArt::Keine:
           break;
         case VorgabeArt::Anfang:
           return QStringLiteral("Anfangsbuchstaben vorgegeben");
         case VorgabeArt::Prozent:
           return QStringLiteral("%1 % der Buchstaben vorgegeben").arg(w.VorgabeProzent);
       }
       return QString();
     }},
    // The share only with its choice, so that a run without it stays the plain one.
    {"Weitere/VorgabeProzent",
     NumberSetting{&W::VorgabeProzent, kMinVorgabeProzent, kMaxVorgabeProzent}, "spnVorgabe",
     [](const W& w, RunRequest& r) {
       if (w.Vorgaben == VorgabeArt::Prozent) r.Raetsel.Vorgaben.Prozent = w.VorgabeProzent;
     }},
};

// Reading a stored value: what the setting cannot take keeps the default in `w`.
void Load(const QSettings& s, const QString& key, const FlagSetting& f, W& w) {
  w.*f.Field = s.value(key, w.*f.Field).toBool();
}
void Load(const QSettings& s, const QString& key, const TextSetting& f, W& w) {
  w.*f.Field = s.value(key, w.*f.Field).toString();
}
void Load(const QSettings& s, const QString& key, const NumberSetting& f, W& w) {
  bool ok = false;
  const int n = s.value(key, w.*f.Field).toInt(&ok);
  if (ok && n >= f.Min && n <= f.Max) w.*f.Field = n;
}
void Load(const QSettings& s, const QString& key, const AufwandSetting& f, W& w) {
  bool ok = false;
  const long long n = s.value(key, w.*f.Field).toLongLong(&ok);
  for (const AufwandChoice& c : kAufwandChoices) {
    if (ok && c.Aufwand == n) w.*f.Field = n;
  }
}
void Load(const QSettings& s, const QString& key, const VorgabeSetting& f, W& w) {
  const QString name = s.value(key).toString();
  for (const VorgabeChoice& c : kVorgabeChoices) {
    if (name == QLatin1String(c.Name)) w.*f.Field = c.Art;
  }
}

QVariant Stored(const FlagSetting& f, const W& w) { return w.*f.Field; }
QVariant Stored(const TextSetting& f, const W& w) { return w.*f.Field; }
QVariant Stored(const NumberSetting& f, const W& w) { return w.*f.Field; }
QVariant Stored(const AufwandSetting& f, const W& w) { return w.*f.Field; }
QVariant Stored(const VorgabeSetting& f, const W& w) {
  for (const VorgabeChoice& c : kVorgabeChoices) {
    if (c.Art == w.*f.Field) return QString::fromLatin1(c.Name);
  }
  return {};
}

}  // namespace

std::span<const WeitereEntry> WeitereEntries() { return kEntries; }

WeitereEinstellungen LoadWeitere() {
  const QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  WeitereEinstellungen w;
  for (const WeitereEntry& e : kEntries) {
    if (!e.Remembered) continue;
    std::visit([&](const auto& s) { Load(settings, QString::fromLatin1(e.Key), s, w); }, e.Setting);
  }
  return w;
}

bool SaveWeitere(const WeitereEinstellungen& w) {
  QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  for (const WeitereEntry& e : kEntries) {
    if (!e.Remembered) {
      settings.remove(QString::fromLatin1(e.Key));
      continue;
    }
    const QVariant value = std::visit([&w](const auto& s) { return Stored(s, w); }, e.Setting);
    if (value.isValid()) settings.setValue(QString::fromLatin1(e.Key), value);
  }
  settings.sync();
  return settings.status() == QSettings::NoError;
}

QStringList ActiveExtras(const WeitereEinstellungen& w) {
  QStringList names;
  for (const WeitereEntry& e : kEntries) {
    if (!e.Summary) continue;
    const QString name = e.Summary(w);
    if (!name.isEmpty()) names << name;
  }
  return names;
}

WeitereEinstellungen WithoutExtras(const WeitereEinstellungen& w) {
  WeitereEinstellungen off = w;
  const WeitereEinstellungen defaults;
  for (const WeitereEntry& e : kEntries) {
    if (!e.Summary) continue;
    std::visit([&](const auto& s) { off.*s.Field = defaults.*s.Field; }, e.Setting);
  }
  return off;
}

void ApplyWeitere(const WeitereEinstellungen& w, RunRequest& r) {
  for (const WeitereEntry& e : kEntries) {
    if (e.Request) e.Request(w, r);
  }
}

namespace {

// The dialog's side of the table: each setting shown in its control and read back.
template <class T>
T* Control(const QWidget& dialog, const QString& name) {
  T* control = dialog.findChild<T*>(name);
  assert(control != nullptr);
  return control;
}
QString RadioName(const char* control, const VorgabeChoice& c) {
  return QString::fromLatin1(control) + QLatin1String(c.Control);
}

void Show(QWidget& d, const char* control, const FlagSetting& f, const W& w) {
  Control<QCheckBox>(d, QString::fromLatin1(control))->setChecked(w.*f.Field);
}
void Show(QWidget& d, const char* control, const TextSetting& f, const W& w) {
  Control<QLineEdit>(d, QString::fromLatin1(control))->setText(w.*f.Field);
}
void Show(QWidget& d, const char* control, const NumberSetting& f, const W& w) {
  if (auto* spin = d.findChild<QSpinBox*>(QString::fromLatin1(control))) {
    spin->setRange(f.Min, f.Max);
    spin->setValue(w.*f.Field);
    return;
  }
  auto* box = Control<QLineEdit>(d, QString::fromLatin1(control));
  box->setValidator(new QIntValidator(f.Min, f.Max, box));
  box->setText(QString::number(w.*f.Field));
}
void Show(QWidget& d, const char* control, const AufwandSetting& f, const W& w) {
  auto* box = Control<QComboBox>(d, QString::fromLatin1(control));
  const int chosen = box->findData(w.*f.Field);
  box->setCurrentIndex(chosen >= 0 ? chosen : box->findData(kAufwandNormal));
}
void Show(QWidget& d, const char* control, const VorgabeSetting& f, const W& w) {
  for (const VorgabeChoice& c : kVorgabeChoices) {
    if (c.Art == w.*f.Field) Control<QRadioButton>(d, RadioName(control, c))->setChecked(true);
  }
}

// `start`: the settings at the dialog's start.
void Read(const QWidget& d, const char* control, const FlagSetting& f, const W&, W& w) {
  w.*f.Field = Control<QCheckBox>(d, QString::fromLatin1(control))->isChecked();
}
void Read(const QWidget& d, const char* control, const TextSetting& f, const W&, W& w) {
  w.*f.Field = Control<QLineEdit>(d, QString::fromLatin1(control))->text();
}
void Read(const QWidget& d, const char* control, const NumberSetting& f, const W& start, W& w) {
  if (auto* spin = d.findChild<QSpinBox*>(QString::fromLatin1(control))) {
    w.*f.Field = spin->value();
    return;
  }
  // OK takes any text in a box that is switched off (the Variante without the compact
  // layout); the number shown at the dialog's start then stays.
  auto* box = Control<QLineEdit>(d, QString::fromLatin1(control));
  w.*f.Field = box->hasAcceptableInput() ? box->text().toInt() : start.*f.Field;
}
void Read(const QWidget& d, const char* control, const AufwandSetting& f, const W&, W& w) {
  w.*f.Field = Control<QComboBox>(d, QString::fromLatin1(control))->currentData().toLongLong();
}
void Read(const QWidget& d, const char* control, const VorgabeSetting& f, const W&, W& w) {
  w.*f.Field = VorgabeArt::Keine;
  for (const VorgabeChoice& c : kVorgabeChoices) {
    if (Control<QRadioButton>(d, RadioName(control, c))->isChecked()) w.*f.Field = c.Art;
  }
}

}  // namespace

frmWeitere::frmWeitere(const WeitereEinstellungen& current, Services services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      services_(services),
      start_(current) {
  setObjectName(QStringLiteral("frmWeitere"));
  setWindowTitle(QStringLiteral("Velmor - Weitere Einstellungen"));
  setModal(true);
  setFont(FormsFont());
  const Twips tw = Twips::ForScreen();
  // Wide enough for the whole title in the window frame.
  setFixedSize(tw.Size(5700, 6915));

  chkZuschneiden = MakeControl<QCheckBox>(
      tw, this, "chkZuschneiden", QStringLiteral("&Leere Ränder abschneiden"), 120, 180, 5460, 255);

  // The extras of the page for printing; the online page has none of them.
  MakeControl<QLabel>(tw, this, "lblDruckseite",
                      QStringLiteral("Nur für die HTML-Ausgabe zum Drucken:"), 120, 600, 5460, 255);
  chkMitLoesung = MakeControl<QCheckBox>(
      tw, this, "chkMitLoesung", QStringLiteral("Lösungsblatt an&hängen"), 240, 900, 2580, 255);
  chkWortliste =
      MakeControl<QCheckBox>(tw, this, "chkWortliste",
                             QStringLiteral("&Wortliste unter den Fragen"), 2880, 900, 2700, 255);
  chkSparsam = MakeControl<QCheckBox>(tw, this, "chkSparsam", QStringLiteral("&Tinte sparen"), 240,
                                      1200, 2580, 255);
  chkEinpassen = MakeControl<QCheckBox>(
      tw, this, "chkEinpassen", QStringLiteral("Auf eine &Seite einpassen"), 2880, 1200, 2700, 255);

  pdf_ = MakeOutputRow("chkPdf", "txtPdf", "cmdPdf", QStringLiteral("&PDF-Ausgabe"), 1680);
  ipuz_ = MakeOutputRow("chkIpuz", "txtIpuz", "cmdIpuz", QStringLiteral("&ipuz-Ausgabe"), 2040);
  bericht_ = MakeOutputRow("chkBericht", "txtBericht", "cmdBericht",
                           QStringLiteral("&Bericht (JSON)"), 2400);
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

  chkKompakt = MakeControl<QCheckBox>(tw, this, "chkKompakt", QStringLiteral("&Kompakt legen"), 120,
                                      2880, 5460, 255);
  auto* lblVariante = MakeControl<QLabel>(tw, this, "lblVariante", QStringLiteral("&Variante:"),
                                          360, 3240, 900, 255);
  txtVariante = MakeControl<QLineEdit>(tw, this, "txtVariante", QString(), 1260, 3240, 735, 285);
  auto* lblAufwand = MakeControl<QLabel>(tw, this, "lblAufwand", QStringLiteral("A&ufwand:"), 2400,
                                         3240, 900, 255);
  cboAufwand = new QComboBox(this);
  cboAufwand->setObjectName(QStringLiteral("cboAufwand"));
  cboAufwand->setGeometry(tw.Rect(3300, 3225, 1620, 315));
  for (const AufwandChoice& c : kAufwandChoices) {
    cboAufwand->addItem(QString::fromUtf8(c.Caption), c.Aufwand);
  }
  // Each label's access key leads to its box.
  lblVariante->setBuddy(txtVariante);
  lblAufwand->setBuddy(cboAufwand);

  BuildRaetselart(tw);
  for (const WeitereEntry& e : kEntries) {
    std::visit([&](const auto& s) { Show(*this, e.Control, s, current); }, e.Setting);
  }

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

void frmWeitere::BuildRaetselart(const Twips& tw) {
  MakeControl<QLabel>(tw, this, "lblRaetselart", QStringLiteral("Rätselart:"), 120, 3720, 5460,
                      255);
  // The Lösungswort's box lines up with the path boxes above it.
  auto* lblLoesungswort = MakeControl<QLabel>(
      tw, this, "lblLoesungswort", QStringLiteral("Lösungswo&rt:"), 240, 4050, 1620, 255);
  txtLoesungswort =
      MakeControl<QLineEdit>(tw, this, "txtLoesungswort", QString(), 1920, 4035, 3120, 285);
  lblLoesungswort->setBuddy(txtLoesungswort);
  chkUmlaute = MakeControl<QCheckBox>(
      tw, this, "chkUmlaute", QStringLiteral("U&mlaute ersetzen (Ä → AE, Ö → OE, Ü → UE, ß → SS)"),
      240, 4440, 5340, 255);
  chkMehrwort = MakeControl<QCheckBox>(tw, this, "chkMehrwort",
                                       QStringLiteral("M&ehrwort-Antworten"), 240, 4740, 5340, 255);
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
  optVorgabeKeine = MakeControl<QRadioButton>(tw, this, "optVorgabeKeine", QStringLiteral("kei&ne"),
                                              1920, 5340, 3600, 255);
  optVorgabeAnfang = MakeControl<QRadioButton>(
      tw, this, "optVorgabeAnfang", QStringLiteral("An&fangsbuchstaben"), 1920, 5640, 3600, 255);
  optVorgabeProzent =
      MakeControl<QRadioButton>(tw, this, "optVorgabeProzent",
                                QStringLiteral("Anteil der Buchst&aben:"), 1920, 5940, 2160, 255);
  spnVorgabe = new QSpinBox(this);
  spnVorgabe->setObjectName(QStringLiteral("spnVorgabe"));
  spnVorgabe->setGeometry(tw.Rect(4140, 5925, 900, 285));
  spnVorgabe->setSuffix(QStringLiteral(" %"));
}

frmWeitere::OutputRow frmWeitere::MakeOutputRow(const char* check, const char* path,
                                                const char* pick, const QString& caption, int top) {
  const Twips tw = Twips::ForScreen();
  OutputRow row;
  row.Check = MakeControl<QCheckBox>(tw, this, check, caption, 120, top, 1740, 255);
  row.Path = MakeControl<QLineEdit>(tw, this, path, QString(), 1920, top, 3120, 285);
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
  const FileDialogResult chosen = services_.dlgDatei.ShowSave({title, filter, box->text(), true});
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
  for (const WeitereEntry& e : kEntries) {
    std::visit([&](const auto& s) { Read(*this, e.Control, s, start_, w); }, e.Setting);
  }
  return w;
}

}  // namespace velmor::ui
