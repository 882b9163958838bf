#include "app/output_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace velmora {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
bool ends_folder_part(char c) { return c == '\\' || c == '/' || c == ':'; }
// Names reach the program in the ANSI code page, whose double-byte
// characters may end in 0x5C, the backslash.
bool is_lead_byte(char c) { return IsDBCSLeadByte(static_cast<BYTE>(c)) != 0; }
#else
constexpr char kSeparator = '/';
bool ends_folder_part(char c) { return c == '/'; }
bool is_lead_byte(char /*c*/) { return false; }
#endif

}  // namespace

#ifdef _WIN32

// GetFileAttributes, unlike stat in msvcrt, takes a folder with a separator
// at its end ("C:\work\").
bool path_exists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

bool is_folder(const char* name) {
  DWORD attributes = GetFileAttributesA(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

#else

bool path_exists(const char* name) {
  struct stat status{};
  return stat(name, &status) == 0;
}

bool is_folder(const char* name) {
  struct stat status{};
  return stat(name, &status) == 0 && S_ISDIR(status.st_mode);
}

#endif

std::size_t folder_part_length(const char* path) {
  std::size_t length = 0;
  for (std::size_t i = 0; path[i] != '\0'; ++i) {
    if (is_lead_byte(path[i]) && path[i + 1] != '\0') {
      ++i;
    } else if (ends_folder_part(path[i])) {
      length = i + 1;
    }
  }
  return length;
}

std::string folder_prefix(const char* folder) {
  std::string prefix = folder;
  if (folder_part_length(folder) != prefix.size()) prefix.push_back(kSeparator);
  return prefix;
}

std::string output_prefix(const char* output, const char* file, bool alone_on_console) {
  if (output != nullptr) return folder_prefix(output);
  if (file != nullptr && alone_on_console) return std::string(file, folder_part_length(file));
  return std::string();
}

}  // namespace velmora
