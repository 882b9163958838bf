#include "web/site_in_memory.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace velmora::web {
namespace {

// The first descriptor of a SiteInMemory: far above any that emscripten's
// file system (at most 4096 open) or a test's system hands out.
constexpr int kFirstDescriptor = 1 << 28;

// A 500-question site takes about this much; more is made room for as it comes.
constexpr std::size_t kUsualSiteBytes = 4 << 20;

SiteInMemory* taking_writes = nullptr;

}  // namespace

SiteInMemory::SiteInMemory() noexcept { taking_writes = this; }

char* SiteInMemory::extend(std::size_t size) {
  if (size > capacity_ - size_) make_room(std::max({size_ + size, 2 * capacity_, kUsualSiteBytes}));
  char* const added = bytes_.get() + size_;
  size_ += size;
  return added;
}

void SiteInMemory::make_room(std::size_t capacity) {
  // Left unset: every byte is written before it is read.
  std::unique_ptr<char[]> larger(new char[capacity]);  // NOLINT(cppcoreguidelines-owning-memory,modernize-make-unique)
  if (size_ > 0) std::memcpy(larger.get(), bytes_.get(), size_);
  bytes_ = std::move(larger);
  capacity_ = capacity;
}

SiteInMemory::~SiteInMemory() {
  if (taking_writes == this) taking_writes = nullptr;
}

void SiteInMemory::clear() {
  size_ = 0;
  created_.clear();
  pieces_.clear();
  files_.clear();
}

port::CreatedFile SiteInMemory::create(const char* name) {
  const std::size_t length = std::strlen(name);
  // Never a name of the run, nor so many files of one run.
  if (length >= kFileNameSize || created_.size() >= static_cast<std::size_t>(INT32_MAX - kFirstDescriptor))
    return port::CreatedFile();
  Created& file = created_.emplace_back();
  std::memcpy(file.file.name, name, length + 1);
  file.file.start = size_;
  file.file.size = 0;
  file.open = true;
  file.scattered = false;
  return {kFirstDescriptor + static_cast<int>(created_.size() - 1), port::FileKind::kRegular, port::Error()};
}

long SiteInMemory::append(Created& file, const iovec* chunks, int count) {
  std::size_t total = 0;
  for (int k = 0; k < count; ++k) total += chunks[k].iov_len;
  if (total == 0) return 0;
  // A file's writes that follow one another in bytes_ stay one piece.
  if (file.file.size == 0) file.file.start = size_;
  else if (file.file.start + file.file.size != size_) file.scattered = true;
  pieces_.push_back({static_cast<std::size_t>(&file - created_.data()), size_, total});
  char* to = extend(total);
  for (int k = 0; k < count; ++k) {
    std::memcpy(to, chunks[k].iov_base, chunks[k].iov_len);
    to += chunks[k].iov_len;
  }
  file.file.size += total;
  return static_cast<long>(total);
}

bool SiteInMemory::is_ours(int descriptor) { return taking_writes != nullptr && descriptor >= kFirstDescriptor; }

SiteInMemory::Created* SiteInMemory::open_file(int descriptor) {
  const auto number = static_cast<std::size_t>(descriptor - kFirstDescriptor);
  std::vector<Created>& created = taking_writes->created_;
  if (number < created.size() && created[number].open) return &created[number];
  errno = EBADF;
  return nullptr;
}

bool SiteInMemory::write(int descriptor, const iovec* chunks, int count, long& result) {
  if (!is_ours(descriptor)) return false;
  Created* const file = open_file(descriptor);
  result = file == nullptr ? -1 : taking_writes->append(*file, chunks, count);
  return true;
}

bool SiteInMemory::close(int descriptor, int& result) {
  if (!is_ours(descriptor)) return false;
  Created* const file = open_file(descriptor);
  if (file != nullptr) file->open = false;
  result = file == nullptr ? -1 : 0;
  return true;
}

// Copies every scattered file's pieces, in order, to one place of its own
// after everything written.
void SiteInMemory::gather_scattered() {
  std::size_t gathered = 0;
  for (Created& file : created_) {
    if (!file.scattered) continue;
    file.file.start = size_ + gathered;
    gathered += file.file.size;
  }
  if (gathered == 0) return;
  std::vector<std::size_t> filled(created_.size(), 0);
  extend(gathered);
  for (const Piece& piece : pieces_) {
    const Created& file = created_[piece.created];
    if (!file.scattered) continue;
    std::memcpy(bytes_.get() + file.file.start + filled[piece.created], bytes_.get() + piece.offset, piece.size);
    filled[piece.created] += piece.size;
  }
}

const std::vector<SiteInMemory::File>& SiteInMemory::finish() {
  gather_scattered();
  // By name, and of one name the last created first, which is the one a
  // folder would hold.
  order_.clear();
  for (std::size_t k = 0; k < created_.size(); ++k) order_.push_back(k);
  std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
    const int names = std::strcmp(created_[a].file.name, created_[b].file.name);
    return names < 0 || (names == 0 && a > b);
  });
  files_.clear();
  for (const std::size_t k : order_) {
    const File& file = created_[k].file;
    if (files_.empty() || std::strcmp(files_.back().name, file.name) != 0) files_.push_back(file);
  }
  return files_;
}

}  // namespace velmora::web

// The link's wrappers (web/CMakeLists.txt): the run's writes and closes of a
// SiteInMemory's descriptors stay here; all others are the system's.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
ssize_t __real_write(int descriptor, const void* data, std::size_t size);
ssize_t __real_writev(int descriptor, const struct iovec* chunks, int count);
int __real_close(int descriptor);

ssize_t __wrap_write(int descriptor, const void* data, std::size_t size) {
  // The system's iovec takes a pointer to bytes it only reads, as write does.
  const iovec chunk{const_cast<void*>(data), size};  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  long result = 0;
  if (velmora::web::SiteInMemory::write(descriptor, &chunk, 1, result)) return result;
  return __real_write(descriptor, data, size);
}

ssize_t __wrap_writev(int descriptor, const struct iovec* chunks, int count) {
  long result = 0;
  if (velmora::web::SiteInMemory::write(descriptor, chunks, count, result)) return result;
  return __real_writev(descriptor, chunks, count);
}

int __wrap_close(int descriptor) {
  int result = 0;
  if (velmora::web::SiteInMemory::close(descriptor, result)) return result;
  return __real_close(descriptor);
}
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming,cert-dcl37-c,cert-dcl51-cpp)
