# What `cmake --install` puts in place, below CMAKE_INSTALL_PREFIX
# (-DCMAKE_INSTALL_PREFIX=... at configure time, or `cmake --install BUILD
# --prefix DIR`; DESTDIR works too):
#
#   bin/ledgerlift                                    the program
#   share/applications/ledgerlift.desktop             desktop entry: menu item
#                                                     and "Open with" for PDFs
#   share/icons/hicolor/scalable/apps/ledgerlift.svg  the icon
#
# The desktop entry declares application/pdf, which is what puts Ledgerlift
# into a PDF's "Open with" list. After installing, the desktop's caches are
# refreshed when their tools are there (not for a DESTDIR staging install,
# where the packaging does that).

include(GNUInstallDirs)

install(TARGETS ledgerlift RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The entry names the program by its installed path, so it works when the
# prefix's bin folder is not on PATH.
set(LEDGERLIFT_INSTALLED_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}/ledgerlift")
configure_file(${PROJECT_SOURCE_DIR}/data/ledgerlift.desktop.in
  ${PROJECT_BINARY_DIR}/data/ledgerlift.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/ledgerlift.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/ledgerlift.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(CODE [[
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
  endif()
  find_program(LL_UPDATE_DESKTOP_DATABASE update-desktop-database)
  if(LL_UPDATE_DESKTOP_DATABASE)
    execute_process(COMMAND ${LL_UPDATE_DESKTOP_DATABASE} -q "${CMAKE_INSTALL_PREFIX}/share/applications")
  endif()
  find_program(LL_GTK_UPDATE_ICON_CACHE gtk-update-icon-cache)
  if(LL_GTK_UPDATE_ICON_CACHE AND EXISTS "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/index.theme")
    execute_process(COMMAND ${LL_GTK_UPDATE_ICON_CACHE} -q -t "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor")
  endif()
]])
