// The frame driver: a widget tree driven by the GUI manager on the platform
// layer's off-screen context, the way the window glue drives it.
//
// It opens an off-screen context of the given size, a GUI application, a GUI
// manager whose main widget is a plain widget, and calls the manager's init
// (0, 0, w, h), which makes the painter and sizes the main widget. Input is
// queued with pushEvent as the glue queues it; frame() runs one frame (peek:
// the application's hook, the queued events, the pulse; then paint); pixels
// are read back in view coordinates (top left, y down).
//
//   class Routing : public zntest::FrameDriverTest {};   // 160 x 120
//   TEST_F(Routing, Click) {
//     znWidget *b = widget(10, 10, 40, 20, main);          // guitest.h
//     press(20, 15);
//     release(20, 15);
//     frame();
//     EXPECT_EQ(at(20, 15), ...);
//   }
//
// Another size: FrameDriverTest's constructor takes it (a subclass passes it
// on), or use FrameDriver itself: open(w, h), then close(). makeApplication
// and makeMainWidget are the places to put other classes in.
//
// The main-window form (openMainWindow, or MainWindowTest) drives a
// znMainWindow the way a program does: the main window registers with the
// application and makes the GUI manager it owns; its init makes the painter
// and sizes it to the view. `main` and `mainwin` are then that window and
// `manager` its manager; the application releases them in close.
// makeMainWindow is the place for a subclass of the main window.
//
//   class Menus : public zntest::MainWindowTest {};
//   TEST_F(Menus, OutsidePress) {
//     znWindow *w = widget<znWindow>(10, 10, 100, 80, main);
//     ...
//   }
//
// The headless form (openHeadless, or HeadlessTest) is the main-window form
// on the window glue's headless back end: the surface is the glue's, input
// goes through the platform's input steps and the glue's view as a window's
// would (the "Left mouse ..." log lines, truncation, the manager's bits),
// and frame() is the view's frame. There press, release and move take view
// positions as doubles, a press or release first moves the pointer there
// when it is elsewhere (a real pointer does), and rightClick, quitKey and
// closeBox add what else a window reports. `surface` is the headless window
// (zngui/platform/znplatform.h has its inject functions).
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "guitest.h"

namespace zntest {

class FrameDriver {
 public:
  znPlatformOffscreen *off = nullptr;
  znApplication *application = nullptr;
  znGuiManager *manager = nullptr;
  znWidget *main = nullptr;      // the main widget, released by close
  znPainter *painter = nullptr;  // made by init, released by close
  znMainWindow *mainwin = nullptr;  // the main-window form: held by the application
  znPlatformWindow *surface = nullptr;  // the headless form: the glue's, closed by close
  int width = 0, height = 0;

  FrameDriver() = default;
  FrameDriver(const FrameDriver &) = delete;
  FrameDriver &operator=(const FrameDriver &) = delete;
  virtual ~FrameDriver() { close(); }

  // Context, application, manager, main widget, init; false without a
  // context.
  bool open(int w, int h) {
    return start(w, h, [this] {
      manager = znGuiManager_ctor(nullptr, 1);
      main = makeMainWidget();
      ZN_CALL(manager, setMainWidget, main);
      ZN_CALL(manager, init, 0, 0, width, height, 1);
    });
  }

  // Context, application and a main window with its own manager; the main
  // window's init. False without a context.
  bool openMainWindow(int w, int h) {
    return start(w, h, [this] { mainWindowTree(); });
  }

  // The main-window form on the glue's headless back end (a surface the
  // glue still had open is closed first). False without a context.
  bool openHeadless(int w, int h) {
    width = w;
    height = h;
    if (znOSWindow_getSurface()) znOSWindow_close();
    application = makeApplication();
    mainWindowTree();
    painter = manager->painter;
    const int32_t backend = znOSWindow_getBackend();
    znOSWindow_setBackend(ZN_OSWINDOW_HEADLESS);
    const int opened = znOSWindow_open(manager);
    znOSWindow_setBackend(backend);
    if (!opened) return false;
    surface = znOSWindow_getSurface();
    px_ = py_ = 0;
    clear(kBlack);
    return true;
  }

  // The main window (and with it its manager) goes with the application;
  // the surface after them, since their clean-up may need its context.
  void close() {
    if (!mainwin) {
      if (manager) zn::unRef(manager);
      if (main) zn::unRef(main);
    }
    if (painter) zn::unRef(painter);
    if (application) zn::unRef(application);
    if (off) znPlatform_destroyOffscreen(off);
    if (surface) znOSWindow_close();
    surface = nullptr;
    manager = nullptr;
    main = nullptr;
    mainwin = nullptr;
    painter = nullptr;
    application = nullptr;
    off = nullptr;
  }

  // Input as the window glue makes it: left-button press and release with
  // the manager's modifiers, motion with its buttons held. In the headless
  // form through the glue itself.
  void press(double x, double y) {
    if (surface) return button(ZN_PLATFORM_MOUSE_LEFT, 1, x, y);
    mouse(ZN_EVENT_MOUSE_PRESSED, (int)x, (int)y, ZN_BUTTON_LEFT);
  }
  void release(double x, double y) {
    if (surface) return button(ZN_PLATFORM_MOUSE_LEFT, 0, x, y);
    mouse(ZN_EVENT_MOUSE_RELEASED, (int)x, (int)y, ZN_BUTTON_LEFT);
  }
  void move(double x, double y) {
    if (surface) {
      znPlatform_injectMove(surface, x, y, 0);
      px_ = x;
      py_ = y;
      return;
    }
    mouse(ZN_EVENT_MOUSE_MOVED, (int)x, (int)y, (int32_t)ZN_CALL(manager, getMouseButtons));
  }
  // The headless form only: a right-button click, Control-Q, the close box.
  void rightClick(double x, double y) {
    button(ZN_PLATFORM_MOUSE_RIGHT, 1, x, y);
    button(ZN_PLATFORM_MOUSE_RIGHT, 0, x, y);
  }
  void quitKey() { znPlatform_injectKey(surface, 'Q', ZN_PLATFORM_MOD_CONTROL); }
  void closeBox() { znPlatform_injectClose(surface); }
  void mouse(int32_t type, int x, int y, int32_t buttons) {
    znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
    ZN_CALL(e, mouseEvent, nullptr, type, (int32_t)ZN_CALL(manager, getModifiers), buttons, x, y);
    push(e);
  }
  void key(int32_t type, int32_t code) {
    znKeyEvent *e = znKeyEvent_ctor(nullptr, 1);
    ZN_CALL(e, keyEvent, type, 0, code, ZN_CHAR_NONE);
    push(e);
  }
  void resize(int w, int h) {
    znSizeEvent *e = znSizeEvent_ctor(nullptr, 1);
    ZN_CALL(e, sizeEvent, nullptr, w, h);
    push(e);
  }
  // The queue takes over the event.
  void push(znEvent *e) { ZN_CALL(manager, pushEvent, e); }

  // One frame: peek, then paint; in the headless form the view's frame.
  void frame() {
    if (surface) return znPlatform_frame(surface);
    ZN_CALL(manager, peek);
    ZN_CALL(manager, paint);
  }
  void frames(int n) {
    for (int i = 0; i < n; i++) frame();
  }

  // Records the manager's "dispatchEvent" as "gm.dispatchEvent <event>".
  void listenManager(SignalRecorder &r, Describer describe = eventNote) {
    r.name(manager, "gm");
    r.listen(manager, "dispatchEvent", 1, describe);
  }

  // Read-back, view coordinates.
  static void clear(const Pixel &c) { clearSurface(c); }
  Pixel at(int x, int y) const { return pixelAt(height, x, y); }
  // The pixels that differ from the background colour.
  PixelSet lit(const Pixel &background = kBlack) const { return litPixels(width, height, background); }
  // The pixels of a rectangle, cut to the surface.
  PixelSet box(int x, int y, int w, int h) const { return boxIn(width, height, x, y, w, h); }
  static Pixel pix(const znIntColor &c) { return Pixel{c.r, c.g, c.b, c.a}; }

 protected:
  virtual znApplication *makeApplication() { return znGuiApplication_ctor(nullptr, 1); }
  virtual znWidget *makeMainWidget() { return znWidget_ctor(nullptr, 1); }
  virtual znMainWindow *makeMainWindow() { return znMainWindow_ctor(nullptr, 1); }

 private:
  // A main window with its own manager; its init.
  void mainWindowTree() {
    mainwin = makeMainWindow();
    main = mainwin;
    manager = mainwin->guiManager;
    ZN_CALL(mainwin, init, 0, 0, width, height, 1);
  }
  // The headless form: the pointer goes to (x, y) first when it is not there.
  void button(int which, int pressed, double x, double y) {
    if (x != px_ || y != py_) move(x, y);
    znPlatform_injectButton(surface, which, pressed, 0);
  }
  double px_ = 0, py_ = 0;
  // The context and the application, then the widgets and their manager.
  template <class Fn>
  bool start(int w, int h, Fn widgets) {
    width = w;
    height = h;
    off = znPlatform_createOffscreen(w, h);
    if (!off) return false;
    application = makeApplication();
    widgets();
    painter = manager->painter;
    clear(kBlack);
    return true;
  }
};

// A test with an open frame driver, a plain main widget, a main window or
// a main window on the headless back end; the application look is put back
// after.
class FrameDriverTest : public testing::Test, public FrameDriver {
 protected:
  enum class Form { Widget, MainWindow, Headless };
  explicit FrameDriverTest(int w = 160, int h = 120, Form form = Form::Widget)
      : w_(w), h_(h), form_(form) {}
  void SetUp() override {
    const bool opened = form_ == Form::MainWindow ? openMainWindow(w_, h_)
                        : form_ == Form::Headless ? openHeadless(w_, h_)
                                                  : open(w_, h_);
    ASSERT_TRUE(opened) << "no off-screen OpenGL context";
  }
  void TearDown() override { close(); }

  AppLook look;

 private:
  int w_, h_;
  Form form_;
};

// The frame driver around a znMainWindow.
class MainWindowTest : public FrameDriverTest {
 protected:
  explicit MainWindowTest(int w = 160, int h = 120) : FrameDriverTest(w, h, Form::MainWindow) {}
};

// The frame driver around a znMainWindow on the headless back end.
class HeadlessTest : public FrameDriverTest {
 protected:
  explicit HeadlessTest(int w = 160, int h = 120) : FrameDriverTest(w, h, Form::Headless) {}
};

}  // namespace zntest
