# The layers include downward only: the engine includes no game or content header, and the
# game includes no content header.
function(check_layer label glob_dirs pattern)
  set(files "")
  foreach(d ${glob_dirs})
    file(GLOB_RECURSE found ${ROOT}/src/${d}/*.h ${ROOT}/src/${d}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(bad "")
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "#include \"(${pattern})/")
    if(lines)
      list(APPEND bad "${f}: ${lines}")
    endif()
  endforeach()
  if(bad)
    message(FATAL_ERROR "${label}:\n${bad}")
  endif()
endfunction()

check_layer("engine files include game headers" "platform"
            "flow|hunters|player|hazards|escape|creatures|menu|content")
check_layer("game files include content headers" "flow;hunters;player;hazards;escape;creatures;menu"
            "content")
