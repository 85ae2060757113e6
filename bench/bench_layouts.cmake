# bench_layouts: refits of box layouts and nests in libzngui.
target_link_libraries(bench_layouts PRIVATE zngui zngraphics znapp)
target_compile_options(bench_layouts PRIVATE -ffp-contract=off)
