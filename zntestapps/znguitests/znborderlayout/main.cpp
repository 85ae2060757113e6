// znborderlayout: the demonstration of the GUI toolkit and the scene graph.
// It takes no options and runs in its own folder (fonts/, images/,
// 3dobjects/, c:/temp/).
#include "znstartup.h"

int main(int argc, char **argv) {
  znGuiApplication *application = znBorderLayout_start(argc, argv);
  return ZN_CALL(static_cast<znApplication *>(application), run);
}
