// Compiled with every warning the consumers of libznscgraph may turn on: the
// headers of the libraries below are read first with those warnings off, so
// only libznscgraph's own headers are checked.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "zngui/znclassmap.h"
#include "znshape/znclassmap.h"
#include "znshrend/znclassmap.h"
#pragma GCC diagnostic pop

#include "znscgraph/znclassmap.h"
#include "znscgraph/znscmatrix.h"

int znscgraph_headercheck(void) { return 0; }
