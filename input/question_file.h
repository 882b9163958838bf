// What a name given as the question file stands for, asked before it is
// opened.
#ifndef VELMORA_INPUT_QUESTION_FILE_H_
#define VELMORA_INPUT_QUESTION_FILE_H_

namespace velmora {

enum class QuestionFileKind {
  kMissing,    // no such name, or it cannot be looked at (errno tells why)
  kRegular,    // a regular file: the only kind a question file may be
  kDirectory,
  kOther,      // a pipe, a FIFO, a device, a socket
};

// Tells what name is, without opening it. velmora reads the question file
// twice, so only a regular file will do: a pipe's data would be used up by
// the first pass, and opening a FIFO can block until a writer comes. Asking
// the name first means nothing ever waits on a FIFO's other end.
QuestionFileKind question_file_kind(const char* name);

}  // namespace velmora

#endif  // VELMORA_INPUT_QUESTION_FILE_H_
