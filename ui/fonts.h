// The small sans-serif font the windows are designed for ("MS Sans Serif" where it
// exists, else a font of about the same width).
#pragma once

#include <QFont>
#include <QStringList>

namespace velmor::ui {

// The first installed family of `families` (else the desktop's sans-serif font) at
// `points`; a family wider than Arial is made smaller until the design's texts take no
// more room than in Arial, so that every caption fits its control.
QFont FittedFont(const QStringList& families, double points, QFont::Weight weight);

// FittedFont of the design's families (MS Sans Serif, Liberation Sans, Arial, ...).
QFont FormsFont(double points = 8.25, QFont::Weight weight = QFont::Normal);

// Makes FormsFont() the font of every window, menu and message box of the program.
void UseFormsFontEverywhere();

}  // namespace velmor::ui
