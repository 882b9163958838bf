// Where a run's output files go.
#ifndef VELMORA_LIB_RUN_OUTPUT_FILES_H_
#define VELMORA_LIB_RUN_OUTPUT_FILES_H_

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "lib/run/output_folder.h"
#include "lib/base/page_name.h"
#include "lib/port/port.h"

namespace velmora {

// Creates the files that a run writes. The tool creates them in the current
// directory; a test or a fuzzer can keep them in memory instead.
class OutputFiles {
 public:
  virtual ~OutputFiles() = default;

  // Creates the file name for writing, replacing any earlier file of that
  // name, as port::create_regular_file does: its new descriptor, or kNoFile
  // and the cause when it cannot be created. The run writes the file in full
  // and then closes the descriptor.
  virtual port::CreatedFile create(const char* name) = 0;

  // Told the question file's name as soon as the run knows it (given or
  // typed), before any file is created: files that go beside the question
  // file take their folder from it.
  virtual void name_question_file(const char* /*name*/) {}

  // The folder prefix the files go into (folder_prefix; "" the current
  // folder), or nullptr when they go into no folder, as when kept in
  // memory. The run looks there for pages an earlier run left.
  virtual const std::string* folder() const { return nullptr; }
};

// Files in the current directory.
class CurrentDirectory : public OutputFiles {
 public:
  port::CreatedFile create(const char* name) override { return port::create_regular_file(name); }
  const std::string* folder() const override { return &current_; }

 private:
  const std::string current_;  // the prefix of the current folder: none
};

// Files in the folder that a prefix names (lib/run/output_folder.h): each name
// is put after it. Every name the run writes fits in kFileNameSize, and the
// path has that room after the prefix from the start, so that naming a page
// is one copy and allocates nothing.
class FolderFiles : public OutputFiles {
 public:
  explicit FolderFiles(std::string prefix) { set_prefix(std::move(prefix)); }

  port::CreatedFile create(const char* name) override {
    // The current folder, as from a command line: the name is the path.
    if (prefix_.empty()) return port::create_regular_file(name);
    const std::size_t length = std::strlen(name);
    // Never a name of the run; the room stays unharmed.
    if (length >= kFileNameSize) return port::CreatedFile();
    std::memcpy(path_.data() + prefix_.size(), name, length + 1);
    return port::create_regular_file(path_.c_str());
  }

  const std::string* folder() const override { return &prefix_; }

 protected:
  // Puts every file created from now on after prefix instead.
  void set_prefix(std::string prefix) {
    prefix_ = std::move(prefix);
    path_ = prefix_;
    path_.resize(prefix_.size() + kFileNameSize);
  }

 private:
  std::string prefix_;
  std::string path_;  // the prefix, then the name of the file being created and its zero
};

// Files in the folder that output_prefix chooses for the question file, once
// the run names it: with the program alone on its console, beside the
// question file, however its name came.
class SiteFolder : public FolderFiles {
 public:
  SiteFolder(const char* output, bool alone_on_console)
      : FolderFiles(output_prefix(output, nullptr, alone_on_console)), output_(output), alone_(alone_on_console) {}

  void name_question_file(const char* name) override { set_prefix(output_prefix(output_, name, alone_)); }

 private:
  const char* output_;  // --output DIR, or nullptr
  bool alone_;
};

}  // namespace velmora

#endif  // VELMORA_LIB_RUN_OUTPUT_FILES_H_
