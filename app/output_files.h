// Where a run's output files go.
#ifndef VELMORA_APP_OUTPUT_FILES_H_
#define VELMORA_APP_OUTPUT_FILES_H_

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "pages/page_name.h"
#include "pages/text_out.h"

namespace velmora {

// Creates the files that a run writes. The tool creates them in the current
// directory; a test or a fuzzer can keep them in memory instead.
class OutputFiles {
 public:
  virtual ~OutputFiles() = default;

  // Returns a new descriptor for writing the file name, replacing any
  // earlier file of that name, or kNoFile when it cannot be created. The run
  // writes the file in full with write and then closes the descriptor.
  virtual int create(const char* name) = 0;
};

// Files in the current directory.
class CurrentDirectory : public OutputFiles {
 public:
  int create(const char* name) override { return create_text_file(name); }
};

// Files in the folder that a prefix names (app/output_folder.h): each name
// is put after it. Every name the run writes fits in kFileNameSize, and the
// path has that room after the prefix from the start, so that naming a page
// is one copy and allocates nothing.
class FolderFiles : public OutputFiles {
 public:
  explicit FolderFiles(std::string prefix) : path_(std::move(prefix)), prefix_length_(path_.size()) {
    path_.resize(prefix_length_ + kFileNameSize);
  }

  int create(const char* name) override {
    const std::size_t length = std::strlen(name);
    if (length >= kFileNameSize) return kNoFile;  // never a name of the run; the room stays unharmed
    std::memcpy(path_.data() + prefix_length_, name, length + 1);
    return create_text_file(path_.c_str());
  }

 private:
  std::string path_;  // the prefix, then the name of the file being created and its zero
  std::size_t prefix_length_;
};

}  // namespace velmora

#endif  // VELMORA_APP_OUTPUT_FILES_H_
