/*
 * Takes packs apart, builds their entries and loads whole files. parse_pack steps through entries
 * of the form that pack_entry makes. It lists pointers into data and copies nothing, so data must
 * outlive the list.
 */
#include "bench/file_pack.h"

#include <cstdio>
#include <cstring>

namespace velmora_bench {

bool parse_pack(const char* data, std::size_t size, std::vector<PackedFile>& files) {
  const std::size_t magic = std::strlen(kPackMagic);
  if (size < magic || std::memcmp(data, kPackMagic, magic) != 0) return false;
  files.clear();
  const char* at = data + magic;
  const char* const end = data + size;
  while (at < end) {
    const char* name_end = static_cast<const char*>(std::memchr(at, '\0', end - at));
    if (name_end == nullptr || name_end == at) return false;
    const char* digit = name_end + 1;
    std::size_t length = 0;
    for (; digit < end && *digit >= '0' && *digit <= '9'; ++digit) length = length * 10 + (*digit - '0');
    if (digit == name_end + 1 || digit == end || *digit != '\n') return false;
    const char* bytes = digit + 1;
    // Comparing with the bytes left avoids forming a pointer beyond end when the stated length is
    // too large.
    if (static_cast<std::size_t>(end - bytes) < length) return false;
    files.push_back(PackedFile{at, bytes, length});
    at = bytes + length;
  }
  return true;
}

// The name a with the bytes xyz gives a, a zero, 3, a line feed and xyz, 7 bytes.
std::string pack_entry(const std::string& name, const std::string& bytes) {
  std::string entry = name;
  entry += '\0';
  entry += std::to_string(bytes.size());
  entry += '\n';
  entry += bytes;
  return entry;
}

bool read_whole_file(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  text.clear();
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  // fread returns 0 both at the end and on an error; the flag has to be read before fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

}  // namespace velmora_bench
