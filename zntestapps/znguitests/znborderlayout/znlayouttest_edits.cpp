// The line edit, palette editor and tree windows.
#include "zngui/znlineedit.h"
#include "zngui/zntreewidget.h"
#include "znlayoutbuild.h"
#include "znlayouttest.h"
#include "znpaletteeditor.h"

using namespace zndemo;

znWindow *znLayoutTest_initLineEditWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(1);
  znWindow *w = newWindow(t, "znLineEdit", {230, 270, 100, 100}, box);
  for (const char *text :
       {"This is a Line Edit", "This is a Another Line Edit", "This is another One Line Edit"}) {
    znLineEdit *e = znLineEdit_ctor(nullptr, 1);
    ZN_CALL(e, setText, t(text));
    add(box, e);
  }
  // Comes after the loop, so the stretch follows the three edits.
  ZN_CALL(box, insertStretch, 0, -1);
  return w;
}

znWindow *znLayoutTest_initPaletteEditorWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(0);
  znWindow *w = newWindow(t, "znPaletteEditor", {260, 320, 400, 400}, box);
  // The editor builds its list, sliders and buttons in its own create, so the window only has to
  // place it.
  add(box, znPaletteEditor_ctor(nullptr, 1));
  return w;
}

namespace {

// The text is copied first: it may sit in the formatter's buffer, which the
// constructor's default name reuses.
znTreeWidgetElement *element(Texts &t, const char *text, znImage *icon) {
  znString *s = t(text);
  znTreeWidgetElement *e = znTreeWidgetElement_ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseElement *>(e), setText, s);
  ZN_CALL(static_cast<znBaseElement *>(e), setImage, icon);
  return e;
}

}  // namespace

znWindow *znLayoutTest_initTreeWidgetWindow(znMainWindow *) {
  Texts t;
  znBoxLayout *box = newBox(1);
  znWindow *w = newWindow(t, "znTreeWidget", {290, 350, 200, 200}, box);
  znTreeWidget *tree = znTreeWidget_ctor(nullptr, 1);
  add(box, tree);
  znImage *mini = loadImage("images/qv_mini_16x16.png");
  znImage *close = loadImage("images/closebut.png");
  znImage *maxrest = loadImage("images/maxrest.png");
  // The tree owns the root only: the elements below it go with the tree.
  znPtrList *below = znPtrList_ctor(nullptr, 1);
  // Links an element to its parent and also records it for releaseWith. An element attached with
  // addChild alone would be missing from that list.
  auto child = [&](znTreeWidgetElement *parent, znTreeWidgetElement *e) {
    ZN_CALL(parent, addChild, e);
    ZN_CALL(static_cast<znList *>(below), pushBack, e);
  };
  znTreeWidgetElement *root = element(t, "Root", mini);
  for (int i = 0; i < 10; i++) {
    znTreeWidgetElement *item = element(t, znCu_fmtMsg("Item %d", i), mini);
    // Only the odd items get children: 5 items with 10 sub elements of 5 each. The list ends up
    // with 10 + 50 + 250 = 310 elements.
    if (i % 2 == 1) {
      for (int j = 0; j < 10; j++) {
        znTreeWidgetElement *sub = element(t, znCu_fmtMsg("Sub Element %d", j), close);
        ZN_CALL(sub, setExpanded, 0);
        // The tree is built from the leaves up, so the five leaves enter the list ahead of sub,
        // and sub ahead of its item. As releaseKept walks from the head, children's references are
        // dropped before their parent's.
        for (int k = 0; k < 5; k++) child(sub, element(t, znCu_fmtMsg("Sub Sub Element %d", k), maxrest));
        child(item, sub);
      }
    }
    child(root, item);
  }
  // The root goes to the tree directly and stays out of the list, which would otherwise release a
  // reference that the tree owns.
  ZN_CALL(tree, setRoot, root);
  releaseWith(tree, below);
  return w;
}
