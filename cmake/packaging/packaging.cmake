# What a user installs: pkg-config files beside the CMake package, the documents a Debian package carries,
# and the Debian package itself (CPack: cpack -G DEB in a build configured with the prefix /usr, as
# scripts/package-deb.sh does).

set(CALCSCREEN_PACKAGE_CONTACT "calcscreen developers <calcscreen@example.org>" CACHE STRING
    "The maintainer a Debian package names: who builds and answers for it")

# pkg-config: calcscreen (the drawing core) and calcscreen-console (the console with this build's front ends
# and recording). Static libraries: every library they need is in Libs, in link order. The prefix is found
# from the file's own place, so that the files work wherever the tree is installed or unpacked.
file(RELATIVE_PATH pc_prefix_from_pcfiledir "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
string(REGEX REPLACE "/$" "" pc_prefix_from_pcfiledir "${pc_prefix_from_pcfiledir}")
set(pc_core_libs "-lcalcscreen -lcalcscreen_image -lcalcscreen_files")
set(pc_core_requires "libpng")
configure_file(${CMAKE_CURRENT_LIST_DIR}/calcscreen.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/calcscreen.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/calcscreen.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(TARGET calcscreen_window)
  set(pc_console_libs "-lcalcscreen_window -lcalcscreen_console -lcalcscreen_record")
  set(pc_console_requires "")
  if(CALCSCREEN_WITH_SDL)
    string(APPEND pc_console_requires " sdl2")
  endif()
  if(CALCSCREEN_WITH_GIF)
    string(APPEND pc_console_requires " libgif")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/calcscreen-console.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/calcscreen-console.pc
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/calcscreen-console.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

# Debian: the documents a package carries and the package itself.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING)
  # The documents beside the license: the changelog, compressed as Debian keeps it, and the copyright file, in
  # Debian's machine-readable form around the license's text.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
  string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
  string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
  string(REGEX REPLACE "\n" "\n " license_text "${license_text}")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/copyright CONTENT
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: calcscreen

Files: *
Copyright: 2026-2027 the calcscreen developers
License: MIT

License: MIT
 ${license_text}
")
  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The package's changelog in Debian's form, one entry for this version, dated as CHANGELOG.md dates it, which
  # is installed beside it (compressed, as Debian keeps documents).
  file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md version_heading REGEX "^## \\[${PROJECT_VERSION}\\] - ")
  if(NOT version_heading MATCHES "- ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    message(FATAL_ERROR "CHANGELOG.md has no heading \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" for this version")
  endif()
  execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_1} 12:00" OUTPUT_VARIABLE release_date
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE date_result)
  if(NOT date_result EQUAL 0)
    message(FATAL_ERROR "date could not read the release date ${CMAKE_MATCH_1} of CHANGELOG.md")
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.Debian CONTENT
  "calcscreen (${PROJECT_VERSION}) unstable; urgency=medium

  * Version ${PROJECT_VERSION}: CHANGELOG.md.gz beside this file says what it brought.

 -- ${CALCSCREEN_PACKAGE_CONTACT}  ${release_date}
")
  install(CODE "
  set(doc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
  file(MAKE_DIRECTORY \"\${doc}\")
  foreach(pair \"${PROJECT_BINARY_DIR}/packaging/changelog.Debian=changelog.gz\"
               \"${PROJECT_SOURCE_DIR}/CHANGELOG.md=CHANGELOG.md.gz\")
    string(REPLACE \"=\" \";\" pair \"\${pair}\")
    list(GET pair 0 from)
    list(GET pair 1 to)
    execute_process(COMMAND gzip -9 -n -c \"\${from}\" OUTPUT_FILE \"\${doc}/\${to}\" RESULT_VARIABLE gzip_result)
    if(NOT gzip_result EQUAL 0)
      message(FATAL_ERROR \"gzip could not compress \${from} into \${doc}/\${to}\")
    endif()
    message(STATUS \"Installing: \${doc}/\${to}\")
  endforeach()")

  set(CPACK_PACKAGE_NAME calcscreen)
  set(CPACK_PACKAGE_VENDOR "calcscreen developers")
  set(CPACK_PACKAGE_CONTACT "${CALCSCREEN_PACKAGE_CONTACT}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphic calculator dot-matrix display library and programs")
  set(CPACK_PACKAGE_DESCRIPTION
      "calcscreen draws a graphic calculator's two 128 x 64 dot-matrix screens, exact
to the dot, into panes of a 320 x 200, 256-colour framebuffer with a palette:
a graph screen and a 21 x 7 text console. This package holds the static
libraries, their headers, the CMake and pkg-config files, the fonts, the font
tool fontc, the demonstration programs screendemo and modedemo, and calcplot,
a graphing calculator.")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The programs' libraries as dpkg-shlibdeps finds them; the development packages a program linking the
  # static libraries needs.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpng-dev, libgif-dev, libsdl2-dev, pkg-config")
  include(CPack)
endif()
