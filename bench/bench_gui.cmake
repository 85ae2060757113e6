# bench_gui: libzngui against Dear ImGui (Debian's libimgui-dev, its OpenGL 2
# back end in libimgui.a); ImGui is linked by this benchmark only.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
target_link_libraries(bench_gui PRIVATE znapp zngraphics znimage zngui znplatform PkgConfig::IMGUI)
target_compile_definitions(bench_gui PRIVATE
  ZN_DEMO_DIR="${PROJECT_SOURCE_DIR}/zntestapps/znguitests/znborderlayout")
