// The site's files as the run writes them, kept in the module's own memory
// for the page to take from there. In the page, every file of emscripten's
// file system costs path lookups, a node and calls out to JavaScript to
// create, write, list, read back and remove, which took a 500-question site
// four times as long as making its pages. So the run is handed descriptors
// of this class's own, numbered above any the file system gives out, and
// the link routes write, writev and close of those here (web/CMakeLists.txt,
// --wrap); every other descriptor goes to the system as before.
#ifndef VELMORA_WEB_SITE_IN_MEMORY_H_
#define VELMORA_WEB_SITE_IN_MEMORY_H_

#include <sys/uio.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "lib/base/page_name.h"
#include "lib/run/output_files.h"

namespace velmora::web {

class SiteInMemory : public OutputFiles {
 public:
  // One file of the site: its name and where its bytes lie in bytes().
  struct File {
    char name[kFileNameSize];
    std::size_t start;
    std::size_t size;
  };

  SiteInMemory() noexcept;
  ~SiteInMemory() override;
  SiteInMemory(const SiteInMemory&) = delete;
  SiteInMemory& operator=(const SiteInMemory&) = delete;

  // A descriptor for the file name, empty, which stays writable until it
  // is closed; no file for a name longer than any the run writes. Only one
  // SiteInMemory takes writes at a time: the latest one made.
  port::CreatedFile create(const char* name) override;

  // Forgets every file, keeping the memory they took for the next run.
  void clear();

  // Puts each file's bytes in one piece and returns the files by name, the
  // last one created of each name, as a folder would keep them. Every
  // descriptor should be closed by then. Valid until the next create().
  const std::vector<File>& finish();

  // The size bytes that File::start and File::size point into.
  const char* bytes() const { return bytes_.get(); }
  std::size_t size() const { return size_; }

  // For the link's wrappers: does the gathered write or the close of a
  // descriptor of this class, as writev(2) and close(2) would (-1 with errno
  // EBADF for one that is not open). Returns false when the descriptor is
  // not this class's, which is then the system's.
  static bool write(int descriptor, const iovec* chunks, int count, long& result);
  static bool close(int descriptor, int& result);

 private:
  struct Created {
    File file;
    bool open;
    bool scattered;  // its writes lie apart in bytes_, between other files' writes
  };
  // One write: size bytes at offset of bytes_, of created file number.
  struct Piece {
    std::size_t created;
    std::size_t offset;
    std::size_t size;
  };

  // Whether descriptor is one of the SiteInMemory taking writes, and the
  // open file it stands for: nullptr, with errno EBADF, when it is not open.
  static bool is_ours(int descriptor);
  static Created* open_file(int descriptor);
  // Appends the chunks to file, one of created_, and returns their size.
  long append(Created& file, const iovec* chunks, int count);
  // Makes size more bytes at the end of bytes_, unset, and returns them.
  char* extend(std::size_t size);
  void make_room(std::size_t capacity);
  void gather_scattered();

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Created> created_;  // in the order they were created
  std::vector<Piece> pieces_;
  std::vector<std::size_t> order_;  // finish()'s order of created_
  std::vector<File> files_;  // finish()'s answer
};

}  // namespace velmora::web

#endif  // VELMORA_WEB_SITE_IN_MEMORY_H_
