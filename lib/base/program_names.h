// The names of the two programs, as their usage lines, help texts and
// messages give them. Spelled by the preprocessor too, so that texts built
// when the programs are compiled can hold them.
#ifndef VELMORA_LIB_BASE_PROGRAM_NAMES_H_
#define VELMORA_LIB_BASE_PROGRAM_NAMES_H_

#define VELMORA_PROGRAM "velmora"
#define VELMORA_CHECK_PROGRAM "velmora-check"

namespace velmora {

constexpr char kVelmoraProgram[] = VELMORA_PROGRAM;
constexpr char kCheckProgram[] = VELMORA_CHECK_PROGRAM;

}  // namespace velmora

#endif  // VELMORA_LIB_BASE_PROGRAM_NAMES_H_
