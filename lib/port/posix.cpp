// The port layer on POSIX systems (Linux; the web page's emscripten too).
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "lib/port/port.h"
#include "lib/port/system_text.h"

namespace velmora::port {
namespace {

// Read and write for everyone, less the umask, as for any new file.
constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

// The most chunks one writev takes (and what its vector on the stack
// holds); more are written in turns.
constexpr std::size_t kMostChunksPerCall = std::min<std::size_t>(IOV_MAX, 1024);

// A Chunk is a struct iovec under another name, so that a page's chunks
// reach writev(2) as they were gathered, with no copy into a vector.
static_assert(sizeof(Chunk) == sizeof(iovec), "a chunk is as large as an iovec");
static_assert(alignof(Chunk) == alignof(iovec), "a chunk is aligned as an iovec");
static_assert(offsetof(Chunk, bytes) == offsetof(iovec, iov_base), "a chunk's pointer lies where an iovec's does");
static_assert(offsetof(Chunk, length) == offsetof(iovec, iov_len), "a chunk's length lies where an iovec's does");
static_assert(sizeof(Chunk::length) == sizeof(iovec::iov_len), "a chunk's length is an iovec's");

const iovec* as_vectors(const Chunk* chunks) { return reinterpret_cast<const iovec*>(chunks); }

Error last_error() { return Error::of_system(static_cast<unsigned long>(errno)); }

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  return FileKind::kOther;
}

Error refusal_of(FileKind kind) {
  return Error::refused(kind == FileKind::kDirectory ? Error::Refusal::kIsFolder : Error::Refusal::kNotRegularFile);
}

// Opens name with flags and O_NONBLOCK, so that neither a FIFO nor a device
// can keep the open waiting, and asks the descriptor what it opened. A
// regular file keeps the flag: it has no effect on a regular file's reads
// and writes (open(2)), and clearing it would cost every page one more
// system call. O_TRUNC cuts only a regular file; a FIFO or a device is not
// cut. Anything but a regular file is closed again.
struct Opened {
  int fd = -1;
  FileKind kind = FileKind::kMissing;
  Error error;
};

// The flags every file is opened with: without waiting, never as the
// controlling terminal, and closed in any program this one would start.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

Opened open_without_waiting(const char* name, int flags) {
  Opened opened;
  const int fd = ::open(name, flags | kOpenFlags, kNewFileMode);
  if (fd < 0) {
    opened.error = last_error();
    // The system refuses a folder opened for writing (EISDIR), and a FIFO
    // without a reader or a socket (ENXIO, "No such device or address",
    // which would mislead): each is told as it is when opened at once.
    struct stat named {};
    if ((errno == EISDIR || errno == ENXIO) && ::stat(name, &named) == 0 && !S_ISREG(named.st_mode)) {
      opened.kind = kind_of(named.st_mode);
      opened.error = refusal_of(opened.kind);
    }
    return opened;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    opened.error = last_error();
  } else {
    opened.kind = kind_of(status.st_mode);
    if (opened.kind != FileKind::kRegular) {
      opened.error = refusal_of(opened.kind);
    } else {
      opened.fd = fd;
      return opened;
    }
  }
  ::close(fd);
  return opened;
}

// Steps past written bytes of the chunks from chunks[*done] at its byte
// *offset on: whole chunks first, then part of one.
void step_past(const Chunk* chunks, std::size_t written, std::size_t* done, std::size_t* offset) {
  while (written > 0) {
    const std::size_t rest_of_chunk = chunks[*done].length - *offset;
    if (written < rest_of_chunk) {
      *offset += written;
      return;
    }
    written -= rest_of_chunk;
    ++*done;
    *offset = 0;
  }
}

// Writes the chunks from their byte skip on, skip being what one call
// wrote of them already, in turns until all are written.
Error write_rest(FileHandle file, const Chunk* chunks, std::size_t count, std::size_t bytes, std::size_t skip) {
  iovec rest[kMostChunksPerCall];  // a batch whose first chunk a short write cut
  std::size_t done = 0;    // chunks written in full
  std::size_t offset = 0;  // bytes of chunks[done] written
  bytes -= skip;
  step_past(chunks, skip, &done, &offset);
  while (done < count) {
    if (chunks[done].length == offset) {
      ++done;
      offset = 0;
      continue;
    }
    const std::size_t batch = std::min(count - done, kMostChunksPerCall);
    const bool last_batch = batch == count - done;
    // The chunks are the system's own entries: the batch is written from
    // where it lies, unless a short write left part of its first chunk.
    const iovec* vectors = as_vectors(chunks + done);
    if (offset > 0) {
      std::copy(vectors, vectors + batch, rest);
      rest[0].iov_base = static_cast<char*>(rest[0].iov_base) + offset;
      rest[0].iov_len -= offset;
      vectors = rest;
    }
    // One chunk is one write(2), as the callers of old wrote it.
    const ssize_t written = batch == 1 ? ::write(file, vectors[0].iov_base, vectors[0].iov_len)
                                       : ::writev(file, vectors, static_cast<int>(batch));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return last_error();
    if (written == 0) return Error::of_system(EIO);  // nothing taken and no cause given
    // The rest taken whole in one call needs no walk.
    bytes -= static_cast<std::size_t>(written);
    if (last_batch && bytes == 0) return Error();
    step_past(chunks, static_cast<std::size_t>(written), &done, &offset);
  }
  return Error();
}


}  // namespace

std::string system_text(unsigned long code) { return runtime_text(static_cast<int>(code)); }

OpenedFile open_regular_file(const char* name) {
  const Opened opened = open_without_waiting(name, O_RDONLY);
  OpenedFile file;
  file.kind = opened.kind;
  file.error = opened.error;
  if (opened.fd < 0) return file;
  file.stream = ::fdopen(opened.fd, "rb");
  if (file.stream == nullptr) {
    file.kind = FileKind::kMissing;
    file.error = last_error();
    ::close(opened.fd);
  }
  return file;
}

CreatedFile create_regular_file(const char* name) {
  CreatedFile created;
  // A name that nothing stands at yet is made a new regular file, which
  // need not be asked what it is: a run into an empty folder, the usual
  // one, costs one system call a file. A name that exists, or a file that
  // could not be made so, is opened as any other and its descriptor asked.
  // Once a name was found to exist, the names that follow (the pages of a
  // run into the folder of an earlier one) are opened so at once, rather
  // than each tried first as a new file in vain.
  static bool names_exist = false;
  if (!names_exist) {
    if (const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, kNewFileMode); fd >= 0) {
      created.file = fd;
      created.kind = FileKind::kRegular;
      return created;
    }
    names_exist = errno == EEXIST;
  }
  const Opened opened = open_without_waiting(name, O_WRONLY | O_CREAT | O_TRUNC);
  created.file = opened.fd < 0 ? kNoFile : opened.fd;
  created.kind = opened.kind;
  created.error = opened.error;
  return created;
}

Error write_chunks(FileHandle file, const Chunk* chunks, std::size_t count, std::size_t bytes) {
  // The usual case, a page in one call that takes it whole, with no loop
  // and no copy of the vector on the stack.
  if (count > 1 && count <= kMostChunksPerCall && bytes > 0) {
    const ssize_t written = ::writev(file, as_vectors(chunks), static_cast<int>(count));
    if (written > 0 && static_cast<std::size_t>(written) == bytes) return Error();
    if (written == 0) return Error::of_system(EIO);  // nothing taken and no cause given
    if (written < 0 && errno != EINTR) return last_error();
    return write_rest(file, chunks, count, bytes, written > 0 ? static_cast<std::size_t>(written) : 0);
  }
  return write_rest(file, chunks, count, bytes, 0);
}

Error close_file(FileHandle file) { return ::close(file) == 0 ? Error() : last_error(); }

PathStatus look_up_path(const char* name) {
  PathStatus path;
  struct stat status {};
  if (::stat(name, &status) != 0) {
    path.error = last_error();
    return path;
  }
  path.kind = S_ISDIR(status.st_mode) ? PathKind::kFolder : PathKind::kOther;
  return path;
}

char path_separator() { return '/'; }

bool ends_folder_part(char c) { return c == '/'; }

bool is_lead_byte(char /*c*/) { return false; }

std::string full_path(const char* /*name*/) { return std::string(); }

struct FolderNames::Handle {
  DIR* folder;
};

FolderNames::FolderNames(const std::string& prefix) {
  DIR* folder = ::opendir(prefix.empty() ? "." : prefix.c_str());
  if (folder != nullptr) handle_ = std::make_unique<Handle>(Handle{folder});
}

FolderNames::~FolderNames() {
  if (handle_ != nullptr) ::closedir(handle_->folder);
}

const char* FolderNames::next() {
  if (handle_ == nullptr) return nullptr;
  const dirent* entry = ::readdir(handle_->folder);
  return entry == nullptr ? nullptr : entry->d_name;
}

bool open_missing_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free descriptor; every lower one is open by
    // now, so that is fd itself.
    if (::open("/dev/null", O_RDWR) != fd) return false;
  }
  return true;
}

void prepare_console() {}

bool alone_on_console() { return false; }

void wait_before_window_closes(std::FILE* /*console*/) {}

unsigned console_code_page() { return 0; }

}  // namespace velmora::port
