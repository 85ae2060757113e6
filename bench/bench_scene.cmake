# bench_scene: the 3D view's render pass and the selection pick over many
# shapes, with recording, empty and real 3D renderers (off-screen context).
target_link_libraries(bench_scene PRIVATE znmath zngeom zngraphics zngui znplatform znshape znscgraph)
target_include_directories(bench_scene PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_compile_options(bench_scene PRIVATE -ffp-contract=off)
