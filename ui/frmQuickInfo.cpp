/*
 * Shows help texts in a borderless modal popup that is as high as its text needs. A text is looked
 * up by button number or by frame name and handed to one of the ShowQuickInfo functions, which
 * build the popup on the stack, give it font, place and text, and block in exec() until it is
 * closed. The tag has to be set before exec(), because showEvent lays the popup out from it.
 * Places beside a button of the settings window are worked out in twips and turned into pixels for
 * the move; the place below a button is worked out in screen pixels.
 */
#include "frmQuickInfo.h"

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "controls.h"
#include "x11hints.h"

namespace velmor::ui {

namespace {

// In the order of the Info buttons.
constexpr const char* kTexts[7] = {
    "Textdatei mit den Wörtern und Beschreibungen für das ZRB. In der Datei je ein Wort und eine "
    "Beschreibung - durch Semikolon(;) getrennt - pro Zeile. Ein Wort für das ZRB darf keine "
    "Leerzeichen enthalten.",
    "Temporäre Datei (Wird nach dem ausführen des Programms wieder gelöscht, sollte aber nicht "
    "noch nicht existieren, da diese Datei sonst ohne Nachfrage gelöscht wird)",
    "Größe des ZRBs (Darf 50x50 Felder nicht überschreiten). Sinnvoller Weise sollte das Feld in "
    "Höhe und Breite größer oder zumindestens genauso groß sein, wie das längste Wort!",
    "Wenn der Haken bei 'Freiraum vor und nach Wort' gesetzt wird, wird das Feld vor und nach "
    "jedem Wort freigelassen. Sorgt für eine bessere Übersichtlichkeit. Dann werden aber mit "
    "großer Wahrscheinlichkeit deutlich weniger Wörter untergebracht. Diese Option ist nötig für "
    "die TXT-Ausgabe, da hier keine dicken Striche gezogen werden können.",
    "Mit jedem neuen Versuch wird ein neus Wort in die Mitte gesetzt. Am Ende wird das Wort "
    "genommen, mit dem am meisten Wörter untergebracht werden konnten. Mehr Versuche erhöhen also "
    "die Chance auf ein gutes Ergebnis. Die Anzahl der Versuche darf die Anzahl an Wörter in der "
    "Quelldatei nicht überschreiten. 1 Versuch ist eine sinnlose Option, da in diesem Fall ein "
    "Versuch unternommen wird, und dieser dann genauso noch einmal unternommen wird, da er als der "
    "Beste ermittelt wird.(0 oder 2,3,4,... sind sinnvolle Werte)",
    "Pfad für die HTML-Ausgabe.\r\n"
    "'zum online lösen': HTML-Datei, in der das Kreuzworträtsel am Computer ausgefüllt werden "
    "kann. Nicht zum Drucken geeignet.\r\n"
    "'zum drucken': HTML-Datei, in der die Beschreibungen unter dem Kreuzworträtsel aufgeführt "
    "sind.",
    "Ausgabedatei für das Kreuzworträtsel im TXT-Format. Ideal zum Drucken mit einfachen Druckern.",
};

// The popup's frame: a 1-pixel line in the window-text colour along the edge,
// transparent inside and to the mouse.
class Kasten : public QWidget {
 public:
  explicit Kasten(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.setBrush(Qt::NoBrush);
    // With a 1-pixel pen drawRect reaches one pixel past the rectangle's width and height, hence
    // the 1 taken off. A widget of 300 by 80 gets its lines at x 0 and 299 and at y 0 and 79.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

}  // namespace

QString QuickInfoText(int button) {
  Q_ASSERT(button >= 1 && button <= 7);
  // Button 7 reads index 6. The texts hold umlauts as UTF-8, so a Latin-1 conversion would garble
  // them.
  return QString::fromUtf8(kTexts[button - 1]);
}

// The Info texts of the groups of "Velmor - Weitere Einstellungen": what each group's
// settings do, in the words of their captions.
struct GroupInfo {
  const char* Frame;
  const char* Text;
};
// The first string of an entry has to equal a frame name in kGroups of frmWeitere.cpp, which is
// what LayOut there passes to GroupInfoText.
constexpr GroupInfo kGroupInfos[] = {
    {"fraAusgaben",
     "Weitere Dateien, die ein Start neben der HTML- und der TXT-Ausgabe schreibt: ein PDF "
     "zum Drucken (die Lösung nur mit dem Lösungsblatt), die Lösung als eigenes PDF, das "
     "leere und das ausgefüllte Gitter als Bild für Arbeitsblätter (SVG oder PNG, nach der "
     "Endung des Pfades), eine ipuz-Datei für Rätselprogramme und ein Bericht über das "
     "Rätsel (JSON) für Skripte. Jede braucht einen Pfad; eine vorhandene Datei wird ersetzt. "
     "Leere Ränder abschneiden entfernt leere Zeilen und Spalten am Rand des Gitters aus "
     "jeder Ausgabe. Als eine Datei trägt die Seite zum online Lösen ihre beiden Bilder in sich, "
     "zum Mailen "
     "oder Hochladen."},
    {"fraDruck",
     "Diese Einstellungen gelten für die HTML-Ausgabe zum Drucken und das PDF, nicht für "
     "die Seite zum online Lösen: ein Lösungsblatt auf einer eigenen Seite (ohne es enthält "
     "das PDF keine Lösung), die Antworten alphabetisch unter den Fragen, gesperrte "
     "Felder hellgrau statt schwarz und, nur für die HTML-Ausgabe, alles auf eine A4-Seite "
     "eingepasst."},
    {"fraRaetselart",
     "Gepflogenheiten deutscher Rätsel, die auf jede Ausgabe wirken: das Schwedenrätsel, in "
     "dem jede Frage in einem Feld vor ihrer Antwort steht und ein Pfeil auf deren Anfang "
     "zeigt (kompakt gelegt), ein Lösungswort aus eingekreisten Feldern des Gitters, Umlaute "
     "und ß als zwei Buchstaben, Antworten aus mehreren Wörtern und Buchstaben, die im leeren "
     "Gitter schon stehen. Eine Überschrift steht statt \"Kreuzworträtsel\" über jeder "
     "Ausgabe und als \"Lösung: Überschrift\" über den Lösungen; sie gilt bis zum Ende des "
     "Programms."},
    {"fraLegen",
     "Kompakt legen legt die Wörter dicht statt mit der Anzahl an Versuchen: so, dass die "
     "meisten Platz finden und sich am häufigsten kreuzen. Jede Variante ergibt ein anderes "
     "Rätsel; der Aufwand bestimmt, wie lange gesucht wird."},
};

QString GroupInfoText(const char* frame) {
  for (const GroupInfo& g : kGroupInfos) {
    // Compares the characters, not the pointers: the name may be a literal of another source file
    // at another address.
    if (std::strcmp(g.Frame, frame) == 0) return QString::fromUtf8(g.Text);
  }
  // An unknown frame name stops a build with assertions; in other builds the caller gets an empty
  // text.
  Q_ASSERT(false);
  return {};
}

QPointF QuickInfoPosition(double windowLeft, double windowTop, double windowWidth, double left,
                          double top) {
  // Rounded half to even, then halved with the remainder dropped.
  const long long width = std::llrint(windowWidth);
  // Halves the whole number, so an odd width loses its last half twip: windowLeft 1000, left 3000
  // and a width of 4681 give 1000 + 3000 - 2340 = 1660. A width of 4680.5 is first rounded to the
  // even 4680.
  return QPointF(windowLeft + left - static_cast<double>(width / 2), windowTop + top + 550);
}

frmQuickInfo::frmQuickInfo(const Twips& twips)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint), twips_(twips) {
  setObjectName(QStringLiteral("frmQuickInfo"));
  setWindowModality(Qt::ApplicationModal);
  setCursor(Qt::PointingHandCursor);

  QPalette tip = palette();
  // The application's palette is read separately because the tooltip colours below replace the
  // popup's own Window and WindowText.
  const QPalette system = QApplication::palette();
  tip.setColor(QPalette::Window, system.color(QPalette::ToolTipBase));
  tip.setColor(QPalette::WindowText, system.color(QPalette::ToolTipText));
  setPalette(tip);
  setAutoFillBackground(true);

  shpKasten_ = new Kasten(this);
  shpKasten_->setObjectName(QStringLiteral("shpKasten"));
  // As a child of the popup the frame would draw in the tooltip's text colour; it gets the
  // ordinary window-text colour back here.
  QPalette frame = shpKasten_->palette();
  frame.setColor(QPalette::WindowText, system.color(QPalette::WindowText));
  shpKasten_->setPalette(frame);

  lblQuickInfo_ = new ClickLabel(this);
  lblQuickInfo_->setObjectName(QStringLiteral("lblQuickInfo"));
  // Stops QLabel from guessing the format, so that a text resembling markup is still shown as
  // written.
  lblQuickInfo_->setTextFormat(Qt::PlainText);
  lblQuickInfo_->setWordWrap(true);
  lblQuickInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblQuickInfo_->setAutoFillBackground(true);
  connect(lblQuickInfo_, &ClickLabel::clicked, this, &QDialog::accept);

  // The width is final from here on, so callers can use it to place the popup before it is shown.
  // The height is only provisional until LayOut.
  setFixedWidth(twips_.Px(kWidth));
  resize(twips_.Px(kWidth), twips_.Px(kDesignedHeight));
}

void frmQuickInfo::showEvent(QShowEvent* event) {
  // Has to come first: KeepFrameOnScreen can only judge the place by the final height.
  LayOut();
  if (keepOnScreen_) KeepFrameOnScreen(*this);
  // Sent before the window is mapped: out of the taskbar (icewm shows it as "Velmor").
  KeepOutOfTaskbar(*this);
  QDialog::showEvent(event);
}

void frmQuickInfo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

// Works from the fixed width to the height. With a width of 312 and a margin of 7 pixels the label
// gets 298; if its text then needs 90, the popup becomes 104 high. A second pass finds the same
// numbers, which ends the round trip through resizeEvent.
void frmQuickInfo::LayOut() {
  const int margin = twips_.Px(kMargin);
  const int labelWidth = width() - 2 * margin;
  QString text = tag_;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Sets the text only when it differs, so that repeated passes do not make the label lay itself
  // out anew.
  if (lblQuickInfo_->text() != text) lblQuickInfo_->setText(text);
  const int labelHeight = lblQuickInfo_->heightForWidth(labelWidth);
  lblQuickInfo_->setGeometry(margin, margin, labelWidth, labelHeight);
  const int popupHeight = labelHeight + 2 * margin;
  if (height() != popupHeight) {
    setFixedHeight(popupHeight);  // runs the layout again, which then changes nothing
  }
  shpKasten_->setGeometry(0, 0, width(), height());
  // Below the label in the stacking order; the line stays visible because the label keeps to the
  // area inside the margins.
  shpKasten_->lower();
}

void ShowQuickInfo(const QWidget& settingsWindow, const Twips& twips, double left, double top,
                   const QString& text) {
  // The settings window's outer frame, in screen twips.
  const QRect frame = settingsWindow.frameGeometry();
  // 1440 twips make an inch, so at 96 dpi a pixel is 15 twips and a window 400 pixels wide counts
  // as 6000.
  const double perPixel = 1440.0 / twips.Dpi();
  const QPointF at = QuickInfoPosition(frame.x() * perPixel, frame.y() * perPixel,
                                       frame.width() * perPixel, left, top);

  frmQuickInfo popup(twips);
  popup.setFont(settingsWindow.font());  // the text in the font of the window it explains
  popup.move(twips.Px(static_cast<int>(std::lround(at.x()))),
             twips.Px(static_cast<int>(std::lround(at.y()))));
  popup.SetTag(text);
  popup.exec();
}

void ShowQuickInfo(const QWidget& settingsWindow, const QWidget& button, const Twips& twips,
                   const QString& text) {
  // x() and y() count from the button's parent, so the button must sit directly in the settings
  // window for them to be client coordinates.
  const double perPixel = 1440.0 / twips.Dpi();
  ShowQuickInfo(settingsWindow, twips, button.x() * perPixel, button.y() * perPixel, text);
}

void ShowQuickInfoBelow(const QWidget& button, const Twips& twips, const QString& text) {
  frmQuickInfo popup(twips);
  popup.setFont(button.window()->font());
  // The point just past the button's lower right corner. With it at x 900 and a popup 312 pixels
  // wide, the left edge goes to 588.
  const QPoint corner = button.mapToGlobal(QPoint(button.width(), button.height()));
  popup.move(corner.x() - popup.width(), corner.y() + twips.Px(60));
  popup.SetTag(text);
  // Only sets a flag: the height is not known yet, so the correction waits for showEvent.
  popup.KeepOnScreen();
  popup.exec();
}

}  // namespace velmor::ui
