// The port layer on Windows (velmora.exe and velmora-check.exe, built with
// mingw-w64). Output files are created and written with the system's own
// calls, so that a failure keeps GetLastError()'s cause, and handed to the C
// runtime as descriptors for the writers; the question file is opened
// through the C runtime, whose errno velmora-check prints.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "lib/port/port.h"
#include "lib/port/system_text.h"

namespace velmora::port {
namespace {

// What write_chunks gathers a page's chunks into for its one WriteFile:
// more than any page of a run takes. One run writes one file at a time.
constexpr std::size_t kGatherSize = 65536;
char gathered[kGatherSize];

// Room for the longest text FormatMessage gives for a system error.
constexpr DWORD kSystemTextSize = 512;

// How much typed text read_enter takes at a time.
constexpr DWORD kTypedChunkSize = 64;

Error last_error() { return Error::of_system(GetLastError()); }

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

Error refusal_of(FileKind kind) {
  return Error::refused(kind == FileKind::kDirectory ? Error::Refusal::kIsFolder : Error::Refusal::kNotRegularFile);
}

bool is_folder_attributes(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Hands handle, a file on a disk, to the C runtime as a binary descriptor;
// anything else (a console, a pipe, a device) is closed and told by kind.
struct Adopted {
  int fd = -1;
  FileKind kind = FileKind::kMissing;
  Error error;
};

Adopted adopt(HANDLE handle, int flags) {
  Adopted adopted;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    adopted.kind = FileKind::kOther;
    adopted.error = refusal_of(adopted.kind);
    return adopted;
  }
  adopted.fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags | _O_BINARY);
  if (adopted.fd < 0) {
    adopted.error = Error::of_runtime(errno);
    CloseHandle(handle);
    return adopted;
  }
  adopted.kind = FileKind::kRegular;
  return adopted;
}

// Writes length bytes at bytes with as many WriteFile calls as it takes
// (one for a file on a disk).
Error write_all(HANDLE handle, const char* bytes, std::size_t length) {
  while (length > 0) {
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(length, kGatherSize));
    DWORD written = 0;
    if (WriteFile(handle, bytes, asked, &written, nullptr) == 0) return last_error();
    if (written == 0) return Error::of_system(ERROR_WRITE_FAULT);  // nothing taken and no cause given
    bytes += written;
    length -= written;
  }
  return Error();
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Reads console input up to the end of a line, bypassing the stream's buffer
// so that what was typed earlier cannot stand in for the Enter.
void read_enter(HANDLE input) {
  FlushConsoleInputBuffer(input);
  char typed[kTypedChunkSize];
  DWORD count = 0;
  while (ReadConsoleA(input, typed, sizeof typed, &count, nullptr) != 0 && count > 0) {
    for (DWORD i = 0; i < count; ++i)
      if (typed[i] == '\n' || typed[i] == '\r') return;
  }
}

}  // namespace

std::string system_text(unsigned long code) {
  char text[kSystemTextSize];
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD length = FormatMessageA(flags, nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                text, sizeof text, nullptr);
  // A Windows without English texts gives its own language's.
  if (length == 0) length = FormatMessageA(flags, nullptr, static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' ')) --length;
  return std::string(text, length);
}

// Through the C runtime, so that the cause is its errno, as velmora-check
// has always told it on standard output ("No such file or directory"). The
// name is asked first: opening a device such as COM1 could wait, and a
// folder is told as a folder. The descriptor is then asked what it opened.
OpenedFile open_regular_file(const char* name) {
  OpenedFile file;
  struct _stat64 named {};
  if (::_stat64(name, &named) != 0) {
    file.error = Error::of_runtime(errno);
    return file;
  }
  file.kind = kind_of(named.st_mode);
  if (file.kind != FileKind::kRegular) {
    file.error = refusal_of(file.kind);
    return file;
  }
  const int fd = ::_open(name, _O_RDONLY | _O_BINARY);
  struct _stat64 opened {};
  if (fd < 0 || ::_fstat64(fd, &opened) != 0) {
    file.kind = FileKind::kMissing;
    file.error = Error::of_runtime(errno);
  } else if (kind_of(opened.st_mode) != FileKind::kRegular) {
    file.kind = kind_of(opened.st_mode);
    file.error = refusal_of(file.kind);
  } else {
    file.stream = ::_fdopen(fd, "rb");
    if (file.stream != nullptr) return file;
    file.kind = FileKind::kMissing;
    file.error = Error::of_runtime(errno);
  }
  if (fd >= 0) ::_close(fd);
  return file;
}

// Created, or cut, as the C runtime's _open does for O_CREAT | O_TRUNC. A
// folder of that name is refused by the system; it is told as a folder.
CreatedFile create_regular_file(const char* name) {
  CreatedFile created;
  HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    created.error = last_error();
    if (is_folder_attributes(GetFileAttributesA(name))) {
      created.kind = FileKind::kDirectory;
      created.error = refusal_of(created.kind);
    }
    return created;
  }
  const Adopted adopted = adopt(handle, _O_WRONLY);
  created.file = adopted.fd < 0 ? kNoFile : adopted.fd;
  created.kind = adopted.kind;
  created.error = adopted.error;
  return created;
}

// bytes is not needed here: the chunks are copied, and WriteFile is asked
// again for whatever it left.
Error write_chunks(FileHandle file, const Chunk* chunks, std::size_t count, std::size_t /*bytes*/) {
  // The runtime keeps the HANDLE as an integer.
  auto* const handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));  // NOLINT(performance-no-int-to-ptr)
  if (handle == INVALID_HANDLE_VALUE) return Error::of_runtime(errno);
  if (count == 1) return write_all(handle, static_cast<const char*>(chunks[0].bytes), chunks[0].length);
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char* bytes = static_cast<const char*>(chunks[i].bytes);
    std::size_t length = chunks[i].length;
    while (length > 0) {
      if (used == kGatherSize) {
        if (const Error error = write_all(handle, gathered, used); error.failed()) return error;
        used = 0;
      }
      const std::size_t room = std::min(length, kGatherSize - used);
      std::memcpy(gathered + used, bytes, room);
      used += room;
      bytes += room;
      length -= room;
    }
  }
  return write_all(handle, gathered, used);
}

Error close_file(FileHandle file) { return _close(file) == 0 ? Error() : Error::of_runtime(errno); }

// GetFileAttributes, unlike stat in msvcrt, takes a folder with a separator
// at its end ("C:\work\").
PathStatus look_up_path(const char* name) {
  PathStatus path;
  const DWORD attributes = GetFileAttributesA(name);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    path.error = last_error();
    return path;
  }
  path.kind = is_folder_attributes(attributes) ? PathKind::kFolder : PathKind::kOther;
  return path;
}

char path_separator() { return '\\'; }

bool ends_folder_part(char c) { return c == '\\' || c == '/' || c == ':'; }

// Names reach the program in the ANSI code page, whose double-byte
// characters may end in 0x5C, the backslash.
bool is_lead_byte(char c) { return IsDBCSLeadByte(static_cast<BYTE>(c)) != 0; }

std::string full_path(const char* name) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(*name == '\0' ? "." : name, sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return std::string();
  return std::string(full, length);
}

// Every name of the folder: FindFirstFile gives the first, FindNextFile the
// rest.
struct FolderNames::Handle {
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAA found{};
  bool first_unread = true;  // found holds the first name, not yet given out
};

FolderNames::FolderNames(const std::string& prefix) : handle_(std::make_unique<Handle>()) {
  handle_->find = FindFirstFileA((prefix + "*").c_str(), &handle_->found);
  if (handle_->find == INVALID_HANDLE_VALUE) handle_.reset();
}

FolderNames::~FolderNames() {
  if (handle_ != nullptr) FindClose(handle_->find);
}

const char* FolderNames::next() {
  if (handle_ == nullptr) return nullptr;
  if (!handle_->first_unread && FindNextFileA(handle_->find, &handle_->found) == 0) return nullptr;
  handle_->first_unread = false;
  return handle_->found.cFileName;
}

// The C runtime sets up descriptors 0 to 2 at start whether or not the
// process has standard handles, so a file the program opens never gets one.
bool open_missing_standard_descriptors() { return true; }

void prepare_console() {
  _setmode(_fileno(stdin), _O_TEXT);
  _setmode(_fileno(stdout), _O_TEXT);
}

bool alone_on_console() {
  DWORD processes[2] = {};
  const DWORD process_count = GetConsoleProcessList(processes, 2);
  return should_wait_for_enter(process_count, is_console(GetStdHandle(STD_INPUT_HANDLE)),
                               is_console(GetStdHandle(STD_OUTPUT_HANDLE)));
}

void wait_before_window_closes(std::FILE* console) {
  if (!alone_on_console()) return;
  std::fputs("Press Enter to close this window.", console);
  std::fflush(console);
  read_enter(GetStdHandle(STD_INPUT_HANDLE));
}

unsigned console_code_page() {
  const UINT code_page = GetConsoleOutputCP();
  return code_page != 0 ? code_page : GetACP();
}

}  // namespace velmora::port
