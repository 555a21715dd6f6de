#include "frmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "buildinfo.h"
#include "fonts.h"
#include "programfolder.h"

namespace velmor::ui {

namespace {

// The tall picture along the left side: a blue strip with the program's name written
// down a column of crossword cells, below the place of the icon.
QPixmap SidePicture(QSize size, int top) {
  QPixmap pixmap(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, QColor(0x2a, 0x6f, 0xdb));
  gradient.setColorAt(1, QColor(0x00, 0x34, 0x9b));
  p.fillRect(pixmap.rect(), gradient);

  const QString name = QString::fromUtf8(build::kTitle).toUpper();
  const int count = static_cast<int>(name.size());
  const int cell = std::min(size.width() * 5 / 8, (size.height() - top - 6) / std::max(count, 1));
  const int x = (size.width() - cell) / 2;
  QFont font = FormsFont(1, QFont::Bold);
  font.setPixelSize(std::max(cell * 3 / 5, 6));
  p.setFont(font);
  for (int i = 0; i < count; ++i) {
    const QRect r(x, top + i * cell, cell, cell);
    p.fillRect(r, Qt::white);
    p.setPen(QPen(QColor(0x0d, 0x2a, 0x63), 1.5));
    p.drawRect(r);
    p.setPen(i == 0 ? QColor(0xc0, 0x39, 0x2b) : QColor(0x0d, 0x2a, 0x63));
    p.drawText(r, Qt::AlignCenter, name.mid(i, 1));
  }
  return pixmap;
}

// A dark theme: the window darker than mid grey.
bool IsDark(const QPalette& pal) { return pal.color(QPalette::Window).lightness() < 128; }

// Link label `index` (`lblLink`, told apart by its "index" property): blue, with the
// pointing hand, underlined while the mouse is over it.
ClickLabel* MakeLink(int index, QWidget* parent) {
  auto* link = new ClickLabel(parent);
  link->setObjectName(QStringLiteral("lblLink"));
  link->setProperty("index", index);
  link->setMouseTracking(true);
  link->SetUnderlineOnHover(true);
  link->setCursor(Qt::PointingHandCursor);
  QPalette pal = link->palette();
  // The designed blue on a light window; on a dark one the theme's own link colour,
  // which is meant to be read there.
  pal.setColor(QPalette::WindowText, IsDark(pal) ? pal.color(QPalette::Link) : QColor(0, 0, 192));
  link->setPalette(pal);
  return link;
}

QIcon ProgramIcon() {
  const QIcon icon = QApplication::windowIcon();
  if (!icon.pixmap(32).isNull()) return icon;
  return QIcon(ProgramFolder() + QStringLiteral("/velmor.png"));
}

}  // namespace

frmAbout::frmAbout(const Twips& twips, ShellService& shell, ProgramStarter& starter,
                   MessageBoxes& messages, Registry& registry, SysInfoLookup lookup,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      shell_(shell),
      starter_(starter),
      messages_(messages),
      registry_(registry),
      lookup_(std::move(lookup)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("Info zu ") + QString::fromUtf8(build::kTitle));
  setWindowIcon(ProgramIcon());
  setModal(true);
  setFixedSize(twips.Size(5730, 3615));
  setMouseTracking(true);
  setFont(FormsFont(8.25));

  // Created in this order, which is also the order they lie on each other.
  BuildSeparator(twips);
  BuildPictures(twips);
  BuildTexts(twips);
  BuildLinks(twips);
  BuildButtons(twips);

  move(twips.Px(2340), twips.Px(1935));
}

void frmAbout::BuildSeparator(const Twips& twips) {
  // A 2-pixel separator from x 840 to x 5490 at y 2520, behind the side picture.
  auto* Line1 = new QFrame(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);
  Line1->setLineWidth(1);
  const QRect line = twips.Rect(840, 2520, 5490 - 840, 0);
  Line1->setGeometry(line.x(), line.y() - 1, line.width(), 2);
}

void frmAbout::BuildPictures(const Twips& twips) {
  auto* Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(twips.Rect(120, 120, 855, 3375));
  // The icon ends 660 twips into the picture; the cells begin 120 twips below it.
  Image1->setPixmap(SidePicture(Image1->size(), twips.Px(660 + 120)));

  auto* picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setGeometry(twips.Rect(240, 240, 540, 540));
  picIcon->setPixmap(ProgramIcon().pixmap(picIcon->size()));
}

void frmAbout::BuildTexts(const Twips& twips) {
  auto* lblTitle = new QLabel(QString::fromUtf8(build::kTitle), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setGeometry(twips.Rect(1080, 240, 3885, 480));
  lblTitle->setFont(FormsFont(12, QFont::Bold));

  auto* lblVersion = new QLabel(QStringLiteral("Version %1.%2.%3")
                                    .arg(build::kVersionMajor)
                                    .arg(build::kVersionMinor)
                                    .arg(build::kVersionPatch),
                                this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setGeometry(twips.Rect(1080, 780, 3885, 225));

  auto* lblDescription = new QLabel(this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblDescription->setGeometry(twips.Rect(1080, 1125, 3885, 1170));
  lblDescription->setTextFormat(Qt::PlainText);
  lblDescription->setWordWrap(true);
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDescription->setText(QString::fromUtf8(
      "Velmor erstellt aus einer CSV-Tabelle Kreuzworträtsel als Text- oder HTML-Datei (zum "
      "online lösen oder drucken).\r\n"));
  // Black as designed on a light window; a dark theme keeps its own text colour.
  QPalette black = lblDescription->palette();
  if (!IsDark(black)) black.setColor(QPalette::WindowText, Qt::black);
  lblDescription->setPalette(black);
}

void frmAbout::BuildLinks(const Twips& twips) {
  const int kLinkRightEdge = twips.Px(4245 - 60);
  const struct {
    const char* Text;
    QRect Rect;
  } links[2] = {{build::kWebAddress, twips.Rect(1080, 2640, 2175, 255)},
                {build::kEmail, twips.Rect(1080, 3000, 1815, 255)}};
  for (int i = 0; i < 2; ++i) {
    lblLink_[i] = MakeLink(i, this);
    lblLink_[i]->setText(QString::fromUtf8(links[i].Text));
    // The addresses are build settings: a longer one widens its label up to the buttons.
    QRect r = links[i].Rect;
    r.setWidth(std::clamp(lblLink_[i]->sizeHint().width(), r.width(), kLinkRightEdge - r.x()));
    lblLink_[i]->setGeometry(r);
    connect(lblLink_[i], &ClickLabel::clicked, this, [this, i] { OnLinkClicked(i); });
  }
}

void frmAbout::BuildButtons(const Twips& twips) {
  auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(twips.Rect(4245, 2640, 1260, 345));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* cmdSysInfo = new QPushButton(QStringLiteral("&Systeminfo..."), this);
  cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  cmdSysInfo->setGeometry(twips.Rect(4260, 3120, 1245, 345));
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

  // OK first in the tab order, so it holds the focus when the box opens.
  setTabOrder(cmdOK, cmdSysInfo);
  cmdOK->setFocus();
}

QString frmAbout::LinkTarget(int index) {
  if (index == 0) return QString::fromUtf8(build::kHomeUrl);
  return QStringLiteral("mailto:") + QString::fromUtf8(build::kEmail) +
         QStringLiteral("?subject=") + QString::fromUtf8(build::kTitle);
}

void frmAbout::OnLinkClicked(int index) { shell_.ShowWebsite(LinkTarget(index)); }

void frmAbout::mouseMoveEvent(QMouseEvent* event) {
  for (ClickLabel* link : lblLink_) link->SetUnderlined(false);
  QDialog::mouseMoveEvent(event);
}

void frmAbout::StartSysInfo() { ui::StartSysInfo(registry_, starter_, messages_, lookup_); }

RegistryResult<QString> frmAbout::GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName,
                                              const QString& SubKeyRef) {
  const RegistryResult<std::string> read =
      ui::GetKeyValue(registry_, KeyRoot, KeyName.toLocal8Bit().toStdString(),
                      SubKeyRef.toLocal8Bit().toStdString());
  if (!read) return read.error();
  return QString::fromLocal8Bit(*read);
}

}  // namespace velmor::ui
