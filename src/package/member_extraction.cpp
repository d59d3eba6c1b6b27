#include "package/member_extraction.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>

namespace {

// Sizes come from 32-bit fields of the package; anything larger cannot be a real member.
constexpr int64_t kLargestMember = std::numeric_limits<int32_t>::max();
constexpr size_t kFirstInflateChunk = 64 * 1024;
constexpr size_t kDiscardChunk = 16 * 1024;

bool RangeInside(const ByteSource& source, int64_t offset, int64_t length) {
  return offset >= 0 && length >= 0 && length <= kLargestMember && offset <= source.size() &&
         length <= source.size() - offset;
}

struct InflateStream {
  z_stream zs{};
  bool live = false;
  InflateStream() { live = inflateInit(&zs) == Z_OK; }
  ~InflateStream() {
    if (live) inflateEnd(&zs);
  }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
};

// Inflates the rest of the stream into a scratch buffer until it ends; true when it ended with
// a correct checksum. The input is finite, so this ends too.
bool InflateToEnd(z_stream& zs) {
  std::array<uint8_t, kDiscardChunk> scratch;
  for (;;) {
    zs.next_out = scratch.data();
    zs.avail_out = static_cast<uInt>(scratch.size());
    const int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) return true;
    if (rc != Z_OK) return false;  // damaged, a wrong checksum, or the input ended early
  }
}

bool CopyCompressed(ByteSource& source, const MemberSpan& m, ByteSink& sink) {
  if (m.packedSize <= 0 || !RangeInside(source, m.offset, m.packedSize)) return false;
  std::vector<uint8_t> packed(static_cast<size_t>(m.packedSize));
  if (!source.read(m.offset, packed.data(), packed.size())) return false;
  std::vector<uint8_t> inflated;
  if (!InflateMember(packed, m.size, inflated)) return false;
  return sink.open() && (inflated.empty() || sink.write(inflated.data(), inflated.size()));
}

bool CopyStored(ByteSource& source, const MemberSpan& m, ByteSink& sink) {
  // An empty stored member gives an empty file.
  if (!RangeInside(source, m.offset, m.size)) return false;
  if (!sink.open()) return false;
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(m.size, kCopyBlockSize)));
  for (int64_t done = 0; done < m.size;) {
    const size_t block = static_cast<size_t>(std::min<int64_t>(m.size - done, kCopyBlockSize));
    if (!source.read(m.offset + done, buffer.data(), block) || !sink.write(buffer.data(), block)) return false;
    done += static_cast<int64_t>(block);
  }
  return true;
}

class FileSink final : public ByteSink {
 public:
  explicit FileSink(const std::filesystem::path& path) : path_(path) {}
  ~FileSink() override { close(); }

  bool open() override {
#ifdef _WIN32
    file_ = _wfopen(path_.c_str(), L"wb");
#else
    file_ = std::fopen(path_.c_str(), "wb");
#endif
    created_ = file_ != nullptr;
    return created_;
  }
  bool write(const uint8_t* data, size_t length) override {
    return file_ && std::fwrite(data, 1, length, file_) == length;
  }
  // Flushes and closes; false when the last bytes could not be written.
  bool close() {
    if (!file_) return true;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
  }
  bool created() const { return created_; }

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  bool created_ = false;
};

}  // namespace

bool InflateMember(std::span<const uint8_t> packed, int64_t size, std::vector<uint8_t>& out) {
  out.clear();
  if (size < 0 || size > kLargestMember || packed.size() > static_cast<size_t>(kLargestMember)) return false;
  InflateStream stream;
  if (!stream.live) return false;
  z_stream& zs = stream.zs;
  zs.next_in = const_cast<Bytef*>(packed.data());  // zlib's input pointer is not const
  zs.avail_in = static_cast<uInt>(packed.size());
  // The buffer grows towards `size` only as output arrives, so a damaged size field costs nothing.
  size_t produced = 0;
  const size_t limit = static_cast<size_t>(size);
  int rc = Z_OK;
  while (produced < limit) {
    if (produced == out.size()) out.resize(std::min(limit, std::max(kFirstInflateChunk, out.size() * 2)));
    zs.next_out = out.data() + produced;
    zs.avail_out = static_cast<uInt>(out.size() - produced);
    rc = inflate(&zs, Z_NO_FLUSH);
    produced = out.size() - zs.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_BUF_ERROR && zs.avail_out > 0) break;  // input ended inside the stream
    if (rc != Z_OK && rc != Z_BUF_ERROR) break;         // damaged stream
  }
  // The member is good only when its stream ends with a correct checksum: what lies beyond
  // `size` is inflated too, and dropped, so that zlib reaches the checksum and compares it.
  const bool cutAtSize = produced == limit && (rc == Z_OK || rc == Z_BUF_ERROR);
  const bool sound = rc == Z_STREAM_END || (cutAtSize && InflateToEnd(zs));
  out.resize(sound ? produced : 0);
  return sound;
}

bool CopyMember(ByteSource& source, const MemberSpan& member, ByteSink& sink) {
  return member.compressed ? CopyCompressed(source, member, sink) : CopyStored(source, member, sink);
}

bool ExtractMemberFrom(ByteSource& source, const std::filesystem::path& destFile, const MemberSpan& member) {
  FileSink sink(destFile);
  const bool ok = CopyMember(source, member, sink) && sink.close();
  // Only a file this call created is removed; one that could not be opened is someone else's.
  if (!ok && sink.created()) {
    sink.close();
    std::error_code ignored;
    std::filesystem::remove(destFile, ignored);
  }
  return ok;
}

void ExtractMember(const std::filesystem::path& sourceFile, const std::filesystem::path& destFile, bool compressed,
                   int64_t offset, int64_t packedSize, int64_t size) {
  std::unique_ptr<FileByteSource> source = FileByteSource::Open(sourceFile);
  if (!source) return;
  ExtractMemberFrom(*source, destFile, MemberSpan{offset, packedSize, size, compressed});
}
