# The Windows zip (cpack -G ZIP): the programs, the web page, the sample
# question file, the README, the licence and a quick start in Japanese, side
# by side in one folder, so that a teacher unpacks it and runs velmora.exe
# where it lies.
# Included at the end of the top CMakeLists.txt, once the programs exist.

# VELMORA_PROGRAMS, from the top CMakeLists.txt.
install(TARGETS ${VELMORA_PROGRAMS} RUNTIME DESTINATION .)

# Text files get names that Explorer opens in Notepad.
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/examples/questions.txt"
              "${CMAKE_CURRENT_SOURCE_DIR}/examples/study-questions.txt" DESTINATION .)
# The README for Windows users, a Windows text (CR LF) like the quick start.
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/docs/readme-windows.txt" DESTINATION . RENAME README.txt)
# The licence as a Windows text too: LICENSE with every LF made CR LF.
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE" velmora_license)
string(REPLACE "\n" "\r\n" velmora_license "${velmora_license}")
file(WRITE "${PROJECT_BINARY_DIR}/generated/LICENSE.txt" "${velmora_license}")
install(FILES "${PROJECT_BINARY_DIR}/generated/LICENSE.txt" DESTINATION .)
# Shift_JIS with CR LF, for Notepad on a Japanese Windows.
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/docs/quickstart-ja.txt" DESTINATION .
        RENAME QUICKSTART-ja.txt)
# The web page (make web), for the PCs that cannot run programs; make windows
# builds it first and names it in VELMORA_WEB_PAGE.
if(VELMORA_WEB_PAGE)
  install(FILES "${VELMORA_WEB_PAGE}" DESTINATION .)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "velmora-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

include(CPack)
