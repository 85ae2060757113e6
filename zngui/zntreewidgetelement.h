// znTreeWidgetElement: one item of a tree widget: a text, an optional image,
// children, an expanded and a selected flag. Parents do not own their
// children: the list holds no references.
#pragma once

#include "zncore/znptrlist.h"
#include "zngraphics/znrect.h"
#include "zngui/znbaseelement.h"

struct znPainter;
struct znTreeWidget;

// Kinds of getSubRect.
inline constexpr int32_t ZN_TREE_EXPANDER = 0;
inline constexpr int32_t ZN_TREE_LABEL = 1;
// Indentation per level.
inline constexpr int32_t ZN_TREE_INDENT = 18;

struct znTreeWidgetElement : znBaseElement {
  znPtrList *children;           // pointer mode, not referenced
  znTreeWidget *tree;            // none until added or set as a root
  znTreeWidgetElement *parent;   // none for a root
  int32_t expanded;              // 1
  int32_t level;                 // depth, 0 for the root
  znRect rowrect;                // in the view port before scrolling
  int32_t selected;              // 0
};

struct znTreeWidgetElement_VT : znBaseElement_VT {
  // Sets the child's parent, tree and level (not those of its descendants)
  // and appends it.
  void (*addChild)(znTreeWidgetElement *o, znTreeWidgetElement *child);
  void (*setParent)(znTreeWidgetElement *o, znTreeWidgetElement *parent);
  znSize (*getPreferredSize)(znTreeWidgetElement *o);
  // With the painter's origin and clip at the row.
  void (*paint)(znTreeWidgetElement *o, znPainter *painter);
  void (*setSelected)(znTreeWidgetElement *o, int flag);
  int (*isSelected)(znTreeWidgetElement *o);
  void (*setExpanded)(znTreeWidgetElement *o, int flag);
  int (*isExpanded)(znTreeWidgetElement *o);
  // The expander box or the label area in row coordinates; 0 and an empty
  // rect when there is none.
  int (*getSubRect)(znTreeWidgetElement *o, int32_t kind, znRect *rect);
};
static_assert(sizeof(znTreeWidgetElement_VT) == sizeof(znBaseElement_VT) + 9 * sizeof(void *));
ZN_PLAIN_CT(znTreeWidgetElement);
ZN_DECLARE_CLASS(znTreeWidgetElement, znBaseElement)
