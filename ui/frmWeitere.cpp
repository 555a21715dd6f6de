/*
 * Builds the dialog for the further settings and holds the table kEntries, which ties a field of
 * WeitereEinstellungen to its storage key, control name, group, step into the RunRequest and
 * summary text. Loading, saving, listing, resetting and applying the settings walk this table
 * without the dialog. The dialog walks it to show the values, to group its lines and to read the
 * controls back. std::visit picks the overload of Load, Stored, Show or Read that fits the
 * setting's type. Control names must agree between table and dialog, and the lines must be
 * collected before LayOut turns them into frames.
 */
#include "frmWeitere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cassert>
#include <optional>

#include "clicklabel.h"
#include "controls.h"
#include "fonts.h"
#include "frmQuickInfo.h"
#include "outputs.h"
#include "titel.h"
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
  // Doubles as the stored value and as the item data of cboAufwand, so a caption can change
  // without touching saved settings.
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
// The middle string is what a settings file contains: if it is renamed, Load no longer recognises
// the old name and keeps the default. The last one completes the control name, as in "optVorgabe"
// + "Anfang" = "optVorgabeAnfang".
constexpr VorgabeChoice kVorgabeChoices[] = {{VorgabeArt::Keine, "keine", "Keine"},
                                             {VorgabeArt::Anfang, "anfang", "Anfang"},
                                             {VorgabeArt::Prozent, "prozent", "Prozent"}};

using W = WeitereEinstellungen;

// An extra's name while it is on.
QString On(bool on, const char* name) { return on ? QString::fromUtf8(name) : QString(); }

// A number outside the table is shown as plain digits, so the summary still names it.
QString AufwandCaption(long long aufwand) {
  for (const AufwandChoice& c : kAufwandChoices) {
    if (c.Aufwand == aufwand) return QString::fromUtf8(c.Caption);
  }
  return QString::number(aufwand);
}

// The last number is the column, 0 for the left and 1 for the right. The order here decides which
// frame stands above the other in a column and in which order Tab visits them.
const WeitereGroup kGroups[] = {
    {WeitereGruppe::Ausgaben, "fraAusgaben", "Ausgaben", 0},
    {WeitereGruppe::Druck, "fraDruck", "Druck", 0},
    {WeitereGruppe::Raetselart, "fraRaetselart", "Rätselart", 1},
    {WeitereGruppe::Legen, "fraLegen", "Legen", 1},
};

// The order of entries is the order of the names in ActiveExtras. A nullptr for the request step
// means that another entry passes the value on, as chkPdf does for txtPdf. An entry without a
// summary keeps its value in WithoutExtras. A final false means not remembered: LoadWeitere skips
// the entry and SaveWeitere removes its key.
const WeitereEntry kEntries[] = {
    {"Weitere/Zuschneiden", FlagSetting{&W::Zuschneiden}, "chkZuschneiden", WeitereGruppe::Ausgaben,
     [](const W& w, RunRequest& r) { r.Zuschneiden = w.Zuschneiden; },
     [](const W& w) { return On(w.Zuschneiden, "ohne leere Ränder"); }},
    // The run leaves the print page's extras out of the online page.
    {"Weitere/MitLoesung", FlagSetting{&W::MitLoesung}, "chkMitLoesung", WeitereGruppe::Druck,
     [](const W& w, RunRequest& r) { r.Ausgaben.MitLoesung = w.MitLoesung; },
     [](const W& w) { return On(w.MitLoesung, "Lösungsblatt"); }},
    {"Weitere/Wortliste", FlagSetting{&W::MitWortliste}, "chkWortliste", WeitereGruppe::Druck,
     [](const W& w, RunRequest& r) { r.Ausgaben.MitWortliste = w.MitWortliste; },
     [](const W& w) { return On(w.MitWortliste, "Wortliste"); }},
    {"Weitere/Sparsam", FlagSetting{&W::Sparsam}, "chkSparsam", WeitereGruppe::Druck,
     [](const W& w, RunRequest& r) { r.Ausgaben.Sparsam = w.Sparsam; },
     [](const W& w) { return On(w.Sparsam, "Tinte sparen"); }},
    {"Weitere/Einpassen", FlagSetting{&W::Einpassen}, "chkEinpassen", WeitereGruppe::Druck,
     [](const W& w, RunRequest& r) { r.Ausgaben.Einpassen = w.Einpassen; },
     [](const W& w) { return On(w.Einpassen, "eine Seite"); }},
    {"Weitere/Pdf", FlagSetting{&W::Pdf}, "chkPdf", WeitereGruppe::Ausgaben,
     [](const W& w, RunRequest& r) {
       // The path goes into the request only while the box is ticked, so a path left in a box that
       // is off causes no output. The other output entries work the same way.
       if (w.Pdf) r.Ausgaben.Pdf = w.PdfPfad.toStdString();
     },
     [](const W& w) { return On(w.Pdf, "PDF"); }, false},
    {"Weitere/PdfPfad", TextSetting{&W::PdfPfad}, "txtPdf", WeitereGruppe::Ausgaben, nullptr,
     nullptr, false},
    {"Weitere/PdfLoesung", FlagSetting{&W::PdfLoesung}, "chkPdfLoesung", WeitereGruppe::Ausgaben,
     [](const W& w, RunRequest& r) {
       if (w.PdfLoesung) r.Ausgaben.PdfLoesung = w.PdfLoesungPfad.toStdString();
     },
     [](const W& w) { return On(w.PdfLoesung, "PDF der Lösung"); }, false},
    {"Weitere/PdfLoesungPfad", TextSetting{&W::PdfLoesungPfad}, "txtPdfLoesung",
     WeitereGruppe::Ausgaben, nullptr, nullptr, false},
    {"Weitere/Bild", FlagSetting{&W::Bild}, "chkBild", WeitereGruppe::Ausgaben,
     [](const W& w, RunRequest& r) {
       if (w.Bild) r.Ausgaben.Bild = w.BildPfad.toStdString();
     },
     [](const W& w) { return On(w.Bild, "Rätselbild"); }, false},
    {"Weitere/BildPfad", TextSetting{&W::BildPfad}, "txtBild", WeitereGruppe::Ausgaben, nullptr,
     nullptr, false},
    {"Weitere/BildLoesung", FlagSetting{&W::BildLoesung}, "chkBildLoesung", WeitereGruppe::Ausgaben,
     [](const W& w, RunRequest& r) {
       if (w.BildLoesung) r.Ausgaben.BildLoesung = w.BildLoesungPfad.toStdString();
     },
     [](const W& w) { return On(w.BildLoesung, "Lösungsbild"); }, false},
    {"Weitere/BildLoesungPfad", TextSetting{&W::BildLoesungPfad}, "txtBildLoesung",
     WeitereGruppe::Ausgaben, nullptr, nullptr, false},
    {"Weitere/Ipuz", FlagSetting{&W::Ipuz}, "chkIpuz", WeitereGruppe::Ausgaben,
     [](const W& w, RunRequest& r) {
       if (w.Ipuz) r.Ausgaben.Ipuz = w.IpuzPfad.toStdString();
     },
     [](const W& w) { return On(w.Ipuz, "ipuz"); }, false},
    {"Weitere/IpuzPfad", TextSetting{&W::IpuzPfad}, "txtIpuz", WeitereGruppe::Ausgaben, nullptr,
     nullptr, false},
    {"Weitere/Bericht", FlagSetting{&W::Bericht}, "chkBericht", WeitereGruppe::Ausgaben,
     [](const W& w, RunRequest& r) {
       if (w.Bericht) r.Ausgaben.Bericht = w.BerichtPfad.toStdString();
     },
     [](const W& w) { return On(w.Bericht, "Bericht"); }, false},
    {"Weitere/BerichtPfad", TextSetting{&W::BerichtPfad}, "txtBericht", WeitereGruppe::Ausgaben,
     nullptr, nullptr, false},
    // A title belongs to one puzzle, like the Lösungswort: remembered, it would head every
    // later class's sheets unseen.
    {"Weitere/Titel", TextSetting{&W::Titel}, "txtTitel", WeitereGruppe::Raetselart,
     [](const W& w, RunRequest& r) { r.Titel = w.Titel.toStdString(); },
     [](const W& w) {
       // A title of blanks alone is not listed as an extra.
       return w.Titel.trimmed().isEmpty() ? QString() : QStringLiteral("Überschrift");
     },
     false},
    // The run leaves it out of the page for printing, which has no images.
    {"Weitere/EineDatei", FlagSetting{&W::EineDatei}, "chkEineDatei", WeitereGruppe::Ausgaben,
     [](const W& w, RunRequest& r) { r.Ausgaben.EineDatei = w.EineDatei; },
     [](const W& w) { return On(w.EineDatei, "eine Datei"); }},
    // The compact layout names its Variante and Aufwand where they are not the defaults.
    {"Weitere/Kompakt", FlagSetting{&W::Kompakt}, "chkKompakt", WeitereGruppe::Legen,
     [](const W& w, RunRequest& r) { r.Kompakt = w.Kompakt; },
     [](const W& w) {
       // With Variante 3 and the Aufwand "gründlich", neither being the default, this gives
       // "kompakt (Variante 3, gründlich)"; with both at their defaults just "kompakt".
       if (!w.Kompakt) return QString();
       QStringList details;
       // Compares with a freshly built W, so the defaults stay defined in one place, the struct
       // itself.
       if (w.Variante != W{}.Variante) details << QStringLiteral("Variante %1").arg(w.Variante);
       if (w.Aufwand != W{}.Aufwand) details << AufwandCaption(w.Aufwand);
       return details.isEmpty() ? QStringLiteral("kompakt")
                                : QStringLiteral("kompakt (%1)").arg(details.join(", "));
     }},
    {"Weitere/Variante", NumberSetting{&W::Variante, 1, kMaxVariante}, "txtVariante",
     WeitereGruppe::Legen, [](const W& w, RunRequest& r) { r.Variante = w.Variante; }},
    {"Weitere/Aufwand", AufwandSetting{&W::Aufwand}, "cboAufwand", WeitereGruppe::Legen,
     [](const W& w, RunRequest& r) { r.Aufwand = w.Aufwand; }},
    {"Weitere/Schweden", FlagSetting{&W::Schweden}, "chkSchweden", WeitereGruppe::Raetselart,
     [](const W& w, RunRequest& r) { r.Schweden = w.Schweden; },
     [](const W& w) { return On(w.Schweden, "Schwedenrätsel"); }},
    {"Weitere/Loesungswort", TextSetting{&W::Loesungswort}, "txtLoesungswort",
     WeitereGruppe::Raetselart,
     [](const W& w, RunRequest& r) { r.Raetsel.Loesungswort = w.Loesungswort.toStdString(); },
     [](const W& w) {
       // Upper case is for the summary only; the request carries the word as typed.
       return w.Loesungswort.isEmpty() ? QString()
                                       : QStringLiteral("Lösungswort ") + w.Loesungswort.toUpper();
     },
     false},
    {"Weitere/UmlauteErsetzen", FlagSetting{&W::UmlauteErsetzen}, "chkUmlaute",
     WeitereGruppe::Raetselart,
     [](const W& w, RunRequest& r) { r.Raetsel.Schrift.UmlauteErsetzen = w.UmlauteErsetzen; },
     [](const W& w) { return On(w.UmlauteErsetzen, "Umlaute ersetzt"); }},
    {"Weitere/Mehrwort", FlagSetting{&W::Mehrwort}, "chkMehrwort", WeitereGruppe::Raetselart,
     [](const W& w, RunRequest& r) { r.Raetsel.Schrift.Mehrwort = w.Mehrwort; },
     [](const W& w) { return On(w.Mehrwort, "Mehrwort"); }},
    {"Weitere/Vorgabe", VorgabeSetting{&W::Vorgaben}, "optVorgabe", WeitereGruppe::Raetselart,
     [](const W& w, RunRequest& r) { r.Raetsel.Vorgaben.Art = w.Vorgaben; },
     [](const W& w) {
       // Without a default label, so that a compiler can warn when a new VorgabeArt is missing
       // here. Keine leaves the switch and gives the empty text, which ActiveExtras drops.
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
     WeitereGruppe::Raetselart,
     [](const W& w, RunRequest& r) {
       if (w.Vorgaben == VorgabeArt::Prozent) r.Raetsel.Vorgaben.Prozent = w.VorgabeProzent;
     }},
};

// Reading a stored value: what the setting cannot take keeps the default in `w`.
void Load(const QSettings& s, const QString& key, const FlagSetting& f, W& w) {
  // For a missing key value() returns its second argument, here the default that `w` already
  // holds.
  w.*f.Field = s.value(key, w.*f.Field).toBool();
}
void Load(const QSettings& s, const QString& key, const TextSetting& f, W& w) {
  w.*f.Field = s.value(key, w.*f.Field).toString();
}
void Load(const QSettings& s, const QString& key, const NumberSetting& f, W& w) {
  bool ok = false;
  const int n = s.value(key, w.*f.Field).toInt(&ok);
  // Takes only a whole number within the limits. For the Variante, whose minimum is 1, a stored 0
  // or "abc" leaves the default in place.
  if (ok && n >= f.Min && n <= f.Max) w.*f.Field = n;
}
void Load(const QSettings& s, const QString& key, const AufwandSetting& f, W& w) {
  bool ok = false;
  const long long n = s.value(key, w.*f.Field).toLongLong(&ok);
  // Only a number from the table is accepted, because cboAufwand has no item for any other.
  for (const AufwandChoice& c : kAufwandChoices) {
    if (ok && c.Aufwand == n) w.*f.Field = n;
  }
}
void Load(const QSettings& s, const QString& key, const VorgabeSetting& f, W& w) {
  // A missing key gives an empty string, which equals none of the names, so the default stays.
  const QString name = s.value(key).toString();
  for (const VorgabeChoice& c : kVorgabeChoices) {
    if (name == QLatin1String(c.Name)) w.*f.Field = c.Art;
  }
}

QVariant Stored(const FlagSetting& f, const W& w) { return w.*f.Field; }
QVariant Stored(const TextSetting& f, const W& w) { return w.*f.Field; }
QVariant Stored(const NumberSetting& f, const W& w) { return w.*f.Field; }
QVariant Stored(const AufwandSetting& f, const W& w) { return w.*f.Field; }
// Stores the choice by name. A value that is not in the table gives an invalid QVariant, which
// SaveWeitere does not write.
QVariant Stored(const VorgabeSetting& f, const W& w) {
  for (const VorgabeChoice& c : kVorgabeChoices) {
    if (c.Art == w.*f.Field) return QString::fromLatin1(c.Name);
  }
  return {};
}

}  // namespace

// The span points into a static table, so it stays valid for the whole run of the program.
std::span<const WeitereEntry> WeitereEntries() { return kEntries; }

std::span<const WeitereGroup> WeitereGroups() { return kGroups; }

// Starts from the defaults and lets the stored values replace them one by one. An unusable value
// therefore costs only its own setting, not the others.
WeitereEinstellungen LoadWeitere() {
  const QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  WeitereEinstellungen w;
  for (const WeitereEntry& e : kEntries) {
    if (!e.Remembered) continue;
    // The generic lambda is instantiated for each setting type, and overload resolution then finds
    // the matching Load. A new setting type needs its own Load, Stored, Show and Read, or this
    // does not compile.
    std::visit([&](const auto& s) { Load(settings, QString::fromLatin1(e.Key), s, w); }, e.Setting);
  }
  return w;
}

bool SaveWeitere(const WeitereEinstellungen& w) {
  QSettings settings(QSettings::UserScope, kOrganisation, kApplication);
  for (const WeitereEntry& e : kEntries) {
    if (!e.Remembered) {
      // Also clears a value that the settings file may already hold under this key, instead of
      // merely not writing one.
      settings.remove(QString::fromLatin1(e.Key));
      continue;
    }
    const QVariant value = std::visit([&w](const auto& s) { return Stored(s, w); }, e.Setting);
    if (value.isValid()) settings.setValue(QString::fromLatin1(e.Key), value);
  }
  // QSettings may put off writing; sync() forces it now, so that the status below tells whether
  // the file could really be written.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

QStringList ActiveExtras(const WeitereEinstellungen& w) {
  QStringList names;
  for (const WeitereEntry& e : kEntries) {
    // Entries such as a path or the Variante have no summary of their own; the box they belong to
    // speaks for them.
    if (!e.Summary) continue;
    const QString name = e.Summary(w);
    if (!name.isEmpty()) names << name;
  }
  return names;
}

// Resets just the settings that ActiveExtras can name. Paths, Variante, Aufwand and the share of
// letters have no summary and stay, so they are still there when the extra is switched on again.
WeitereEinstellungen WithoutExtras(const WeitereEinstellungen& w) {
  WeitereEinstellungen off = w;
  const WeitereEinstellungen defaults;
  for (const WeitereEntry& e : kEntries) {
    if (!e.Summary) continue;
    std::visit([&](const auto& s) { off.*s.Field = defaults.*s.Field; }, e.Setting);
  }
  return off;
}

// Changes only what the table's steps assign. An output that is off leaves its path in `r` as it
// was, so `r` should come in without output paths.
void ApplyWeitere(const WeitereEinstellungen& w, RunRequest& r) {
  for (const WeitereEntry& e : kEntries) {
    if (e.Request) e.Request(w, r);
  }
}

namespace {

// The dialog's side of the table: each setting shown in its control and read back.
template <class T>
T* Control(const QWidget& dialog, const QString& name) {
  // Searches by type and objectName through the whole widget tree. That is why it finds a control
  // both before LayOut, when it hangs directly on the dialog, and afterwards inside a frame.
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
  // A number may be shown in a spin box or in a line edit; the type of the control found under the
  // name decides.
  if (auto* spin = d.findChild<QSpinBox*>(QString::fromLatin1(control))) {
    // The range comes first, since a spin box forces a value into the range it has at that moment.
    spin->setRange(f.Min, f.Max);
    spin->setValue(w.*f.Field);
    return;
  }
  auto* box = Control<QLineEdit>(d, QString::fromLatin1(control));
  // The box owns the validator. Its limits are what hasAcceptableInput() checks later in Read and
  // in cmdOK_Click.
  box->setValidator(new QIntValidator(f.Min, f.Max, box));
  box->setText(QString::number(w.*f.Field));
}
void Show(QWidget& d, const char* control, const AufwandSetting& f, const W& w) {
  auto* box = Control<QComboBox>(d, QString::fromLatin1(control));
  const int chosen = box->findData(w.*f.Field);
  // findData gives -1 for a number that no item has; the box then falls back to "normal" rather
  // than showing nothing.
  box->setCurrentIndex(chosen >= 0 ? chosen : box->findData(kAufwandNormal));
}
void Show(QWidget& d, const char* control, const VorgabeSetting& f, const W& w) {
  for (const VorgabeChoice& c : kVorgabeChoices) {
    // Checking one is enough: radio buttons with the same parent exclude each other.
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
  // Makes the same choice between spin box and line edit as Show, so a number is read from the
  // control it was shown in.
  if (auto* spin = d.findChild<QSpinBox*>(QString::fromLatin1(control))) {
    w.*f.Field = spin->value();
    return;
  }
  // OK takes any text in a box that is switched off (the Variante without the compact
  // layout); the number shown at the dialog's start then stays.
  auto* box = Control<QLineEdit>(d, QString::fromLatin1(control));
  // If the dialog began with 5 and the box was emptied while it was off, the result is 5, not the
  // 0 that toInt() gives for an empty text.
  w.*f.Field = box->hasAcceptableInput() ? box->text().toInt() : start.*f.Field;
}
void Read(const QWidget& d, const char* control, const AufwandSetting& f, const W&, W& w) {
  w.*f.Field = Control<QComboBox>(d, QString::fromLatin1(control))->currentData().toLongLong();
}
void Read(const QWidget& d, const char* control, const VorgabeSetting& f, const W&, W& w) {
  // Keine is the result when none of the buttons is checked.
  w.*f.Field = VorgabeArt::Keine;
  for (const VorgabeChoice& c : kVorgabeChoices) {
    if (Control<QRadioButton>(d, RadioName(control, c))->isChecked()) w.*f.Field = c.Art;
  }
}

}  // namespace

// The order of the steps matters: the lines are collected first, then the values are shown, then
// LayOut puts the lines into frames, and the signals are connected last. The sequence of the
// AddLine calls sets the order of the rows within each group and with it the tab order.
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

  chkZuschneiden = Make<QCheckBox>("chkZuschneiden", QStringLiteral("&Leere Ränder abschneiden"));
  chkEineDatei =
      Make<QCheckBox>("chkEineDatei", QStringLiteral("Seite zum &online Lösen als eine Datei"));
  AddLine({chkZuschneiden, chkEineDatei});
  pdf_ = MakeOutputRow("chkPdf", "txtPdf", "cmdPdf", QStringLiteral("&PDF-Ausgabe"));
  pdfLoesung_ = MakeOutputRow("chkPdfLoesung", "txtPdfLoesung", "cmdPdfLoesung",
                              QStringLiteral("PDF der Lösun&g"));
  bild_ = MakeOutputRow("chkBild", "txtBild", "cmdBild", QStringLiteral("R&ätselbild"));
  bildLoesung_ = MakeOutputRow("chkBildLoesung", "txtBildLoesung", "cmdBildLoesung",
                               QStringLiteral("L&ösungsbild"));
  ipuz_ = MakeOutputRow("chkIpuz", "txtIpuz", "cmdIpuz", QStringLiteral("&ipuz-Ausgabe"));
  bericht_ =
      MakeOutputRow("chkBericht", "txtBericht", "cmdBericht", QStringLiteral("&Bericht (JSON)"));
  auto* lblTitel = Make<QLabel>("lblTitel", QStringLiteral("Übers&chrift:"));
  txtTitel = Make<QLineEdit>("txtTitel", QString());
  // Set before Show fills the box: setText also cuts to this length, so a longer title would
  // appear shortened.
  txtTitel->setMaxLength(static_cast<int>(kMaxTitelChars));
  txtTitel->setPlaceholderText(QString::fromUtf8(kDefaultTitle));
  lblTitel->setBuddy(txtTitel);
  AddLine({lblTitel, txtTitel});
  connect(pdf_.Pick, &QPushButton::clicked, this, [this] {
    PickFile(pdf_.Path, QStringLiteral("PDF-Ausgabe speichern unter..."),
             QStringLiteral("PDF-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*"));
  });
  connect(pdfLoesung_.Pick, &QPushButton::clicked, this, [this] {
    PickFile(pdfLoesung_.Path, QStringLiteral("PDF der Lösung speichern unter..."),
             QStringLiteral("PDF-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*"));
  });
  // The picture's format follows its suffix: no filter for other files.
  const QString bilder = QStringLiteral("SVG-Bilder (*.svg)|*.svg|PNG-Bilder (*.png)|*.png");
  // Captures the filter by value, because the local string is gone by the time the button is
  // clicked.
  connect(bild_.Pick, &QPushButton::clicked, this, [this, bilder] {
    PickFile(bild_.Path, QStringLiteral("Rätselbild speichern unter..."), bilder);
  });
  connect(bildLoesung_.Pick, &QPushButton::clicked, this, [this, bilder] {
    PickFile(bildLoesung_.Path, QStringLiteral("Lösungsbild speichern unter..."), bilder);
  });
  connect(ipuz_.Pick, &QPushButton::clicked, this, [this] {
    PickFile(ipuz_.Path, QStringLiteral("ipuz-Ausgabe speichern unter..."),
             QStringLiteral("ipuz-Dateien (*.ipuz)|*.ipuz|Alle Dateien (*.*)|*.*"));
  });
  connect(bericht_.Pick, &QPushButton::clicked, this, [this] {
    PickFile(bericht_.Path, QStringLiteral("Bericht speichern unter..."),
             QStringLiteral("JSON-Dateien (*.json)|*.json|Alle Dateien (*.*)|*.*"));
  });

  // The extras of the page for printing and the PDF; the online page has none of them.
  AddLine({Make<QLabel>("lblDruckseite",
                        QStringLiteral("Für die HTML-Ausgabe zum Drucken und das PDF:"))});
  chkMitLoesung = Make<QCheckBox>("chkMitLoesung", QStringLiteral("Lösungsblatt an&hängen"));
  chkWortliste = Make<QCheckBox>("chkWortliste", QStringLiteral("&Wortliste unter den Fragen"));
  chkSparsam = Make<QCheckBox>("chkSparsam", QStringLiteral("&Tinte sparen"));
  chkEinpassen = Make<QCheckBox>("chkEinpassen", QStringLiteral("Auf eine &Seite einpassen"));
  AddLine({chkMitLoesung, chkWortliste});
  AddLine({chkSparsam, chkEinpassen});

  BuildRaetselart(tw);

  chkKompakt = Make<QCheckBox>("chkKompakt", QStringLiteral("&Kompakt legen"));
  AddLine({chkKompakt});
  auto* lblVariante = Make<QLabel>("lblVariante", QStringLiteral("&Variante:"));
  txtVariante = Make<QLineEdit>("txtVariante", QString());
  txtVariante->setFixedWidth(tw.Px(735));
  auto* lblAufwand = Make<QLabel>("lblAufwand", QStringLiteral("A&ufwand:"));
  cboAufwand = new QComboBox(this);
  cboAufwand->setObjectName(QStringLiteral("cboAufwand"));
  for (const AufwandChoice& c : kAufwandChoices) {
    // The number travels as item data, which Show searches for and Read returns; the caption is
    // only for the eye.
    cboAufwand->addItem(QString::fromUtf8(c.Caption), c.Aufwand);
  }
  AddLine({lblVariante, txtVariante, lblAufwand, cboAufwand});
  // Each label's access key leads to its box.
  lblVariante->setBuddy(txtVariante);
  lblAufwand->setBuddy(cboAufwand);

  // Needs the controls of all entries to exist already. The toggled signals are not connected yet,
  // so filling the boxes does not run UpdateControls once per box.
  for (const WeitereEntry& e : kEntries) {
    std::visit([&](const auto& s) { Show(*this, e.Control, s, current); }, e.Setting);
  }

  auto* cmdOK = Make<QPushButton>("cmdOK", QStringLiteral("OK"));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmWeitere::cmdOK_Click);
  auto* cmdCancel = Make<QPushButton>("cmdCancel", QStringLiteral("Abbrechen"));
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  LayOut(tw, cmdOK, cmdCancel);

  // The boxes that other controls depend on, the same ones that UpdateControls reads. toggled also
  // fires when code changes a box, not only on a click. A new dependency has to be added in both
  // places.
  for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
           pdf_.Check, pdfLoesung_.Check, bild_.Check, bildLoesung_.Check, ipuz_.Check,
           bericht_.Check, chkKompakt, chkSchweden, optVorgabeProzent}) {
    connect(box, &QAbstractButton::toggled, this, &frmWeitere::UpdateControls);
  }
  // Sets the starting state by hand, since the values were shown before the signals were
  // connected.
  UpdateControls();
  chkZuschneiden->setFocus();
}

void frmWeitere::BuildRaetselart(const Twips& tw) {
  chkSchweden = Make<QCheckBox>("chkSchweden", QStringLiteral("Schwe&denrätsel"));
  AddLine({chkSchweden});
  auto* lblLoesungswort = Make<QLabel>("lblLoesungswort", QStringLiteral("Lösungswo&rt:"));
  txtLoesungswort = Make<QLineEdit>("txtLoesungswort", QString());
  lblLoesungswort->setBuddy(txtLoesungswort);
  AddLine({lblLoesungswort, txtLoesungswort});
  chkUmlaute = Make<QCheckBox>(
      "chkUmlaute", QStringLiteral("U&mlaute ersetzen (Ä → AE, Ö → OE, Ü → UE, ß → SS)"));
  AddLine({chkUmlaute});
  chkMehrwort = Make<QCheckBox>("chkMehrwort", QStringLiteral("M&ehrwort-Antworten"));
  AddLine({chkMehrwort});
  // What Mehrwort does, on a line of its own under the box's text (too long for one
  // line with the caption); a click on it works the box like a click on its caption.
  QStyleOptionButton option;
  // Asks the style where a check box's caption begins. If the square and its gap take 20 pixels,
  // the label is indented by 20 and stands exactly under the caption.
  option.initFrom(chkMehrwort);
  const int indent =
      style()->subElementRect(QStyle::SE_CheckBoxContents, &option, chkMehrwort).left();
  auto* lblMehrwort = Make<ClickLabel>(
      "lblMehrwort",
      QStringLiteral("(Leerzeichen und Bindestriche entfernen, Wortlängen zur Frage)"));
  lblMehrwort->setIndent(indent);
  connect(lblMehrwort, &ClickLabel::clicked, chkMehrwort, &QCheckBox::toggle);
  // The label has no entry in the table; it lands in the right frame because the line after it
  // holds a button of the Vorgabe choice.
  AddLine({lblMehrwort});

  auto* lblVorgabe = Make<QLabel>("lblVorgabe", QStringLiteral("Vorgabe:"));
  optVorgabeKeine = Make<QRadioButton>("optVorgabeKeine", QStringLiteral("kei&ne"));
  optVorgabeAnfang = Make<QRadioButton>("optVorgabeAnfang", QStringLiteral("An&fangsbuchstaben"));
  optVorgabeProzent =
      Make<QRadioButton>("optVorgabeProzent", QStringLiteral("Anteil der Buchst&aben:"));
  spnVorgabe = new QSpinBox(this);
  spnVorgabe->setObjectName(QStringLiteral("spnVorgabe"));
  spnVorgabe->setSuffix(QStringLiteral(" %"));
  spnVorgabe->setMinimumWidth(tw.Px(900));
  AddLine({lblVorgabe, optVorgabeKeine});
  // The null cell leaves the first column empty, so the button lines up under "keine" instead of
  // under the label.
  AddLine({nullptr, optVorgabeAnfang});
  AddLine({nullptr, optVorgabeProzent, spnVorgabe});
}

// Makes the box, path and button of one output and adds them as a line. The first two names must
// be those of the matching entries in kEntries; the button is not a setting and appears in no
// entry.
frmWeitere::OutputRow frmWeitere::MakeOutputRow(const char* check, const char* path,
                                                const char* pick, const QString& caption) {
  const Twips tw = Twips::ForScreen();
  OutputRow row;
  row.Check = Make<QCheckBox>(check, caption);
  row.Path = Make<QLineEdit>(path, QString());
  row.Path->setMinimumWidth(tw.Px(3120));
  row.Pick = Make<QPushButton>(pick, QStringLiteral("..."));
  row.Pick->setFixedSize(tw.Size(375, 255));
  AddLine({row.Check, row.Path, row.Pick});
  return row;
}

// Records a line for LayOut without placing anything yet. The first cell that belongs to a setting
// gives the line its group, so in a line of label and box the box decides.
void frmWeitere::AddLine(std::initializer_list<QWidget*> cells) {
  // The settings' controls by name, the radio buttons of a choice by theirs.
  const auto groupOf = [](const QWidget* cell) -> std::optional<WeitereGruppe> {
    if (!cell) return std::nullopt;
    const QString name = cell->objectName();
    for (const WeitereEntry& e : kEntries) {
      if (name == QLatin1String(e.Control)) return e.Gruppe;
      // For this setting the entry's control name is only a prefix, so the full names of the radio
      // buttons are tried.
      if (std::holds_alternative<VorgabeSetting>(e.Setting)) {
        for (const VorgabeChoice& c : kVorgabeChoices) {
          if (name == RadioName(e.Control, c)) return e.Gruppe;
        }
      }
    }
    return std::nullopt;
  };
  std::optional<WeitereGruppe> group;
  for (QWidget* cell : cells) {
    if (!group) group = groupOf(cell);
  }
  lines_.push_back({group, std::vector<QWidget*>(cells)});
}

void frmWeitere::LayOut(const Twips& tw, QWidget* ok, QWidget* cancel) {
  auto* columns = new QHBoxLayout;
  QVBoxLayout* column[2] = {new QVBoxLayout, new QVBoxLayout};
  for (QVBoxLayout* c : column) {
    columns->addLayout(c, 1);
    c->setSpacing(tw.Px(120));
  }
  columns->setSpacing(tw.Px(180));
  // A note joins the group of the next line with a setting.
  std::optional<WeitereGruppe> next;
  // Runs from the last line to the first, so that `next` is always the group of the line below.
  // The note "lblDruckseite" thus takes the group Druck from the line with chkMitLoesung. The very
  // last line must hold a setting, since nothing follows that it could borrow from.
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    if (!line->Gruppe) line->Gruppe = next;
    next = line->Gruppe;
    assert(next.has_value());
  }
  std::vector<QWidget*> order;  // the tab order: group by group, line by line
  for (const WeitereGroup& g : kGroups) {
    auto* frame = new Frame(QString::fromUtf8(g.Caption), this);
    frame->setObjectName(QString::fromLatin1(g.Frame));
    auto* grid = new QGridLayout(frame);
    // Below the caption on the border line, as in the settings window's frames; the
    // style's group box keeps room for its own caption, which may be less.
    const int belowCaption = frame->fontMetrics().height() + tw.Px(60);
    // With 20 pixels needed below the caption and 8 already kept by the style, the grid adds 12;
    // if the style keeps 25 it adds 0, as a margin must not become negative.
    grid->setContentsMargins(tw.Px(120), std::max(0, belowCaption - frame->contentsMargins().top()),
                             tw.Px(120), tw.Px(120));
    grid->setHorizontalSpacing(tw.Px(90));
    grid->setVerticalSpacing(tw.Px(60));
    // The cell count of the group's longest line: 3 for Ausgaben, from box, path and button, and 4
    // for Legen.
    int columnsUsed = 1;
    for (const Line& line : lines_) {
      if (line.Gruppe == g.Gruppe) columnsUsed = std::max<int>(columnsUsed, line.Cells.size());
    }
    // The Info button ends the frame's first line, in a column of its own that the
    // lines below reach into.
    auto* info = Make<QPushButton>(QByteArray("cmdInfo").append(g.Frame).constData(),
                                   QStringLiteral("Info"));
    info->setFixedSize(tw.Size(615, 255));
    // The text is looked up once now and kept in the lambda, so a frame without a help text shows
    // up when the dialog is built, not at the first click.
    connect(info, &QPushButton::clicked, this, [info, text = GroupInfoText(g.Frame)] {
      ShowQuickInfoBelow(*info, Twips::ForScreen(), text);
    });
    int row = 0;
    for (const Line& line : lines_) {
      if (line.Gruppe != g.Gruppe) continue;
      // The first line stops before the Info button's column; later lines may use that column too.
      // In Ausgaben the first line is 3 columns wide and the others 4.
      const int width = row == 0 ? columnsUsed : columnsUsed + 1;
      for (size_t i = 0; i < line.Cells.size(); ++i) {
        QWidget* cell = line.Cells[i];
        // Skips the widget but not the column, since the position comes from `i`.
        if (!cell) continue;
        // The last cell stretches to the line's end. In the first line of Ausgaben, 2 cells in 3
        // columns, the second cell spans 3 - 1 = 2.
        const int span = i + 1 == line.Cells.size() ? width - static_cast<int>(i) : 1;
        grid->addWidget(cell, row, static_cast<int>(i), 1, span);
        order.push_back(cell);
      }
      ++row;
    }
    grid->addWidget(info, 0, columnsUsed, Qt::AlignRight | Qt::AlignVCenter);
    // Comes after the group's controls, so Tab reaches the Info button last although it stands in
    // the first line.
    order.push_back(info);
    // The boxes take the room the captions leave.
    grid->setColumnStretch(std::min(1, columnsUsed - 1), 1);
    column[g.Column]->addWidget(frame);
  }
  for (QVBoxLayout* c : column) c->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QWidget* b : {ok, cancel}) {
    b->setFixedSize(tw.Size(1200, 375));
    buttons->addWidget(b);
    order.push_back(b);
  }
  buttons->setSpacing(tw.Px(120));

  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(tw.Px(120), tw.Px(120), tw.Px(120), tw.Px(120));
  all->setSpacing(tw.Px(180));
  all->addLayout(columns);
  all->addLayout(buttons);
  // Ties the dialog's size to what the layout asks for, so the user cannot resize it.
  all->setSizeConstraint(QLayout::SetFixedSize);
  // Labels take no focus; their access keys lead to their boxes.
  std::erase_if(order, [](const QWidget* w) { return w->focusPolicy() == Qt::NoFocus; });
  // Links neighbours in pairs: a, b, c gives (a, b) and (b, c). Writing i + 1 on the left avoids
  // the wrap-around that size() - 1 would have for an empty list.
  for (size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void frmWeitere::UpdateControls() {
  // A path box and its button only for a ticked output, as in the settings window.
  for (const OutputRow* row : {&pdf_, &pdfLoesung_, &bild_, &bildLoesung_, &ipuz_, &bericht_}) {
    // Only switches the box off and keeps its text, so a path is back as soon as the output is
    // ticked again.
    row->Path->setEnabled(row->Check->isChecked());
    row->Pick->setEnabled(row->Check->isChecked());
  }
  // A Schwedenrätsel is laid the compact way, with its Variante and Aufwand.
  const bool kompakt = chkKompakt->isChecked() || chkSchweden->isChecked();
  txtVariante->setEnabled(kompakt);
  cboAufwand->setEnabled(kompakt);
  spnVorgabe->setEnabled(optVorgabeProzent->isChecked());
}

void frmWeitere::PickFile(QLineEdit* box, const QString& title, const QString& filter) {
  // The result has two levels: an error from the dialog itself, which is shown as a message, and a
  // success that may still hold no path because the user cancelled.
  const FileDialogResult chosen = services_.dlgDatei.ShowSave({title, filter, box->text(), true});
  if (!chosen) {
    services_.Messages.Show(chosen.error());
    return;
  }
  if (chosen->has_value()) box->setText(chosen->value());  // cancelled: the box keeps its text
}

// Leaves the dialog open and takes the user to the box that needs a change. The caller must return
// afterwards, or accept() would still close the dialog.
void frmWeitere::Refuse(QLineEdit& box, const QString& reason) {
  services_.Beeper.Beep();
  box.setFocus();
  MarkBox(box, reason);
}

// Checks the boxes one after the other and stops at the first that is refused, so the user gets
// one reason at a time. accept() is reached only when every check has passed.
void frmWeitere::cmdOK_Click() {
  struct Named {
    const OutputRow* Row;
    const char* What;
  };
  for (const Named& n : {Named{&pdf_, "die PDF-Ausgabe"}, Named{&pdfLoesung_, "das PDF der Lösung"},
                         Named{&bild_, "das Rätselbild"}, Named{&bildLoesung_, "das Lösungsbild"},
                         Named{&ipuz_, "die ipuz-Ausgabe"}, Named{&bericht_, "den Bericht"}}) {
    // Takes off the mark of an earlier attempt before checking again, so a corrected path does not
    // stay marked.
    UnmarkBox(*n.Row->Path);
    // Blanks alone count as no path. An output that is not ticked may have an empty box.
    if (n.Row->Check->isChecked() && n.Row->Path->text().trimmed().isEmpty()) {
      Refuse(*n.Row->Path,
             QStringLiteral("Bitte einen Pfad für %1 angeben.").arg(QString::fromUtf8(n.What)));
      return;
    }
    // A picture's format follows its suffix; the run would refuse any other.
    const bool picture = n.Row == &bild_ || n.Row == &bildLoesung_;
    if (picture && n.Row->Check->isChecked() &&
        !output::BildformatOf(n.Row->Path->text().toStdString())) {
      Refuse(*n.Row->Path, QStringLiteral("Bitte für %1 einen Pfad auf .svg oder .png angeben.")
                               .arg(QString::fromUtf8(n.What)));
      return;
    }
  }
  UnmarkBox(*txtVariante);
  // The same condition that switches the box on in UpdateControls; the two must stay in step, or a
  // box that is switched off could block OK.
  if ((chkKompakt->isChecked() || chkSchweden->isChecked()) && !txtVariante->hasAcceptableInput()) {
    Refuse(*txtVariante, QStringLiteral("Bitte als Variante eine Zahl ab 1 angeben."));
    return;
  }
  // The run's own check: nothing left of the word once blanks and hyphens are gone.
  UnmarkBox(*txtLoesungswort);
  const QString wort = txtLoesungswort->text();
  // An empty box is fine and means no Lösungswort. An entry like "- -" is refused, because nothing
  // is left of it once spelled.
  if (!wort.isEmpty() && SpellSolutionWord(wort.toStdString(), Schreibweise{}).empty()) {
    Refuse(*txtLoesungswort, QStringLiteral("Bitte als Lösungswort ein Wort mit Buchstaben "
                                            "angeben oder das Feld leeren."));
    return;
  }
  accept();
}

void frmWeitere::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  KeepFrameOnScreen(*this);
  // The frame's size is known only once the window manager has put it around.
  QTimer::singleShot(100, this, [this] {
    // The dialog may have been closed within the 100 ms. With `this` as the timer's context, the
    // call is dropped if the dialog no longer exists.
    if (isVisible()) KeepFrameOnScreen(*this);
  });
}

// Reads the controls as they stand at the call, so after a cancel it would still return the
// changed values. Only the Variante can fall back on start_.
WeitereEinstellungen frmWeitere::Values() const {
  WeitereEinstellungen w;
  for (const WeitereEntry& e : kEntries) {
    std::visit([&](const auto& s) { Read(*this, e.Control, s, start_, w); }, e.Setting);
  }
  return w;
}

}  // namespace velmor::ui
