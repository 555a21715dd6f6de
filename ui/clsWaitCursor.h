// clsWaitCursor: the hourglass pointer for as long as an instance lives.
//
// Show() puts the hourglass over every window of the program, on top of the
// program-wide pointer in force (Qt keeps that one on its override stack). Destroying
// the instance puts back exactly that pointer; an instance destroyed without Show()
// sets the default pointer.
#pragma once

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
};

}  // namespace velmor::ui
