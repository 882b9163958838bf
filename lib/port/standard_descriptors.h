// Making sure that standard input, output and error are open before the run
// opens any file of its own.
#ifndef VELMORA_LIB_PORT_STANDARD_DESCRIPTORS_H_
#define VELMORA_LIB_PORT_STANDARD_DESCRIPTORS_H_

namespace velmora {

// Opens /dev/null on each of descriptors 0, 1 and 2 that the process was
// started without (as by `velmora >&-`). Otherwise the question file or a
// page would be opened on such a number, and console text written to that
// descriptor would land in it. Call it first thing in main. Returns false
// when a closed descriptor could not be filled; the run must not start then.
bool open_missing_standard_descriptors();

}  // namespace velmora

#endif  // VELMORA_LIB_PORT_STANDARD_DESCRIPTORS_H_
