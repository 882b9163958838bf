# Installation (cmake --install) and the Debian package (cpack -G DEB).
# Included at the end of the top CMakeLists.txt, once the target velmora exists.

include(GNUInstallDirs)

# VELMORA_PROGRAMS, from the top CMakeLists.txt.
install(TARGETS ${VELMORA_PROGRAMS} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# A stripped install (cmake --install --strip, and the package) also drops
# .comment, which holds only the compilers' names, as Debian's own packages do.
if(CMAKE_OBJCOPY)
  foreach(program IN LISTS VELMORA_PROGRAMS)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
    COMMAND_ERROR_IS_FATAL ANY)
endif()")
  endforeach()
endif()

# Manual pages: man/NAME.1 reads as it stands (man -l man/velmora.1), and
# the build fills in what project() and the release date say: the header
# line's date and "velmora VERSION", and the title string Vt, which the
# source gives without its number ("Velmora version"), gets the version as
# the title shows it. Then each is compressed as Debian policy wants; gzip -n
# leaves the file name and time stamp out of the header, so every build
# yields the same bytes.
find_program(VELMORA_GZIP gzip)
include(cmake/release_date.cmake)

# Installs man/NAME.1 in section 1, filled in and compressed.
function(velmora_man_page name)
  set(source "${PROJECT_SOURCE_DIR}/man/${name}.1")
  set(configured "${PROJECT_BINARY_DIR}/man/${name}.1")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  file(READ "${source}" page)
  string(REGEX REPLACE "^\\.TH ([^ ]+) 1 \"\" \"velmora\""
         ".TH \\1 1 ${VELMORA_RELEASE_DATE} \"velmora ${PROJECT_VERSION}\"" filled "${page}")
  if(filled STREQUAL page)
    message(FATAL_ERROR "${source} does not begin with .TH NAME 1 \"\" \"velmora\"")
  endif()
  string(REGEX REPLACE "\n\\.ds Vt ([^\n]*)\n" "\n.ds Vt \\1 ${VELMORA_VERSION_TWO_DECIMALS}\n"
         filled "${filled}")
  file(CONFIGURE OUTPUT "${configured}" CONTENT "${filled}" @ONLY)
  if(VELMORA_GZIP)
    add_custom_command(
      OUTPUT "${configured}.gz"
      COMMAND "${VELMORA_GZIP}" -9nkf "${configured}"
      DEPENDS "${configured}"
      COMMENT "Compressing the manual page ${name}.1"
      VERBATIM)
    add_custom_target(${name}_man ALL DEPENDS "${configured}.gz")
    install(FILES "${configured}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  else()
    install(FILES "${configured}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  endif()
endfunction()

velmora_man_page(velmora)
velmora_man_page(velmora-check)

# The sample question files: the one the manual page's examples start from,
# and one with explanations for --study.
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/examples/questions.txt"
              "${CMAKE_CURRENT_SOURCE_DIR}/examples/study-questions.txt"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples")

# The web page (make web), for the machines that cannot run programs, where
# the build is told where it is (VELMORA_WEB_PAGE).
if(VELMORA_WEB_PAGE)
  install(FILES "${VELMORA_WEB_PAGE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/velmora")
endif()

set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@example.org>")

# The licence, in Debian's machine-readable copyright format, made from
# LICENSE (cmake/license.cmake). Installed by cmake --install too, under the
# same name.
include(cmake/license.cmake)
configure_file(cmake/debian/copyright.in "${PROJECT_BINARY_DIR}/doc/copyright" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/doc/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# Files that only the Debian package carries, staged in debian-only/ as they
# lie in the package (under /usr) and added by CPack beside what the install
# rules put there: Debian's changelog of the package, compressed like the
# manual pages, and lintian's overrides, each with its reason. The revision
# is the package's own release of the same upstream version; a package with
# a revision is not a native one, so its changelog is changelog.Debian.gz.
set(VELMORA_DEBIAN_REVISION 1)
set(VELMORA_DEBIAN_ONLY "${PROJECT_BINARY_DIR}/debian-only")
set(VELMORA_CHANGELOG "${PROJECT_BINARY_DIR}/doc/changelog.Debian")
set(VELMORA_CHANGELOG_STAGED "${VELMORA_DEBIAN_ONLY}/usr/${CMAKE_INSTALL_DOCDIR}/changelog.Debian.gz")
configure_file(cmake/debian/changelog.in "${VELMORA_CHANGELOG}" @ONLY)
configure_file(cmake/debian/lintian-overrides "${VELMORA_DEBIAN_ONLY}/usr/share/lintian/overrides/velmora" COPYONLY)
if(VELMORA_GZIP)
  add_custom_command(
    OUTPUT "${VELMORA_CHANGELOG_STAGED}"
    COMMAND "${VELMORA_GZIP}" -9nkf "${VELMORA_CHANGELOG}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${VELMORA_CHANGELOG}.gz" "${VELMORA_CHANGELOG_STAGED}"
    DEPENDS "${VELMORA_CHANGELOG}"
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
  add_custom_target(velmora_changelog ALL DEPENDS "${VELMORA_CHANGELOG_STAGED}")
endif()
set(CPACK_INSTALLED_DIRECTORIES "${VELMORA_DEBIAN_ONLY};.")

# Debian package. The architecture is left to CPack, which asks
# dpkg --print-architecture; the file is named
# velmora_<version>-<revision>_<architecture>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${VELMORA_DEBIAN_REVISION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "make a small web site of four-choice English questions")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora reads a Shift_JIS text file with one four-choice English question
on each line (number, question with a gap, four choices, answer and a short
note) and writes a static study site into the current directory: a question
page with a seconds counter and an answer page for every question, an index
page with links to all questions, and a stylesheet. It is meant for teachers
who prepare drill questions for their learners.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps (from dpkg-dev) fills Depends from the shared libraries that
# the binaries link: none, as they are linked statically (the top
# CMakeLists.txt), so the package depends on nothing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
