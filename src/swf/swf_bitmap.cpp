/*
 * Turns a movie's bitmap tags into 32-bit straight-alpha pixels. Lossless tags are inflated with
 * zlib and unpacked here as palette, 15-bit or 32-bit pixels. JPEG tags join their table and image
 * streams, are normalised and go through the supplied decoder; JPEG3/4 then get their alpha plane
 * inflated and applied. Every path checks the pixel size against a byte budget. The caller learns
 * through tooLarge whether a failure came from size or from bad data.
 */
#include "swf/swf_bitmap.h"

#include <zlib.h>

#include <algorithm>

#include "swf/swf_bits.h"
#include "swf/swf_file.h"

namespace swf {

namespace {

// Markers that carry no length field: TEM and the restart markers RST0 to RST7.
bool isPlainMarker(uint8_t m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD7); }

uint8_t unpremultiply(uint8_t c, uint8_t a) {
  if (a == 0) return 0;
  // Rounds to nearest and caps at 255: c=100, a=128 gives (25500+64)/128 = 199, while c=200, a=100
  // would give 510 and is capped.
  return static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
}

uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

// Premultiplied stored colour to the straight pixel the canvas paints.
uint32_t straight(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return argb(a, unpremultiply(r, a), unpremultiply(g, a), unpremultiply(b, a));
}

bool fits(size_t width, size_t height, size_t budget) {
  // Divides instead of multiplying, so width*height*4 cannot overflow: a budget of 4000 and a
  // height of 10 allow widths up to 100.
  return width > 0 && height > 0 && width <= budget / 4 / height;
}

std::optional<Bitmap32> decodeLossless(BitReader& in, bool withAlpha, size_t budget, bool& tooLarge) {
  const uint8_t format = in.u8();
  const size_t width = in.u16(), height = in.u16();
  // The palette format stores its colour count minus one, so 255 means 256 colours.
  const size_t colors = format == 3 ? in.u8() + 1u : 0;
  if (!in.ok() || width == 0 || height == 0) return std::nullopt;
  // The budget is checked from the header sizes, before anything is inflated.
  tooLarge = !fits(width, height, budget);
  if (tooLarge) return std::nullopt;
  const std::span<const uint8_t> packed = in.rest();
  Bitmap32 out(static_cast<int>(width), static_cast<int>(height));
  if (format == 3) {
    // Palette entries are RGB or RGBA; each pixel row is padded to a multiple of 4 bytes, so width
    // 5 gives stride 8.
    const size_t entry = withAlpha ? 4 : 3, stride = (width + 3) & ~size_t{3};
    const std::optional<std::vector<uint8_t>> raw = InflateExactly(packed, colors * entry + stride * height);
    if (!raw) return std::nullopt;
    // 256 entries, zero past `colors`, so every byte index stays in the table and an index past
    // the palette paints transparent black.
    std::vector<uint32_t> table(256, 0);
    for (size_t i = 0; i < colors; ++i) {
      const uint8_t* c = raw->data() + i * entry;
      table[i] = withAlpha ? straight(c[3], c[0], c[1], c[2]) : argb(255, c[0], c[1], c[2]);
    }
    const uint8_t* pixels = raw->data() + colors * entry;
    for (size_t y = 0; y < height; ++y)
      for (size_t x = 0; x < width; ++x) out.at(static_cast<int>(x), static_cast<int>(y)) = table[pixels[y * stride + x]];
    return out;
  }
  if (format == 4 && !withAlpha) {
    // Two bytes per pixel with rows padded to 4: width 3 needs 6 bytes, rounded up to 8.
    const size_t stride = (width * 2 + 3) & ~size_t{3};
    const std::optional<std::vector<uint8_t>> raw = InflateExactly(packed, stride * height);
    if (!raw) return std::nullopt;
    for (size_t y = 0; y < height; ++y)
      for (size_t x = 0; x < width; ++x) {
        // Each pixel is read high byte first and holds three 5-bit channels.
        const uint16_t v = static_cast<uint16_t>((*raw)[y * stride + 2 * x] << 8 | (*raw)[y * stride + 2 * x + 1]);
        // Widens 5 bits to 8 by repeating the top bits: 31 gives 255, 16 gives 132.
        auto five = [](int c) { return static_cast<uint8_t>(c << 3 | c >> 2); };
        out.at(static_cast<int>(x), static_cast<int>(y)) = argb(255, five(v >> 10 & 31), five(v >> 5 & 31), five(v & 31));
      }
    return out;
  }
  if (format == 5) {
    // Four bytes per pixel with no row padding, alpha first; alpha is ignored for the tag without
    // alpha.
    const std::optional<std::vector<uint8_t>> raw = InflateExactly(packed, width * height * 4);
    if (!raw) return std::nullopt;
    for (size_t i = 0; i < width * height; ++i) {
      const uint8_t* p = raw->data() + i * 4;
      out.data()[i] = withAlpha ? straight(p[0], p[1], p[2], p[3]) : argb(255, p[1], p[2], p[3]);
    }
    return out;
  }
  return std::nullopt;
}

std::optional<Bitmap32> decodeJpeg(std::span<const uint8_t> image, std::span<const uint8_t> tables,
                                   const PictureDecoder& decoder) {
  if (!decoder) return std::nullopt;
  // DefineBits images share the movie's JPEGTables; placing the tables first lets one decoder pass
  // see both.
  std::vector<uint8_t> joined(tables.begin(), tables.end());
  joined.insert(joined.end(), image.begin(), image.end());
  // Only data starting with 0xFF is normalised as JPEG; PNG or GIF bytes reach the decoder
  // unchanged.
  const bool jpeg = joined.size() >= 2 && joined[0] == 0xFF;
  std::optional<Bitmap32> out = decoder(jpeg ? NormalizeJpeg(joined) : joined);
  // An empty picture counts as a failed decode.
  if (out && out->empty()) return std::nullopt;
  return out;
}

// DefineBitsJPEG3/4: the alpha plane follows the image, one zlib-packed byte per pixel; the
// colours are stored multiplied by it.
void applyAlpha(Bitmap32& picture, std::span<const uint8_t> packed) {
  const size_t count = static_cast<size_t>(picture.width()) * picture.height();
  // The plane must inflate to exactly one byte per pixel.
  const std::optional<std::vector<uint8_t>> alpha = InflateExactly(packed, count);
  if (!alpha) return;  // no usable plane: the picture stays opaque
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = picture.data()[i];
    picture.data()[i] = straight((*alpha)[i], p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
  }
}

}  // namespace

std::vector<uint8_t> NormalizeJpeg(std::span<const uint8_t> bytes) {
  // Output starts with one fresh start-of-image marker; each start or end marker before the scan
  // is dropped.
  std::vector<uint8_t> out = {0xFF, 0xD8};
  size_t pos = 0;
  while (pos + 1 < bytes.size()) {
    // A segment boundary without 0xFF means the input is not a stream this can tidy.
    if (bytes[pos] != 0xFF) return {bytes.begin(), bytes.end()};
    const uint8_t marker = bytes[pos + 1];
    if (marker == 0xFF) {  // fill byte
      ++pos;
    } else if (marker == 0xD8 || marker == 0xD9) {
      pos += 2;
    } else if (marker == 0xDA) {
      // The scan and everything after it are copied as they are; the compressed data is not
      // parsed.
      out.insert(out.end(), bytes.begin() + static_cast<long>(pos), bytes.end());
      return out;
    } else if (isPlainMarker(marker)) {
      out.insert(out.end(), bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos) + 2);
      pos += 2;
    } else {
      // A segment's big-endian length counts its own two bytes, so length 16 copies the marker
      // plus 16 bytes. A length running past the data ends the walk with the input unchanged.
      if (pos + 4 > bytes.size()) break;
      const size_t length = static_cast<size_t>(bytes[pos + 2]) << 8 | bytes[pos + 3];
      if (length < 2 || pos + 2 + length > bytes.size()) break;
      out.insert(out.end(), bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + 2 + length));
      pos += 2 + length;
    }
  }
  return {bytes.begin(), bytes.end()};  // no scan: not a stream we can tidy
}

std::optional<std::vector<uint8_t>> InflateExactly(std::span<const uint8_t> packed, size_t size) {
  std::vector<uint8_t> out(size);
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = const_cast<Bytef*>(packed.data());
  zs.avail_in = static_cast<uInt>(packed.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(size);
  int rc = Z_OK;
  while (rc == Z_OK && zs.avail_out > 0) rc = inflate(&zs, Z_NO_FLUSH);
  const bool full = zs.avail_out == 0;
  // The zlib state is released on both outcomes before the result is judged.
  inflateEnd(&zs);
  // Only a completely filled buffer succeeds; a stream that ends early fails.
  if (!full) return std::nullopt;
  return out;
}

std::optional<Bitmap32> DecodeBitmap(const BitmapSource& source, std::span<const uint8_t> jpegTables,
                                     const PictureDecoder& decoder, size_t budget, bool& tooLarge) {
  // Reset first so a success never leaves an earlier true behind.
  tooLarge = false;
  BitReader in(source.data);
  std::optional<Bitmap32> out;
  switch (source.tagCode) {
    case tag::DefineBitsLossless:
    case tag::DefineBitsLossless2:
      return decodeLossless(in, source.tagCode == tag::DefineBitsLossless2, budget, tooLarge);
    case tag::DefineBits:
      out = decodeJpeg(source.data, jpegTables, decoder);
      break;
    case tag::DefineBitsJPEG2:
      out = decodeJpeg(source.data, {}, decoder);
      break;
    case tag::DefineBitsJPEG3:
    case tag::DefineBitsJPEG4: {
      // The image length comes first; the alpha plane is whatever follows the image.
      const uint32_t alphaOffset = in.u32();
      if (source.tagCode == tag::DefineBitsJPEG4) in.u16();  // deblocking
      // A length past the end of the body rejects the tag.
      if (!in.ok() || alphaOffset > in.remaining()) return std::nullopt;
      const std::span<const uint8_t> image = in.bytes(alphaOffset);
      out = decodeJpeg(image, {}, decoder);
      // Alpha is applied only to a picture within budget; an oversized one is rejected just below.
      if (out && fits(out->width(), out->height(), budget)) applyAlpha(*out, in.rest());
      break;
    }
    default:
      return std::nullopt;
  }
  // JPEG sizes are known only after decoding, so their budget check happens here.
  if (out && !fits(out->width(), out->height(), budget)) {
    tooLarge = true;
    return std::nullopt;
  }
  return out;
}

}  // namespace swf
