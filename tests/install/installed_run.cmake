# cmake -DBUILD=<build folder> -DVERSION=<x.y.z> -DSCRIPT=<scenario> -DVALIDATE=<desktop-file-validate> -P installed_run.cmake
#
# The prefix lies under $TMPDIR (or /tmp), away from the source and build trees,
# and HH_ASSETS is cleared, so the only data the program can reach is its installed copy.
# Its name has a space, which the launcher entry has to quote.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(prefix "${tmp}/hushhouse install-${tag}")
unset(ENV{HH_ASSETS})

macro(fail what)
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "${what}")
endmacro()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}):\n${out}${err}")
endif()

foreach(f bin/hushhouse share/hushhouse/house/layout.json share/hushhouse/house/manifest.json
          share/hushhouse/streaming/GameKeyManager share/applications/hushhouse.desktop
          share/icons/hicolor/scalable/apps/hushhouse.svg)
  if(NOT EXISTS "${prefix}/${f}")
    fail("the install lacks ${f}")
  endif()
endforeach()

# Each PNG is as large as the folder it sits in says (the width and height in its header).
foreach(size 16 32 48 64 128 256)
  set(png "${prefix}/share/icons/hicolor/${size}x${size}/apps/hushhouse.png")
  if(NOT EXISTS "${png}")
    fail("the install lacks the ${size}x${size} icon")
  endif()
  file(READ "${png}" head LIMIT 24 HEX)
  math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(LENGTH "${hex}" n)
  while(n LESS 8)
    string(PREPEND hex 0)
    math(EXPR n "${n} + 1")
  endwhile()
  string(TOLOWER "89504e470d0a1a0a0000000d49484452${hex}${hex}" expected)
  if(NOT head STREQUAL expected)
    fail("${png} is not a ${size}x${size} PNG (header ${head})")
  endif()
endforeach()

set(desktop "${prefix}/share/applications/hushhouse.desktop")
execute_process(COMMAND "${VALIDATE}" "${desktop}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  fail("the launcher entry does not validate:\n${out}${err}")
endif()
file(STRINGS "${desktop}" exec REGEX "^(Try)?Exec=")
file(STRINGS "${desktop}" icon REGEX "^Icon=")
set(expected "Exec=\"${prefix}/bin/hushhouse\";TryExec=${prefix}/bin/hushhouse")
if(NOT exec STREQUAL expected OR NOT icon STREQUAL "Icon=hushhouse")
  fail("the launcher entry starts \"${exec}\" with \"${icon}\"; expected \"${expected}\" with \"Icon=hushhouse\"")
endif()

execute_process(COMMAND "${prefix}/bin/hushhouse" --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "hushhouse ${VERSION}\n")
  fail("--version printed \"${out}\" (exit ${status}); the package carries ${VERSION}")
endif()

execute_process(COMMAND "${prefix}/bin/hushhouse" --headless --script "${SCRIPT}" WORKING_DIRECTORY "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("the installed program failed the scenario (exit ${status}):\n${out}${err}")
endif()
# A data file it could not find or read is logged, even where the scenario does not look.
if(err MATCHES "(warning|error): ")
  fail("the installed program complained while playing:\n${err}")
endif()
file(REMOVE_RECURSE "${prefix}")
