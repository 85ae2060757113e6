# bench_list: lists and combo boxes of 10,000 rows on the off-screen context.
target_link_libraries(bench_list PRIVATE znapp zngraphics zngui znplatform)
target_compile_definitions(bench_list PRIVATE
  ZN_BENCH_FONT="${PROJECT_SOURCE_DIR}/zntestapps/znguitests/znborderlayout/fonts/casual-16-white.fnt")
