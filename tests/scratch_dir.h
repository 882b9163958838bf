// A test fixture that runs each test in a fresh empty directory of its own.
#ifndef VELMORA_TESTS_SCRATCH_DIR_H_
#define VELMORA_TESTS_SCRATCH_DIR_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace velmora::testing {

// Makes a directory under /tmp and changes into it before each test;
// changes back and removes it, with all it holds, afterwards.
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/velmora-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  // Writes bytes, exactly as given, into the file name of the directory.
  static void write_file(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

  // The bytes of the file at path, exactly as they stand; none when there is
  // no such file.
  static std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The name of every entry in the directory at path.
  static std::set<std::string> names_in(const std::filesystem::path& path) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) names.insert(entry.path().filename().string());
    return names;
  }

  std::filesystem::path dir_;  // the scratch directory

 private:
  std::filesystem::path old_;
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SCRATCH_DIR_H_
