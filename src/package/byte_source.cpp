/*
 * Memory and file byte sources that check each range with inRange before touching any bytes. The
 * file source seeks before every read, so no position carries over between calls. Helpers pick
 * each C runtime's 64-bit seek, tell and path open.
 */
#include "package/byte_source.h"

#include <cstring>

namespace {

// The C library's 64-bit seek and tell under both runtimes.
int Seek64(std::FILE* f, int64_t offset, int origin) {
#ifdef _WIN32
  return _fseeki64(f, offset, origin);
#else
  return fseeko(f, static_cast<off_t>(offset), origin);
#endif
}

int64_t Tell64(std::FILE* f) {
#ifdef _WIN32
  return _ftelli64(f);
#else
  return static_cast<int64_t>(ftello(f));
#endif
}

std::FILE* OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"rb");  // the C runtime opens shared for reading and writing
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

bool MemoryByteSource::read(int64_t offset, void* dst, size_t length) {
  if (!inRange(offset, length)) return false;
  if (length > 0) std::memcpy(dst, bytes_.data() + offset, length);
  return true;
}

std::unique_ptr<FileByteSource> FileByteSource::Open(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, Closer> file(OpenForReading(path));
  // The size is the position at the end of the file; later reads seek for themselves, so nothing
  // needs rewinding.
  if (!file || Seek64(file.get(), 0, SEEK_END) != 0) return nullptr;
  int64_t size = Tell64(file.get());
  if (size < 0) return nullptr;
  return std::unique_ptr<FileByteSource>(new FileByteSource(std::move(file), size));
}

bool FileByteSource::read(int64_t offset, void* dst, size_t length) {
  if (!inRange(offset, length)) return false;
  // An empty read succeeds without seeking, even at offset == size.
  if (length == 0) return true;
  if (Seek64(file_.get(), offset, SEEK_SET) != 0) return false;
  return std::fread(dst, 1, length, file_.get()) == length;
}
