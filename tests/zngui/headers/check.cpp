// Compiled with every warning the consumers of libzngui may turn on: the
// headers of the libraries below are read first with those warnings off, so
// only libzngui's own headers are checked.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "znapp/znclassmap.h"
#include "zncolor/znclassmap.h"
#include "zncore/znclassmap.h"
#include "zngraphics/znclassmap.h"
#include "znimage/znclassmap.h"
#pragma GCC diagnostic pop

#include "zngui/znclassmap.h"
#include "zngui/zndecoratorpaint.h"

int zngui_headercheck(void) { return 0; }
