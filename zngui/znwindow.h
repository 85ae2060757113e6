// znWindow: a desktop-like window inside the view: a 20-pixel title bar
// with an icon (and its menu), the title, close and maximise buttons, a
// 3-pixel frame whose edges resize it, a title strip that moves it,
// activation and raising on a press, maximise to the parent's content rect.
#pragma once

#include "zngui/znwidget.h"

struct znMenu;

// Flags.
inline constexpr int32_t ZN_WINDOW_MAXBUTTON_LEFT = 1;  // left of the close button
inline constexpr int32_t ZN_WINDOW_FLAG_2 = 2;          // read by nothing
inline constexpr int32_t ZN_WINDOW_MAXIMIZED = 8;
inline constexpr int32_t ZN_WINDOW_TITLEBAR = 16;
inline constexpr int32_t ZN_WINDOW_FRAME = 32;

// Hit zones; the edge codes combine as bits.
inline constexpr int32_t ZN_WINDOW_HIT_TOP = 1;
inline constexpr int32_t ZN_WINDOW_HIT_LEFT = 2;
inline constexpr int32_t ZN_WINDOW_HIT_RIGHT = 4;
inline constexpr int32_t ZN_WINDOW_HIT_BOTTOM = 8;
inline constexpr int32_t ZN_WINDOW_HIT_CLOSE = 16;
inline constexpr int32_t ZN_WINDOW_HIT_MAXIMIZE = 32;
inline constexpr int32_t ZN_WINDOW_HIT_ICON = 128;

struct znWindow : znWidget {
  znRect savedrect;   // the rect to restore; written on maximise
  znString *title;    // owned
  int32_t dragging;   // a move or resize drag runs
  int32_t pressed;    // the left button went down on the window
  int32_t hitzone;    // under the pointer, or of the press while dragging
  int32_t flags;      // 51
  znMenu *iconmenu;   // owned
};

struct znWindow_VT : znWidget_VT {
  // Copies the characters.
  void (*setTitle)(znWindow *o, znString *title);
  znString *(*getTitle)(znWindow *o);
  void (*maximizeRestore)(znWindow *o);
  // No arguments.
  void *sig_maximized;
  void *sig_restored;
};
static_assert(sizeof(znWindow_VT) == sizeof(znWidget_VT) + 5 * sizeof(void *));
ZN_PLAIN_CT(znWindow);
ZN_DECLARE_CLASS(znWindow, znWidget)

