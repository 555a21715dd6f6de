// velmor: the windows. Starts with the settings window; closing it ends the program.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "fonts.h"
#include "frmEinstellungen.h"
#include "programfolder.h"
#include "qtservices.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmor"));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  // Qt's own dialogs and message box buttons in German.
  QTranslator qtGerman;
  if (qtGerman.load(QStringLiteral("qtbase_de"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtGerman);
  }

  const QString folder = velmor::ui::ProgramFolder();
  // PNG first: without Qt's SVG plugin an SVG icon loads as an empty one.
  for (const char* icon : {"velmor.png", "velmor.svg"}) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(icon);
    if (QFileInfo::exists(path)) {
      QApplication::setWindowIcon(QIcon(path));
      break;
    }
  }

  // One font for every window, menu and message box.
  velmor::ui::UseFormsFontEverywhere();

  velmor::ui::QtServices services;
  velmor::ui::frmEinstellungen window(services.All(), folder);
  services.SetOwner(&window);  // message boxes open over the settings window
  window.show();
  return app.exec();
}
