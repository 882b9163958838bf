# What LICENSE says, read once for the Debian copyright file and the Windows
# programs' version resource:
#   VELMORA_LICENSE_NAME       its first line, "MIT License"
#   VELMORA_COPYRIGHT_HOLDERS  what follows "Copyright (c) " on its copyright line
#   VELMORA_LICENSE_TEXT       the text from the permission notice on, in the
#                              Debian copyright format: each line indented,
#                              each empty line a lone dot
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" velmora_license_lines)
list(GET velmora_license_lines 0 VELMORA_LICENSE_NAME)
set(VELMORA_COPYRIGHT_HOLDERS "")
set(VELMORA_LICENSE_TEXT "")
set(velmora_in_text OFF)
foreach(line IN LISTS velmora_license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(VELMORA_COPYRIGHT_HOLDERS "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Permission ")
    set(velmora_in_text ON)
  endif()
  if(velmora_in_text)
    if(line STREQUAL "")
      string(APPEND VELMORA_LICENSE_TEXT " .\n")
    else()
      string(APPEND VELMORA_LICENSE_TEXT " ${line}\n")
    endif()
  endif()
endforeach()
if(VELMORA_COPYRIGHT_HOLDERS STREQUAL "" OR VELMORA_LICENSE_TEXT STREQUAL "")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line or no permission notice")
endif()
string(STRIP "${VELMORA_LICENSE_TEXT}" VELMORA_LICENSE_TEXT)
set(VELMORA_LICENSE_TEXT " ${VELMORA_LICENSE_TEXT}")
