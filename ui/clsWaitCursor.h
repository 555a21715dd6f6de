// clsWaitCursor: the hourglass pointer for as long as an instance lives.
//
// Show() remembers the program-wide pointer in force and replaces it by the hourglass
// over every window of the program. Destroying the instance puts back exactly the
// remembered pointer; an instance destroyed without Show() sets the default pointer.
#pragma once

#include <QCursor>
#include <optional>

namespace velmor::ui {

class clsWaitCursor {
 public:
  clsWaitCursor() = default;
  ~clsWaitCursor();
  clsWaitCursor(const clsWaitCursor&) = delete;
  clsWaitCursor& operator=(const clsWaitCursor&) = delete;

  // Startet die automatische Anzeige des Sanduhr-Mauszeigers
  void Show();

 private:
  bool shown_ = false;
  std::optional<QCursor> SavedPointer;  // the program-wide pointer before Show(); none: default
};

}  // namespace velmor::ui
