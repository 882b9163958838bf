# The icon and the version resource (VERSIONINFO) of each Windows program,
# compiled by the resource compiler (mingw's windres in a cross build). The
# product and version come from project(), the copyright and the licence's
# name from LICENSE. Included at the end of the top CMakeLists.txt, once the
# programs exist.
enable_language(RC)
include(cmake/license.cmake)

set(VELMORA_ICON "${CMAKE_CURRENT_LIST_DIR}/velmora.ico")

# Gives program its resource, with description as its FileDescription.
function(velmora_windows_resource program description)
  set(VELMORA_RC_PROGRAM "${program}")
  set(VELMORA_RC_DESCRIPTION "${description}")
  set(rc "${PROJECT_BINARY_DIR}/generated/${program}.rc")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/program.rc.in" "${rc}" @ONLY)
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${VELMORA_ICON}")
  target_sources(${program} PRIVATE "${rc}")
endfunction()

velmora_windows_resource(velmora "Velmora: makes a study site of four-choice questions")
velmora_windows_resource(velmora-check "Velmora check: names the mistakes in a question file")
