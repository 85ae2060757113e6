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
  int width = 0, height = 0;

  FrameDriver() = default;
  FrameDriver(const FrameDriver &) = delete;
  FrameDriver &operator=(const FrameDriver &) = delete;
  virtual ~FrameDriver() { close(); }

  // Context, application, manager, main widget, init; false without a
  // context.
  bool open(int w, int h) {
    width = w;
    height = h;
    off = znPlatform_createOffscreen(w, h);
    if (!off) return false;
    application = makeApplication();
    manager = znGuiManager_ctor(nullptr, 1);
    main = makeMainWidget();
    ZN_CALL(manager, setMainWidget, main);
    ZN_CALL(manager, init, 0, 0, w, h, 1);
    painter = manager->painter;
    clear(kBlack);
    return true;
  }

  void close() {
    if (manager) zn::unRef(manager);
    if (main) zn::unRef(main);
    if (painter) zn::unRef(painter);
    if (application) zn::unRef(application);
    if (off) znPlatform_destroyOffscreen(off);
    manager = nullptr;
    main = nullptr;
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
};

// A test with an open frame driver; the application look is put back after.
class FrameDriverTest : public testing::Test, public FrameDriver {
 protected:
  explicit FrameDriverTest(int w = 160, int h = 120) : w_(w), h_(h) {}
  void SetUp() override { ASSERT_TRUE(open(w_, h_)) << "no off-screen OpenGL context"; }
  void TearDown() override { close(); }

  AppLook look;

 private:
  int w_, h_;
};

}  // namespace zntest
