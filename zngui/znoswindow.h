// The platform glue that the GUI manager and the GUI application call, and
// the view behind it: left-button input turned into the manager's mouse
// events, and the frame (the manager's peek and paint). Two back ends run
// it: a fixed-size window on the display (GLFW), titled with the process
// name, with a frame every 1/60 s; and a headless window over an off-screen
// context, whose input the caller injects (zngui/platform/znplatform.h) and
// whose frames run back to back. Closing the window or Control-Q is the quit
// command: the application's terminate(0), and the main loop returns.
#pragma once

#include "zncore/zndefs.h"

struct znApplication;
struct znGuiManager;
struct znPlatformWindow;

#define ZN_OSWINDOW_WINDOW 0
#define ZN_OSWINDOW_HEADLESS 1

// The heap trim threshold (glibc's M_TRIM_THRESHOLD) the main loop sets: the
// GL driver frees and takes back megabytes every frame, which then stay
// mapped instead of going back to the system and coming back as fresh
// zeroed pages.
#define ZN_OSWINDOW_TRIM_THRESHOLD (64 << 20)

extern "C" {
// Remembers the manager, makes a painter of the manager's window size and
// stores it in the manager's painter field; returns 1. The flag is not used.
ZN_EXPORT int znOSWindow_createWindow(znGuiManager *manager, int32_t flag);
// Sets the heap trim threshold, opens the surface the first time
// (znOSWindow_open) and runs frames until the quit command. The surface stays, its context current, until the
// process ends: the engine clean-up after the loop needs it (at exit the
// clean-up runs before anything else lets the surface go). Without a surface
// it logs and terminates the application with 1.
ZN_EXPORT void znOSWindow_mainLoop(znApplication *application, znGuiManager *manager);
// Does nothing; returns its argument.
ZN_EXPORT void *znOSWindow_swapBuffer(void *view);

// The back end the next surface opens on: ZN_OSWINDOW_WINDOW (the default)
// or ZN_OSWINDOW_HEADLESS.
ZN_EXPORT void znOSWindow_setBackend(int32_t backend);
ZN_EXPORT int32_t znOSWindow_getBackend(void);
// Opens the surface of the manager's window size on the back end and makes
// it the manager's: its frames and input go to that manager, the painter's
// two view references point to it. The surface already open stays. 1, or 0
// when none can be had.
ZN_EXPORT int znOSWindow_open(znGuiManager *manager);
// The open surface, or none.
ZN_EXPORT znPlatformWindow *znOSWindow_getSurface(void);
// Closes the surface; the glue forgets the manager and the application.
ZN_EXPORT void znOSWindow_close(void);
// Seconds since the surface's frame timer started.
ZN_EXPORT double znOSWindow_getElapsedTime(void);
}

// Releases the painter createWindow made last, unless it is gone already;
// the GUI application calls it once its main window is gone. Not exported.
void znOSWindow_releasePainter(void);
