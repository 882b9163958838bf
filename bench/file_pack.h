// A pack: every file that one run of the tool writes, in the order it writes
// them, held in one file so that the floor has all their bytes in memory
// after a single mapping.
//
// Layout: the magic line, then for each file its name, a zero byte, its size
// in decimal, a line feed and its bytes.
#ifndef VELMORA_BENCH_FILE_PACK_H_
#define VELMORA_BENCH_FILE_PACK_H_

#include <cstddef>
#include <string>
#include <vector>

namespace velmora_bench {

constexpr const char kPackMagic[] = "velmora-pack 1\n";

// One file of a pack. Both pointers point into the pack's data: name is
// zero-terminated there, bytes is size bytes long.
struct PackedFile {
  const char* name;
  const char* bytes;
  std::size_t size;
};

// Lists the files of the pack held in data[0, size). Returns false when the
// data is not a well-formed pack.
bool parse_pack(const char* data, std::size_t size, std::vector<PackedFile>& files);

// The bytes that stand for one file in a pack, to be appended after the
// magic line.
std::string pack_entry(const std::string& name, const std::string& bytes);

// Reads the whole of path into text. Returns false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& text);

}  // namespace velmora_bench

#endif  // VELMORA_BENCH_FILE_PACK_H_
