#include "lib/run/output_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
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

std::string full_path(const std::string& prefix) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(prefix.empty() ? "." : prefix.c_str(), sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return prefix;
  return folder_prefix(full);
}

// Every name of the folder: FindFirstFile gives the first, FindNextFile the
// rest.
struct FolderNames::Handle {
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAA found{};
  bool first_unread = true;  // found holds the first name, not yet given out
};

FolderNames::FolderNames(const std::string& prefix) : handle_(std::make_unique<Handle>()) {
  handle_->find = FindFirstFileA((prefix + "*").c_str(), &handle_->found);
  if (handle_->find == INVALID_HANDLE_VALUE) handle_.reset();
}

FolderNames::~FolderNames() {
  if (handle_ != nullptr) FindClose(handle_->find);
}

const char* FolderNames::next() {
  if (handle_ == nullptr) return nullptr;
  if (!handle_->first_unread && FindNextFileA(handle_->find, &handle_->found) == 0) return nullptr;
  handle_->first_unread = false;
  return handle_->found.cFileName;
}

#else

std::string full_path(const std::string& prefix) { return prefix; }

struct FolderNames::Handle {
  DIR* folder;
};

FolderNames::FolderNames(const std::string& prefix) {
  DIR* folder = opendir(prefix.empty() ? "." : prefix.c_str());
  if (folder != nullptr) handle_ = std::make_unique<Handle>(Handle{folder});
}

FolderNames::~FolderNames() {
  if (handle_ != nullptr) closedir(handle_->folder);
}

const char* FolderNames::next() {
  if (handle_ == nullptr) return nullptr;
  const dirent* entry = readdir(handle_->folder);
  return entry == nullptr ? nullptr : entry->d_name;
}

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
