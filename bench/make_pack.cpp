// make_pack DIR PACK NAME...: packs the files NAME... of DIR, in that order,
// into PACK for the floor. DIR must hold exactly those files, so that a pack
// made from a run of the tool stands for the whole of that run's output.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/file_pack.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "make_pack: %s\n", message.c_str());
  return 1;
}

std::size_t count_entries(const std::string& dir) {
  std::error_code error;
  std::size_t count = 0;
  for (auto it = std::filesystem::directory_iterator(dir, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_pack DIR PACK NAME...\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::size_t listed = static_cast<std::size_t>(argc - 3);
  const std::size_t present = count_entries(dir);
  if (present != listed) {
    return fail(dir + " holds " + std::to_string(present) + " files, expected " + std::to_string(listed));
  }
  std::string pack = velmora_bench::kPackMagic;
  for (int i = 3; i < argc; ++i) {
    std::string bytes;
    if (!velmora_bench::read_whole_file(dir + "/" + argv[i], bytes)) {
      return fail("cannot read " + dir + "/" + argv[i]);
    }
    pack += velmora_bench::pack_entry(argv[i], bytes);
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) return fail(std::string("cannot create ") + argv[2]);
  const bool written = std::fwrite(pack.data(), 1, pack.size(), out) == pack.size();
  if (std::fclose(out) != 0 || !written) return fail(std::string("cannot write ") + argv[2]);
  return 0;
}
