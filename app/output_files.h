// Where a run's output files go.
#ifndef VELMORA_APP_OUTPUT_FILES_H_
#define VELMORA_APP_OUTPUT_FILES_H_

#include <cstdio>

#include "pages/text_out.h"

namespace velmora {

// Creates the files that a run writes. The tool creates them in the current
// directory; a test or a fuzzer can keep them in memory instead.
class OutputFiles {
 public:
  virtual ~OutputFiles() = default;

  // Returns a new stream for writing the file name, replacing any earlier
  // file of that name, or nullptr when it cannot be created. The run writes
  // the file in full and then closes the stream with fclose.
  virtual std::FILE* create(const char* name) = 0;
};

// Files in the current directory.
class CurrentDirectory : public OutputFiles {
 public:
  std::FILE* create(const char* name) override { return create_text_file(name); }
};

}  // namespace velmora

#endif  // VELMORA_APP_OUTPUT_FILES_H_
