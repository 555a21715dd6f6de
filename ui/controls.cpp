#include "controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>
#include <algorithm>

namespace velmor::ui {

namespace {

constexpr const char* kMarkedProperty = "velmorMarked";
constexpr const char* kMarkedSheet = "QLineEdit { border: 1px solid #d00000; }";
constexpr int kCaptionIndent = 8;  // px from the frame's left edge to the caption
constexpr int kCaptionGap = 2;     // px of open border line either side of the caption
constexpr int kTextMargin = 2;     // px left and right of a line edit's text (as Qt's own)

class EnterClicks : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
  }
};

}  // namespace

QRect Frame::BorderRect() const { return rect().adjusted(0, fontMetrics().height() / 2, 0, 0); }

void Frame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Etched: a dark line with a light one just inside and below it.
  const QRect border = BorderRect().adjusted(0, 0, -2, -2);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(border);
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(border.translated(1, 1));
  if (title().isEmpty()) return;

  // The caption opens the border line behind it (blanks too: a check box lies there).
  const QFontMetrics fm = fontMetrics();
  const QRect caption(kCaptionIndent, 0, fm.horizontalAdvance(title()) + 2 * kCaptionGap,
                      fm.height());
  p.fillRect(caption, palette().brush(QPalette::Window));
  style()->drawItemText(&p, caption.adjusted(kCaptionGap, 0, 0, 0),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                        isEnabled(), title(), QPalette::WindowText);
}

QRect PathBox::TextRect() const { return contentsRect().adjusted(kTextMargin, 0, -kTextMargin, 0); }

QString PathBox::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideLeft, TextRect().width());
}

void PathBox::paintEvent(QPaintEvent* event) {
  if (ShownText() == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter p(this);
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  p.fillRect(rect(), palette().brush(group, QPalette::Base));
  p.setPen(palette().color(group, QPalette::Text));
  p.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter, ShownText());
}

int CaptionRoom(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
  const QStyle* style = button.style();
  const int mark = style->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, &button);
  const int gap = style->pixelMetric(
      radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &option,
      &button);
  // Some styles draw the caption in less than what their mark leaves.
  const QRect contents = style->subElementRect(
      radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
  return std::min(button.width() - mark - gap, contents.width());
}

void FitCaption(QAbstractButton& button) {
  constexpr double kStep = 0.25;     // points
  constexpr double kSmallest = 6.0;  // points; below it a caption is unreadable
  const int room = CaptionRoom(button);
  QFont font = button.font();
  const auto width = [&button](const QFont& f) {
    return QFontMetrics(f).size(Qt::TextShowMnemonic, button.text()).width();
  };
  if (width(font) <= room || font.pointSizeF() <= 0) return;
  while (width(font) > room && font.pointSizeF() - kStep >= kSmallest) {
    font.setPointSizeF(font.pointSizeF() - kStep);
  }
  button.setFont(font);
}

void KeepFrameOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  QPoint shift;
  if (frame.right() > room.right()) shift.setX(room.right() - frame.right());
  if (frame.bottom() > room.bottom()) shift.setY(room.bottom() - frame.bottom());
  // The left and top edges win: the title bar must stay where it can be dragged.
  if (frame.left() + shift.x() < room.left()) shift.setX(room.left() - frame.left());
  if (frame.top() + shift.y() < room.top()) shift.setY(room.top() - frame.top());
  if (!shift.isNull()) window.move(window.pos() + shift);
}

void MarkBox(QLineEdit& box, const QString& reason) {
  if (!IsMarked(box)) {
    // Any change of the text, typed or chosen, takes the mark off.
    QObject::connect(
        &box, &QLineEdit::textChanged, &box, [&box] { UnmarkBox(box); }, Qt::SingleShotConnection);
  }
  box.setProperty(kMarkedProperty, true);
  box.setStyleSheet(QString::fromLatin1(kMarkedSheet));
  box.setToolTip(reason);
}

void UnmarkBox(QLineEdit& box) {
  if (!IsMarked(box)) return;
  box.setProperty(kMarkedProperty, false);
  box.setStyleSheet(QString());
  box.setToolTip(QString());
}

bool IsMarked(const QLineEdit& box) { return box.property(kMarkedProperty).toBool(); }

void EnterClicksButtons(QWidget& window) {
  auto* filter = new EnterClicks(&window);
  for (QPushButton* button : window.findChildren<QPushButton*>())
    button->installEventFilter(filter);
}

}  // namespace velmor::ui
