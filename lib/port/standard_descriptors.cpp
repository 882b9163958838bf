#include "lib/port/standard_descriptors.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace velmora {

#ifdef _WIN32

// The C runtime sets up descriptors 0 to 2 at start whether or not the
// process has standard handles, so a file the program opens never gets one.
bool open_missing_standard_descriptors() { return true; }

#else

bool open_missing_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free descriptor; every lower one is open by
    // now, so that is fd itself.
    if (::open("/dev/null", O_RDWR) != fd) return false;
  }
  return true;
}

#endif

}  // namespace velmora
