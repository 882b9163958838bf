/*
 * Opens a file by name for binary reading, but hands out a stream only when it is a regular file.
 * The platform's open_descriptor finds the kind or the error and stores any descriptor it opened;
 * open_regular_file then wraps that descriptor in a stream or closes it.
 */
#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace velmora {
namespace {

// The mask rather than S_ISREG and S_ISDIR, which MSVC's headers lack.
FileKind kind_of(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return FileKind::kRegular;
    case S_IFDIR:
      return FileKind::kDirectory;
    default:
      return FileKind::kOther;
  }
}

OpenedFile failed(int error) {
  OpenedFile opened;
  opened.error = error;
  return opened;
}

#ifdef _WIN32

OpenedFile open_descriptor(const char* name, int* fd) {
  struct _stat64 named {};
  if (::_stat64(name, &named) != 0) return failed(errno);
  // Decided by name before opening, so that a folder or a device is not opened at all.
  if (kind_of(named.st_mode) != FileKind::kRegular) {
    OpenedFile opened;
    opened.kind = kind_of(named.st_mode);
    return opened;
  }
  *fd = ::_open(name, _O_RDONLY | _O_BINARY);
  if (*fd < 0) return failed(errno);
  // Asks again through the descriptor, since the name may have come to mean another file since the
  // first look.
  struct _stat64 status {};
  if (::_fstat64(*fd, &status) != 0) return failed(errno);
  OpenedFile opened;
  opened.kind = kind_of(status.st_mode);
  return opened;
}

void close_descriptor(int fd) { ::_close(fd); }

std::FILE* stream_of(int fd) { return ::_fdopen(fd, "rb"); }

#else

// O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
// terminal from becoming the controlling one.
OpenedFile open_descriptor(const char* name, int* fd) {
  *fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (*fd < 0) return failed(errno);
  struct stat status {};
  if (::fstat(*fd, &status) != 0) return failed(errno);
  OpenedFile opened;
  opened.kind = kind_of(status.st_mode);
  // A regular file never blocks; reading it is plain from here on.
  const int flags = ::fcntl(*fd, F_GETFL);
  if (opened.kind == FileKind::kRegular && (flags == -1 || ::fcntl(*fd, F_SETFL, flags & ~O_NONBLOCK) == -1))
    return failed(errno);
  return opened;
}

void close_descriptor(int fd) { ::close(fd); }

std::FILE* stream_of(int fd) { return ::fdopen(fd, "rb"); }

#endif

}  // namespace

OpenedFile open_regular_file(const char* name) {
  int fd = -1;
  OpenedFile opened = open_descriptor(name, &fd);
  if (opened.kind == FileKind::kRegular) {
    opened.stream = stream_of(fd);
    if (opened.stream != nullptr) return opened;
    // Takes errno before close_descriptor can change it; without a stream the descriptor is still
    // ours to close.
    opened = failed(errno);
  }
  if (fd >= 0) close_descriptor(fd);
  return opened;
}

}  // namespace velmora
