/*
 * Reads a whole file into memory and writes output files through a temporary sibling.
 * writeFileAtomically creates PATH.part and writes every part into it. Only after the stream has
 * closed without error does it rename the file over the target. The TemporaryFile guard deletes
 * the .part file when an exception is thrown before that rename succeeds.
 */
#include "file_io.h"

#include "sspack_error.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

std::vector<uint8_t> readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || fs::is_directory(path, ec)) throw SspackError("cannot open " + path.string());
  std::vector<uint8_t> bytes;
  // The size is only a hint: a pipe has none and is read from where it stands.
  in.seekg(0, std::ios::end);
  // tellg gives -1 when the stream cannot seek and 0 for an empty file; both skip the reserve and
  // leave the work to the read loop alone.
  if (const std::streamoff size = in.tellg(); size > 0) bytes.reserve(static_cast<size_t>(size));
  // Clears the failbit that a failed seek to the end may have set, so the rewind and the reads
  // that follow are not ignored.
  in.clear();
  in.seekg(0);
  in.clear();
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk), in.gcount() > 0) bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  if (in.bad()) throw SspackError("cannot read " + path.string());
  return bytes;
}

namespace {

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!committed_) {
      std::error_code ec;
      fs::remove(path_, ec);
    }
  }
  const fs::path& path() const { return path_; }
  void commitTo(const fs::path& target) {
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) throw SspackError("cannot replace " + target.string() + ": " + ec.message());
    // Set only after the rename succeeded, so a failed rename still lets the destructor delete the
    // .part file.
    committed_ = true;
  }

 private:
  fs::path path_;
  bool committed_ = false;
};

}  // namespace

void writeFileAtomically(const fs::path& path, std::span<const std::span<const uint8_t>> parts) {
  TemporaryFile temp(fs::path(path).concat(".part"));
  {
    std::ofstream out(temp.path(), std::ios::binary | std::ios::trunc);
    if (!out) throw SspackError("cannot create " + temp.path().string());
    for (auto part : parts) {
      out.write(reinterpret_cast<const char*>(part.data()), static_cast<std::streamsize>(part.size()));
    }
    // Closing flushes the buffer, so a write error that only shows at the flush is caught before
    // the rename.
    out.close();
    if (!out) throw SspackError("cannot write " + temp.path().string());
  }
  temp.commitTo(path);
}

void writeFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  std::span<const uint8_t> parts[] = {bytes};
  writeFileAtomically(path, parts);
}
