// The quick-info popups: texts, placement beside the button, layout for their own
// text, look, and closing by a click on the text only.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "fakes.h"
#include "frmEinstellungen.h"
#include "frmQuickInfo.h"

using velmor::ui::frmQuickInfo;
using velmor::ui::QuickInfoText;
using velmor::ui::ShowQuickInfo;
using velmor::ui::Twips;

namespace {

// Checks the quick-info popups by their texts, position, size, colours and the click that closes
// them. ShowQuickInfo blocks while its popup is open, so the tests that call it do so inside
// WhilePopupOpen: a timer fires in the popup's own event loop, fills a Seen and closes the popup,
// and the assertions then run on that snapshot. Expected places and sizes are worked out in twips
// and converted to pixels, at a fixed 96 dpi over the StandIn window and at the screen's dpi over
// the real settings window. look() shows its popup without blocking and examines the painted
// pixels.
const Twips k96(96);  // 15 twips per pixel

// What a popup looked like while it was open.
struct Seen {
  // In screen coordinates, while Label below is relative to the popup.
  QRect Geometry;
  QRect Label;
  QString LabelText;
  QFont Font;
  int LabelHeightForWidth = 0;
  // Both flags start false, so a test that checks them fails if no popup ever came up.
  bool StillOpenAfterMarginClick = false;
  bool ClosedByTextClick = false;
};

// A text as the popup's label shows it: its line ends as LF.
QString Shown(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Runs `open` (which shows a popup modally) and, once the popup is up, records it,
// clicks its margin, then its text. A popup that does not close is rejected after a
// while, so a failing test never hangs.
Seen WhilePopupOpen(const std::function<void()>& open) {
  Seen seen;
  QTimer poll;
  poll.setInterval(10);
  // Runs in the event loop of the modal popup while open() is still blocked. The references to
  // locals hold because poll is destroyed with this function and cannot fire afterwards.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* popup = qobject_cast<frmQuickInfo*>(QApplication::activeModalWidget());
    // Not up yet; the next tick, 10 ms later, tries again.
    if (!popup || !popup->isVisible()) return;
    // A later tick would otherwise repeat the clicks and overwrite the record.
    poll.stop();
    auto* label = popup->findChild<QLabel*>(QStringLiteral("lblQuickInfo"));
    seen.Geometry = popup->geometry();
    seen.Label = label->geometry();
    seen.LabelText = label->text();
    seen.Font = label->font();
    // The height the wrapped text needs at the label's present width; popupIsLaidOutForItsText
    // holds the real height against it.
    seen.LabelHeightForWidth = label->heightForWidth(label->width());
    // At 96 dpi the 100-twip margin is 100 / 15 = 6.67 px wide, so (2, 2) lies outside the label.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    seen.StillOpenAfterMarginClick = popup->isVisible();
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    // Read before the reject below, which hides the popup and would make a failed close look like
    // a successful one.
    seen.ClosedByTextClick = !popup->isVisible();
    if (popup->isVisible()) popup->reject();
  });
  poll.start();
  // Ends a wait in which the poll never finds a frmQuickInfo, for example when another dialog is
  // up. It is not cancelled when the popup closes in time, so it can fire after this function has
  // returned and must not capture its locals.
  QTimer::singleShot(5000, [] {
    if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
  });
  open();
  return seen;
}

// A stand-in for the settings window: an outer frame at 60, 80 px, 276 px wide
// (4140 twips), with a button at the place of cmdQuickInfo1.
struct StandIn {
  // Declared before Button because the constructor hands &Window to the button as its parent; the
  // parent also deletes the button.
  QWidget Window;
  QPushButton* Button;
  StandIn() : Button(new QPushButton(QStringLiteral("Info"), &Window)) {
    // At 15 twips per pixel this is x 224, y 32, 33 x 17 px.
    Button->setGeometry(k96.Rect(3360, 480, 495, 255));
    Window.setFixedSize(276, 408);
    Window.show();
    // The window must be on the screen before its borders can be measured. On failure the macro
    // leaves this constructor only, and the calling test goes on with the failure recorded.
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    // The outer frame, borders included, is 276 px wide.
    const int borders = Window.frameGeometry().width() - Window.width();
    // With borders of 1 px on both sides the content becomes 276 - 2 = 274 px wide, so that the
    // frame has the 4140 twips the position formula reckons with.
    Window.setFixedSize(276 - borders, 408);
    Window.move(60, 80);
    // The window system may apply the move later, hence the retries. The height is compared with
    // itself, as the title bar's height varies between systems.
    QTRY_COMPARE(Window.frameGeometry(), QRect(60, 80, 276, Window.frameGeometry().height()));
  }
};

}  // namespace

class QuickInfoTest : public QObject {
  Q_OBJECT
 private slots:
  // Text 6 has no row: it contains line breaks, which texts() forbids, and
  // htmlTextHasThreeParagraphs compares it in full.
  void texts_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::newRow("1 source file") << 1 << QStringLiteral("Textdatei mit den Wörtern")
                                   << QStringLiteral("darf keine Leerzeichen enthalten.");
    QTest::newRow("2 temporary file") << 2 << QStringLiteral("Temporäre Datei (Wird nach")
                                      << QStringLiteral("ohne Nachfrage gelöscht wird)");
    QTest::newRow("3 size") << 3 << QStringLiteral("Größe des ZRBs (Darf 50x50")
                            << QStringLiteral("wie das längste Wort!");
    QTest::newRow("4 free space") << 4 << QStringLiteral("Wenn der Haken bei 'Freiraum vor")
                                  << QStringLiteral("keine dicken Striche gezogen werden können.");
    QTest::newRow("5 attempts") << 5 << QStringLiteral("Mit jedem neuen Versuch wird ein neus")
                                << QStringLiteral("(0 oder 2,3,4,... sind sinnvolle Werte)");
    QTest::newRow("7 txt") << 7 << QStringLiteral("Ausgabedatei für das Kreuzworträtsel")
                           << QStringLiteral("Ideal zum Drucken mit einfachen Druckern.");
  }

  void texts() {
    QFETCH(int, button);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    const QString text = QuickInfoText(button);
    QVERIFY2(text.startsWith(begin), qPrintable(text));
    QVERIFY2(text.endsWith(end), qPrintable(text));
    QVERIFY(!text.contains(QLatin1Char('\n')));
  }

  void eachInfoButtonOfTheSettingsWindowShowsItsText() {
    // Declared before the window, so the services and the folder are destroyed after it.
    velmor::ui::test::FakeServices fake;
    QTemporaryDir folder;
    velmor::ui::frmEinstellungen window(fake.All(), folder.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Twips twips = Twips::ForScreen();
    // An inch has 1440 twips, so at 96 dpi this is 15 twips per pixel.
    const double perPixel = 1440.0 / twips.Dpi();
    const QRect frame = window.frameGeometry();
    for (int i = 1; i <= 7; ++i) {
      auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdQuickInfo%1").arg(i));
      QVERIFY(button);
      const Seen seen = WhilePopupOpen([&] { button->click(); });
      QCOMPARE(seen.LabelText, Shown(QuickInfoText(i)));
      QCOMPARE(seen.Font, window.font());
      // Pixels go to twips, through the formula, and back to pixels with the same rounding as in
      // the popup's expected place, so the check holds at other screen resolutions too.
      const QPointF at = velmor::ui::QuickInfoPosition(
          frame.x() * perPixel, frame.y() * perPixel, frame.width() * perPixel,
          button->x() * perPixel, button->y() * perPixel);
      QCOMPARE(seen.Geometry.topLeft(), QPoint(twips.Px(qRound(at.x())), twips.Px(qRound(at.y()))));
      QVERIFY(seen.ClosedByTextClick);
    }
    // The texts came up as popups and not as message boxes.
    QVERIFY(fake.Messages.Shown.empty());
  }

  // The raw text separates its paragraphs with CR LF; Shown() turns these into the LF that the
  // label holds.
  void htmlTextHasThreeParagraphs() {
    QCOMPARE(QuickInfoText(6),
             QStringLiteral("Pfad für die HTML-Ausgabe.\r\n'zum online lösen': HTML-Datei, in der "
                            "das Kreuzworträtsel am Computer ausgefüllt werden kann. Nicht zum "
                            "Drucken geeignet.\r\n'zum drucken': HTML-Datei, in der die "
                            "Beschreibungen unter dem Kreuzworträtsel aufgeführt sind."));
  }

  void positionFormula_data() {
    QTest::addColumn<double>("winLeft");
    QTest::addColumn<double>("winTop");
    QTest::addColumn<double>("winWidth");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<QPointF>("expected");
    // x = 1000 + 3360 - 4140 / 2 = 2290 and y = 1000 + 480 + 550 = 2030.
    QTest::newRow("worked example")
        << 1000.0 << 1000.0 << 4140.0 << 3360.0 << 480.0 << QPointF(2290, 2030);
    // 4141 is halved as a whole number, giving 2070 and not 2070.5.
    QTest::newRow("odd width drops the remainder")
        << 0.0 << 0.0 << 4141.0 << 0.0 << 0.0 << QPointF(-2070, 550);
    // 4142.5 becomes 4142 and then 2071; halved without rounding it would be 2071.25.
    QTest::newRow("width rounded half to even first")
        << 0.0 << 0.0 << 4142.5 << 0.0 << 0.0 << QPointF(-2071, 550);
    // 120 - 2070 = -1950: the formula does not clamp its result to the screen.
    QTest::newRow("near the screen edge it may lie outside")
        << 0.0 << 0.0 << 4140.0 << 120.0 << 0.0 << QPointF(-1950, 550);
  }

  void positionFormula() {
    QFETCH(double, winLeft);
    QFETCH(double, winTop);
    QFETCH(double, winWidth);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(QPointF, expected);
    QCOMPARE(velmor::ui::QuickInfoPosition(winLeft, winTop, winWidth, left, top), expected);
  }

  void popupOpensBesideTheButtonAndFollowsTheWindow() {
    StandIn w;
    Seen seen = WhilePopupOpen([&] { ShowQuickInfo(w.Window, *w.Button, k96, QuickInfoText(1)); });
    // 900 + 3360 - 2070 = 2190 twips, 1200 + 480 + 550 = 2230 twips.
    QCOMPARE(seen.Geometry.topLeft(), QPoint(k96.Px(2190), k96.Px(2230)));
    QCOMPARE(seen.LabelText, Shown(QuickInfoText(1)));

    // A second place shows that the position is worked out anew at each call: the frame is now at
    // 300 * 15 = 4500 and 20 * 15 = 300 twips.
    w.Window.move(300, 20);
    QTRY_COMPARE(w.Window.frameGeometry().topLeft(), QPoint(300, 20));
    seen = WhilePopupOpen([&] { ShowQuickInfo(w.Window, *w.Button, k96, QuickInfoText(1)); });
    QCOMPARE(seen.Geometry.topLeft(), QPoint(k96.Px(4500 + 3360 - 2070), k96.Px(300 + 480 + 550)));
  }

  void popupIsLaidOutForItsText() {
    StandIn w;
    std::vector<Seen> all;
    for (int i = 1; i <= 7; ++i) {
      // All seven are collected first, since the checks below compare popups with one another.
      all.push_back(
          WhilePopupOpen([&] { ShowQuickInfo(w.Window, *w.Button, k96, QuickInfoText(i)); }));
    }
    const int margin = k96.Px(100);
    int tallest = 0;
    for (int i = 0; i < 7; ++i) {
      const Seen& s = all[i];
      QCOMPARE(s.LabelText, Shown(QuickInfoText(i + 1)));
      QCOMPARE(s.Geometry.width(), k96.Px(4680));
      // The label starts one margin in from the top left, is 312 px less two margins wide, and
      // exactly as high as its wrapped text.
      QCOMPARE(s.Label, QRect(margin, margin, k96.Px(4680) - 2 * margin, s.LabelHeightForWidth));
      QCOMPARE(s.Geometry.height(), s.Label.height() + 2 * margin);
      QVERIFY(s.Geometry.height() != k96.Px(3195));
      // Strictly greater, so of equally high popups the first would be kept.
      if (s.Geometry.height() > all[tallest].Geometry.height()) tallest = i;
    }
    QCOMPARE(tallest + 1, 5);  // the longest text

    // Three paragraphs, each on a line of its own.
    const Seen& html = all[5];
    QCOMPARE(html.LabelText.split(QLatin1Char('\n')).size(), 3);
    const int lineSpacing = QFontMetrics(w.Window.font()).lineSpacing();
    // Three paragraphs on at least four lines: at least one of them has to wrap.
    QVERIFY(html.Label.height() >= 4 * lineSpacing);
    QVERIFY(html.Geometry.height() > all[6].Geometry.height());
  }

  void secondPopupKeepsNothingOfTheFirst() {
    StandIn w;
    // Long text first, short text second: a height or text left over from the first popup would
    // show in the second.
    const Seen first =
        WhilePopupOpen([&] { ShowQuickInfo(w.Window, *w.Button, k96, QuickInfoText(5)); });
    const Seen second =
        WhilePopupOpen([&] { ShowQuickInfo(w.Window, *w.Button, k96, QuickInfoText(7)); });
    QVERIFY(second.Geometry.height() < first.Geometry.height());
    QCOMPARE(second.Geometry.height(), second.LabelHeightForWidth + 2 * k96.Px(100));
    // Text 7 has no line break, so it needs no Shown() here.
    QCOMPARE(second.LabelText, QuickInfoText(7));
  }

  void onlyAClickOnTheTextCloses() {
    StandIn w;
    const Seen seen =
        WhilePopupOpen([&] { ShowQuickInfo(w.Window, *w.Button, k96, QuickInfoText(2)); });
    QVERIFY(seen.StillOpenAfterMarginClick);
    QVERIFY(seen.ClosedByTextClick);
  }

  void look() {
    frmQuickInfo popup(k96);
    // The text is set before show(), as the popup is laid out for it.
    popup.SetTag(QuickInfoText(7));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup.windowFlags() & Qt::Tool);  // not in the taskbar
    QCOMPARE(popup.cursor().shape(), Qt::PointingHandCursor);
    const QColor tip = QApplication::palette().color(QPalette::ToolTipBase);
    auto* label = popup.findChild<QLabel*>(QStringLiteral("lblQuickInfo"));
    auto* frame = popup.findChild<QWidget*>(QStringLiteral("shpKasten"));
    QVERIFY(label && frame);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(frame->geometry(), popup.rect());

    // Tooltip background inside, a line in the window-text colour along the edge.
    const QImage image = popup.grab().toImage();
    const QColor edge = QApplication::palette().color(QPalette::WindowText);
    // 3 px in from the corner is past the edge line and still inside the margin, where no letter
    // can cover the background.
    QCOMPARE(image.pixelColor(3, 3), tip);
    QCOMPARE(image.pixelColor(image.width() - 4, image.height() - 4), tip);
    QCOMPARE(image.pixelColor(0, 0), edge);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() / 2), edge);
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 1), edge);
  }
};

// Creates the QApplication that widgets need. The moc file is included because the Q_OBJECT class
// stands in this .cpp and not in a header.
QTEST_MAIN(QuickInfoTest)
#include "quickinfo_test.moc"
