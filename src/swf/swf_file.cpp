/*
 * Turns a movie file's bytes into its unpacked body and header fields, and splits a tag stream
 * into tags. OpenMovie checks the three signature bytes and gets the body by zlib, LZMA or a plain
 * copy, each bounded by the memory limit. It then reads the stage rectangle, frame rate and frame
 * count through a BitReader. ReadTags walks the body from firstTag, and its tags' spans point into
 * the bytes it is given, so that buffer must outlive the list.
 */
#include "swf/swf_file.h"

#include <zlib.h>

#include <algorithm>

#include "core/lzma_decoder.h"
#include "swf/swf_bits.h"
#include "swf/swf_records.h"

namespace swf {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr size_t kInflateChunk = 64 * 1024;

// Inflates a zlib stream until it ends, fails or passes `limit`. What came out before a damage
// is kept; passing the limit throws.
std::vector<uint8_t> inflateBody(std::span<const uint8_t> packed, size_t expected, size_t limit) {
  std::vector<uint8_t> out;
  // The declared length only sizes this reservation; the loop never relies on it as a bound.
  out.reserve(std::min(expected, limit));
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) throw MovieError("zlib cannot start");
  zs.next_in = const_cast<Bytef*>(packed.data());
  zs.avail_in = static_cast<uInt>(packed.size());
  int rc = Z_OK;
  // Any code but Z_OK ends the loop: Z_STREAM_END on success, and an error keeps what was inflated
  // so far instead of throwing.
  while (rc == Z_OK) {
    const size_t done = out.size();
    if (done >= limit) {
      inflateEnd(&zs);
      throw MovieError("the movie unpacks to more than its memory limit");
    }
    // The extra byte lets a body of exactly `limit` bytes finish, while one more byte of output
    // makes the next pass throw.
    out.resize(done + std::min(kInflateChunk, limit - done + 1));
    zs.next_out = out.data() + done;
    zs.avail_out = static_cast<uInt>(out.size() - done);
    rc = inflate(&zs, Z_NO_FLUSH);
    out.resize(out.size() - zs.avail_out);
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // the stream is cut short: keep what came
  }
  inflateEnd(&zs);
  return out;
}

// "ZWS": the packed length (4 bytes), the five LZMA property bytes, then the LZMA data. What
// decoded before a damage is kept, as for zlib.
std::vector<uint8_t> unpackLzma(std::span<const uint8_t> rest, size_t expected, size_t limit) {
  constexpr size_t kPackedLength = 4, kProperties = 5;
  if (rest.size() < kPackedLength + kProperties) throw MovieError("the LZMA-packed movie is cut short");
  // The packed length is skipped; the five property bytes go to the decoder and the rest of the
  // span is the data.
  lzma::Output out = lzma::Decode(rest.subspan(kPackedLength, kProperties), rest.subspan(kPackedLength + kProperties),
                              expected, limit);
  if (out.overLimit) throw MovieError("the movie unpacks to more than its memory limit");
  // An empty output counts as failure, so damage at the very start throws while later damage keeps
  // the decoded prefix.
  if (out.bytes.empty()) throw MovieError("the movie's LZMA data is damaged");
  return std::move(out.bytes);
}

}  // namespace

MovieFile OpenMovie(std::span<const uint8_t> file, size_t memoryLimit) {
  if (file.size() < kSignatureBytes) throw MovieError("not a movie: too short");
  const bool plain = file[0] == 'F', packed = file[0] == 'C', lzma = file[0] == 'Z';
  if (!(plain || packed || lzma) || file[1] != 'W' || file[2] != 'S') throw MovieError("not a movie: unknown signature");
  MovieFile movie;
  movie.version = file[3];
  movie.compressed = packed || lzma;
  // Little-endian length of the whole file, the 8 signature bytes included; the top byte is
  // widened first so its shift by 24 is unsigned.
  const uint32_t declared = file[4] | file[5] << 8 | file[6] << 16 | static_cast<uint32_t>(file[7]) << 24;
  const std::span<const uint8_t> rest = file.subspan(kSignatureBytes);
  // A declared length of 8 or less gives 0 rather than wrapping below zero.
  const size_t expected = declared > kSignatureBytes ? declared - kSignatureBytes : 0;
  if (packed) {
    movie.body = inflateBody(rest, expected, memoryLimit);
  } else if (lzma) {
    movie.body = unpackLzma(rest, expected, memoryLimit);
  } else {
    if (rest.size() > memoryLimit) throw MovieError("the movie is larger than its memory limit");
    movie.body.assign(rest.begin(), rest.end());
  }
  BitReader in(movie.body);
  movie.stage = ReadRect(in);
  const uint16_t rate = in.u16();
  // 8.8 fixed point: 0x1800 gives 24.0 frames per second.
  movie.frameRate = rate / 256.0;
  movie.headerFrameCount = in.u16();
  if (!in.ok()) throw MovieError("the movie's header is cut short");
  movie.firstTag = in.position();
  return movie;
}

TagList ReadTags(std::span<const uint8_t> bytes) {
  TagList list;
  BitReader in(bytes);
  while (in.remaining() > 0) {
    // The code is the top 10 bits and the length the low 6; a length of 0x3F means a 32-bit length
    // follows. E.g. 0x0040 is code 1 with no body.
    const uint16_t header = in.u16();
    const uint16_t code = header >> 6;
    uint32_t length = header & 0x3F;
    if (length == 0x3F) length = in.u32();
    // A short header or a body longer than what remains drops that tag and ends the list.
    if (!in.ok() || length > in.remaining()) {
      list.truncated = true;
      break;
    }
    // End stops the list even when bytes follow it.
    if (code == tag::End) break;
    list.tags.push_back({code, in.bytes(length)});
  }
  return list;
}

}  // namespace swf
