// The quick-info popup of the settings window's Info buttons.
//
// frmQuickInfo is a borderless popup in the tooltip colours with a thin frame, 4680
// twips wide and exactly as high as its text needs plus a 100-twip margin on every
// side. The text comes in through the window's tag. Only a click on the text closes
// it; the margin does nothing. ShowQuickInfo places it beside the clicked button and
// waits until it is closed.
#pragma once

#include <QDialog>
#include <QPointF>
#include <QString>

#include "clicklabel.h"
#include "twips.h"

namespace velmor::ui {

// The help text of Info button 1 to 7 (source file, temporary file, width and height,
// free-space option, attempts, HTML output, TXT output).
// REQUIRES: 1 <= button <= 7
QString QuickInfoText(int button);

// The help text of the Info button of a group of "Velmor - Weitere Einstellungen", by
// the objectName of the group's frame ("fraAusgaben").
QString GroupInfoText(const char* frame);

// The popup's left and top edge in screen twips, for a settings window whose outer
// frame starts at (windowLeft, windowTop) and is windowWidth wide, all in screen
// twips, and a button at (left, top) in the window's client area: the left edge is
// windowLeft + left - (windowWidth rounded to a whole number) / 2 with the remainder
// dropped, the top edge windowTop + top + 550.
QPointF QuickInfoPosition(double windowLeft, double windowTop, double windowWidth, double left,
                          double top);

class frmQuickInfo : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 4680;           // twips, fixed
  static constexpr int kDesignedHeight = 3195;  // twips, replaced by the layout
  static constexpr int kMargin = 100;           // twips around the text

  explicit frmQuickInfo(const Twips& twips);

  // The text to show; set it before the popup is shown.
  void SetTag(const QString& tag) { tag_ = tag; }
  // Moves the popup, once its height is known, so that it lies on the screen.
  void KeepOnScreen() { keepOnScreen_ = true; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Label at the margin with the popup's width less both margins, the label's text
  // from the tag, the popup's height from the label's, the frame over everything.
  void LayOut();

  Twips twips_;
  QString tag_;
  bool keepOnScreen_ = false;
  ClickLabel* lblQuickInfo_;
  QWidget* shpKasten_;
};

// Places a popup with `text` for the button at (left, top) in twips in the client area
// of `settingsWindow`, and shows it modally without an owner, in the window's font.
// Returns when the popup has been closed.
void ShowQuickInfo(const QWidget& settingsWindow, const Twips& twips, double left, double top,
                   const QString& text);

// The same for `button`, a control in the client area of `settingsWindow`, whose left
// and top edge are read at the call.
void ShowQuickInfo(const QWidget& settingsWindow, const QWidget& button, const Twips& twips,
                   const QString& text);

// The popup with `text` for an Info button of another window: under `button`, its right
// edge at the button's, on the screen, in the font of the button's window. Returns when
// the popup has been closed.
void ShowQuickInfoBelow(const QWidget& button, const Twips& twips, const QString& text);

}  // namespace velmor::ui
