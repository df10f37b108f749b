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
# prefix's bin folder is not on PATH. It is written at install time, because
# `cmake --install --prefix DIR` may choose another prefix than the one
# configured.
install(CODE "set(LL_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/data/ledgerlift.desktop.in\")
  set(LL_DESKTOP_BUILT_DIR \"${PROJECT_BINARY_DIR}/data\")
  set(LL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(LL_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(CODE [[
  if(IS_ABSOLUTE "${LL_BINDIR}")
    set(LEDGERLIFT_INSTALLED_PROGRAM "${LL_BINDIR}/ledgerlift")
  else()
    set(LEDGERLIFT_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/${LL_BINDIR}/ledgerlift")
  endif()
  # One built entry per destination, so installs into two prefixes at once
  # do not write the same file.
  string(MD5 LL_DESTINATION_KEY "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(LL_DESKTOP_BUILT "${LL_DESKTOP_BUILT_DIR}/${LL_DESTINATION_KEY}/ledgerlift.desktop")
  configure_file("${LL_DESKTOP_TEMPLATE}" "${LL_DESKTOP_BUILT}" @ONLY)
  file(INSTALL "${LL_DESKTOP_BUILT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${LL_APPLICATIONS_DIR}")
]])
install(FILES ${PROJECT_SOURCE_DIR}/data/ledgerlift.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# (An if around the block, not return(): a return() would end the whole
# install script and skip every rule after this one, such as the package's
# manual page.)
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(LL_UPDATE_DESKTOP_DATABASE update-desktop-database)
    if(LL_UPDATE_DESKTOP_DATABASE)
      execute_process(COMMAND ${LL_UPDATE_DESKTOP_DATABASE} -q "${CMAKE_INSTALL_PREFIX}/share/applications")
    endif()
    find_program(LL_GTK_UPDATE_ICON_CACHE gtk-update-icon-cache)
    if(LL_GTK_UPDATE_ICON_CACHE AND EXISTS "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/index.theme")
      execute_process(COMMAND ${LL_GTK_UPDATE_ICON_CACHE} -q -t "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor")
    endif()
  endif()
]])
