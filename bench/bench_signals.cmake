# GObject is the peer of this benchmark only; the libraries never link it.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(GOBJECT QUIET IMPORTED_TARGET gobject-2.0)
endif()
if(GOBJECT_FOUND)
  target_link_libraries(bench_signals PRIVATE PkgConfig::GOBJECT)
  target_compile_definitions(bench_signals PRIVATE ZN_BENCH_GOBJECT=1)
endif()
