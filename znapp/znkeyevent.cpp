/*
 * Carries a key and its character on top of the modifier bits. After create there is no character;
 * keyEvent then fills in everything but the source, which stays null unless setSource is called.
 */
#include "znapp/znkeyevent.h"

ZN_DEFINE_CLASS(znKeyEvent)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znInputEvent, create, b)) return 0;
  auto *o = static_cast<znKeyEvent *>(b);
  o->key = 0;
  // Not 0, so that a character of 0 differs from none.
  o->character = ZN_CHAR_NONE;
  return 1;
}

// Takes no source.
static void keyEvent(znKeyEvent *o, int32_t type, int32_t modifiers, int32_t key,
                     int32_t character) {
  ZN_CALL(static_cast<znEvent *>(o), setType, type);
  o->key = key;
  o->character = character;
  o->modifiers = modifiers;
}

static int getCharacter(znKeyEvent *o) { return o->character; }
static int getKey(znKeyEvent *o) { return o->key; }

static void install(znKeyEvent_VT *vt, znKeyEvent_CT *) {
  vt->create = create;
  vt->keyEvent = keyEvent;
  vt->getCharacter = getCharacter;
  vt->getKey = getKey;
}
