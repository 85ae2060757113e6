#bench_rays : mesh casts of znRay against a GLM intersectRayTriangle loop.
#GLM is used by this benchmark only; without it only the Zenthra cases are
#built.
target_link_libraries(bench_rays PRIVATE znmath zngeom)
    find_package(glm CONFIG QUIET) if (glm_FOUND) target_link_libraries(bench_rays PRIVATE glm::glm)
        target_compile_definitions(bench_rays PRIVATE ZN_BENCH_GLM = 1) endif()
