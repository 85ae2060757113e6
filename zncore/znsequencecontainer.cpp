/*
 * Stores single elements as cloned objects, byte copies or bare pointers. The mode is worked out
 * from elemctor and byref at each call rather than recorded per item, so newItem, copyItem and
 * deleteItem must see the same settings. Configure the container before the first element goes in:
 * changing the mode later would make deleteItem treat old data by the wrong rule, such as freeing
 * a pointer it does not own.
 */
#include "zncore/znsequencecontainer.h"

ZN_DEFINE_CLASS(znSequenceContainer)

using zn::StorageMode;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znContainer, create, b)) return 0;
  auto *o = static_cast<znSequenceContainer *>(b);
  // These zeros mean value mode with no size, a state newItem asserts against, so a size or an
  // element constructor has to be set first.
  o->elemsize = 0;
  o->elemctor = nullptr;
  o->byref = 0;
  return 1;
}

static void destroy(znBaseClass *b) { ZN_SUPER(znContainer, destroy, b); }

// A stored object is a clone that starts with one reference, whatever the
// source's count.
static znContainerItem *newItem(znContainer *c, void *element) {
  auto *o = static_cast<znSequenceContainer *>(c);
  // This covers pointer mode too: no bytes are copied there, yet elemsize must still be non-zero.
  ZN_ASSERT(o->elemctor || o->elemsize, "znSequenceContainer::newItem - elemctor or elemsize is 0");
  auto *item = static_cast<znContainerItem *>(o->itemctor(nullptr, 1));
  switch (zn::storageMode(o)) {
    case StorageMode::Object: {
      auto *src = static_cast<znBaseClass *>(element);
      // With elemsize 40, an object of a 48-byte class trips the assertion; elemsize 0 turns the
      // check off.
      ZN_ASSERT(src->__class__->size <= (uint32_t)o->elemsize || !o->elemsize,
                "znSequenceContainer::newItem - element larger than elemsize");
      znBaseClass *copy = o->elemctor(nullptr, 0);
      // A failed clone leaves the item with null data, and the blank object is freed directly
      // because it never became an element.
      item->data = ZN_CALL(src, clone, copy);
      if (item->data) static_cast<znBaseClass *>(item->data)->refcnt = 1;
      else znm_free(copy);
      break;
    }
    case StorageMode::Value:
      item->data = znm_alloc(o->elemsize);
      memcpy(item->data, element, (size_t)o->elemsize);
      break;
    case StorageMode::Pointer:
      item->data = element;
      break;
  }
  return item;
}

static znContainerItem *copyItem(znContainer *c, znContainerItem *dst, znContainerItem *src) {
  auto *o = static_cast<znSequenceContainer *>(c);
  switch (zn::storageMode(o)) {
    case StorageMode::Object:
      dst->data = src->data ? zn::duplicate(static_cast<znBaseClass *>(src->data)) : nullptr;
      // The copy belongs to the new item alone, so its count starts at 1.
      if (dst->data) static_cast<znBaseClass *>(dst->data)->refcnt = 1;
      break;
    case StorageMode::Value:
      dst->data = znm_alloc(o->elemsize);
      memcpy(dst->data, src->data, (size_t)o->elemsize);
      break;
    case StorageMode::Pointer:
      // Both containers now point to the same element, and neither frees it.
      dst->data = src->data;
      break;
  }
  return dst;
}

static void deleteItem(znContainer *c, znContainerItem *item) {
  if (!item) return;
  auto *o = static_cast<znSequenceContainer *>(c);
  switch (zn::storageMode(o)) {
    case StorageMode::Value:
      znm_free(item->data);
      break;
    case StorageMode::Object:
      // Drops the container's reference; the object lives on if someone else still holds one.
      if (item->data) zn::unRef(static_cast<znBaseClass *>(item->data));
      break;
    case StorageMode::Pointer:
      break;
  }
  // The wrapper goes last, after its data has been dealt with. It is not unlinked here, so the
  // caller must already have taken it out of its container.
  zn::unRef(item);
}

static void setItemConstructor(znContainer *o, znCtorFunc ctor) { o->itemctor = ctor; }

static void setElementSize(znSequenceContainer *o, int32_t size, uint32_t byref) {
  o->elemsize = size;
  o->byref = byref;
}
static int32_t getElementSize(znSequenceContainer *o) { return o->elemsize; }
static void setElementConstructor(znSequenceContainer *o, znCtorFunc ctor) { o->elemctor = ctor; }

static void install(znSequenceContainer_VT *vt, znSequenceContainer_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->newItem = newItem;
  vt->copyItem = copyItem;
  vt->deleteItem = deleteItem;
  vt->setItemConstructor = setItemConstructor;
  vt->setElementSize = setElementSize;
  vt->getElementSize = getElementSize;
  vt->setElementConstructor = setElementConstructor;
}
