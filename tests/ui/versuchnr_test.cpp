// The progress window and the wait cursor.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "clsWaitCursor.h"
#include "frmVersuchNr.h"
#include "twips.h"

using namespace velmor::ui;

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  // Counts from the moment the filter is installed, so paints before that are left out.
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++Paints;
    // False lets the event go on to the widget, which still has to paint itself.
    return false;
  }
};

// The pointer shape in force over the program, -1 for the default pointer.
int ProgramPointer() {
  const QCursor* c = QGuiApplication::overrideCursor();
  // -1 and not 0 for none, as 0 is Qt::ArrowCursor.
  return c ? int(c->shape()) : -1;
}

// Override pointers form a stack, so one restore may only uncover an earlier one; the loop goes on
// until none is left.
void ClearPointers() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

class VersuchNrTest : public QObject {
  Q_OBJECT

 private slots:
  void defaults() {
    frmVersuchNr w;
    // Expected sizes are converted at the screen's own resolution, so the test does not depend on
    // 96 dpi.
    const Twips tw = Twips::ForScreen();
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.windowFlags() & Qt::Tool);  // not in the taskbar
    QCOMPARE(w.windowTitle(), QStringLiteral("Form1"));
    // The designed 4680 x 1215, and below the button the way to stop the run.
    QCOMPARE(w.size(), tw.Size(4680, 1650));
    auto* b = w.findChild<QPushButton*>(QStringLiteral("cmdVersuchNr"));
    QVERIFY(b);
    QCOMPARE(b->geometry(), tw.Rect(120, 120, 4455, 975));
    QCOMPARE(b->text(), QStringLiteral("1. Versuch"));
    QCOMPARE(b->font().family(), QStringLiteral("Arial"));
    QCOMPARE(b->font().pointSize(), 18);
    QVERIFY(b->font().bold());
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    auto* hint = w.findChild<QLabel*>(QStringLiteral("lblAbbrechen"));
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("Esc bricht ab"));
    auto* cancel = w.findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"));
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(cancel->focusPolicy(), Qt::NoFocus);
    // The hint and the cancel button must lie inside the window and clear of the caption button.
    for (QWidget* c : {static_cast<QWidget*>(hint), static_cast<QWidget*>(cancel)}) {
      QVERIFY(QRect(QPoint(), w.size()).contains(c->geometry()));
      QVERIFY(!c->geometry().intersects(b->geometry()));
    }
    QSignalSpy clicked(&w, &frmVersuchNr::cancelClicked);
    cancel->click();
    QCOMPARE(clicked.count(), 1);
  }

  void captionIsPaintedTheMomentItIsSet() {
    frmVersuchNr w;
    w.ShowOver(nullptr);
    // A window that is not exposed yet would not be painted, and its first paint must be over
    // before the counter is installed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* b = w.findChild<QPushButton*>(QStringLiteral("cmdVersuchNr"));
    PaintCounter counter;
    b->installEventFilter(&counter);
    QSignalSpy spy(&w, &frmVersuchNr::captionChanged);

    // No event loop runs between these calls, as during a run.
    w.SetCaption(QStringLiteral("0. Versuch von 10 Versuch(en)!"));
    // With no event loop running, a paint merely requested with update() would still be pending
    // and the count would be 0.
    QCOMPARE(counter.Paints, 1);
    w.SetCaption(QStringLiteral("10. Versuch von 10 Versuch(en)!"));
    QCOMPARE(counter.Paints, 2);
    QCOMPARE(b->text(), QStringLiteral("10. Versuch von 10 Versuch(en)!"));
    QCOMPARE(spy.count(), 2);
  }

  // Centred over a small window in the screen's corner, it still lies on the screen.
  void staysOnTheScreen() {
    QWidget settings;
    // At 96 dpi the progress window is 4680 / 15 = 312 px wide, so plain centring over these 100
    // px would put its left edge at 50 - 156 = -106.
    settings.setGeometry(0, 0, 100, 50);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    frmVersuchNr w;
    w.ShowOver(&settings);
    const QRect room = settings.screen()->availableGeometry();
    QVERIFY(room.contains(w.frameGeometry().topLeft()));
  }

  void waitCursor_data() {
    QTest::addColumn<int>("before");  // -1: the default pointer
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("during");
    QTest::addColumn<int>("after");
    QTest::newRow("default pointer") << -1 << true << int(Qt::WaitCursor) << -1;
    QTest::newRow("earlier pointer restored exactly")
        << int(Qt::CrossCursor) << true << int(Qt::WaitCursor) << int(Qt::CrossCursor);
    // Release must bring back the hourglass that was there before and not the default pointer.
    QTest::newRow("already the hourglass")
        << int(Qt::WaitCursor) << true << int(Qt::WaitCursor) << int(Qt::WaitCursor);
    // Without Show the earlier pointer stays during the object's life, yet its end still leaves
    // the default pointer.
    QTest::newRow("released without Show: default")
        << int(Qt::CrossCursor) << false << int(Qt::CrossCursor) << -1;
  }
  void waitCursor() {
    QFETCH(int, before);
    QFETCH(bool, show);
    QFETCH(int, during);
    QFETCH(int, after);
    // A failed check returns before the clean-up at the end, so each row clears what an earlier
    // one may have left.
    ClearPointers();
    if (before >= 0) QGuiApplication::setOverrideCursor(Qt::CursorShape(before));
    {
      // The inner block ends the object's life, so that the check after it sees the pointer its
      // destructor leaves.
      clsWaitCursor wait;
      if (show) wait.Show();
      QCOMPARE(ProgramPointer(), during);
    }
    QCOMPARE(ProgramPointer(), after);
    ClearPointers();
  }
};

QTEST_MAIN(VersuchNrTest)
#include "versuchnr_test.moc"
