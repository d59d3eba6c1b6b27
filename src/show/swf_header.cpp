#include "show/swf_header.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "core/lzma_decoder.h"

namespace show {

namespace {

constexpr size_t kSignatureBytes = 8;  // signature, version, file length
constexpr size_t kRectReadBytes = 17;  // the widest rectangle: 5 + 4 x 31 bits
constexpr size_t kMinFileBytes = kSignatureBytes + kRectReadBytes;
constexpr size_t kHeaderBytes = kRectReadBytes + 4;  // the rectangle, frame rate and count

// The body after the signature: the rectangle, the frame rate and the frame count, as far as the
// bytes go.
struct Body {
  std::array<uint8_t, kHeaderBytes> bytes{};
  size_t length = 0;
};

// The body of a "CWS" movie: the start of its zlib stream, inflated. Nothing when the stream is
// damaged before the rectangle's first byte.
std::optional<Body> inflateBody(std::span<const uint8_t> stream) {
  Body body;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = const_cast<Bytef*>(stream.data());
  zs.avail_in = static_cast<uInt>(stream.size());
  zs.next_out = body.bytes.data();
  zs.avail_out = static_cast<uInt>(body.bytes.size());
  int rc = Z_OK;
  while (zs.avail_out > 0 && rc == Z_OK) rc = inflate(&zs, Z_SYNC_FLUSH);
  body.length = body.bytes.size() - zs.avail_out;
  inflateEnd(&zs);
  if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) body.length = 0;  // damaged: trust nothing
  if (body.length == 0) return std::nullopt;
  return body;
}

// The body of a "ZWS" movie: after the packed length, its five LZMA property bytes and data,
// decoded as far as the header. Nothing when the data is damaged before the rectangle's first byte.
std::optional<Body> decodeLzmaBody(std::span<const uint8_t> rest) {
  constexpr size_t kPackedLength = 4, kProperties = 5;
  if (rest.size() < kPackedLength + kProperties) return std::nullopt;
  Body body;
  const lzma::Output out = lzma::Decode(rest.subspan(kPackedLength, kProperties),
                                        rest.subspan(kPackedLength + kProperties), body.bytes.size(), body.bytes.size());
  body.length = out.bytes.size();
  std::copy(out.bytes.begin(), out.bytes.end(), body.bytes.begin());
  if (body.length == 0) return std::nullopt;
  return body;
}

// N bits from bit `start` on, the highest bit of each byte first.
uint32_t bitsAt(const Body& body, int start, int count) {
  uint32_t value = 0;
  for (int bit = start; bit < start + count; ++bit)
    value = (value << 1) | ((body.bytes[bit / 8] >> (7 - bit % 8)) & 1u);
  return value;
}

int twipsToPixels(uint32_t twips) { return static_cast<int>(twips / 20); }

}  // namespace

std::optional<SwfHeader> ParseSwfHeader(std::span<const uint8_t> head) {
  if (head.size() < kMinFileBytes) throw SwfError("movie file shorter than its header");
  SwfHeader header;
  const std::span<const uint8_t> rest = head.subspan(kSignatureBytes);
  Body body;
  const bool zlib = head[0] == 'C', lzma = head[0] == 'Z';
  if ((zlib || lzma) && head[1] == 'W' && head[2] == 'S') {
    std::optional<Body> inflated = zlib ? inflateBody(rest) : decodeLzmaBody(rest);
    if (!inflated) return std::nullopt;
    body = *inflated;
  } else {
    body.length = std::min(rest.size(), body.bytes.size());
    std::copy_n(rest.begin(), body.length, body.bytes.begin());
  }
  const int n = body.bytes[0] >> 3;
  const size_t rectBytes = (5 + 4 * n + 7) / 8;
  if (body.length < rectBytes) return std::nullopt;
  header.size.width = twipsToPixels(bitsAt(body, 5 + n, n));
  header.size.height = twipsToPixels(bitsAt(body, 5 + 3 * n, n));
  if (body.length >= rectBytes + 4) {
    header.frameRate256 = body.bytes[rectBytes] | body.bytes[rectBytes + 1] << 8;
    header.frameCount = body.bytes[rectBytes + 2] | body.bytes[rectBytes + 3] << 8;
  }
  return header;
}

std::optional<SwfSize> SwfFrameSize(std::span<const uint8_t> head) {
  const std::optional<SwfHeader> header = ParseSwfHeader(head);
  // An empty rectangle says as little as none (a field width of 0, or maxima under 20 twips).
  if (!header || header->size.width <= 0 || header->size.height <= 0) return std::nullopt;
  return header->size;
}

std::optional<SwfSize> ReadSwfSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SwfError("movie file cannot be opened");
  std::vector<uint8_t> head(kSwfHeadBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return SwfFrameSize(head);
}

}  // namespace show
