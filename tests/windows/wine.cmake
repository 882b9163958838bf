# Every test of a Windows build runs velmora.exe through the emulator (wine),
# quietly, in a prefix of its own inside the build directory that the fixture
# below makes once, and as on a Japanese Windows: under a ja_JP.UTF-8 locale
# wine gives the process code page 932. The prefix goes without the .NET and
# HTML engines, which wineboot would otherwise look for (and offer to fetch).
set(VELMORA_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
get_filename_component(velmora_wine_dir "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
find_program(VELMORA_WINESERVER wineserver HINTS "${velmora_wine_dir}" REQUIRED)
set(VELMORA_RUNNER_ARGS --runner "${CMAKE_CROSSCOMPILING_EMULATOR}" --console-crlf)
set(VELMORA_WINE_ENVIRONMENT
  WINEDEBUG=-all "WINEPREFIX=${VELMORA_WINEPREFIX}" WINEDLLOVERRIDES=mscoree,mshtml=
  LC_ALL=ja_JP.UTF-8)

add_test(NAME windows.wineboot
  COMMAND "${VELMORA_BASH}" "${CMAKE_CURRENT_LIST_DIR}/wineboot.sh"
          "${CMAKE_CROSSCOMPILING_EMULATOR}")
set_tests_properties(windows.wineboot PROPERTIES
  FIXTURES_SETUP wine ENVIRONMENT "${VELMORA_WINE_ENVIRONMENT}" TIMEOUT 300 LABELS windows)

# Stops the server that wineboot.sh keeps for the tests, once they are done.
add_test(NAME windows.wineserver_stop COMMAND "${VELMORA_WINESERVER}" -k)
set_tests_properties(windows.wineserver_stop PROPERTIES
  FIXTURES_CLEANUP wine ENVIRONMENT "${VELMORA_WINE_ENVIRONMENT}" LABELS windows)

# Runs the named tests under wine, after the prefix is made.
function(velmora_under_wine)
  set_tests_properties(${ARGN} PROPERTIES
    FIXTURES_REQUIRED wine ENVIRONMENT "${VELMORA_WINE_ENVIRONMENT}")
endfunction()
