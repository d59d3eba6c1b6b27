/*
 * Builds tag bodies by hand and checks what swf::DecodeBitmap makes of them. Lossless tags are a
 * header followed by zlib-packed pixel rows. JPEG tags come from a real encoded picture, cut and
 * reassembled into the layouts movies carry. Each case checks the size and a few pixels within a
 * channel tolerance, or that damaged or oversized input gives no bitmap.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "photo_writers.h"
#include "swf/swf_bitmap.h"
#include "swf/swf_file.h"
#include "swf_test_support.h"

namespace {

using Bytes = fixtures::Bytes;

// compressBound gives the largest possible output; compress2 writes the real packed length back
// into size, and resize trims the buffer to it.
Bytes deflate(const Bytes& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
  out.resize(size);
  return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The JPEG decoder is DecodeJpegNative and the budget defaults to 1 MiB. tooLarge is dropped here,
// so a test that needs it calls DecodeBitmap itself.
std::optional<Bitmap32> decode(uint16_t code, const Bytes& data, const Bytes& tables = {}, size_t budget = 1 << 20) {
  bool tooLarge = false;
  return swf::DecodeBitmap({code, data}, tables, DecodeJpegNative, budget, tooLarge);
}

Bitmap32 solid(int w, int h, uint32_t color) { return Bitmap32(w, h, color); }

// Compares the four 8-bit channels one by one. For example, 0x808000FF and 0x7F8000FF differ by 1
// in the top byte and pass at tolerance 1.
bool near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance) return false;
  return true;
}

// Every lossless layout: a 2 x 2 picture (rows padded to 4 bytes where the format pads).
TEST(SwfBitmap, LosslessFormatsDecodeToStraightArgb) {
  struct Case {
    const char* name;
    uint16_t code;
    // Width and height are little-endian 16-bit values (2, 0 is 2). In the colour-mapped cases the
    // count byte is one less than the palette entries that lead raw: 1 goes with two RGB entries,
    // 0 with one RGBA entry.
    Bytes header;  // format, width, height (and colour count)
    Bytes raw;     // before packing
    uint32_t topLeft, bottomRight;
  };
  // Premultiplied input is expected back as straight colour. Bytes 128, 64, 0, 128 (alpha first)
  // give red 64 * 255 / 128, about 0x80. The palette entry 0, 0, 100, 100 gives blue 255 under
  // alpha 0x64.
  const Case cases[] = {
      {"colour-mapped", swf::tag::DefineBitsLossless, {3, 2, 0, 2, 0, 1},
       {255, 0, 0, 0, 0, 255, /*rows*/ 0, 1, 0, 0, 1, 0, 0, 0}, 0xFFFF0000u, 0xFFFF0000u},
      {"15-bit", swf::tag::DefineBitsLossless, {4, 2, 0, 2, 0},
       {0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0x7F, 0xFF}, 0xFFFF0000u, 0xFFFFFFFFu},
      {"24-bit", swf::tag::DefineBitsLossless, {5, 2, 0, 2, 0},
       {0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 8, 7}, 0xFF010203u, 0xFF090807u},
      {"32-bit premultiplied", swf::tag::DefineBitsLossless2, {5, 2, 0, 2, 0},
       {128, 64, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1, 2, 3}, 0x808000FFu, 0xFF010203u},
      {"colour-mapped with alpha", swf::tag::DefineBitsLossless2, {3, 2, 0, 2, 0, 0},
       {0, 0, 100, 100, /*rows*/ 0, 0, 0, 0, 0, 0, 0, 0}, 0x640000FFu, 0x640000FFu},
  };
  for (const Case& c : cases) {
    const std::optional<Bitmap32> b = decode(c.code, concat({c.header, deflate(c.raw)}));
    ASSERT_TRUE(b) << c.name;
    EXPECT_EQ(b->width(), 2) << c.name;
    EXPECT_TRUE(near(b->at(0, 0), c.topLeft, 1)) << c.name << std::hex << " " << b->at(0, 0);
    EXPECT_TRUE(near(b->at(1, 1), c.bottomRight, 1)) << c.name << std::hex << " " << b->at(1, 1);
  }
}

TEST(SwfBitmap, DamagedOrOversizedLosslessGivesNothing) {
  const Bytes header = {5, 2, 0, 2, 0};
  // A 2 x 2 picture at four bytes a pixel needs 16 bytes.
  Bytes shortData = deflate(Bytes(8, 0));  // half the pixels
  EXPECT_FALSE(decode(swf::tag::DefineBitsLossless, concat({header, shortData})));
  EXPECT_FALSE(decode(swf::tag::DefineBitsLossless, concat({header, {1, 2, 3, 4}})));
  EXPECT_FALSE(decode(swf::tag::DefineBitsLossless, {9, 2, 0, 2, 0}));  // unknown format
  bool tooLarge = false;
  // A width and height of 0xFFFF each would need about 17 GB of ARGB, far past the 1 MiB budget.
  // tooLarge tells this apart from damaged data.
  const Bytes huge = concat({{5, 0xFF, 0xFF, 0xFF, 0xFF}, deflate(Bytes(16, 0))});
  EXPECT_FALSE(swf::DecodeBitmap({swf::tag::DefineBitsLossless, huge}, {}, {}, 1 << 20, tooLarge));
  EXPECT_TRUE(tooLarge);
}

// The JPEG forms movies carry: whole, behind an empty start/end pair (as ffmpeg's muxer writes),
// behind an end/start pair, and split into a shared tables stream and the image.
TEST(SwfBitmap, JpegVariantsDecodeToThePicture) {
  const Bytes jpeg = EncodeJpeg(solid(16, 8, 0xFF20C040u), 95);
  // The tables are the markers before the frame header; the image is the rest behind its own SOI.
  size_t sof = 2;
  while (!(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) sof += 2 + (jpeg[sof + 2] << 8 | jpeg[sof + 3]);
  // Tables get an EOI so they form a stream of their own. The image gets an SOI in front so it can
  // be decoded after them.
  const Bytes tables = concat({Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(sof)), {0xFF, 0xD9}});
  const Bytes image = concat({{0xFF, 0xD8}, Bytes(jpeg.begin() + static_cast<long>(sof), jpeg.end())});
  struct Case {
    const char* name;
    uint16_t code;
    Bytes data, tables;
  };
  const Case cases[] = {
      {"plain", swf::tag::DefineBitsJPEG2, jpeg, {}},
      {"empty pair first", swf::tag::DefineBitsJPEG2, concat({{0xFF, 0xD8, 0xFF, 0xD9}, jpeg}), {}},
      {"end/start first", swf::tag::DefineBitsJPEG2, concat({{0xFF, 0xD9, 0xFF, 0xD8}, jpeg}), {}},
      {"tables and image in one", swf::tag::DefineBitsJPEG2, concat({tables, image}), {}},
      {"shared tables", swf::tag::DefineBits, image, tables},
  };
  for (const Case& c : cases) {
    const std::optional<Bitmap32> b = decode(c.code, c.data, c.tables);
    ASSERT_TRUE(b) << c.name;
    EXPECT_EQ(b->width(), 16) << c.name;
    EXPECT_EQ(b->height(), 8) << c.name;
    EXPECT_TRUE(near(b->at(8, 4), 0xFF20C040u, 6)) << c.name << std::hex << " " << b->at(8, 4);
  }
}

TEST(SwfBitmap, Jpeg3AlphaPlaneMakesStraightAlpha) {
  const Bytes jpeg = EncodeJpeg(solid(4, 4, 0xFF808080u), 100);  // grey, stored multiplied by alpha 128
  Bytes body;
  // A DefineBitsJPEG3 body is the JPEG's length as four little-endian bytes, the JPEG, then one
  // zlib-packed alpha byte per pixel (16 for 4 x 4).
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(jpeg.size() >> (8 * i)));
  const Bytes withAlpha = concat({body, jpeg, deflate(Bytes(16, 128))});
  std::optional<Bitmap32> b = decode(swf::tag::DefineBitsJPEG3, withAlpha);
  ASSERT_TRUE(b);
  // Grey 128 under alpha 128 is taken as premultiplied, so the straight colour comes out white.
  EXPECT_TRUE(near(b->at(1, 1), 0x80FFFFFFu, 3)) << std::hex << b->at(1, 1);
  // A damaged alpha plane leaves the picture opaque; a damaged JPEG gives nothing.
  b = decode(swf::tag::DefineBitsJPEG3, concat({body, jpeg, {1, 2, 3}}));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->at(1, 1) >> 24, 0xFFu);
  Bytes broken = jpeg;
  broken.resize(jpeg.size() / 3);
  EXPECT_FALSE(decode(swf::tag::DefineBitsJPEG2, Bytes(40, 0x11)));
  // The length 0x0000FFFF points 65,535 bytes in, past the end of the data.
  EXPECT_FALSE(decode(swf::tag::DefineBitsJPEG3, concat({{0xFF, 0xFF, 0, 0}, jpeg})));  // alpha offset past the end
}

TEST(SwfBitmap, NormalizeLeavesWhatIsNotAJpegStream) {
  // Input that does not open with SOI, or has no scan, comes back byte for byte.
  const Bytes png = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(swf::NormalizeJpeg(png), png);
  const Bytes noScan = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 1, 2, 0xFF, 0xD9};
  EXPECT_EQ(swf::NormalizeJpeg(noScan), noScan);
}

}  // namespace
