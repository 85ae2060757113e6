// Object streams of every class registered with the application library and
// the libraries it loads.
#include <gtest/gtest.h>

#include "znapp/znclassmap.h"
#include "znroundtrip.h"

TEST(Streams, EveryRegisteredClassReadsBackWhatItWrote) {
  std::string dir = zntest::freshDir("streams");
  testing::internal::CaptureStdout();
  zntest::expectEveryClassRoundTrips(dir);
  testing::internal::GetCapturedStdout();
}
