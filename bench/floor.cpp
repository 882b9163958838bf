// velmora_floor PACK: creates, in the current directory, every file of PACK
// with its bytes, by the cheapest means there is: the bytes are brought into
// memory before the first file is created, then each file takes one open,
// one write and one close. The time this takes is the least that writing the
// tool's output can cost on this file system, process start-up included.
// velmora_floor reads the pack with read(), as the tool reads its question
// file; velmora_floor_mapped (built with VELMORA_FLOOR_MAPS_PACK=1) maps it,
// its pages populated, which costs less still.
//
// velmora_floor --start-only: returns at once, so that the cost of starting
// and ending a process like this one can be measured and subtracted.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/file_pack.h"

namespace {

constexpr const char kStartOnly[] = "--start-only";
constexpr mode_t kCreateMode = 0666;  // what fopen(name, "w") asks for
#ifndef VELMORA_FLOOR_MAPS_PACK
#define VELMORA_FLOOR_MAPS_PACK 0
#endif
constexpr bool kMapsPack = VELMORA_FLOOR_MAPS_PACK != 0;

int fail(const char* what, const char* name) {
  std::fprintf(stderr, "velmora_floor: %s %s\n", what, name);
  return 1;
}

// Maps the whole pack of size bytes, its pages populated, so that writing
// from it takes no page faults that a tool holding its output in memory
// would not take.
const char* map_pack(int fd, std::size_t size) {
  void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  return data == MAP_FAILED ? nullptr : static_cast<const char*>(data);
}

// Reads the whole pack of size bytes into buffer, as the tool reads its
// question file into its own.
const char* read_pack(int fd, std::size_t size, std::vector<char>& buffer) {
  buffer.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, buffer.data() + done, size - done);
    if (got <= 0) return nullptr;
    done += static_cast<std::size_t>(got);
  }
  return buffer.data();
}

// Brings the whole pack into memory, by mapping or by reading it as this
// floor does; buffer holds the bytes read.
const char* load_pack(const char* path, std::size_t& size, std::vector<char>& buffer) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  const char* data = nullptr;
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    size = static_cast<std::size_t>(info.st_size);
    data = kMapsPack ? map_pack(fd, size) : read_pack(fd, size, buffer);
  }
  close(fd);
  return data;
}

bool create_with_bytes(const velmora_bench::PackedFile& file) {
  int fd = open(file.name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kCreateMode);
  if (fd < 0) return false;
  const bool written = write(fd, file.bytes, file.size) == static_cast<ssize_t>(file.size);
  return close(fd) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kStartOnly) == 0) return 0;
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora_floor PACK | velmora_floor %s\n", kStartOnly);
    return 2;
  }
  std::size_t size = 0;
  std::vector<char> buffer;
  const char* data = load_pack(argv[1], size, buffer);
  std::vector<velmora_bench::PackedFile> files;
  if (data == nullptr || !velmora_bench::parse_pack(data, size, files)) {
    return fail("cannot read the pack", argv[1]);
  }
  for (const velmora_bench::PackedFile& file : files) {
    if (!create_with_bytes(file)) return fail("cannot create", file.name);
  }
  return 0;
}
