#include "input/question_file.h"

#include <sys/stat.h>

namespace velmora {

QuestionFileKind question_file_kind(const char* name) {
  struct stat status {};
  if (::stat(name, &status) != 0) return QuestionFileKind::kMissing;
  // The mask rather than S_ISREG and S_ISDIR, which MSVC's headers lack.
  switch (status.st_mode & S_IFMT) {
    case S_IFREG:
      return QuestionFileKind::kRegular;
    case S_IFDIR:
      return QuestionFileKind::kDirectory;
    default:
      return QuestionFileKind::kOther;
  }
}

}  // namespace velmora
