# bench_solver: the sparse block matrix and the MPCG solver against Eigen's
# sparse matrix and ConjugateGradient (header-only, used by this benchmark
# only); without Eigen only the Zenthra cases are built.
target_link_libraries(bench_solver PRIVATE znmath)
find_package(Eigen3 3 CONFIG QUIET)
if(Eigen3_FOUND)
  target_link_libraries(bench_solver PRIVATE Eigen3::Eigen)
  target_compile_definitions(bench_solver PRIVATE ZN_BENCH_EIGEN=1)
endif()
