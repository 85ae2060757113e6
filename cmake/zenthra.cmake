# zn_library(<short name> [CALLS lib...] [LINKS lib...] [DEPS ...] [FLAGS ...])
# Builds lib<short name>.so from every .cpp of the current folder.
# CALLS: libraries whose functions it calls; LINKS: libraries it links without
# calling (loaded before it all the same); DEPS: outside libraries.
function(zn_library name)
  cmake_parse_arguments(Z "" "" "CALLS;LINKS;DEPS;FLAGS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${Z_CALLS} ${Z_LINKS} ${Z_DEPS})
  if(Z_FLAGS)
    target_compile_options(${name} PRIVATE ${Z_FLAGS})
  endif()
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name})
endfunction()

# zn_test(<name> SOURCES ... LIBS ...): one GoogleTest executable, run by CTest
# as one test in a working directory of its own (every process truncates the
# log file in its working directory).
function(zn_test name)
  cmake_parse_arguments(Z "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${Z_SOURCES})
  target_link_libraries(${name} PRIVATE ${Z_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  set(wd "${CMAKE_BINARY_DIR}/testwd/${name}")
  file(MAKE_DIRECTORY "${wd}")
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no WORKING_DIRECTORY "${wd}")
endfunction()

# zn_probe(<name> SOURCE file LIBS ...): a small program that a test runs in a
# fresh process and a fresh folder.
function(zn_probe name)
  cmake_parse_arguments(Z "" "SOURCE" "LIBS" ${ARGN})
  add_executable(${name} ${Z_SOURCE})
  target_link_libraries(${name} PRIVATE ${Z_LIBS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
endfunction()
