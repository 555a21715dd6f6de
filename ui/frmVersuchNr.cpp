#include "frmVersuchNr.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "fonts.h"
#include "twips.h"
#include "x11hints.h"

namespace velmor::ui {

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  p.drawControl(QStyle::CE_PushButton, option);
  const QRect area =
      style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
  p.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

frmVersuchNr::frmVersuchNr(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("frmVersuchNr"));
  setWindowTitle(QStringLiteral("Form1"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  const Twips tw = Twips::ForScreen();
  // The designed window, with the line that says how to stop the run below it.
  setFixedSize(tw.Size(4680, 1215 + 435));

  cmdVersuchNr = new WrappingButton(QStringLiteral("1. Versuch"), this);
  cmdVersuchNr->setObjectName(QStringLiteral("cmdVersuchNr"));
  cmdVersuchNr->setGeometry(tw.Rect(120, 120, 4455, 975));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(18);
  font.setBold(true);
  cmdVersuchNr->setFont(font);
  cmdVersuchNr->setFocusPolicy(Qt::NoFocus);

  auto* lblAbbrechen = new QLabel(QStringLiteral("Esc bricht ab"), this);
  lblAbbrechen->setObjectName(QStringLiteral("lblAbbrechen"));
  lblAbbrechen->setFont(FormsFont());
  lblAbbrechen->setGeometry(tw.Rect(120, 1215, 2500, 315));
  lblAbbrechen->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
  cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
  cmdAbbrechen->setFont(FormsFont());
  cmdAbbrechen->setGeometry(tw.Rect(3300, 1215, 1275, 315));
  // The window takes no focus; the keyboard stops a run with Esc.
  cmdAbbrechen->setFocusPolicy(Qt::NoFocus);
  connect(cmdAbbrechen, &QPushButton::clicked, this, &frmVersuchNr::cancelClicked);
}

void frmVersuchNr::showEvent(QShowEvent* event) {
  // Sent before the window is mapped: the state goes with this mapping.
  KeepOutOfTaskbar(*this);
  QWidget::showEvent(event);
}

void frmVersuchNr::SetCaption(const QString& caption) {
  cmdVersuchNr->setText(caption);
  // The run does not return to the event loop between attempts: paint now.
  cmdVersuchNr->repaint();
  emit captionChanged(caption);
}

void frmVersuchNr::ShowOver(const QWidget* anchor) {
  if (anchor && anchor->isVisible()) {
    const QRect frame = anchor->frameGeometry();
    QPoint topLeft = frame.center() - QPoint(width() / 2, height() / 2);
    // Keep it on the screen, also when the settings window sits at its edge.
    if (const QScreen* screen = anchor->screen()) {
      const QRect room = screen->availableGeometry();
      topLeft.setX(
          std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() - width())));
      topLeft.setY(
          std::clamp(topLeft.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(topLeft);
  }
  show();
  raise();
  DropAttention(*this);
  // Let the window system map and paint it; user input stays queued until the run ends.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
}

}  // namespace velmor::ui
