# Runs PROGRAM with ARGS (a ;-list) and checks what it did.
#   GARBAGE_FILE    written with bytes that are no database before the run
#   NO_DISPLAY      run with DISPLAY and WAYLAND_DISPLAY unset
#   EXPECT_STATUS   the exit status
#   EXPECT_ONCE     a text the output must hold exactly once
#   EXPECT_OUTPUT   a text the output must hold
#   EXPECT_REGEX    a regular expression the output must match
if(GARBAGE_FILE)
  get_filename_component(folder "${GARBAGE_FILE}" DIRECTORY)
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  string(REPEAT "this is no settings database. " 40 garbage)
  file(WRITE "${GARBAGE_FILE}" "${garbage}")
endif()
set(env "")
if(NO_DISPLAY)
  set(env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER)
endif()
string(REPLACE "," ";" args "${ARGS}")
execute_process(COMMAND ${env} ${PROGRAM} ${args}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(DEFINED EXPECT_STATUS AND NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\n${all}")
endif()
if(EXPECT_OUTPUT)
  string(FIND "${all}" "${EXPECT_OUTPUT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "output lacks \"${EXPECT_OUTPUT}\":\n${all}")
  endif()
endif()
if(EXPECT_REGEX AND NOT all MATCHES "${EXPECT_REGEX}")
  message(FATAL_ERROR "output does not match \"${EXPECT_REGEX}\":\n${all}")
endif()
if(EXPECT_ONCE)
  string(FIND "${all}" "${EXPECT_ONCE}" first)
  string(FIND "${all}" "${EXPECT_ONCE}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "\"${EXPECT_ONCE}\" should be said once:\n${all}")
  endif()
endif()
