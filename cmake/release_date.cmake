# The date of the release, for the manual pages' header and the Debian
# changelog, so that nobody types it:
#   VELMORA_RELEASE_DATE          2026-12-22
#   VELMORA_RELEASE_DATE_RFC2822  Tue, 22 Dec 2026 09:30:00 +0000
# It is the time of the commit built, so that every build of one commit
# gives the same bytes; SOURCE_DATE_EPOCH, where set, wins, as reproducible
# builds expect. Outside a git clone the time of configuring stands in.
set(velmora_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(velmora_epoch STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE velmora_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE velmora_git_status ERROR_QUIET)
    if(NOT velmora_git_status EQUAL 0)
      set(velmora_epoch "")
    endif()
  endif()
endif()
# string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH when it is set.
set(velmora_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT velmora_epoch STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${velmora_epoch}")
endif()
string(TIMESTAMP VELMORA_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP VELMORA_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${velmora_saved_epoch}")
