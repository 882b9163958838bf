# Installation (cmake --install) and the Debian package (cpack -G DEB).
# Included at the end of the top CMakeLists.txt, once the target velmora exists.

include(GNUInstallDirs)

install(TARGETS velmora velmora-check RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# Debian policy wants manual pages compressed. gzip -n leaves the file name
# and time stamp out of the header, so every build yields the same bytes.
set(VELMORA_MAN_SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/man/velmora.1")
set(VELMORA_MAN_STAGED "${CMAKE_CURRENT_BINARY_DIR}/man/velmora.1")
find_program(VELMORA_GZIP gzip)
if(VELMORA_GZIP)
  add_custom_command(
    OUTPUT "${VELMORA_MAN_STAGED}.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${VELMORA_MAN_SOURCE}" "${VELMORA_MAN_STAGED}"
    COMMAND "${VELMORA_GZIP}" -9nf "${VELMORA_MAN_STAGED}"
    DEPENDS "${VELMORA_MAN_SOURCE}"
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(velmora_man ALL DEPENDS "${VELMORA_MAN_STAGED}.gz")
  install(FILES "${VELMORA_MAN_STAGED}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
else()
  install(FILES "${VELMORA_MAN_SOURCE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()

# velmora-check's page takes the version from project(): configured, then
# compressed the same way.
set(VELMORA_CHECK_MAN_STAGED "${CMAKE_CURRENT_BINARY_DIR}/man/velmora-check.1")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/man/velmora-check.1" "${VELMORA_CHECK_MAN_STAGED}" @ONLY)
if(VELMORA_GZIP)
  add_custom_command(
    OUTPUT "${VELMORA_CHECK_MAN_STAGED}.gz"
    COMMAND "${VELMORA_GZIP}" -9nkf "${VELMORA_CHECK_MAN_STAGED}"
    DEPENDS "${VELMORA_CHECK_MAN_STAGED}"
    COMMENT "Compressing the manual page of velmora-check"
    VERBATIM)
  add_custom_target(velmora_check_man ALL DEPENDS "${VELMORA_CHECK_MAN_STAGED}.gz")
  install(FILES "${VELMORA_CHECK_MAN_STAGED}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
else()
  install(FILES "${VELMORA_CHECK_MAN_STAGED}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()

# The sample question file, which the manual page's examples start from.
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/examples/questions.txt"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples")

# Debian package. The architecture is left to CPack, which asks
# dpkg --print-architecture; with no package release set, the file is named
# velmora_<version>_<architecture>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@example.org>")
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
# dpkg-shlibdeps (from dpkg-dev) fills Depends from the libraries that the
# binary links, so the package names the right libc and libstdc++ versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

include(CPack)
