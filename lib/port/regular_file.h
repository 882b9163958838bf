// Opening a question file, and creating an output file. Only a regular file
// will do: velmora reads the question file whole before it writes a page, and
// velmora-check reads it as velmora does. A pipe or a device gives different
// bytes each time it is read, takes a page without keeping it, and opening a
// FIFO can wait for ever for the other end.
#ifndef VELMORA_LIB_PORT_REGULAR_FILE_H_
#define VELMORA_LIB_PORT_REGULAR_FILE_H_

#include <cstdio>

namespace velmora {

enum class FileKind {
  kMissing,  // no such name, or it cannot be opened (error tells why)
  kRegular,  // the only kind a question file may be
  kDirectory,
  kOther,  // a pipe, a FIFO, a device, a socket
};

struct OpenedFile {
  std::FILE* stream = nullptr;  // for reading in binary, only for kRegular; the caller closes it
  FileKind kind = FileKind::kMissing;
  int error = 0;  // the errno of a failed open, for kMissing
};

// Opens name for reading and looks at what was opened, not at the name
// again, so that nothing can be swapped in between: on POSIX the name is
// opened without waiting (a FIFO without a writer opens at once), then its
// descriptor is asked what it is. On Windows, where opening a device such as
// COM1 can wait, the name is asked first as well. Anything but a regular file
// is closed again and told by its kind.
OpenedFile open_regular_file(const char* name);

// Creates name for writing, or replaces the regular file of that name, and
// returns its descriptor; -1 when it cannot be created or when name is
// anything but a regular file (a FIFO, a socket, a device, a folder), which
// is then left as it was. As for reading, the name is opened without
// waiting and its descriptor asked what it is, so a FIFO without a reader
// is refused at once. A symlink to a regular file is followed. On Windows
// every name a run writes is a file of a folder, never a device name.
int create_regular_file(const char* name);

}  // namespace velmora

#endif  // VELMORA_LIB_PORT_REGULAR_FILE_H_
