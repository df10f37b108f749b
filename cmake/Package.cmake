# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh
# does it all) makes ledgerlift_VERSION_ARCH.deb with the program, the
# desktop entry and icon (cmake/Install.cmake), the manual page, the bash
# completion, the AppStream metainfo and the copyright and changelog files a
# Debian package carries. Its dependencies come from the shared libraries the
# program links (dpkg-shlibdeps), not from a hand-kept list.
#
# CPack over debian/ and dpkg-buildpackage: the build and its install rules
# are CMake's already, and CPack packages exactly what `cmake --install`
# puts in place, so the package cannot drift from a source install.

include(GNUInstallDirs)

set(LL_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/ledgerlift)

# Debian wants manual pages and changelogs compressed with gzip -9n (no name
# or time stamp inside, so builds are reproducible).
find_program(LL_GZIP gzip REQUIRED)
set(LL_MANPAGE_GZ ${PROJECT_BINARY_DIR}/data/ledgerlift.1.gz)
set(LL_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/data/changelog.gz)
add_custom_command(OUTPUT ${LL_MANPAGE_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/data
  COMMAND ${LL_GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/ledgerlift.1 > ${LL_MANPAGE_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/ledgerlift.1
  VERBATIM)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${PROJECT_BINARY_DIR}/data/changelog @ONLY)
add_custom_command(OUTPUT ${LL_CHANGELOG_GZ}
  COMMAND ${LL_GZIP} -9nc ${PROJECT_BINARY_DIR}/data/changelog > ${LL_CHANGELOG_GZ}
  DEPENDS ${PROJECT_BINARY_DIR}/data/changelog
  VERBATIM)
add_custom_target(ledgerlift_package_data ALL DEPENDS ${LL_MANPAGE_GZ} ${LL_CHANGELOG_GZ})
configure_file(${PROJECT_SOURCE_DIR}/data/io.github.ledgerlift.Ledgerlift.metainfo.xml
  ${PROJECT_BINARY_DIR}/data/io.github.ledgerlift.Ledgerlift.metainfo.xml @ONLY)

install(FILES ${LL_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/ledgerlift.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ledgerlift)
install(FILES ${PROJECT_BINARY_DIR}/data/io.github.ledgerlift.Ledgerlift.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${LL_PACKAGE_DOC_DIR})
install(FILES ${LL_CHANGELOG_GZ} DESTINATION ${LL_PACKAGE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ledgerlift)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converter of bank and card statements from PDF to CSV and spreadsheets")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Ledgerlift finds every transaction in a bank or credit-card statement in PDF
 form (date, description, money in and out, check number, balance), shows
 them for review and writes them for accounting programs: CSV, XLSX, XLS,
 QuickBooks Online, Xero, Quicken for Mac (Mint) and POSH layouts, or
 tab-separated text on the clipboard. The printed balances are checked
 against the transactions found. The same conversion runs without a window
 from the command line.")
set(CPACK_PACKAGE_CONTACT "Ledgerlift developers <maintainers@users.noreply.c-seed-63c24f07.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text recognition of page images needs at least English data; the
# orientation data and the other languages the setup installs are welcome,
# and so are Qt's own dialog texts in the user's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tesseract-ocr-eng")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tesseract-ocr-osd, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "tesseract-ocr-deu, tesseract-ocr-fra, tesseract-ocr-spa, tesseract-ocr-ita, tesseract-ocr-por, tesseract-ocr-nld, tesseract-ocr-pol")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/ledgerlift/ledgerlift")
# Only the program's own files: what the system owns (/usr, /usr/share...)
# stays out of the package's directory list.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
