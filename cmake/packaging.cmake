# Shipping: the zip on Windows; the install rules and the Debian package everywhere else.

# The zip for Windows: the two programs and their documents as plain text with CR LF line ends.
if(WIN32)
  install(TARGETS quorval quorval-view RUNTIME DESTINATION .)
  set(QUORVAL_WINDOWS_TEXTS ${CMAKE_BINARY_DIR}/texts)
  file(MAKE_DIRECTORY ${QUORVAL_WINDOWS_TEXTS})
  install(FILES ${QUORVAL_WINDOWS_TEXTS}/README.txt ${QUORVAL_WINDOWS_TEXTS}/LICENSE.txt
                ${QUORVAL_WINDOWS_TEXTS}/quorval.txt ${QUORVAL_WINDOWS_TEXTS}/quorval-view.txt
          DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME quorval)
  set(CPACK_PACKAGE_FILE_NAME quorval-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_STRIP_FILES ON)
  set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
  include(CPack)
  return()
endif()

# The Debian package.
set(QUORVAL_MAINTAINER "Quorval developers <developers@quorval.org>" CACHE STRING
    "Maintainer of the Debian package and signer of its changelog entry, as NAME <ADDRESS>")
set(QUORVAL_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the package's version")
set(QUORVAL_DEBIAN_VERSION ${PROJECT_VERSION}-${QUORVAL_DEBIAN_REVISION})
configure_file(packaging/changelog.Debian.in changelog.Debian @ONLY)

# Manual pages and changelogs are installed compressed with gzip -9n, which stores no name and no
# time, so that the same sources make the same package. Every page in man/ goes to its section.
set(QUORVAL_COMPRESSED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/compressed)
function(quorval_compress source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${output}
    DEPENDS ${source} VERBATIM)
  set(QUORVAL_COMPRESSED ${QUORVAL_COMPRESSED} ${output} PARENT_SCOPE)
endfunction()

include(GNUInstallDirs)
install(TARGETS quorval quorval-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB QUORVAL_MAN_PAGES CONFIGURE_DEPENDS man/*.[1-9])
foreach(page ${QUORVAL_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  string(REGEX MATCH "[1-9]$" section ${name})
  quorval_compress(${page} ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/compressed/${name}.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
quorval_compress(${CMAKE_SOURCE_DIR}/CHANGELOG ${CMAKE_BINARY_DIR}/compressed/changelog.gz)
quorval_compress(${CMAKE_BINARY_DIR}/changelog.Debian
                 ${CMAKE_BINARY_DIR}/compressed/changelog.Debian.gz)
# Built with the program, so that building the program alone leaves everything to install.
add_custom_target(quorval_compressed DEPENDS ${QUORVAL_COMPRESSED})
add_dependencies(quorval quorval_compressed)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/compressed/changelog.gz
              ${CMAKE_BINARY_DIR}/compressed/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# lintian's overrides, each with its reason; the static program's own only when it is static.
file(READ packaging/lintian-overrides QUORVAL_OVERRIDES)
if(QUORVAL_STATIC)
  file(READ packaging/lintian-overrides.static QUORVAL_STATIC_OVERRIDES)
  string(APPEND QUORVAL_OVERRIDES ${QUORVAL_STATIC_OVERRIDES})
endif()
file(WRITE ${CMAKE_BINARY_DIR}/lintian-overrides ${QUORVAL_OVERRIDES})
install(FILES ${CMAKE_BINARY_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME quorval)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorval)
set(CPACK_PACKAGE_CONTACT ${QUORVAL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUORVAL_DEBIAN_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert ANSI BBS screens into RIPscrip screens")
set(CPACK_PACKAGE_DESCRIPTION [=[
Quorval turns an ANSI display screen of a bulletin board system (a welcome
screen, a news bulletin, a menu) into a RIPscrip screen: callers with a
RIPscrip terminal see the ANSI art inside a graphical frame with panels,
two Continue buttons, the board's title and a credit line. Callers without
RIP are not affected; the .BBS file stays as it was.
.
It is run once per screen, from the directory that holds its QUORVAL.CFG,
and writes the RIP file beside the screen. The exit status tells a BBS
event whether the conversion succeeded.
.
quorval-view draws a RIP file as a caller's RIPscrip terminal shows it and
writes it as a PNG, with a warning for each thing a caller would not see as
meant: text cut at an edge, text window lines wrapped or scrolled away.]=])
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Installing and packaging take what is built and never start a build themselves.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
