# cmake -DFONTGEN=... -DIMAGEGEN=... -DMODELGEN=... -DFONT=... -DLICENCE=... -DOUT=dir
#       [-DCOMPARE=dir] -P generate.cmake
# Writes the bitmap fonts into OUT/fonts, the icons into OUT/images, the model
# into OUT/3dobjects and the file list's pictures into OUT/c:/temp; with
# COMPARE, checks every file written against the one in COMPARE.
set(listing "${OUT}/c:/temp")
file(MAKE_DIRECTORY "${OUT}/fonts" "${OUT}/images" "${OUT}/3dobjects" "${listing}/pictures")

# name, face name, pixel size
set(faces "casual-16-white;casual;16")

list(LENGTH faces n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET faces ${i} name)
  list(GET faces ${j} face)
  list(GET faces ${k} pixels)
  execute_process(COMMAND "${FONTGEN}" "${FONT}" ${pixels} ${name} ${face} "${OUT}/fonts" "${LICENCE}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "znfontgen failed for ${name}")
  endif()
endforeach()

execute_process(COMMAND "${IMAGEGEN}" "${OUT}/images" "${listing}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "znimagegen failed")
endif()
execute_process(COMMAND "${MODELGEN}" "${OUT}/3dobjects/woman.obj" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "znmodelgen failed")
endif()

if(COMPARE)
  file(GLOB_RECURSE made RELATIVE "${OUT}" "${OUT}/fonts/*" "${OUT}/images/*"
       "${OUT}/3dobjects/*" "${listing}/*")
  list(LENGTH made count)
  if(count EQUAL 0)
    message(FATAL_ERROR "nothing generated")
  endif()
  foreach(f ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${f}" "${COMPARE}/${f}"
                    RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
      message(FATAL_ERROR "${f} differs from the committed file")
    endif()
  endforeach()
  message(STATUS "${count} generated files match")
endif()
