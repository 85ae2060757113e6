/*
 * Builds a column of widgets from the properties of a list of objects. setObjectList empties the
 * layout and calls addRows for each object; addRows sorts the properties and hands them one by one
 * to rowOf, which chooses the widget by type tag. Values pass through read into formatted text, so
 * a later change in an object shows only after setObjectList is called again.
 */
#include "znscgraph/znpropertyview.h"

#include "zncore/znproperty.h"
#include "zngui/zncheckbox.h"
#include "zngui/znlabel.h"
#include "zngui/znlineedit.h"
#include "znmath/znvector3.h"

ZN_DEFINE_CLASS(znPropertyView)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znFrame, create, b)) return 0;
  auto *o = static_cast<znPropertyView *>(b);
  ZN_CALL(o, setShape, ZN_FRAME_BOX);
  o->layout = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(o->layout, setOrientation, 1);
  ZN_CALL(o, setLayout, o->layout);
  // At least 150 wide, with no minimum height.
  ZN_CALL(o, setMinimumSize, znSize{150, 0});
  return 1;
}

static int znPropertyView_propertiesSortFunc(const void *first, const void *second) {
  return znObject_propertiesSortFunc(first, second);
}

// The value-type names by type tag.
static const char *const typeNames[] = {"znChar", "znCharPtr", "znInt",    "znBool",
                                        "znFloat", "znVoidPtr", "znString", "znVector3"};

// T must match what getProperty stores for the tag, because the value is written through a plain
// pointer; rowOf reads both integers and booleans as int32_t. The tag indexes typeNames without a
// check, so it must be 0 to 7, which rowOf's cases ensure.
template <class T>
static T read(znObject *object, znProperty *p, T value = {}) {
  const uint32_t tag = p->proptypeclass->typetag;
  ZN_CALL(object, getProperty, ZN_CALL(p->name, get), typeNames[tag], &value);
  return value;
}

// A text or a string that is not there reads as an empty value.
static const char *orEmpty(const char *s) { return s ? s : ""; }

// The text is copied first: making the widget formats its default name.
template <class W>
static W *textRow(const char *text) {
  zn::Local<znString> s;
  ZN_CALL(s.get(), set, text);
  W *w = zn::Traits<W>::ctor(nullptr, 1);
  ZN_CALL(w, setText, s.get());
  return w;
}

// The row of one property, or none for the types without one.
static znWidget *rowOf(znObject *object, znProperty *p) {
  if (!p->proptypeclass) return nullptr;
  const char *name = ZN_CALL(p->name, get);
  // Tags 0 (znChar) and 5 (znVoidPtr) have no case and give no row.
  switch (p->proptypeclass->typetag) {
    case 1:
      return textRow<znLineEdit>(znCu_fmtMsg("%s: %s", name, orEmpty(read<const char *>(object, p))));
    case 2:
      return textRow<znLabel>(znCu_fmtMsg("%s: %d", name, read<int32_t>(object, p)));
    case 3: {
      znCheckBox *box = textRow<znCheckBox>(name);
      ZN_CALL(box, setChecked, read<int32_t>(object, p) != 0);
      // Connected only after setChecked, so showing the current value cannot call the setter.
      // Dynamic properties and those without a setter get a box that changes nothing in the
      // object.
      if (!ZN_CALL(p, isDynamic) && p->setter)
        zn::connect(box, "toggled", object, name, p->setter, 1);
      return box;
    }
    case 4:
      // Six decimals: a float property "size" of 0.5 reads "size: 0.500000".
      return textRow<znLabel>(znCu_fmtMsg("%s: %lf", name, (double)read<float>(object, p)));
    case 6: {
      // Both a missing string object and one without text show the name followed by an empty
      // value.
      znString *s = read<znString *>(object, p);
      return textRow<znLineEdit>(znCu_fmtMsg("%s: %s", name, s ? orEmpty(ZN_CALL(s, get)) : ""));
    }
    case 7: {
      const znVector3 v = read<znVector3>(object, p);
      return textRow<znLineEdit>(
          znCu_fmtMsg("%s: %lf, %lf, %lf", name, (double)v.x, (double)v.y, (double)v.z));
    }
    default:
      return nullptr;
  }
}

static void addRows(znPropertyView *o, znObject *object) {
  znPropertyPtrArray *props = znPropertyPtrArray_ctor(nullptr, 1);
  ZN_CALL(object, getProperties, props);
  znArray *a = props;
  // Sorted per object, so the rows of different objects stay in separate groups in list order.
  ZN_CALL(a, sort, znPropertyView_propertiesSortFunc);
  for (int32_t i = 0; i < a->size; i++)
    if (znWidget *row = rowOf(object, static_cast<znProperty *>(ZN_CALL(a, getAt, i))))
      ZN_CALL(o->layout, addWidget, row);
  zn::unRef(props);
}

static void setObjectList(znPropertyView *o, znList *objects) {
  while (znLayoutElement *e = ZN_CALL(o->layout, removeElementAt, 0)) zn::unRef(e);
  // A null list counts as empty: the old rows go and only the stretch remains.
  const int32_t n = objects ? ZN_CALL(static_cast<znContainer *>(objects), getSize) : 0;
  for (int32_t i = 0; i < n; i++) {
    auto *entry = static_cast<znBaseClass *>(ZN_CALL(objects, getAt, i));
    // The type is checked before the cast because the list can hold entries of other classes.
    if (entry && zn::isA(entry, "znObject")) addRows(o, static_cast<znObject *>(entry));
  }
  // The stretch is a layout element as well, so the removal loop of the next call takes it out
  // along with the rows.
  ZN_CALL(o->layout, insertStretch, 0, -1);
  ZN_CALL(o, invalidate);
}

static void install(znPropertyView_VT *vt, znPropertyView_CT *) {
  vt->create = create;
  vt->setObjectList = setObjectList;
}
