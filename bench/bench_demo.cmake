# bench_demo: the demonstration's frames, through the object library that
# the program is built from.
target_link_libraries(bench_demo PRIVATE znborderlayout_objects znplatform)
target_compile_definitions(bench_demo PRIVATE
  ZN_DEMO_DIR="${PROJECT_SOURCE_DIR}/zntestapps/znguitests/znborderlayout")
