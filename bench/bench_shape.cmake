# bench_shape: znShape's buildGeometry against a std::unordered_map baseline.
target_link_libraries(bench_shape PRIVATE znshape)
target_compile_options(bench_shape PRIVATE -ffp-contract=off)
