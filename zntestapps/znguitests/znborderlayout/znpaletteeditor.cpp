/*
 * Edits the application's palette in place: a list picks the colour role and four sliders set its
 * channels. create builds the widgets and connects them. A new selection loads the colour into the
 * sliders, and a slider's change goes back through channelChanged, which writes one channel and
 * shows the number. The class keeps one copy of the palette, taken in classInit and shared by all
 * editors, and resetToDefault restores from it. A list row's index is used directly as the palette
 * index, so both must keep the same order.
 */
#include "znpaletteeditor.h"

#include "zngui/znboxlayout.h"
#include "zngui/znguiapplication.h"
#include "zngui/znpalette.h"
#include "zngui/znpushbutton.h"
#include "znlayoutbuild.h"

using zndemo::add;
using zndemo::addBox;
using zndemo::newBox;

ZN_DEFINE_CLASS(znPaletteEditor)

// The application palette as the first editor found it; none without one.
static znPalette *__origpalette_ = nullptr;

// The position is the palette index: row 3, "BaseText", edits colors[3]. Moving a name would make
// its row edit another role's colour.
static const char *const roles[] = {"Widget",    "WidgetText",    "Base",
                                    "BaseText",  "Face",          "FaceText",
                                    "Selection", "SelectionText", "TitleBarActive",
                                    "TitleBarInactive"};
// Catches a differing number of names, but not a differing order.
static_assert(sizeof roles / sizeof roles[0] == znPaletteColor_None);

static znPalette *appPalette() { return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getPalette); }

// Returns a pointer into the live palette, so writing through it changes the application's colours
// at once. It is null when nothing is selected, there is no palette or the index is outside it;
// with several rows selected, the first in the list counts.
znIntColor *znPaletteEditor_getCurrentColor(znPaletteEditor *o) {
  zn::Local<znPtrList> selected;
  ZN_CALL(o->rolelist, getSelectedElements, selected.get());
  if (!selected.get()->head) return nullptr;
  auto *first = static_cast<znListWidgetElement *>(selected.get()->head->data);
  int32_t index = ZN_CALL(o->rolelist, getIndexFromElement, first);
  znPalette *palette = appPalette();
  if (!palette || index < 0 || index >= (int32_t)znPaletteColor_None) return nullptr;
  return &palette->colors[index];
}

static void currentColorChanged(znPaletteEditor *o) {
  znIntColor *c = znPaletteEditor_getCurrentColor(o);
  if (!c) return;
  // The sliders are connected to the channel slots, so a change made here comes back through
  // channelChanged. That writes the value just read into the same entry, leaving the colour as it
  // was, and brings the readout up to date.
  ZN_CALL(static_cast<znBaseSlider *>(o->red), setValue, c->r);
  ZN_CALL(static_cast<znBaseSlider *>(o->green), setValue, c->g);
  ZN_CALL(static_cast<znBaseSlider *>(o->blue), setValue, c->b);
  ZN_CALL(static_cast<znBaseSlider *>(o->alpha), setValue, c->a);
}

// Stores the value in one channel of the current colour and shows it.
static void channelChanged(znPaletteEditor *o, int32_t znIntColor::*channel, znLineEdit *readout,
                           int32_t value) {
  // Looked up again for each change, so no pointer outlives a change of selection or palette.
  // Without a selection the value is dropped and the readout stays as it is.
  znIntColor *c = znPaletteEditor_getCurrentColor(o);
  if (!c) return;
  c->*channel = value;
  const char *text = znCu_fmtMsg("%d", value);
  ZN_CALL(readout, setText, zn::classCall<znString>(&znString_CT::newString, text));
}

// A slot receives only the editor and the value; these four wrappers add the channel and the
// readout that belong to it.
static void redChanged(znPaletteEditor *o, int32_t v) { channelChanged(o, &znIntColor::r, o->redtext, v); }
static void greenChanged(znPaletteEditor *o, int32_t v) { channelChanged(o, &znIntColor::g, o->greentext, v); }
static void bluChanged(znPaletteEditor *o, int32_t v) { channelChanged(o, &znIntColor::b, o->bluetext, v); }
static void alphaChanged(znPaletteEditor *o, int32_t v) { channelChanged(o, &znIntColor::a, o->alphatext, v); }

static void resetToDefault(znPaletteEditor *o) {
  znPalette *palette = appPalette();
  if (!__origpalette_ || !palette) return;
  // The colours are copied into the existing palette object, so whoever holds that object sees the
  // restored values. This resets every role, not just the selected one.
  for (uint32_t i = 0; i < znPaletteColor_None; i++) palette->colors[i] = __origpalette_->colors[i];
  // Brings the sliders in line with the restored colour; with no row selected it does nothing.
  currentColorChanged(o);
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znPaletteEditor *>(b);
  znWidget *w = o;
  znBoxLayout *main = newBox(1);
  ZN_CALL(static_cast<znLayout *>(main), setMargin, 2);
  ZN_CALL(w, setLayout, main);
  znBoxLayout *upper = newBox(0, w);
  zn::Local<znString> text;
  o->rolelist = znListWidget_ctor(nullptr, 1);
  // Rows are added in the order of roles, which makes the row index equal to the palette index.
  for (const char *role : roles) {
    znListWidgetElement *e = znListWidgetElement_ctor(nullptr, 1);
    ZN_CALL(text.get(), set, role);
    ZN_CALL(static_cast<znBaseElement *>(e), setText, text.get());
    ZN_CALL(o->rolelist, addElement, e);
  }
  o->red = znSlider_ctor(nullptr, 1);
  o->green = znSlider_ctor(nullptr, 1);
  o->blue = znSlider_ctor(nullptr, 1);
  o->alpha = znSlider_ctor(nullptr, 1);
  // The last argument agrees with what the slot takes besides the editor: 0 here and for the reset
  // click, 1 for the sliders' value.
  zn::connect(o->rolelist, "selectionChanged", o, "currentColorChanged", &currentColorChanged, 0);
  add(upper, o->rolelist);
  znBoxLayout *column = newBox(1, w);
  struct Channel {
    znSlider *slider;
    znLineEdit **readout;
    const char *slot;
    void (*fn)(znPaletteEditor *, int32_t);
  };
  // The sliders exist already and are stored as they are. The line edits do not, so the table
  // holds the addresses of their fields, which the loop fills in.
  const Channel channels[] = {{o->red, &o->redtext, "redChanged", redChanged},
                              {o->green, &o->greentext, "greenChanged", greenChanged},
                              {o->blue, &o->bluetext, "bluChanged", bluChanged},
                              {o->alpha, &o->alphatext, "alphaChanged", alphaChanged}};
  for (const Channel &c : channels) {
    znBoxLayout *row = newBox(0, w);
    // Done before connecting: a value change caused by the new range would otherwise call the slot
    // while its readout has not been created.
    ZN_CALL(static_cast<znBaseSlider *>(c.slider), setRange, 0, 255);
    zn::connect(c.slider, "valueChanged", o, c.slot, c.fn, 1);
    add(row, c.slider);
    *c.readout = znLineEdit_ctor(nullptr, 1);
    add(row, *c.readout);
    addBox(column, row);
  }
  ZN_CALL(column, insertStretch, 1, -1);
  addBox(upper, column);
  znBoxLayout *lower = newBox(0, w);
  ZN_CALL(text.get(), set, "Reset to Default");
  znBaseButton *reset = znPushButton_ctor(nullptr, 1);
  ZN_CALL(reset, setText, text.get());
  zn::connect(reset, "click", o, "resetToDefault", &resetToDefault, 0);
  add(lower, reset);
  ZN_CALL(text.get(), set, "Close");
  znBaseButton *close = znPushButton_ctor(nullptr, 1);
  ZN_CALL(close, setText, text.get());
  add(lower, close);
  // Both halves are complete before they join the main box: list and channels on top, the buttons
  // under them.
  addBox(main, upper);
  addBox(main, lower);
  return 1;
}

// Releases nothing itself; the list, sliders and readouts made in create were handed to the
// layouts.
static void destroy(znBaseClass *b) { ZN_SUPER(znWidget, destroy, b); }

static void classInit(znClass *) {
  znPalette *palette = appPalette();
  __origpalette_ = palette ? zn::duplicate(palette) : nullptr;
  // The copy starts with exactly one reference, whatever count the duplicate came with, so that
  // the single release in classDestroy matches it.
  if (__origpalette_) __origpalette_->refcnt = 1;
}

static void classDestroy(znBaseClass *) { zn::releaseField(__origpalette_); }

// create connects the static functions themselves, so the signals do not go through the entries
// set here.
static void install(znPaletteEditor_VT *vt, znPaletteEditor_CT *ct) {
  vt->create = create;
  vt->destroy = destroy;
  vt->currentColorChanged = currentColorChanged;
  vt->redChanged = redChanged;
  vt->bluChanged = bluChanged;
  vt->greenChanged = greenChanged;
  vt->alphaChanged = alphaChanged;
  vt->resetToDefault = resetToDefault;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
