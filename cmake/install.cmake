# Installing and packaging: the program in bin/, its data in share/hushhouse
# (found from the program's own place), a launcher entry and its icon, and a
# Debian package of all of it (`make package`).
include(GNUInstallDirs)

# The launcher icon is drawn by a small program of ours at build time.
pkg_check_modules(HH_ICON_STB REQUIRED IMPORTED_TARGET stb)
add_executable(hushhouse-icon ${CMAKE_SOURCE_DIR}/desktop/MakeIcon.cpp)
target_link_libraries(hushhouse-icon PRIVATE PkgConfig::HH_ICON_STB)
set(HH_ICON_SIZES 16 32 48 64 128 256)
set(HH_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(HH_ICON_FILES ${HH_ICON_DIR}/hushhouse.svg)
foreach(size ${HH_ICON_SIZES})
  list(APPEND HH_ICON_FILES ${HH_ICON_DIR}/hushhouse-${size}.png)
endforeach()
add_custom_command(OUTPUT ${HH_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HH_ICON_DIR}
  COMMAND hushhouse-icon ${HH_ICON_DIR}
  DEPENDS hushhouse-icon
  COMMENT "Drawing the launcher icon")
add_custom_target(hushhouse-icons ALL DEPENDS ${HH_ICON_FILES})

install(TARGETS hushhouse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${HH_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hushhouse)
install(CODE "set(HH_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/desktop/hushhouse.desktop.in\")
  set(HH_DESKTOP_OUT \"${CMAKE_BINARY_DIR}/desktop/hushhouse.desktop\")
  set(HH_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(HH_APPDIR \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/desktop/InstallLauncher.cmake)
set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${HH_ICON_DIR}/hushhouse.svg DESTINATION ${_icons}/scalable/apps)
foreach(size ${HH_ICON_SIZES})
  install(FILES ${HH_ICON_DIR}/hushhouse-${size}.png DESTINATION ${_icons}/${size}x${size}/apps RENAME hushhouse.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hushhouse)
set(CPACK_PACKAGE_VENDOR "Hushhouse developers")
set(HH_PACKAGE_MAINTAINER "Hushhouse developers" CACHE STRING "The Debian package's Maintainer: Name <address>")
set(CPACK_PACKAGE_CONTACT "${HH_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person horror game: escape a locked house in five days")
set(CPACK_PACKAGE_DESCRIPTION "You wake up in bed, locked in a house with two hunters. Search the house for keys,
tools and parts, hide in beds and closets, fight back, and escape by the main door,
the boat or the helicopter before the fifth day ends.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps (Bullet, Recast and
# Detour, SDL2, epoxy, SQLite, stb, the C++ runtime). What it loads only at run
# time is named here: libepoxy opens libGL itself, and the interface font is a file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-wqy-microhei")
include(CPack)
