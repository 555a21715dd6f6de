// What the windows ask of an X11 window manager beyond Qt's own hints. Nothing
// happens on other platforms (Wayland, offscreen).
#pragma once

class QWidget;

namespace velmor::ui {

// Keeps the top-level `window` out of the taskbar and the pager
// (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER). The window manager drops the
// state whenever the window is hidden, so call it each time before the window is
// mapped (from its showEvent); a mapped window asks the window manager by message.
void KeepOutOfTaskbar(QWidget& window);

// Takes back the urgency (_NET_WM_STATE_DEMANDS_ATTENTION) that a window manager may
// give the mapped `window` when the program raises it: icewm then flashes a taskbar
// button for it, also for a window kept out of the taskbar. Call it after raise().
void DropAttention(QWidget& window);

// True when the window's _NET_WM_STATE holds _NET_WM_STATE_SKIP_TASKBAR (false off X11).
bool SkipsTaskbar(const QWidget& window);

}  // namespace velmor::ui
