#include "lib/port/regular_file.h"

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
  if (kind_of(named.st_mode) != FileKind::kRegular) {
    OpenedFile opened;
    opened.kind = kind_of(named.st_mode);
    return opened;
  }
  *fd = ::_open(name, _O_RDONLY | _O_BINARY);
  if (*fd < 0) return failed(errno);
  struct _stat64 status {};
  if (::_fstat64(*fd, &status) != 0) return failed(errno);
  OpenedFile opened;
  opened.kind = kind_of(status.st_mode);
  return opened;
}

// Binary, so that the CR LF a page is written with reaches the file as it
// is. No name the run writes is a device name, so the open cannot wait; the
// descriptor is still asked what it opened.
OpenedFile create_descriptor(const char* name, int* fd) {
  *fd = ::_open(name, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (*fd < 0) return failed(errno);
  struct _stat64 status {};
  if (::_fstat64(*fd, &status) != 0) return failed(errno);
  OpenedFile opened;
  opened.kind = kind_of(status.st_mode);
  return opened;
}

void close_descriptor(int fd) { ::_close(fd); }

std::FILE* stream_of(int fd) { return ::_fdopen(fd, "rb"); }

#else

// Read and write for everyone, less the umask, as for any new file.
constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

// Opens name with flags and O_NONBLOCK, so that neither a FIFO nor a device
// can keep the open waiting, and asks the descriptor what it opened. A
// regular file never blocks, and its descriptor is given plain flags back:
// F_SETFL takes only the status flags, and of those flags holds none but
// what the caller asked for. O_TRUNC cuts only a regular file; a FIFO or a
// device is not cut.
OpenedFile open_without_waiting(const char* name, int flags, int* fd) {
  *fd = ::open(name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kNewFileMode);
  if (*fd < 0) return failed(errno);
  struct stat status {};
  if (::fstat(*fd, &status) != 0) return failed(errno);
  OpenedFile opened;
  opened.kind = kind_of(status.st_mode);
  if (opened.kind == FileKind::kRegular && ::fcntl(*fd, F_SETFL, flags) == -1) return failed(errno);
  return opened;
}

OpenedFile open_descriptor(const char* name, int* fd) { return open_without_waiting(name, O_RDONLY, fd); }

OpenedFile create_descriptor(const char* name, int* fd) {
  return open_without_waiting(name, O_WRONLY | O_CREAT | O_TRUNC, fd);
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
    opened = failed(errno);
  }
  if (fd >= 0) close_descriptor(fd);
  return opened;
}

int create_regular_file(const char* name) {
  int fd = -1;
  const OpenedFile created = create_descriptor(name, &fd);
  if (created.kind == FileKind::kRegular) return fd;
  if (fd >= 0) close_descriptor(fd);
  return -1;
}

}  // namespace velmora
