/*
 * Keeps one process-wide map of fonts by face name and a list of folders to search for them, both
 * made in classInit and dropped in classDestroy. A scan walks the folders and passes what it finds
 * to the callback, which calls installFont through the class table. Lookups read the map and fall
 * back to the null font; without the tables the operations do nothing or return null.
 */
#include "zngui/znfontmanager.h"

#include "zncore/znpath.h"
#include "zngraphics/znimagefont.h"
#include "zngui/znguiapplication.h"

ZN_DEFINE_CLASS(znFontManager)

static znStringFontMap *fonts = nullptr;
static znStringArray *fontpaths = nullptr;
static znImageFont *nullfont = nullptr;

static znMap *asMap(znStringFontMap *m) { return m; }
static znArray *asArray(znStringArray *a) { return a; }

static void addFontPath(znClass *, const char *path) {
  if (!fontpaths || !path) return;
  zn::Local<znString> s;
  ZN_CALL(s.get(), set, path);
  ZN_CALL(asArray(fontpaths), pushBack, s.get());
}

// The first font installed under a face stays.
static int installFont(znClass *, const char *path) {
  if (!fonts || !path) return 0;
  znImageFont *font = znImageFont_ctor(nullptr, 1);
  znFont *f = font;
  // f->name is read only once the load has succeeded. With a face already in the map the newly
  // loaded font is dropped.
  if (!ZN_CALL(f, load, path) || ZN_CALL(asMap(fonts), find, f->name)) {
    zn::unRef(font);
    return 0;
  }
  zn::ref(font);
  // Stored as a znFont pointer, since lookups and classDestroy cast the value straight back to
  // that type.
  ZN_CALL(asMap(fonts), pushBack, f->name, f);
  return 1;
}

static znFont *getFontByFace(znClass *, const char *face) {
  if (!fonts) return nullptr;
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, face ? face : "");
  auto *found = static_cast<znFont *>(ZN_CALL(asMap(fonts), findValue, key.get()));
  return found ? found : nullfont;
}

// Folders added while the scan runs are scanned too.
static void scanAndInstallFonts(znClass *) {
  if (!fontpaths) return;
  for (int32_t i = 0; i < ZN_CALL(static_cast<znContainer *>(fontpaths), getSize); i++) {
    auto *dir = static_cast<znString *>(ZN_CALL(asArray(fontpaths), getAt, i));
    znDm_enumFiles(ZN_CALL(dir, get), "fnt", 1, znFontManager_installFontCallBack, nullptr);
  }
}

// Through the table itself: the class initialisation scans before the
// class is marked initialised.
int32_t znFontManager_installFontCallBack(const char *path, const char *, void *) {
  znClass *k = znFontManagerClass_Instance();
  static_cast<znFontManager_CT *>(k->__ctable__)->installFont(k, path);
  return 1;
}

// The null font is held like an installed font, so a holder's release never
// destroys it.
static void classInit(znClass *k) {
  // The map and the list must exist before the first folder is added and scanned: addFontPath,
  // scanAndInstallFonts and installFont return at once while theirs is null.
  fonts = znStringFontMap_ctor(nullptr, 1);
  fontpaths = znStringArray_ctor(nullptr, 1);
  nullfont = znImageFont_ctor(nullptr, 1);
  zn::ref(nullfont);
  addFontPath(k, "./fonts");
  scanAndInstallFonts(k);
}

static void classDestroy(znBaseClass *) {
  if (fonts) {
    // The values are released while the map still exists to be walked.
    znMapIterator *it = znMapIterator_ctor(nullptr, 1);
    for (znContainerItem *i = ZN_CALL(it, first, fonts); i; i = ZN_CALL(it, next))
      zn::unRef(static_cast<znFont *>(static_cast<znMapItem *>(i)->value));
    zn::unRef(it);
  }
  zn::releaseField(fonts);
  zn::releaseField(fontpaths);
  zn::releaseField(nullfont);
}

static void install(znFontManager_VT *, znFontManager_CT *ct) {
  ct->addFontPath = addFontPath;
  ct->installFont = installFont;
  ct->getFontByFace = getFontByFace;
  ct->scanAndInstallFonts = scanAndInstallFonts;
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
}
