// Pictures of the windows for the help page, taken from the real widgets:
//
//   velmor-fensterbilder PROGRAMMORDNER WORTLISTE ZIELORDNER
//
// fenster.png: the settings window after a run on WORTLISTE beside the solution window;
// weitere.png: the further settings with a Lösungswort; wortliste.png: the word list
// window with rows pasted from a spreadsheet. Message boxes and dialogs are
// replaced by recording stand-ins, so that nothing waits for a click; run it on the
// offscreen platform with a home of its own (docs/bilder.sh does).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <iostream>
#include <vector>

#include "fakes.h"
#include "frmEinstellungen.h"
#include "frmHaupt.h"
#include "frmWeitere.h"
#include "frmWortliste.h"

namespace {

using namespace velmor::ui;

template <typename T>
T* Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromUtf8(name));
  if (child == nullptr) {
    std::cerr << "velmor-fensterbilder: " << name << " fehlt\n";
    std::exit(1);
  }
  return child;
}

// The windows side by side on white, top-aligned, with a margin around them.
QImage SideBySide(const std::vector<QWidget*>& windows) {
  constexpr int kMargin = 12;
  std::vector<QPixmap> shots;
  int width = kMargin, height = 0;
  for (QWidget* w : windows) {
    shots.push_back(w->grab());
    width += shots.back().width() + kMargin;
    height = std::max(height, shots.back().height());
  }
  QImage image(width, height + 2 * kMargin, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  int x = kMargin;
  for (const QPixmap& shot : shots) {
    painter.drawPixmap(x, kMargin, shot);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    painter.drawRect(x - 1, kMargin - 1, shot.width() + 1, shot.height() + 1);
    x += shot.width() + kMargin;
  }
  return image;
}

bool Save(const QImage& image, const QString& path) {
  if (image.save(path, "PNG")) return true;
  std::cerr << "velmor-fensterbilder: " << path.toStdString() << " kann nicht geschrieben werden\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::cerr << "Aufruf: velmor-fensterbilder PROGRAMMORDNER WORTLISTE ZIELORDNER\n";
    return 2;
  }
  const QString programFolder = QString::fromLocal8Bit(argv[1]);
  const QString wordList = QString::fromLocal8Bit(argv[2]);
  const QDir target(QString::fromLocal8Bit(argv[3]));
  QTemporaryDir work;

  test::FakeServices fake;
  frmEinstellungen settings(fake.All(), programFolder);
  settings.show();
  // The boxes show short names, as a user who saved the list beside the page would see.
  const QString listName = QFileInfo(wordList).fileName();
  QFile::copy(wordList, work.filePath(listName));
  QDir::setCurrent(work.path());
  Child<QLineEdit>(settings, "txtDatei")->setText(listName);
  Child<QLineEdit>(settings, "txtHTML")->setText(QFileInfo(listName).completeBaseName() + ".htm");
  Child<QCheckBox>(settings, "chkTxt")->setChecked(false);
  Child<QAbstractButton>(settings, "cmdGo")->click();
  app.processEvents();

  frmHaupt* solution = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* h = qobject_cast<frmHaupt*>(w); h != nullptr && h->isVisible()) solution = h;
  }
  if (solution == nullptr) {
    std::cerr << "velmor-fensterbilder: das Lösungsfenster ist nicht zu sehen\n";
    return 1;
  }
  solution->resize(540, 560);  // large enough for the whole grid of the sample list
  app.processEvents();
  if (!Save(SideBySide({&settings, solution}), target.filePath(QStringLiteral("fenster.png")))) {
    return 1;
  }

  WeitereEinstellungen further;
  further.Pdf = true;
  further.PdfPfad = QStringLiteral("tiere.pdf");
  further.Loesungswort = QStringLiteral("Tiger");
  frmWeitere dialog(further, fake.All(), &settings);
  dialog.show();
  app.processEvents();
  if (!Save(SideBySide({&dialog}), target.filePath(QStringLiteral("weitere.png")))) return 1;

  // Rows as a spreadsheet copies them: a header row, a row without a clue, a word twice.
  frmWortliste list(fake.All(), programFolder, programFolder + QStringLiteral("/Velmor.tmp"));
  list.show();
  list.FuegeTextEin(
      QStringLiteral("Wort\tBeschreibung\n"
                     "Hund\tBester Freund des Menschen\n"
                     "Katze\tSchnurrendes Haustier\n"
                     "Bär\tGroßes Raubtier, das Winterruhe hält\n"
                     "Igel\t\n"
                     "Uhu\tGroße Eule\n"
                     "Hund\tBellt gern\n"));
  list.Table().clearSelection();  // the pasted rows, shown as a user sees them afterwards
  list.resize(620, 330);
  app.processEvents();
  return Save(SideBySide({&list}), target.filePath(QStringLiteral("wortliste.png"))) ? 0 : 1;
}
