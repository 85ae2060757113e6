#include "znmath/znvector3propertytype.h"

#include "zncore/znpropertyvalue.h"

namespace {
// Getters return the vector and setters take it, by value; a dynamic
// property stores its 12 bytes.
struct Vector3Kind : zn::props::PlainKind<znVector3, znVector3, 7> {
  static constexpr const char *text = "znVector3";
};
}  // namespace

ZN_DEFINE_PROPERTY_TYPE(znVector3PropertyType, Vector3Kind)
