#include "file_io.h"

#include "sspack_error.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

std::vector<uint8_t> readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || fs::is_directory(path, ec)) throw SspackError("cannot open " + path.string());
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw SspackError("cannot read " + path.string());
  }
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
    out.close();
    if (!out) throw SspackError("cannot write " + temp.path().string());
  }
  temp.commitTo(path);
}

void writeFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  std::span<const uint8_t> parts[] = {bytes};
  writeFileAtomically(path, parts);
}
