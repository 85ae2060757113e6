// znFontManager: the process-wide registry of bitmap fonts, used through its
// class operations: font folders, the scan for "fnt" descriptors, the fonts
// installed by face name, and the null font for a face not installed.
#pragma once

#include "zncore/znobject.h"
#include "zngui/znstringfontmap.h"

struct znFont;

struct znFontManager : znObject {};
ZN_PLAIN_VT(znFontManager, znObject);

struct znFontManager_CT : znClassOps {
  // Appends a copy of the path; nothing is scanned yet.
  void (*addFontPath)(znClass *record, const char *path);
  // Loads one descriptor and installs it unless its face is taken; 1 when
  // installed.
  int (*installFont)(znClass *record, const char *path);
  // The installed font, else the null font; no reference for the caller.
  znFont *(*getFontByFace)(znClass *record, const char *face);
  // Walks every folder added so far, in order, recursively.
  void (*scanAndInstallFonts)(znClass *record);
};
ZN_DECLARE_CLASS(znFontManager, znObject)

extern "C" {
// The directory walk's callback: installs the file at path; returns 1.
ZN_EXPORT int32_t znFontManager_installFontCallBack(const char *path, const char *name,
                                                    void *data);
}
