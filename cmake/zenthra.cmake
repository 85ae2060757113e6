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

# zn_library_tests(<lib> LIBS ... [PROBE_LIBS ...] [FLAGS ...]): the tests of one
# library, from its tests/<lib>/ folder: every probes/*.cpp becomes a program
# <lib>_probe_<name> (linked with PROBE_LIBS, else LIBS), every *.cpp goes into
# test_<lib>, which knows where the probes (ZN_PROBE_DIR) and the libraries
# (ZN_LIB_PATH) are built.
function(zn_library_tests lib)
  cmake_parse_arguments(Z "" "" "LIBS;PROBE_LIBS;FLAGS" ${ARGN})
  if(NOT Z_PROBE_LIBS)
    set(Z_PROBE_LIBS ${Z_LIBS})
  endif()
  file(GLOB probe_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/probes/*.cpp")
  set(probes)
  foreach(src ${probe_srcs})
    get_filename_component(stem ${src} NAME_WE)
    zn_probe(${lib}_probe_${stem} SOURCE ${src} LIBS ${Z_PROBE_LIBS})
    if(Z_FLAGS)
      target_compile_options(${lib}_probe_${stem} PRIVATE ${Z_FLAGS})
    endif()
    list(APPEND probes ${lib}_probe_${stem})
  endforeach()
  file(GLOB test_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  zn_test(test_${lib} SOURCES ${test_srcs} LIBS ${Z_LIBS})
  if(Z_FLAGS)
    target_compile_options(test_${lib} PRIVATE ${Z_FLAGS})
  endif()
  target_compile_definitions(test_${lib} PRIVATE
    ZN_PROBE_DIR="${CMAKE_BINARY_DIR}/bin" ZN_LIB_PATH="${ZN_LIB_DIR}")
  if(probes)
    add_dependencies(test_${lib} ${probes})
  endif()
endfunction()
