# bench_math: the math kernels of libznmath against GLM. GLM is used by this
# benchmark only; without it only the Zenthra cases are built.
target_link_libraries(bench_math PRIVATE znmath zngeom)
# The inline forms give the library's bits without contraction.
target_compile_options(bench_math PRIVATE -ffp-contract=off)
find_package(glm CONFIG QUIET)
if(glm_FOUND)
  target_link_libraries(bench_math PRIVATE glm::glm)
  target_compile_definitions(bench_math PRIVATE ZN_BENCH_GLM=1)
endif()
