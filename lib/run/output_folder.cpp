/*
 * Works out folder prefixes, strings that a file name can be appended to directly, with one scan
 * for the last separator serving both to split a path and to tell whether a prefix is already
 * complete.
 */
#include "lib/run/output_folder.h"

#include "lib/port/port.h"

namespace velmora {

bool path_exists(const char* name) { return port::look_up_path(name).kind != port::PathKind::kMissing; }

bool is_folder(const char* name) { return port::look_up_path(name).kind == port::PathKind::kFolder; }

std::string full_path(const std::string& prefix) {
  const std::string full = port::full_path(prefix.c_str());
  return full.empty() ? prefix : folder_prefix(full.c_str());
}

std::size_t folder_part_length(const char* path) {
  std::size_t length = 0;
  for (std::size_t i = 0; path[i] != '\0'; ++i) {
    // The second byte is skipped with its lead byte; a lead byte just before the zero skips
    // nothing, or the loop would run past the end.
    if (port::is_lead_byte(path[i]) && path[i + 1] != '\0') {
      ++i;
    } else if (port::ends_folder_part(path[i])) {
      length = i + 1;
    }
  }
  return length;
}

std::string folder_prefix(const char* folder) {
  std::string prefix = folder;
  // "out" gives 0 against a size of 3, so a separator is added; "out/" gives 4 against 4 and ""
  // gives 0 against 0, so both stay.
  if (folder_part_length(folder) != prefix.size()) prefix.push_back(port::path_separator());
  return prefix;
}

std::string output_prefix(const char* output, const char* file, bool alone_on_console) {
  if (output != nullptr) return folder_prefix(output);
  if (file != nullptr && alone_on_console) return std::string(file, folder_part_length(file));
  return std::string();
}

}  // namespace velmora
