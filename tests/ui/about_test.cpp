// The About box: texts, links handed to the shell, hover underline, the keys that close
// it, and where "Systeminfo" looks for a tool.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

#include "buildinfo.h"
#include "clicklabel.h"
#include "fakes.h"
#include "frmAbout.h"
#include "frmEinstellungen.h"

using velmor::Message;
using velmor::ui::ClickLabel;
using velmor::ui::frmAbout;
using velmor::ui::RegistryError;
using velmor::ui::RegistryResult;
using velmor::ui::RegistryValue;
using velmor::ui::SysInfoLookup;
using velmor::ui::Twips;

namespace {

// The box under test and the expected sizes use this same converter, so both are rounded alike.
const Twips k96(96);

// Values by "key|value"; every read is recorded.
struct FakeRegistry : velmor::ui::Registry {
  std::map<std::string, std::string> Values;
  QStringList Reads;
  // The root key and the size argument are ignored, so no test here notices a wrong root. A read
  // is recorded before the lookup, which makes misses count too.
  RegistryResult<RegistryValue> ReadValue(std::uint32_t, const std::string& key,
                                          const std::string& value, std::size_t) override {
    Reads << QString::fromStdString(key + "|" + value);
    auto it = Values.find(key + "|" + value);
    if (it == Values.end()) return RegistryError::KeyMissing;
    std::vector<std::uint8_t> bytes(it->second.begin(), it->second.end());
    // The stored bytes end in a zero, as registry strings usually do: "C:\x.exe" becomes 9 bytes.
    // getKeyValueOnTheBox expects the text back without it.
    bytes.push_back(0);
    return RegistryValue{velmor::ui::kRegSz, bytes};
  }
};

// These must equal key, bar and value name exactly as ReadValue joins them; otherwise the fake
// answers KeyMissing.
const std::string kMsinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH";
const std::string kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location|MSINFO";

// The fakes and lists stand before About because members are built in order and destroyed in
// reverse: they exist when the box is constructed and are still there when it goes away.
struct Box {
  velmor::ui::test::FakeShell Shell;
  velmor::ui::test::FakeStarter Starter;
  velmor::ui::test::FakeMessageBoxes Messages;
  FakeRegistry Registry;
  QStringList OnPath;    // tools found on the PATH
  QStringList Existing;  // files that exist
  frmAbout About;

  // The two lookups capture this and read the lists at the moment of the call, so a test can fill
  // OnPath and Existing after the box has been built. Paths are compared as exact strings,
  // including case and separators.
  Box()
      : About(k96, Shell, Starter, Messages, Registry,
              SysInfoLookup{[this](const QString& name) {
                              return OnPath.contains(name) ? QStringLiteral("/usr/bin/") + name
                                                           : QString();
                            },
                            [this](const QString& path) { return Existing.contains(path); }}) {}

  // The links share one object name and are told apart by their "index" property. An unknown index
  // gives nullptr, which the callers do not expect.
  ClickLabel* Link(int index) {
    for (auto* l : About.findChildren<ClickLabel*>(QStringLiteral("lblLink"))) {
      if (l->property("index").toInt() == index) return l;
    }
    return nullptr;
  }
  QString Text(const char* name) {
    return About.findChild<QLabel*>(QString::fromLatin1(name))->text();
  }
};

// The event is delivered before this returns, so a test can check the fonts right after it. Qt
// hands a widget a move without a pressed button only if it tracks the mouse, so the hover test
// depends on that setting as well.
void MoveMouse(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests of the box alone build their own Box, so recorded calls do not
// carry over; the application palette is shared and has to be put back.
class AboutTest : public QObject {
  Q_OBJECT
 private slots:
  // In a dark theme the links take the theme's link colour and the description its
  // text colour: both stay readable on the dark window.
  void darkThemeKeepsTheTextsReadable() {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    // The palette must be in place before the box is built, and the inner block destroys the box
    // before the old palette returns.
    QApplication::setPalette(dark);
    {
      Box b;
      for (int i : {0, 1}) {
        QCOMPARE(b.Link(i)->palette().color(QPalette::WindowText), QColor(0x8a, 0xb4, 0xf8));
      }
      auto* description = b.About.findChild<QLabel*>(QStringLiteral("lblDescription"));
      QVERIFY(description);
      // The theme's text colour 0xee has a lightness of 238, while black text would give 0.
      QVERIFY(description->palette().color(QPalette::WindowText).lightness() > 128);
    }
    QApplication::setPalette(before);
  }

  void defaults() {
    Box b;
    QCOMPARE(b.About.windowTitle(), QStringLiteral("Info zu Velmor"));
    QCOMPARE(b.Text("lblTitle"), QStringLiteral("Velmor"));
    QCOMPARE(b.Text("lblVersion"), QStringLiteral("Version %1.%2.%3")
                                       .arg(velmor::build::kVersionMajor)
                                       .arg(velmor::build::kVersionMinor)
                                       .arg(velmor::build::kVersionPatch));
    QCOMPARE(b.Text("lblDescription"),
             QStringLiteral("Velmor erstellt aus einer CSV-Tabelle Kreuzworträtsel als Text- oder "
                            "HTML-Datei (zum online lösen oder drucken).\r\n"));
    QCOMPARE(b.Link(0)->text(), QString::fromUtf8(velmor::build::kWebAddress));
    QCOMPARE(b.Link(1)->text(), QString::fromUtf8(velmor::build::kEmail));
    QCOMPARE(b.About.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(),
             QStringLiteral("OK"));
    QCOMPARE(b.About.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->text(),
             QStringLiteral("&Systeminfo..."));

    QLabel* title = b.About.findChild<QLabel*>(QStringLiteral("lblTitle"));
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pointSize(), 12);
    for (int i : {0, 1}) {
      QCOMPARE(b.Link(i)->palette().color(QPalette::WindowText), QColor(0, 0, 192));
      QCOMPARE(b.Link(i)->cursor().shape(), Qt::PointingHandCursor);
      QVERIFY(!b.Link(i)->font().underline());
    }
    // Fixed size and place in twips.
    QCOMPARE(b.About.size(), k96.Size(5730, 3615));
    // Equal minimum and maximum sizes are what keeps the user from resizing the box.
    QCOMPARE(b.About.minimumSize(), b.About.maximumSize());
    // The box has not been shown yet, so this is the position it set itself, before a window
    // manager could move it.
    QCOMPARE(b.About.pos(), QPoint(k96.Px(2340), k96.Px(1935)));
    // Each link at its place, at least its designed width and wide enough for its
    // address, without reaching the OK button.
    const QRect designed[2] = {k96.Rect(1080, 2640, 2175, 255), k96.Rect(1080, 3000, 1815, 255)};
    const int okLeft = b.About.findChild<QPushButton*>(QStringLiteral("cmdOK"))->x();
    for (int i : {0, 1}) {
      const QRect r = b.Link(i)->geometry();
      QCOMPARE(r.topLeft(), designed[i].topLeft());
      QCOMPARE(r.height(), designed[i].height());
      QVERIFY(r.width() >= designed[i].width());
      // A label narrower than its size hint would cut off a long address, so the designed width is
      // only a lower limit.
      QVERIFY(r.width() >= b.Link(i)->sizeHint().width());
      QVERIFY(r.right() < okLeft);
    }
    // The hint combines the minimize and maximize flags, so a zero result means that neither
    // button is requested.
    QVERIFY(!(b.About.windowFlags() & Qt::WindowMinMaxButtonsHint));
  }

  void linksOpenHomePageAndMail() {
    Box b;
    b.About.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.About));
    QTest::mouseClick(b.Link(0), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(b.Link(1), Qt::LeftButton, {}, QPoint(3, 3));
    // Comparing the whole list checks the order and also that each click opened exactly one
    // address. The first link opens kHomeUrl although its label shows kWebAddress.
    QCOMPARE(b.Shell.Websites, QStringList({QString::fromUtf8(velmor::build::kHomeUrl),
                                            QStringLiteral("mailto:%1?subject=Velmor")
                                                .arg(QString::fromUtf8(velmor::build::kEmail))}));
    QVERIFY(b.About.isVisible());
  }

  void linksUnderlinedUntilTheMouseCrossesTheBackground() {
    Box b;
    b.About.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.About));
    MoveMouse(b.Link(0), QPoint(3, 3));
    QVERIFY(b.Link(0)->font().underline());
    QVERIFY(!b.Link(1)->font().underline());
    MoveMouse(b.Link(1), QPoint(3, 3));
    // Moving on to the second link leaves the first underlined. Only a move over the box itself
    // clears them, and it clears both at once.
    QVERIFY(b.Link(0)->font().underline());
    QVERIFY(b.Link(1)->font().underline());
    QCOMPARE(b.Link(1)->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    MoveMouse(&b.About, QPoint(k96.Px(3500), k96.Px(200)));
    QVERIFY(!b.Link(0)->font().underline());
    QVERIFY(!b.Link(1)->font().underline());
  }

  void enterAndEscapeClose_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focusOnSysInfo");
    QTest::newRow("Enter right after opening") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape on OK") << int(Qt::Key_Escape) << false;
    QTest::newRow("Escape with the focus elsewhere") << int(Qt::Key_Escape) << true;
  }

  // exec() blocks, so the key press is queued beforehand and runs inside the dialog's own event
  // loop. The fallback would close the box after 3000 ms; a run below 2500 ms therefore shows that
  // the key did it.
  void enterAndEscapeClose() {
    QFETCH(int, key);
    QFETCH(bool, focusOnSysInfo);
    Box b;
    auto* ok = b.About.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(ok->isDefault());
    QWidget* focusAtOpen = nullptr;
    QTimer::singleShot(0, [&] {
      // The focus is noted before it may be moved, so every row also checks that OK has it on
      // opening.
      focusAtOpen = b.About.focusWidget();
      if (focusOnSysInfo) b.About.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->setFocus();
      // The key goes to the focused widget, so in the last row Escape has to find its way from the
      // other button to the dialog.
      QTest::keyClick(b.About.focusWidget(), static_cast<Qt::Key>(key));
    });
    QTimer::singleShot(3000, &b.About, &QDialog::reject);  // never hang
    QElapsedTimer clock;
    clock.start();
    b.About.exec();
    QVERIFY(clock.elapsed() < 2500);
    QCOMPARE(focusAtOpen, ok);
    // Closing by key must not set off a link or the system information.
    QVERIFY(b.Shell.Websites.isEmpty());
    QVERIFY(b.Messages.Shown.empty());
  }

  void sysInfo_data() {
    QTest::addColumn<QString>("msinfoPath");    // registry value PATH, or empty
    QTest::addColumn<QString>("location");      // registry value MSINFO, or empty
    QTest::addColumn<QStringList>("existing");  // files that exist
    QTest::addColumn<QStringList>("onPath");    // tools on the PATH
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QStringList>("started");
    // One read means the first value was found and settled the search; two mean the second key was
    // asked as well.
    QTest::addColumn<int>("readsOfRegistry");
    QTest::addColumn<bool>("message");

    const QString exe = QStringLiteral("C:\\Programme\\msinfo32.exe");
    // The list of existing files is empty here, yet the program is expected to start: a path from
    // the first value is used without asking whether the file exists.
    QTest::newRow("first registry value") << exe << QString() << QStringList() << QStringList()
                                          << true << QStringList({exe}) << 1 << false;
    // A first value that fails to start ends the search. Neither the valid second location nor
    // hardinfo is tried, and the message appears.
    QTest::newRow("first value names no program: second key not tried")
        << exe << QStringLiteral("C:\\Tools") << QStringList({"C:\\Tools\\MSINFO32.EXE"})
        << QStringList({"hardinfo"}) << false << QStringList({exe}) << 1 << true;
    // The second value names a folder, to which the file name MSINFO32.EXE is added before the
    // existence check.
    QTest::newRow("second registry value with the file")
        << QString() << QStringLiteral("C:\\Tools") << QStringList({"C:\\Tools\\MSINFO32.EXE"})
        << QStringList() << true << QStringList({"C:\\Tools\\MSINFO32.EXE"}) << 2 << false;
    // Once the second value is present, a missing file leads straight to the message, although
    // hardinfo is on the PATH.
    QTest::newRow("second registry value without the file")
        << QString() << QStringLiteral("C:\\Tools") << QStringList() << QStringList({"hardinfo"})
        << true << QStringList() << 2 << true;
    // kinfocenter wins although it is listed second, so the order of preference comes from the box
    // and not from this list.
    QTest::newRow("no registry: first tool on the PATH")
        << QString() << QString() << QStringList()
        << QStringList({"gnome-system-monitor", "kinfocenter"}) << true
        << QStringList({"/usr/bin/kinfocenter"}) << 2 << false;
    // The fake starter records failed attempts too, so the tool is listed as started and the
    // message still follows.
    QTest::newRow("tool on the PATH does not start")
        << QString() << QString() << QStringList() << QStringList({"hardinfo"}) << false
        << QStringList({"/usr/bin/hardinfo"}) << 2 << true;
    QTest::newRow("nothing at all") << QString() << QString() << QStringList() << QStringList()
                                    << true << QStringList() << 2 << true;
  }

  void sysInfo() {
    QFETCH(QString, msinfoPath);
    QFETCH(QString, location);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, onPath);
    QFETCH(bool, startSucceeds);
    QFETCH(QStringList, started);
    QFETCH(int, readsOfRegistry);
    QFETCH(bool, message);
    Box b;
    // An empty column leaves the key out, so the read fails with KeyMissing instead of returning
    // an empty string.
    if (!msinfoPath.isEmpty()) b.Registry.Values[kMsinfo] = msinfoPath.toStdString();
    if (!location.isEmpty()) b.Registry.Values[kLocation] = location.toStdString();
    b.Existing = existing;
    b.OnPath = onPath;
    b.Starter.StartSucceeds = startSucceeds;
    b.About.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.About));

    QTest::mouseClick(b.About.findChild<QPushButton*>(QStringLiteral("cmdSysInfo")),
                      Qt::LeftButton);

    QStringList programs;
    for (const auto& [program, arguments] : b.Starter.Started) {
      // The tools are to be started without arguments, whichever way they were found.
      QVERIFY(arguments.isEmpty());
      programs << program;
    }
    QCOMPARE(programs, started);
    QCOMPARE(b.Registry.Reads.size(), readsOfRegistry);
    if (message) {
      QCOMPARE(b.Messages.Shown.size(), std::size_t{1});
      QCOMPARE(b.Messages.Shown[0], (Message{"Systeminformationen sind momentan nicht verfügbar",
                                             "Velmor", velmor::MessageIcon::None}));
    } else {
      QVERIFY(b.Messages.Shown.empty());
    }
    QVERIFY(b.About.isVisible());  // the box stays open
  }

  void menuOpensTheBoxTheHelpPageAndTheWebsite() {
    velmor::ui::test::FakeServices fake;
    QTemporaryDir folder;
    velmor::ui::frmEinstellungen window(fake.All(), folder.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString title;
    bool blocksTheWindow = false;
    // The box opened from the menu is modal and holds up trigger() until it closes, so this queued
    // call inspects it from within and clicks OK. If no About box is active, the title stays empty
    // and the comparison after trigger() fails.
    QTimer::singleShot(0, [&] {
      auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
      if (!about) return;
      title = about->windowTitle();
      blocksTheWindow = about->isModal() && about->parentWidget() == &window;
      about->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    // Closes whatever dialog is still open after 3000 ms so that the test cannot hang; with none
    // open it does nothing.
    QTimer::singleShot(3000, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    window.findChild<QAction*>(QStringLiteral("mnuInfo"))->trigger();
    QCOMPARE(title, QStringLiteral("Info zu Velmor"));
    QVERIFY(blocksTheWindow);

    window.findChild<QAction*>(QStringLiteral("mnuHTML"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mnuWebsite"))->trigger();
    // The help page is a file path built from the folder given to the window, while the website is
    // a fixed address. An exact match also shows that opening the About box launched no link.
    QCOMPARE(fake.Shell.Websites,
             QStringList({QDir(folder.path()).filePath(QStringLiteral("velmor.htm")),
                          QString::fromUtf8(velmor::build::kWebUrl)}));
  }

  void getKeyValueOnTheBox() {
    Box b;
    b.Registry.Values[kMsinfo] = "C:\\x.exe";
    const RegistryResult<QString> value = b.About.GetKeyValue(
        velmor::ui::kHkeyLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
        QStringLiteral("PATH"));
    QVERIFY(value);
    QCOMPARE(*value, QStringLiteral("C:\\x.exe"));
    // A failed read has to come through as the registry's own error, not as an empty string.
    const RegistryResult<QString> missing = b.About.GetKeyValue(
        velmor::ui::kHkeyLocalMachine, QStringLiteral("SOFTWARE\\Nichts"), QStringLiteral("PATH"));
    QVERIFY(!missing);
    QCOMPARE(missing.error(), RegistryError::KeyMissing);
  }
};

// Supplies main() with a QApplication. Because the Q_OBJECT class is defined in a .cpp file, the
// generated moc file has to be included after it.
QTEST_MAIN(AboutTest)
#include "about_test.moc"
