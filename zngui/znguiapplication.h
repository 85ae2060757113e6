// znGuiApplication: the application object of a GUI program. It keeps the
// toolkit's singletons at class level: the main window, the global palette,
// font and decorator.
#pragma once

#include "znapp/znapplication.h"

struct znDecorator;
struct znFont;
struct znGuiManager;
struct znMainWindow;
struct znPalette;

struct znGuiApplication : znApplication {};
ZN_PLAIN_VT(znGuiApplication, znApplication);

struct znGuiApplication_CT : znClassOps {
  znPalette *(*getPalette)(znClass *record);
  // Stores a copy of the palette (or none) in place of the current one;
  // returns what it stored.
  znPalette *(*setPalette)(znClass *record, znPalette *palette);
  znFont *(*getFont)(znClass *record);
  // References the font (or none) and releases the current one.
  void (*setFont)(znClass *record, znFont *font);
  znDecorator *(*getDecorator)(znClass *record);
  // Takes over the caller's reference and releases the current decorator;
  // the decorator already held changes nothing. Returns it.
  znDecorator *(*setDecorator)(znClass *record, znDecorator *decorator);
  znMainWindow *(*getMainWindow)(znClass *record);
  // Takes over the caller's reference; set once.
  void (*setMainWindow)(znClass *record, znMainWindow *window);
  znGuiManager *(*getGuiManager)(znClass *record);
};
ZN_DECLARE_CLASS(znGuiApplication, znApplication)

namespace zn {
// Class operation op of class K, called with K's record first:
// zn::classCall<znGuiApplication>(&znGuiApplication_CT::getPalette).
template <class K, class F, class... A>
inline auto classCall(F Traits<K>::CT::*op, A... args) {
  return (ops<K>()->*op)(Traits<K>::record(), args...);
}
}  // namespace zn
