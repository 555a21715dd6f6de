// The small sans-serif font the windows are designed for ("MS Sans Serif" where it
// exists, else a font of about the same width).
#pragma once

#include <QFont>

namespace velmor::ui {

QFont FormsFont(double points = 8.25, QFont::Weight weight = QFont::Normal);

}  // namespace velmor::ui
