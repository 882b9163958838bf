// Everything velmora and velmora-check ask of the operating system: opening
// the question file, creating and writing output files, looking at names and
// folders, the console and the standard descriptors. One source per system
// holds the calls (posix.cpp, windows.cpp; CMake builds the one that fits),
// so that no other file of the library or of the programs knows which system
// it runs on.
//
// Every call that can fail returns its cause as an Error beside what it
// returns, so that whoever reports the failure can say why.
#ifndef VELMORA_LIB_PORT_PORT_H_
#define VELMORA_LIB_PORT_PORT_H_

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace velmora::port {

// Why a call failed: the system's own cause (errno on POSIX, GetLastError()
// on Windows, or for what the C runtime does there, its errno), or one of a
// few refusals of this layer's own that no system call made. A default
// Error is no failure.
class Error {
 public:
  // The refusals of this layer's own, each told in plain words.
  enum class Refusal : unsigned char {
    kIsFolder,        // a file was asked for and the name is a folder
    kNotRegularFile,  // a FIFO, a device or a socket where a file was asked for
    kNotFolder,       // a folder was asked for and the name is something else
  };

  Error() = default;
  // The system's own code: errno on POSIX, GetLastError() on Windows; 0 is
  // no failure.
  static Error of_system(unsigned long code) { return Error(code == 0 ? Source::kNone : Source::kSystem, code); }
  // errno as the C runtime sets it (a stream's fread); the same as
  // of_system on POSIX.
  static Error of_runtime(int errno_value) {
    return Error(errno_value == 0 ? Source::kNone : Source::kRuntime, static_cast<unsigned long>(errno_value));
  }
  static Error refused(Refusal refusal) { return Error(Source::kRefusal, static_cast<unsigned long>(refusal)); }

  bool failed() const { return source_ != Source::kNone; }

 private:
  friend std::string describe(Error error);
  enum class Source : unsigned char { kNone, kSystem, kRuntime, kRefusal };
  Error(Source source, unsigned long code) : source_(source), code_(code) {}

  Source source_ = Source::kNone;
  unsigned long code_ = 0;  // errno, GetLastError() or the Refusal
};

// The cause as one line of English with no line end, for a teacher to read:
// strerror on POSIX ("Permission denied"); FormatMessage in English on
// Windows, its trailing CR LF removed ("Access is denied."); a refusal in
// plain words ("Is a folder, not a file"). A code the system has no text
// for is told by its number. Allocates, so it is for the line that reports
// a failure, never for a page.
std::string describe(Error error);

// Tells why, after a refusal told on standard output, in the form of the
// BSD err(3) family: "PROGRAM: NAME: CAUSE" and a line end on stream, CAUSE
// being describe(error) and NAME the file or folder as the user gave it.
// Nothing when stream is nullptr or error is no failure.
void tell_cause(std::FILE* stream, const char* program, const char* name, Error error);

// ---- Files

// An open file: a descriptor of the C runtime on every system, as stdio and
// TextOut take it. On Windows write_chunks asks the runtime for the file's
// HANDLE and writes with WriteFile.
using FileHandle = int;
constexpr FileHandle kNoFile = -1;

enum class FileKind {
  kMissing,  // no such name, or it cannot be opened (error tells why)
  kRegular,  // the only kind a question file or an output file may be
  kDirectory,
  kOther,  // a pipe, a FIFO, a device, a socket
};

struct OpenedFile {
  std::FILE* stream = nullptr;  // for reading in binary, only for kRegular; the caller closes it
  FileKind kind = FileKind::kMissing;
  Error error;  // why it is not kRegular: the system's cause, or a refusal for a folder or a FIFO
};

// Opens name for reading, for the question file. Only a regular file will
// do: velmora reads the question file whole before it writes a page, and
// velmora-check reads it as velmora does; a pipe or a device gives other
// bytes each time it is read, and opening a FIFO can wait for ever for the
// other end. What was opened is looked at, not the name again, so that
// nothing can be swapped in between: on POSIX the name is opened without
// waiting (a FIFO without a writer opens at once), then its descriptor is
// asked what it is. On Windows, where opening a device such as COM1 can
// wait, the name is asked first as well. Anything but a regular file is
// closed again and told by its kind.
OpenedFile open_regular_file(const char* name);

struct CreatedFile {
  FileHandle file = kNoFile;  // for writing in binary; the caller closes it with close_file
  FileKind kind = FileKind::kMissing;  // kRegular when created; else what stands in the way
  Error error;  // why it is not kRegular: the system's cause, or a refusal for what stands in the way
};

// Creates name for writing, or replaces the regular file of that name. Only
// a regular file is written: a FIFO, a socket, a device or a folder of that
// name is refused and left as it was, and told by its kind (file is then
// kNoFile). A name that nothing stands at is created as a new file, which
// is regular without asking; any other is opened, as for reading, without
// waiting and its descriptor asked what it is, so a FIFO without a reader
// is refused at once. A symlink to a regular file is followed. The file is binary: the
// bytes written reach it unchanged, CR LF included. On Windows every name a
// run writes is a file of a folder, never a device name.
CreatedFile create_regular_file(const char* name);

// One run of bytes to be written, laid out as the system's own entry of a
// gather write: on POSIX exactly a struct iovec (posix.cpp asserts it when
// it is compiled), so that an array of chunks goes to writev(2) as it
// stands; on Windows a plain pointer and length that write_chunks copies
// from. A writer fills an array of them as it gathers a page.
struct Chunk {
  const void* bytes;
  std::size_t length;
};

// Writes chunks[0] to chunks[count - 1] to file, in that order, all of them,
// bytes in all (the sum of their lengths, which a writer counts as it
// gathers them, so that a write that took everything needs no walk),
// in as few system calls as the system allows: on POSIX one writev(2) of the
// array as it is (one write(2) for one chunk), repeated only for what a
// short write left and for more than IOV_MAX chunks; on Windows one
// WriteFile of the chunks copied into one buffer first (a single chunk is
// written as it is), more only for more than 64 KiB. Empty chunks are
// allowed. Returns the cause of the first failure; what was written before
// it stays written. A page writer that gathers a page's fixed text and its
// fields as chunks writes the page with one call; nothing is allocated.
Error write_chunks(FileHandle file, const Chunk* chunks, std::size_t count, std::size_t bytes);

// write_chunks for one run of bytes.
inline Error write_bytes(FileHandle file, const char* bytes, std::size_t length) {
  const Chunk chunk{bytes, length};
  return write_chunks(file, &chunk, 1, length);
}

// Closes file, a descriptor from create_regular_file (or one adopted by a
// writer). A failed close can be a write that failed late (NFS): its cause.
Error close_file(FileHandle file);

// ---- Names and folders

enum class PathKind {
  kMissing,  // nothing of that name, or it cannot be looked at (error tells why)
  kFolder,
  kOther,  // a file, a device, anything but a folder
};

struct PathStatus {
  PathKind kind = PathKind::kMissing;
  Error error;  // why it is kMissing
};

// What name names, without opening it. A folder may be named with a
// separator at its end ("out/", "C:\work\").
PathStatus look_up_path(const char* name);

// The separator put between a folder and a name: '/' on POSIX, '\\' on
// Windows.
char path_separator();

// Whether c ends the folder part of a path: '/' on POSIX; on Windows '\\',
// '/' and a drive's ':'.
bool ends_folder_part(char c);

// Whether c is the first byte of a double-byte character of the code page
// that names reach the program in, whose second byte may be 0x5C, the
// backslash (表 in code page 932). Always false on POSIX, whose names have
// no such bytes that end a folder part.
bool is_lead_byte(char c);

// The full path of name, from the root ("" names the current folder), for
// a teacher told where a site went: on Windows from GetFullPathName. ""
// where it cannot be had, and always on POSIX, where no run asks for it.
std::string full_path(const char* name);

// The names of the entries of one folder, one at a time, in no set order.
class FolderNames {
 public:
  // Opens the folder that prefix names: a folder's name with its separator
  // at the end, or "" for the current one. A folder that cannot be read has
  // no names.
  explicit FolderNames(const std::string& prefix);
  ~FolderNames();
  FolderNames(const FolderNames&) = delete;
  FolderNames& operator=(const FolderNames&) = delete;

  // The next name, valid until the next call; nullptr after the last.
  const char* next();

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;  // nullptr: the folder could not be read
};

// ---- The console and the standard descriptors

// Opens the null device on each of descriptors 0, 1 and 2 that the process
// was started without (as by `velmora >&-`). Otherwise the question file or
// a page would be opened on such a number, and console text written to that
// descriptor would land in it. Call it first thing in main. Returns false
// when a closed descriptor could not be filled; the run must not start
// then. On Windows the C runtime sets up all three at start.
bool open_missing_standard_descriptors();

// Puts standard input and output in text mode where the system has one
// (Windows), so that every line end on the console is CR LF there. Files are
// not affected: they are opened in binary and translated by the tool itself.
void prepare_console();

// Flushes console and tells whether everything printed on it arrived: the
// stream's error flag keeps any failed write, and the flush makes the last
// buffered text fail now rather than unseen at exit (as behind
// `> /dev/full`).
bool console_written(std::FILE* console);

// status, unless some text printed on console was lost: then lost_status.
// Every exit of a program that printed is decided by this last.
int after_printing(std::FILE* console, int status, int lost_status);

// Whether to wait for Enter before ending. Only a process that is alone on
// its console, with both standard input and output on it, was started by a
// double-click, and its window closes when it ends. From a console, a script
// or a pipe it never waits. processes_on_console is 0 when there is none.
bool should_wait_for_enter(unsigned long processes_on_console, bool input_is_console,
                           bool output_is_console);

// Whether this process has a console window of its own, as
// should_wait_for_enter tells it: started by a double-click, by dropping a
// file on it or from "Send to". Always false on POSIX.
bool alone_on_console();

// On Windows, when should_wait_for_enter holds for this process, asks on
// console for Enter and waits for it. On POSIX it does nothing.
void wait_before_window_closes(std::FILE* console);

// The code page that the console shows text in (932 for Japanese), or,
// without a console of its own (output in a file), the system's code page,
// as Notepad reads such a file. 0 on POSIX, where the locale's variables
// (LC_ALL, LC_MESSAGES, LANG) tell instead.
unsigned console_code_page();

}  // namespace velmora::port

#endif  // VELMORA_LIB_PORT_PORT_H_
