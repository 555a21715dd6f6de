/*
 * Reads and changes a window's _NET_WM_STATE over the X11 connection that Qt already has. A mapped
 * window's state is changed by a message to the window manager, that of an unmapped one by writing
 * the property directly. Without an X11 connection the public functions return early, and a build
 * without XCB has empty versions of them.
 */
#include "x11hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef VELMOR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace velmor::ui {

#ifdef VELMOR_HAVE_XCB

namespace {

// Null without an application object or off X11. The connection stays Qt's and is not closed here.
xcb_connection_t* Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The 0 lets the server create an unknown name; XCB_ATOM_NONE comes back only when the request
// fails.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

std::vector<xcb_atom_t> NetWmState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  std::vector<xcb_atom_t> atoms;
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 8 bytes are two atoms.
    atoms.assign(data, data + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
  }
  std::free(reply);
  return atoms;
}

bool Mapped(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* reply =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  // A window mapped inside an unmapped parent counts as mapped too; a failed request counts as
  // unmapped.
  const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
  std::free(reply);
  return mapped;
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  const xcb_window_t root = reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
  std::free(reply);
  return root;
}

// Asks the window manager to add (1) or remove (0) up to two states of the mapped
// window `id` (EWMH _NET_WM_STATE message).
void ChangeState(xcb_connection_t* c, xcb_window_t id, uint32_t action, xcb_atom_t first,
                 xcb_atom_t second) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = id;
  event.type = Atom(c, "_NET_WM_STATE");
  event.data.data32[0] = action;
  event.data.data32[1] = first;
  event.data.data32[2] = second;
  event.data.data32[3] = 1;  // from a normal application
  // EWMH wants this message sent to the root window with both substructure masks, which is how the
  // window manager receives it.
  xcb_send_event(c, 0, RootOf(c, id),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
}

}  // namespace

void KeepOutOfTaskbar(QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  // winId() creates the native window if there is none yet, so there is an id to set the property
  // on.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
  const xcb_atom_t wanted[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                               Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
  if (Mapped(c, id)) {
    // The window manager owns the state of a mapped window: ask it.
    ChangeState(c, id, 1, wanted[0], wanted[1]);
  } else {
    // Before the mapping the window sets it itself; Qt adds its own states to these.
    std::vector<xcb_atom_t> atoms = NetWmState(c, id, state);
    // The property is replaced as a whole below, so the states already there are kept and only
    // absent ones added.
    for (xcb_atom_t a : wanted) {
      if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
  }
  // XCB buffers requests; without the flush this one could wait for later traffic.
  xcb_flush(c);
}

void DropAttention(QWidget& window) {
  xcb_connection_t* c = Connection();
  // internalWinId() is 0 for a window not yet created, where winId() would create it.
  if (!c || !window.internalWinId()) return;
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (!Mapped(c, id)) return;
  ChangeState(c, id, 0, Atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION"), XCB_ATOM_NONE);
  xcb_flush(c);
}

bool SkipsTaskbar(const QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c || !window.internalWinId()) return false;
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  const std::vector<xcb_atom_t> atoms = NetWmState(c, id, Atom(c, "_NET_WM_STATE"));
  return std::find(atoms.begin(), atoms.end(), Atom(c, "_NET_WM_STATE_SKIP_TASKBAR")) !=
         atoms.end();
}

#else

// Same signatures, so callers need no condition of their own.
void KeepOutOfTaskbar(QWidget&) {}
void DropAttention(QWidget&) {}
bool SkipsTaskbar(const QWidget&) { return false; }

#endif

}  // namespace velmor::ui
