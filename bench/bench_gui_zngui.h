// The benchmark scene built with libzngui: a GUI manager whose opaque main
// widget holds the parts at the places of bench_gui_scene.h, the
// demonstration's bitmap font as the application font. A frame is the
// manager's peek (no input: the pulse) and paint.
#pragma once

#include <string>
#include <vector>

#include "bench_gui_scene.h"
#include "znapp/znclassmap.h"
#include "zngraphics/znclassmap.h"
#include "znimage/znclassmap.h"
#include "zngui/znclassmap.h"

class ZnguiScene {
 public:
  ZnguiScene() {
    app_ = znGuiApplication_ctor(nullptr, 1);
    gm_ = znGuiManager_ctor(nullptr, 1);
    main_ = znWidget_ctor(nullptr, 1);
    ZN_CALL(main_, setOpaque, 1);
    ZN_CALL(gm_, setMainWidget, main_);
    ZN_CALL(gm_, init, 0, 0, scene::kWidth, scene::kHeight, 1);
    // A count dies at 1 or less: the font and the icon go with their last
    // holders (the application, the actions and buttons).
    znFont *font = znImageFont_ctor(nullptr, 1);
    if (ZN_CALL(font, load, ZN_DEMO_DIR "/fonts/casual-16-white.fnt"))
      zn::classCall<znGuiApplication>(&znGuiApplication_CT::setFont, font);
    else
      zn::unRef(font);
    icon_ = znImage_ctor(nullptr, 1);
    icon_->data = znImageData_ctor(nullptr, 1);
    ZN_CALL(icon_->data, allocate, scene::kIcon, scene::kIcon);
    for (int y = 0; y < scene::kIcon; y++)
      for (int x = 0; x < scene::kIcon; x++) {
        uint8_t c[4];
        scene::iconPixel(x, y, c);
        ZN_CALL(icon_, setPixel, x, y, c[0], c[1], c[2], c[3]);
      }
    toolBar();
    sliders();
    lineEdit();
    list();
    tree();
    tabs();
  }
  ~ZnguiScene() {
    znPainter *p = gm_->painter;
    zn::unRef(gm_);
    zn::unRef(main_);
    zn::unRef(p);
    for (znTreeWidgetElement *e : nodes_) zn::unRef(e);  // below the root
    zn::classCall<znGuiApplication>(&znGuiApplication_CT::setFont, (znFont *)nullptr);
    zn::unRef(app_);
  }
  ZnguiScene(const ZnguiScene &) = delete;
  ZnguiScene &operator=(const ZnguiScene &) = delete;

  // One frame; the caller ends it with glFinish.
  void frame() {
    ZN_CALL(gm_, peek);
    ZN_CALL(gm_, paint);
  }

 private:
  // A child of the main widget at b, handed to it.
  template <class K>
  K *place(K *k, const scene::Box &b) {
    znWidget *w = k;
    const znRect r{b.x, b.y, b.w, b.h};
    ZN_CALL(w, setRect, &r);
    ZN_CALL(static_cast<znRoot *>(main_), addChild, w);
    return k;
  }
  struct Text {
    zn::Local<znString> s;
    explicit Text(const std::string &t) { ZN_CALL(s.get(), set, t.c_str()); }
    operator znString *() const { return s.get(); }
  };

  void toolBar() {
    znToolBar *bar = place(znToolBar_ctor(nullptr, 1), scene::kToolBar);
    for (int i = 0; i < scene::kButtons; i++) {
      znAction *a = znAction_ctor(nullptr, 1);
      ZN_CALL(a, setImage, icon_);
      ZN_CALL(bar, addAction, a);  // the bar's from now on
    }
  }
  void sliders() {
    for (int i = 0; i < scene::kSliders; i++) {
      scene::Box b = scene::kSlider;
      b.y += i * scene::kSliderStep;
      znSlider *s = place(znSlider_ctor(nullptr, 1), b);
      ZN_CALL(s, setValue, 10 + 20 * i);
    }
  }
  void lineEdit() {
    ZN_CALL(place(znLineEdit_ctor(nullptr, 1), scene::kLineEdit), setText, Text(scene::kLineText));
  }
  // The first row selected; placed once filled, as the tree below.
  void list() {
    znListWidget *l = znListWidget_ctor(nullptr, 1);
    for (int i = 0; i < scene::kRows; i++) {
      znListWidgetElement *e = znListWidgetElement_ctor(nullptr, 1);
      ZN_CALL(e, setText, Text(scene::rowText(i)));
      ZN_CALL(e, setSelected, i == 0);
      ZN_CALL(l, addElement, e);
    }
    place(l, scene::kList);
  }
  // The tree takes the root; the other elements are the scene's to release.
  // Placed once filled: its rows are laid out when its view port is sized.
  void tree() {
    znTreeWidget *t = znTreeWidget_ctor(nullptr, 1);
    znTreeWidgetElement *root = nullptr, *group = nullptr;
    for (int i = 0; i < scene::kTreeNodes; i++) {
      znTreeWidgetElement *e = znTreeWidgetElement_ctor(nullptr, 1);
      ZN_CALL(e, setText, Text(scene::nodeText(i)));
      ZN_CALL(e, setExpanded, 1);
      if (i == 0) {
        root = e;
        ZN_CALL(t, setRoot, root);
        continue;
      }
      ZN_CALL(scene::isGroup(i) ? root : group, addChild, e);
      if (scene::isGroup(i)) group = e;
      nodes_.push_back(e);
    }
    place(t, scene::kTree);
  }
  void tabs() {
    znTabWidget *tw = place(znTabWidget_ctor(nullptr, 1), scene::kTabs);
    znCheckBox *check = znCheckBox_ctor(nullptr, 1);
    ZN_CALL(check, setText, Text(scene::kPageText));
    ZN_CALL(tw, addTab, check, Text(scene::kTabTexts[0]), nullptr);
    ZN_CALL(tw, addTab, znWidget_ctor(nullptr, 1), Text(scene::kTabTexts[1]), nullptr);
  }

  znApplication *app_ = nullptr;
  znGuiManager *gm_ = nullptr;
  znWidget *main_ = nullptr;
  znImage *icon_ = nullptr;
  std::vector<znTreeWidgetElement *> nodes_;
};
