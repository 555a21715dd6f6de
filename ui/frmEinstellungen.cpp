#include "frmEinstellungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "buildinfo.h"
#include "clsWaitCursor.h"
#include "controls.h"
#include "escapewatch.h"
#include "fonts.h"
#include "frmAbout.h"
#include "frmHaupt.h"
#include "frmQuickInfo.h"
#include "frmVersuchNr.h"
#include "frmWortliste.h"
#include "gitterbild.h"
#include "htmlpages.h"
#include "ipuz.h"
#include "leftout.h"
#include "outputs.h"
#include "programfolder.h"
#include "puzzlepdf.h"
#include "report.h"
#include "twips.h"
#include "txtpuzzle.h"

namespace velmor::ui {

namespace {

// The frame caption of the two output frames: blanks that open the frame's border line
// behind the check box that lies on its top edge.
const QString kBlankCaption(46, QLatin1Char(' '));

// Drives the progress window and the message boxes while a run works. Esc asks
// whether to stop; "Abbrechen" in the progress window stops at once.
class WindowObserver : public RunObserver {
 public:
  WindowObserver(frmEinstellungen& window, MessageBoxes& messages)
      : window_(window), messages_(messages) {
    escape_.LetThrough(&window_.VersuchNr());
    cancel_ = QObject::connect(&window_.VersuchNr(), &frmVersuchNr::cancelClicked,
                               [this] { cancelClicked_ = true; });
  }
  ~WindowObserver() override { QObject::disconnect(cancel_); }
  WindowObserver(const WindowObserver&) = delete;
  WindowObserver& operator=(const WindowObserver&) = delete;

  void SeriesStarted() override { window_.VersuchNr().ShowOver(&window_); }
  void AttemptStarted(const std::string& caption) override {
    window_.VersuchNr().SetCaption(QString::fromStdString(caption));
    // Keep the windows painted (a message box may have covered them); of the user's
    // input only Esc and the cancel button count.
    if (escape_.Poll()) escapePressed_ = true;
  }
  // Esc asks whether to stop; the series waits for the answer.
  bool StopRequested() override {
    if (cancelClicked_) {
      cancelClicked_ = false;
      return true;
    }
    if (!escapePressed_) return false;
    escapePressed_ = false;
    return messages_.Ask(Message("Lauf abbrechen?"));
  }
  // Between the steps of a search that hears no attempts: the windows painted, and
  // true when the user stops it.
  bool PollStop() {
    if (escape_.Poll()) escapePressed_ = true;
    return StopRequested();
  }
  void SeriesEnded() override {
    window_.VersuchNr().hide();
    seriesEnded_ = true;
  }
  void TempFileUsed(const std::string& path) override {
    window_.ShowTempFile(QString::fromStdString(path));
  }
  void ShowMessage(const Message& message) override {
    if (holdResult_ && seriesEnded_) {
      held_.push_back(message);
      return;
    }
    messages_.Show(message);
  }

  // From now on the messages after the series (the result, "Fertig!") wait until
  // ReleaseResult: the outputs are checked and written first, and a refused or failed
  // run must not have announced success.
  void HoldResult() { holdResult_ = true; }
  // Lines that join the Details of the held result ("Fertig!"), after its own: what the
  // pages of each PDF hold.
  void AddToResult(const std::vector<std::string>& lines) {
    if (lines.empty() || held_.empty() || held_.back().Title != "Fertig!") return;
    std::string& details = held_.back().Details;
    if (!details.empty()) details += "\n";
    for (const std::string& line : lines) details.append(line).append("\n");
  }
  void ReleaseResult() {
    for (const Message& m : held_) messages_.Show(m);
    held_.clear();
  }

 private:
  frmEinstellungen& window_;
  MessageBoxes& messages_;
  EscapeWatch escape_;
  bool escapePressed_ = false;
  bool holdResult_ = false;
  bool seriesEnded_ = false;
  std::vector<Message> held_;
  QMetaObject::Connection cancel_;
  bool cancelClicked_ = false;
};

// Notes what the outputs would open, for when the result has been confirmed.
class LaterOpener : public output::Opener {
 public:
  void OpenTextFile(const std::string& path) override { opens_.push_back({true, path}); }
  void ShowWebsite(const std::string& url) override { opens_.push_back({false, url}); }
  void OpenWith(output::Opener& opener) const {
    for (const auto& [textFile, path] : opens_) {
      if (textFile) {
        opener.OpenTextFile(path);
      } else {
        opener.ShowWebsite(path);
      }
    }
  }

 private:
  std::vector<std::pair<bool, std::string>> opens_;
};

// Refuses, before anything is read, outputs of a request that are the same file as
// each other, as the source or as a file of the program folder (a template).
Status CheckOutputTargets(const RunRequest& r, const std::string& programFolder) {
  const OutputRequest& a = r.Ausgaben;
  const std::pair<const std::optional<std::string>*, const char*> targets[] = {
      {&a.Loesung, output::kWhatSolution}, {&a.Fehlende, output::kWhatLeftOut},
      {&a.Txt, output::kWhatTxt},          {&a.Html, output::kWhatHtml},
      {&a.Pdf, output::kWhatPdf},          {&a.PdfLoesung, output::kWhatPdfLoesung},
      {&a.Bild, output::kWhatBild},        {&a.BildLoesung, output::kWhatBildLoesung},
      {&a.Ipuz, output::kWhatIpuz},        {&a.Bericht, output::kWhatReport}};
  std::vector<FileWrite> files;
  for (const auto& [path, what] : targets) {
    if (*path && !(*path)->empty()) files.push_back({**path, {}, what});
  }
  std::vector<KeptFile> kept = {{r.Quelldatei, "Die Quelldatei"}};
  for (KeptFile& k : output::ProgramFiles(programFolder)) kept.push_back(std::move(k));
  return CheckDistinct(files, kept);
}

// Opens the written outputs through the shell; a file the desktop cannot open is
// named in a message (it is written all the same).
class ShellOpener : public output::Opener {
 public:
  ShellOpener(ShellService& shell, MessageBoxes& messages) : shell_(shell), messages_(messages) {}
  void OpenTextFile(const std::string& path) override {
    if (!shell_.OpenTextFile(QString::fromStdString(path))) NotOpened(path);
  }
  void ShowWebsite(const std::string& url) override {
    if (!shell_.ShowWebsite(QString::fromStdString(url))) NotOpened(url);
  }

 private:
  void NotOpened(const std::string& path) {
    messages_.Show(Message("Die Datei \"" + path +
                               "\" wurde geschrieben, konnte aber nicht geöffnet werden: "
                               "Für diese Art Datei ist auf diesem Rechner kein Programm "
                               "eingerichtet. Bitte die Datei selbst öffnen.",
                           "Velmor", MessageIcon::Information));
  }

  ShellService& shell_;
  MessageBoxes& messages_;
};

// Option buttons and check boxes with a narrow gap between mark and text, so that
// "zum online Lösen" fits its designed width with the fonts found on Linux.
class TightLabelStyle : public QProxyStyle {
 public:
  // Over the application's style (a proxy's own default is the desktop's).
  TightLabelStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing) return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

frmEinstellungen::frmEinstellungen(Services services, QString programFolder, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      services_(services),
      programFolder_(std::move(programFolder)),
      weitere_(LoadWeitere()) {
  setObjectName(QStringLiteral("frmEinstellungen"));
  setWindowTitle(QStringLiteral("Velmor - Einstellungen"));
  setFont(FormsFont());  // fits the controls' twip sizes as designed
  BuildControls();
  // The designed widths hold the captions beside Fusion's marks; a style with larger
  // ones gets a narrower font where a caption would be cut.
  for (QAbstractButton* box : findChildren<QAbstractButton*>()) {
    if (qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box)) FitCaption(*box);
  }
  BuildExtrasLine(Twips::ForScreen());
  BuildMenu();
  SetTabOrder();
  EnterClicksButtons(*this);
  // Fixed single border: the client area keeps its size, the window is not resizable.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Load: the temporary file path, shown and repeated in the tooltip.
  tempFile_ = QDir::toNativeSeparators(TempFilePath(programFolder_));
  ShowTempFile(tempFile_);

  haupt_ = new frmHaupt(services_, this);
  // A double click on the source box opens the word list window; a file dropped on the
  // window opens there too.
  txtDatei->installEventFilter(this);
  setAcceptDrops(true);
  for (QLineEdit* box : {txtBreite, txtHoehe}) {
    connect(box, &QLineEdit::textChanged, this, &frmEinstellungen::UpdateListOptions);
  }
  cmdGo->setFocus();
}

void frmEinstellungen::mnuWortliste_Click() {
  if (!wortliste_) {
    wortliste_ = std::make_unique<frmWortliste>(services_, programFolder_, tempFile_);
    connect(wortliste_.get(), &frmWortliste::Gespeichert, this, [this](const QString& path) {
      txtDatei->setText(QDir::toNativeSeparators(path));
      UnmarkBox(*txtDatei);
    });
    UpdateListOptions();
  }
  const QString source = txtDatei->text();
  const bool other = !source.isEmpty() && QFileInfo(source).isFile() &&
                     QFileInfo(source) != QFileInfo(wortliste_->Pfad());
  if (other && !wortliste_->Modified()) wortliste_->Oeffnen(source);
  wortliste_->show();
  wortliste_->raise();
  wortliste_->activateWindow();
}

void frmEinstellungen::UpdateListOptions() {
  if (!wortliste_) return;
  const RunRequest r = CurrentRequest();
  PruefOptionen o;
  o.GroesseFrei = r.Passend || r.Kompakt;
  o.Schrift = r.Raetsel.Schrift;
  // A width that is no valid number checks against the largest; the run names that fault.
  auto breite = ReadCheckedSize(r.Breite, "Breite");
  o.Breite = breite ? *breite : kMaxSize;
  wortliste_->SetOptionen(o);
}

bool frmEinstellungen::SaveListBeforeRun(const RunRequest& request) {
  if (!wortliste_ || !wortliste_->Modified() || wortliste_->Pfad().isEmpty()) return true;
  if (QFileInfo(wortliste_->Pfad()) != QFileInfo(QString::fromStdString(request.Quelldatei))) {
    return true;
  }
  if (!services_.Messages.Ask(
          Message("Die Wortliste \"" + request.Quelldatei +
                      "\" hat ungespeicherte Änderungen. Vor dem Lauf speichern?",
                  "Velmor", MessageIcon::None))) {
    return true;  // the run reads the file as it is
  }
  return wortliste_->Speichern();
}

void frmEinstellungen::MarkLeftOut(const Puzzle& puzzle) {
  if (!wortliste_ || wortliste_->Pfad().isEmpty() ||
      QFileInfo(wortliste_->Pfad()) != QFileInfo(QString::fromStdString(puzzle.Quelldatei))) {
    return;
  }
  std::vector<WortlisteModel::Fehlend> left;
  for (const LeftOutWord& w : LeftOutWords(puzzle)) {
    const size_t i = static_cast<size_t>(w.Index);
    left.push_back({puzzle.Words.Quellwort[i], puzzle.Words.Beschreibung[i], ReasonText(w.Reason)});
  }
  wortliste_->MarkiereFehlende(left);
}

void frmEinstellungen::ShowTempFile(const QString& path) {
  txtTempFile->setText(path);
  txtTempFile->setCursorPosition(0);
  txtTempFile->setToolTip(path);
}

frmEinstellungen::~frmEinstellungen() = default;

void frmEinstellungen::BuildControls() {
  const Twips tw = Twips::ForScreen();
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(tw.Size(4050, 6120));
  setCentralWidget(client);

  // Created in the design's order, which is also the order they lie on each other.
  cmdGo =
      MakeControl<QPushButton>(tw, client, "cmdGo", QStringLiteral("&Start"), 120, 5520, 3855, 495);
  BuildSourceFrame(tw, client);
  BuildTempFileFrame(tw, client);
  BuildPuzzleFrame(tw, client);
  BuildHtmlFrame(tw, client);
  BuildTxtFrame(tw, client);
  BuildInfoButtons(tw, client);
  ConnectControls();
}

void frmEinstellungen::BuildSourceFrame(const Twips& tw, QWidget* client) {
  auto* Frame1 =
      MakeControl<Frame>(tw, client, "Frame1", QStringLiteral("Quelldatei:"), 120, 120, 3855, 855);
  txtDatei = MakeControl<QLineEdit>(tw, Frame1, "txtDatei", QString(), 120, 360, 2535, 285);
  cmdOpen =
      MakeControl<QPushButton>(tw, Frame1, "cmdOpen", QStringLiteral("..."), 2760, 360, 375, 255);
}

void frmEinstellungen::BuildTempFileFrame(const Twips& tw, QWidget* client) {
  auto* Frame2 = MakeControl<Frame>(tw, client, "Frame2", QStringLiteral("Temporare Datei:"), 120,
                                    1080, 3855, 735);
  txtTempFile = MakeControl<PathBox>(tw, Frame2, "txtTempFile", QString(), 120, 360, 2535, 285);
  txtTempFile->setEnabled(false);
  txtTempFile->setFrame(false);
  // Painted in the button-face colour, so that it reads as a label.
  QPalette pal = txtTempFile->palette();
  const QColor face = pal.color(QPalette::Button);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(g, QPalette::Base, face);
  }
  txtTempFile->setPalette(pal);
}

void frmEinstellungen::BuildPuzzleFrame(const Twips& tw, QWidget* client) {
  auto* Frame3 = MakeControl<Frame>(tw, client, "Frame3", QStringLiteral("ZRB-Einstellungen"), 120,
                                    1920, 3855, 1455);
  MakeControl<QLabel>(tw, Frame3, "Label4", QStringLiteral("Breite:"), 120, 360, 615, 255);
  txtBreite =
      MakeControl<QLineEdit>(tw, Frame3, "txtBreite", QStringLiteral("20"), 720, 360, 735, 285);
  MakeControl<QLabel>(tw, Frame3, "Label5", QStringLiteral("Höhe:"), 1560, 360, 615, 255);
  txtHoehe =
      MakeControl<QLineEdit>(tw, Frame3, "txtHoehe", QStringLiteral("20"), 2160, 360, 735, 285);
  chkVorNachFreiEnable =
      MakeControl<QCheckBox>(tw, Frame3, "chkVorNachFreiEnable",
                             QStringLiteral("Freiraum vor und nach Wort"), 120, 720, 2775, 255);
  MakeControl<QLabel>(tw, Frame3, "Label1", QStringLiteral("Anzahl an Versuchen:"), 120, 1080, 1935,
                      255);
  txtVersuchAnz = MakeControl<QLineEdit>(tw, Frame3, "txtVersuchAnz", QStringLiteral("10"), 2160,
                                         1080, 735, 285);
}

void frmEinstellungen::BuildHtmlFrame(const Twips& tw, QWidget* client) {
  auto* Frame4 = MakeControl<Frame>(tw, client, "Frame4", kBlankCaption, 120, 3480, 3855, 1095);
  chkHtml = MakeControl<QCheckBox>(tw, Frame4, "chkHtml", QStringLiteral("HTML-Ausgabe"), 240, 0,
                                   1815, 255);
  chkHtml->setChecked(true);
  txtHTML = MakeControl<QLineEdit>(tw, Frame4, "txtHTML", QString(), 120, 360, 2415, 285);
  cmdOpen2 =
      MakeControl<QPushButton>(tw, Frame4, "cmdOpen2", QStringLiteral("..."), 2640, 360, 375, 255);
  optOnline = MakeControl<QRadioButton>(tw, Frame4, "optOnline", QStringLiteral("zum online Lösen"),
                                        120, 720, 1575, 255);
  optPrint = MakeControl<QRadioButton>(tw, Frame4, "optPrint", QStringLiteral("zum Drucken"), 2160,
                                       720, 1575, 255);
  optPrint->setChecked(true);
  auto* tight = new TightLabelStyle;
  tight->setParent(this);
  optOnline->setStyle(tight);
  optPrint->setStyle(tight);
}

void frmEinstellungen::BuildTxtFrame(const Twips& tw, QWidget* client) {
  auto* Frame5 = MakeControl<Frame>(tw, client, "Frame5", kBlankCaption, 120, 4680, 3855, 735);
  chkTxt = MakeControl<QCheckBox>(tw, Frame5, "chkTxt", QStringLiteral("TXT-Ausgabe"), 240, 0, 1815,
                                  255);
  chkTxt->setChecked(true);
  txtTxt = MakeControl<QLineEdit>(tw, Frame5, "txtTxt", QString(), 120, 360, 2415, 285);
  cmdOpen3 =
      MakeControl<QPushButton>(tw, Frame5, "cmdOpen3", QStringLiteral("..."), 2640, 360, 375, 255);
}

void frmEinstellungen::BuildInfoButtons(const Twips& tw, QWidget* client) {
  // The Info buttons belong to the window and lie above the frames, each ending at 3855.
  struct InfoPlace {
    int Left, Top, Width;
  };
  static constexpr InfoPlace kInfo[7] = {{3360, 480, 495},  {2880, 1320, 975}, {3120, 2280, 735},
                                         {3120, 2640, 735}, {3120, 3000, 735}, {3240, 3840, 615},
                                         {3240, 5040, 615}};
  for (int i = 0; i < 7; ++i) {
    const QByteArray name = "cmdQuickInfo" + QByteArray::number(i + 1);
    cmdQuickInfo[i] = MakeControl<QPushButton>(tw, client, name.constData(), QStringLiteral("Info"),
                                               kInfo[i].Left, kInfo[i].Top, kInfo[i].Width, 255);
    cmdQuickInfo[i]->raise();
  }
}

void frmEinstellungen::BuildExtrasLine(const Twips& tw) {
  // Below the client area, so that the designed controls keep their places; the window
  // grows by the line while it shows.
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("staZusaetzlich"));
  bar->setSizeGripEnabled(false);
  fraZusaetzlich = new QWidget(bar);
  fraZusaetzlich->setObjectName(QStringLiteral("fraZusaetzlich"));
  auto* grid = new QGridLayout(fraZusaetzlich);
  grid->setContentsMargins(tw.Px(60), 0, tw.Px(60), tw.Px(60));
  grid->setVerticalSpacing(tw.Px(60));
  lblZusaetzlich = new QLabel(fraZusaetzlich);
  lblZusaetzlich->setObjectName(QStringLiteral("lblZusaetzlich"));
  lblZusaetzlich->setFixedWidth(tw.Px(3855));
  lblZusaetzlich->setWordWrap(true);  // every extra can be read; many take more lines
  cmdZusaetzlichAendern = new QPushButton(QStringLiteral("Ä&ndern…"), fraZusaetzlich);
  cmdZusaetzlichAendern->setObjectName(QStringLiteral("cmdZusaetzlichAendern"));
  cmdZusaetzlichAus = new QPushButton(QStringLiteral("&Alle aus"), fraZusaetzlich);
  cmdZusaetzlichAus->setObjectName(QStringLiteral("cmdZusaetzlichAus"));
  for (QPushButton* b : {cmdZusaetzlichAendern, cmdZusaetzlichAus}) b->setFixedHeight(tw.Px(315));
  grid->addWidget(lblZusaetzlich, 0, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->addWidget(cmdZusaetzlichAendern, 1, 1);
  grid->addWidget(cmdZusaetzlichAus, 1, 2);
  bar->addWidget(fraZusaetzlich, 1);
  connect(cmdZusaetzlichAendern, &QPushButton::clicked, this, &frmEinstellungen::mnuWeitere_Click);
  connect(cmdZusaetzlichAus, &QPushButton::clicked, this,
          [this] { SetWeitere(WithoutExtras(weitere_)); });
  ShowExtras();
}

void frmEinstellungen::ShowExtras() {
  const QStringList extras = ActiveExtras(weitere_);
  const QString full = QStringLiteral("Zusätzlich: ") + extras.join(QStringLiteral(", "));
  lblZusaetzlich->setText(full);
  // Only while an extra is on: without one the window is as designed.
  statusBar()->setVisible(!extras.isEmpty());
  // The window's fixed size follows at once, from the line's layout outwards.
  for (QWidget* w :
       {fraZusaetzlich, static_cast<QWidget*>(statusBar()), static_cast<QWidget*>(this)}) {
    if (w->layout()) w->layout()->activate();
  }
}

void frmEinstellungen::SetWeitere(const WeitereEinstellungen& settings) {
  weitere_ = settings;
  ShowExtras();
  UpdateListOptions();
  if (!SaveWeitere(weitere_)) {
    services_.Messages.Show(
        ErrorMessage("Die weiteren Einstellungen konnten nicht gespeichert werden. Sie gelten, "
                     "bis das Programm beendet wird."));
  }
}

void frmEinstellungen::ConnectControls() {
  for (int i = 0; i < 7; ++i) {
    connect(cmdQuickInfo[i], &QPushButton::clicked, this, [this, i] { cmdQuickInfo_Click(i + 1); });
  }
  connect(chkHtml, &QCheckBox::stateChanged, this, &frmEinstellungen::UpdateHtmlControls);
  connect(chkTxt, &QCheckBox::stateChanged, this, &frmEinstellungen::UpdateTxtControls);
  connect(cmdGo, &QPushButton::clicked, this, &frmEinstellungen::cmdGo_Click);
  connect(cmdOpen, &QPushButton::clicked, this, [this] {
    PickFile(txtDatei, false, QStringLiteral("Datei wählen..."),
             QStringLiteral("Textdateien (*.txt)|*.txt|Comma Seperated Value (*.csv)|*.csv|"
                            "Alle Dateien (*.*)|*.*"));
  });
  connect(cmdOpen2, &QPushButton::clicked, this, [this] {
    PickFile(txtHTML, true, QStringLiteral("HTML-Ausgabe speichern unter..."),
             QStringLiteral("HTML-Dateien (*.htm)|*.htm|Alle Dateien (*.*)|*.*"));
  });
  connect(cmdOpen3, &QPushButton::clicked, this, [this] {
    PickFile(txtTxt, true, QStringLiteral("TXT-Ausgabe speichern unter..."),
             QStringLiteral("Text-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"));
  });
}

void frmEinstellungen::BuildMenu() {
  QMenu* mnuDatei = menuBar()->addMenu(QStringLiteral("&Datei"));
  mnuDatei->setObjectName(QStringLiteral("mnuDatei"));
  QAction* mnuWortliste = mnuDatei->addAction(QStringLiteral("&Wortliste bearbeiten…"));
  mnuWortliste->setObjectName(QStringLiteral("mnuWortliste"));
  // Not Ctrl+E: on X11 every text box takes that as "end of line".
  mnuWortliste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
  connect(mnuWortliste, &QAction::triggered, this, &frmEinstellungen::mnuWortliste_Click);
  // The way to the solution window for the keyboard: window managers whose switcher
  // leaves out windows without a taskbar entry offer none.
  QAction* mnuLoesung = mnuDatei->addAction(QStringLiteral("&Lösung anzeigen"));
  mnuLoesung->setObjectName(QStringLiteral("mnuLoesung"));
  mnuLoesung->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  mnuDatei->addSeparator()->setObjectName(QStringLiteral("mnuDateiSeperator"));
  QAction* mnuBeenden = mnuDatei->addAction(QStringLiteral("&Beenden"));
  mnuBeenden->setObjectName(QStringLiteral("mnuBeenden"));

  QMenu* mnuExtras = menuBar()->addMenu(QStringLiteral("&Extras"));
  mnuExtras->setObjectName(QStringLiteral("mnuExtras"));
  QAction* mnuPassend = mnuExtras->addAction(QStringLiteral("&Passende Größe suchen"));
  mnuPassend->setObjectName(QStringLiteral("mnuPassend"));
  QAction* mnuWeitere = mnuExtras->addAction(QStringLiteral("&Weitere Einstellungen…"));
  mnuWeitere->setObjectName(QStringLiteral("mnuWeitere"));

  QMenu* mnuHilfe = menuBar()->addMenu(QStringLiteral("&?"));
  mnuHilfe->setObjectName(QStringLiteral("mnuHilfe"));
  QAction* mnuInfo = mnuHilfe->addAction(QStringLiteral("&Info"));
  mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
  QAction* mnuHTML = mnuHilfe->addAction(QStringLiteral("&Hilfe"));
  mnuHTML->setObjectName(QStringLiteral("mnuHTML"));
  QAction* mnuSeperator = mnuHilfe->addSeparator();
  mnuSeperator->setObjectName(QStringLiteral("mnuSeperator"));
  QAction* mnuWebsite =
      mnuHilfe->addAction(QStringLiteral("&") + QString::fromUtf8(build::kWebAddress));
  mnuWebsite->setObjectName(QStringLiteral("mnuWebsite"));

  // Ends the program at once: quit() would first ask every window to close, and the
  // solution window refuses that.
  connect(
      mnuBeenden, &QAction::triggered, this,
      [this] {
        // Unsaved changes of the word list are asked about first.
        if (wortliste_ && wortliste_->isVisible() && !wortliste_->close()) return;
        QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
  connect(mnuLoesung, &QAction::triggered, this, [this] {
    if (!(windowState() & Qt::WindowMinimized)) haupt_->ShowAndFocus();
  });
  connect(mnuPassend, &QAction::triggered, this, &frmEinstellungen::mnuPassend_Click);
  connect(mnuWeitere, &QAction::triggered, this, &frmEinstellungen::mnuWeitere_Click);
  connect(mnuInfo, &QAction::triggered, this, &frmEinstellungen::mnuInfo_Click);
  connect(mnuHTML, &QAction::triggered, this, [this] {
    haupt_->ShowWebsite(QDir(programFolder_).filePath(QStringLiteral("velmor.htm")));
  });
  connect(mnuWebsite, &QAction::triggered, this,
          [this] { haupt_->ShowWebsite(QString::fromUtf8(build::kWebUrl)); });
}

void frmEinstellungen::SetTabOrder() {
  // The tab order of the design; frames, labels and the disabled temporary-file box
  // take no focus.
  QWidget* const order[] = {cmdGo,
                            chkHtml,
                            chkTxt,
                            cmdOpen,
                            txtDatei,
                            txtHoehe,
                            txtBreite,
                            txtHTML,
                            cmdOpen2,
                            txtTxt,
                            cmdOpen3,
                            optOnline,
                            optPrint,
                            chkVorNachFreiEnable,
                            txtVersuchAnz,
                            cmdQuickInfo[0],
                            cmdQuickInfo[1],
                            cmdQuickInfo[2],
                            cmdQuickInfo[3],
                            cmdQuickInfo[4],
                            cmdQuickInfo[5],
                            cmdQuickInfo[6],
                            cmdZusaetzlichAendern,
                            cmdZusaetzlichAus};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // The option group is one tab stop, at its selected button.
  optOnline->installEventFilter(this);
  optPrint->installEventFilter(this);
}

bool frmEinstellungen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtDatei && event->type() == QEvent::MouseButtonDblClick) {
    mnuWortliste_Click();
    return true;
  }
  if (event->type() == QEvent::FocusIn && (watched == optOnline || watched == optPrint)) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    QRadioButton* other = watched == optOnline ? optPrint : optOnline;
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
        !static_cast<QRadioButton*>(watched)->isChecked() && other->isChecked() &&
        other->isEnabled()) {
      other->setFocus(reason);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

frmVersuchNr& frmEinstellungen::VersuchNr() {
  // A window of its own that the window manager keeps above this one.
  if (!versuchNr_) versuchNr_ = std::make_unique<frmVersuchNr>(this);
  return *versuchNr_;
}

void frmEinstellungen::UpdateHtmlControls() {
  const bool on = chkHtml->checkState() != Qt::Unchecked;
  for (QWidget* w : {static_cast<QWidget*>(txtHTML), static_cast<QWidget*>(cmdOpen2),
                     static_cast<QWidget*>(cmdQuickInfo[5]), static_cast<QWidget*>(optOnline),
                     static_cast<QWidget*>(optPrint)}) {
    w->setEnabled(on);
  }
}

void frmEinstellungen::UpdateTxtControls() {
  const bool on = chkTxt->checkState() != Qt::Unchecked;
  for (QWidget* w : {static_cast<QWidget*>(txtTxt), static_cast<QWidget*>(cmdOpen3),
                     static_cast<QWidget*>(cmdQuickInfo[6])}) {
    w->setEnabled(on);
  }
}

void frmEinstellungen::PickFile(QLineEdit* box, bool save, const QString& title,
                                const QString& filter) {
  const FileDialogRequest request{title, filter, box->text()};
  const FileDialogResult chosen =
      save ? services_.dlgDatei.ShowSave(request) : services_.dlgDatei.ShowOpen(request);
  if (!chosen) {
    // The settings stay as they are; the user may try again.
    services_.Messages.Show(chosen.error());
    return;
  }
  if (chosen->has_value()) box->setText(chosen->value());  // cancelled: the box keeps its text
}

RunRequest frmEinstellungen::CurrentRequest() const {
  RunRequest r;
  r.Quelldatei = txtDatei->text().toStdString();
  r.TempDatei = tempFile_.toStdString();
  r.Breite = txtBreite->text().toStdString();
  r.Hoehe = txtHoehe->text().toStdString();
  r.VersuchAnz = txtVersuchAnz->text().toStdString();
  r.Freiraum = chkVorNachFreiEnable->checkState() == Qt::Checked;
  // A ticked box enables its path box (UpdateHtmlControls, UpdateTxtControls).
  r.Ausgaben.Html.reset();
  if (chkHtml->checkState() == Qt::Checked) r.Ausgaben.Html = txtHTML->text().toStdString();
  r.Ausgaben.Online = !optPrint->isChecked() && optOnline->isChecked();
  r.Ausgaben.Txt.reset();
  if (chkTxt->checkState() == Qt::Checked) r.Ausgaben.Txt = txtTxt->text().toStdString();
  ApplyWeitere(weitere_, r);  // the settings of frmWeitere
  return r;
}

void frmEinstellungen::cmdGo_Click() {
  Guarded(&frmEinstellungen::Generate, "Das Rätsel konnte nicht erstellt werden: ");
}

void frmEinstellungen::mnuPassend_Click() {
  Guarded(&frmEinstellungen::SearchFittingSize, "Die passende Größe konnte nicht gesucht werden: ");
}

void frmEinstellungen::Guarded(void (frmEinstellungen::*work)(), const char* failure) {
  if (running_) return;  // no second run while one is under way
  running_ = true;
  struct Finally {
    bool& Flag;
    ~Finally() { Flag = false; }
  } finally{running_};

  // Nothing that goes wrong in a run may end the program: whatever escapes (running
  // out of memory while the outputs are built, say) becomes a message.
  try {
    (this->*work)();
  } catch (const std::bad_alloc&) {
    ReportFailure(failure, "Es ist nicht genug Speicher frei.");
  } catch (const std::exception& e) {
    ReportFailure(failure, e.what());
  } catch (...) {
    ReportFailure(failure, "Unbekannter Fehler.");
  }
}

void frmEinstellungen::ReportFailure(const char* failure, const std::string& reason) {
  // The hourglass went with the run; the progress window goes too, should the failure
  // have left it up.
  if (versuchNr_) versuchNr_->hide();
  services_.Messages.Show(ErrorMessage(failure + reason));
}

void frmEinstellungen::Generate() {
  clsWaitCursor wait;
  wait.Show();
  const RunRequest request = CurrentRequest();
  // The run shows the temporary file it really uses (WindowObserver::TempFileUsed).
  ShowTempFile(tempFile_);
  for (QLineEdit* box : {txtDatei, txtHTML, txtTxt}) UnmarkBox(*box);
  haupt_->ShowStatus(QString());  // the note of an earlier run goes
  const std::string folder = QDir(programFolder_).path().toStdString();
  // Outputs that would overwrite each other or the source are refused before the run.
  if (CheckPaths(request) == MissingPath::None) {
    if (Status st = CheckOutputTargets(request, folder); !st) {
      services_.Messages.Show(st.error());
      return;
    }
  }
  if (!SaveListBeforeRun(request)) return;
  WindowObserver observer(*this, services_.Messages);
  observer.HoldResult();
  auto outcome = GenerateRun(request, observer);
  if (!outcome) {
    const RunStop& stop = outcome.error();
    if (stop.Cancelled) {
      // Nothing was written and nothing needs confirming: a short note will do.
      haupt_->ShowStatus(QString::fromStdString(stop.Reason.Text));
      return;
    }
    if (stop.Missing == MissingPath::None) {
      services_.Messages.Show(stop.Reason);
      return;
    }
    ReportMissing(stop.Missing);
    return;
  }
  const Puzzle& puzzle = *outcome;
  // Every output is built, checked and written before "Fertig!": a run that cannot
  // write them all writes none and announces nothing. The PDF and the pictures are drawn
  // with Qt on this thread, which has the program's QApplication.
  auto plan =
      output::PlanOutputs(puzzle, request.Ausgaben, folder, pdf::PuzzlePdf, pdf::GridPicture);
  LaterOpener later;
  const Status written = plan ? output::WritePlan(*plan, &later) : Status(plan.error());
  if (!written) {
    services_.Messages.Show(written.error());
    return;
  }
  observer.AddToResult(plan->PdfSeiten);
  if (request.Schweden && request.Ausgaben.Pdf) {
    observer.AddToResult(pdf::ClueOverflowLines(puzzle));
  }
  observer.ReleaseResult();
  MarkLeftOut(puzzle);
  haupt_->DisplaySolution(puzzle);
  ShellOpener opener(services_.Shell, services_.Messages);
  later.OpenWith(opener);
}

void frmEinstellungen::SearchFittingSize() {
  clsWaitCursor wait;
  wait.Show();
  UnmarkBox(*txtDatei);
  haupt_->ShowStatus(QString());
  WindowObserver observer(*this, services_.Messages);
  bool shown = false;
  const auto found = FindRunSize(CurrentRequest(), observer, [&](int breite, int hoehe) {
    VersuchNr().SetCaption(QStringLiteral("Größe %1 x %2 wird versucht…").arg(breite).arg(hoehe));
    if (!shown) VersuchNr().ShowOver(this);
    shown = true;
    // Keep the windows painted; of the user's input only Esc and "Abbrechen" count.
    if (observer.PollStop()) throw SearchCancelled{};
  });
  if (versuchNr_) versuchNr_->hide();
  if (!found) {
    const RunStop& stop = found.error();
    if (stop.Cancelled) {
      // Breite and Höhe stay as they were; a short note will do, as after a run.
      haupt_->ShowStatus(QString::fromStdString(stop.Reason.Text));
      return;
    }
    if (stop.Missing == MissingPath::None) {
      services_.Messages.Show(stop.Reason);
      return;
    }
    ReportMissing(stop.Missing);  // only the source is checked
    return;
  }
  txtBreite->setText(QString::number(found->Breite));
  txtHoehe->setText(QString::number(found->Hoehe));
  std::string text =
      "Passende Größe: " + std::to_string(found->Breite) + " x " + std::to_string(found->Hoehe);
  if (!found->AllPlaced && found->CutShort) {
    text +=
        "\r\nDie Suchzeit war um, bevor eine Größe für alle Wörter gefunden war; diese ist "
        "von den versuchten die, in der die meisten (" +
        std::to_string(found->Placed) + ") Platz finden.";
  } else if (!found->AllPlaced) {
    text += "\r\nIn keiner Größe bis " + std::to_string(kMaxSize) +
            " finden alle Wörter Platz; diese ist die kleinste, in der die meisten (" +
            std::to_string(found->Placed) + ") Platz finden.";
  }
  services_.Messages.Show(Message(text, "Velmor", MessageIcon::Information));
}

void frmEinstellungen::mnuWeitere_Click() {
  frmWeitere dialog(weitere_, services_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  SetWeitere(dialog.Values());
}

void frmEinstellungen::ReportMissing(MissingPath missing) {
  services_.Beeper.Beep();
  QLineEdit* box = nullptr;
  QString reason;
  switch (missing) {
    case MissingPath::Quelldatei:
      box = txtDatei;
      reason = txtDatei->text().isEmpty() ? QStringLiteral("Bitte eine Quelldatei angeben.")
               : QFileInfo(txtDatei->text()).isDir()
                   ? QStringLiteral("Die Quelldatei ist ein Ordner.")
                   : QStringLiteral("Die Quelldatei wurde nicht gefunden.");
      break;
    case MissingPath::Html:
      box = txtHTML;
      reason = QStringLiteral("Bitte einen Pfad für die HTML-Ausgabe angeben.");
      break;
    case MissingPath::Txt:
      box = txtTxt;
      reason = QStringLiteral("Bitte einen Pfad für die TXT-Ausgabe angeben.");
      break;
    case MissingPath::None:
      return;
  }
  box->setFocus();
  // Not every desktop makes a sound: the box shows it too.
  MarkBox(*box, reason);
}

void frmEinstellungen::cmdQuickInfo_Click(int nr) {
  ShowQuickInfo(*this, *cmdQuickInfo[nr - 1], Twips::ForScreen(), QuickInfoText(nr));
}

void frmEinstellungen::mnuInfo_Click() {
  const std::unique_ptr<Registry> registry = NativeRegistry();
  frmAbout about(Twips::ForScreen(), services_.Shell, services_.Starter, services_.Messages,
                 *registry, SysInfoLookup::System(), this);
  about.exec();
}

void frmEinstellungen::FollowWindowState() {
  if (windowState() & Qt::WindowMinimized) {
    haupt_->hide();
  } else if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    haupt_->FollowOwner();
  }
}

void frmEinstellungen::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The focus shows from the start, not only once the keyboard has moved it (Qt
  // forgets that with every show).
  setAttribute(Qt::WA_KeyboardFocusChange);
  FollowWindowState();
}

void frmEinstellungen::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isVisible()) {
    FollowWindowState();
    // Restored: the focus belongs here, not in the solution window that comes back with
    // it (some window managers hand it to the window mapped last).
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
      QTimer::singleShot(0, this, [this] {
        if (isVisible() && !(windowState() & Qt::WindowMinimized)) activateWindow();
      });
    }
  }
  // Raised (activated): the solution window comes up with it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      !(windowState() & Qt::WindowMinimized)) {
    haupt_->FollowOwner();
  }
}

void frmEinstellungen::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile()) {
    event->acceptProposedAction();
  }
}

void frmEinstellungen::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  const QString path = urls.first().toLocalFile();
  QMetaObject::invokeMethod(
      this,
      [this, path] {
        mnuWortliste_Click();
        // A word list becomes the source at once; a table needs saving as a list first.
        if (wortliste_->Oeffnen(path) && !wortliste_->Pfad().isEmpty()) {
          txtDatei->setText(QDir::toNativeSeparators(wortliste_->Pfad()));
        }
      },
      Qt::QueuedConnection);
}

void frmEinstellungen::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();  // a run cannot be interrupted
    return;
  }
  // Unsaved changes of the word list are asked about first.
  if (wortliste_ && wortliste_->isVisible() && !wortliste_->close()) {
    event->ignore();
    return;
  }
  haupt_->CloseForShutdown();
  haupt_->close();
  if (versuchNr_) versuchNr_->close();
  event->accept();
}

}  // namespace velmor::ui
