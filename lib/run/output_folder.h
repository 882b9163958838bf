// Which folder a run writes its files into, and the pieces of a path that
// decide it.
#ifndef VELMORA_LIB_RUN_OUTPUT_FOLDER_H_
#define VELMORA_LIB_RUN_OUTPUT_FOLDER_H_

#include <cstddef>
#include <string>

namespace velmora {

// Whether name names anything at all: a file, a folder, a device.
bool path_exists(const char* name);

// Whether name is a folder.
bool is_folder(const char* name);

// The length of path's folder part, with the separator that ends it:
// "a/b/q.txt" gives 4 ("a/b/"), "q.txt" gives 0. On Windows a backslash and a
// drive's colon end a folder part as well ("C:q.txt" gives 2), and the second
// byte of a double-byte character of the code page (0x5C in 表 in code page
// 932) is not taken for a backslash.
std::size_t folder_part_length(const char* path);

// What a file name is put after to name that file in folder: folder itself
// when it ends in a separator ("C:\" or "out/") or is empty, else folder and
// the system's separator.
std::string folder_prefix(const char* folder);

// The folder prefix of a run's files ("" for the current folder): the folder
// of --output when output is not nullptr; else, for a program alone on its
// console (double-clicked, or a file dropped on it), the folder that holds
// the question file, whether its name was given or typed; else the current
// folder, as from a command line. file is nullptr while no name is known.
std::string output_prefix(const char* output, const char* file, bool alone_on_console);

// The folder that prefix names (folder_prefix) as a prefix from the root, so
// that a teacher told where a site went can find it: on Windows the full
// path of that folder, the current one for "", with its separator at the
// end; elsewhere, where no run asks for it, prefix as it is. A folder whose
// full path cannot be had stays as prefix names it.
std::string full_path(const std::string& prefix);

}  // namespace velmora

#endif  // VELMORA_LIB_RUN_OUTPUT_FOLDER_H_
