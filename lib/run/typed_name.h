// The question file's name as a teacher types it at the prompt.
#ifndef VELMORA_LIB_RUN_TYPED_NAME_H_
#define VELMORA_LIB_RUN_TYPED_NAME_H_

#include <cstdio>
#include <string>

namespace velmora {

// Reads the name typed on console_in into name: one blank-delimited word, as
// "%s" of formatted input reads it, but of any length. Two slips that
// Windows invites are forgiven, each only when the word as typed names
// nothing, so that a name that works as typed is always used as typed:
//   - a name in double quotes, as Explorer's "Copy as path" gives it, is
//     taken without them, with the blanks between them;
//   - a NAME that is not there while NAME.txt is (Explorer hides the .txt)
//     is taken as NAME.txt, and a line on console_out says so.
// Returns false when input ends before a word starts.
bool read_typed_name(std::FILE* console_in, std::FILE* console_out, std::string& name);

}  // namespace velmora

#endif  // VELMORA_LIB_RUN_TYPED_NAME_H_
