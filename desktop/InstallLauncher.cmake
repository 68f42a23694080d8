# Run by `cmake --install` (and CPack): writes the launcher entry with the
# installed program's full path, so the entry starts the game from any prefix,
# whether or not <prefix>/bin is on the PATH.
# Given: HH_DESKTOP_IN, HH_DESKTOP_OUT, HH_BINDIR, HH_APPDIR (relative to the prefix).
set(program "${CMAKE_INSTALL_PREFIX}/${HH_BINDIR}/hushhouse")
set(HH_TRY_EXEC "${program}")
if(program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(HH_EXEC "${program}")
else()
  # Quoted as the launcher format wants: \ " ` $ escaped inside the quotes, % doubled,
  # then every backslash doubled once more for the entry's own string escapes.
  string(REPLACE "\\" "\\\\" quoted "${program}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" HH_EXEC "\"${quoted}\"")
  string(REPLACE "\\" "\\\\" HH_TRY_EXEC "${program}")
endif()
configure_file("${HH_DESKTOP_IN}" "${HH_DESKTOP_OUT}" @ONLY)
file(INSTALL "${HH_DESKTOP_OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${HH_APPDIR}")
