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
    return start(w, h, [this] {
      mainwin = makeMainWindow();
      main = mainwin;
      manager = mainwin->guiManager;
      ZN_CALL(mainwin, init, 0, 0, width, height, 1);
    });
  }

  // The main window (and with it its manager) goes with the application.
  void close() {
    if (!mainwin) {
      if (manager) zn::unRef(manager);
      if (main) zn::unRef(main);
    }
    if (painter) zn::unRef(painter);
    if (application) zn::unRef(application);
    if (off) znPlatform_destroyOffscreen(off);
    manager = nullptr;
    main = nullptr;
    mainwin = nullptr;
    painter = nullptr;
    application = nullptr;
    off = nullptr;
  }

  // Input as the window glue makes it: left-button press and release with
  // the manager's modifiers, motion with its buttons held.
  void press(int x, int y) { mouse(ZN_EVENT_MOUSE_PRESSED, x, y, ZN_BUTTON_LEFT); }
  void release(int x, int y) { mouse(ZN_EVENT_MOUSE_RELEASED, x, y, ZN_BUTTON_LEFT); }
  void move(int x, int y) {
    mouse(ZN_EVENT_MOUSE_MOVED, x, y, (int32_t)ZN_CALL(manager, getMouseButtons));
  }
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

  // One frame: peek, then paint.
  void frame() {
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

// A test with an open frame driver, a plain main widget or a main window;
// the application look is put back after.
class FrameDriverTest : public testing::Test, public FrameDriver {
 protected:
  enum class Form { Widget, MainWindow };
  explicit FrameDriverTest(int w = 160, int h = 120, Form form = Form::Widget)
      : w_(w), h_(h), form_(form) {}
  void SetUp() override {
    const bool opened = form_ == Form::MainWindow ? openMainWindow(w_, h_) : open(w_, h_);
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

}  // namespace zntest
