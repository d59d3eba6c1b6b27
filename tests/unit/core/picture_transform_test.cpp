// Pictures as they come from files: turned upright by their EXIF orientation, reduced by area,
// the largest image of an icon, the decoder's reduction step.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/area_reduce.h"
#include "core/decoded_picture.h"
#include "core/exif_orientation.h"
#include "core/orientation.h"

namespace {

// 3 x 2 stored pixels, each its own value:  a b c
//                                           d e f
Bitmap32 storedPicture() {
  Bitmap32 b(3, 2);
  const uint32_t v[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
  for (int i = 0; i < 6; ++i) b.at(i % 3, i / 3) = v[i];
  return b;
}

std::vector<std::string> rowsOf(const Bitmap32& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.height(); ++y) {
    std::string row;
    for (int x = 0; x < b.width(); ++x) row += static_cast<char>(b.at(x, y));
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::string>;

}  // namespace

TEST(Orientation, EachValueTurnsThePictureUpright) {
  const struct {
    int value;
    Rows upright;
  } cases[] = {
      {1, {"abc", "def"}},        {2, {"cba", "fed"}},        {3, {"fed", "cba"}},
      {4, {"def", "abc"}},        {5, {"ad", "be", "cf"}},    {6, {"da", "eb", "fc"}},
      {7, {"fc", "eb", "da"}},    {8, {"cf", "be", "ad"}},    {0, {"abc", "def"}},
      {9, {"abc", "def"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rowsOf(orientation::upright(storedPicture(), c.value)), c.upright) << "orientation " << c.value;
    EXPECT_EQ(orientation::swapsAxes(c.value), c.value >= 5 && c.value <= 8);
  }
}

namespace {

// A TIFF block with one directory entry: the orientation as a SHORT, in either byte order.
std::vector<uint8_t> tiffBlock(bool little, uint16_t tag, uint16_t type, uint32_t count, uint16_t value) {
  std::vector<uint8_t> b;
  auto u16 = [&](uint32_t v) {
    if (little) b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
    else b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
  };
  auto u32 = [&](uint32_t v) {
    if (little) u16(v & 0xFFFF), u16(v >> 16);
    else u16(v >> 16), u16(v & 0xFFFF);
  };
  b.push_back(little ? 'I' : 'M');
  b.push_back(little ? 'I' : 'M');
  u16(42);
  u32(8);
  u16(2);
  u16(0x0100), u16(3), u32(1), u16(640), u16(0);  // another tag first
  u16(tag), u16(type), u32(count), u16(value), u16(0);
  u32(0);
  return b;
}

// A JPEG start: SOI, an APP0, the APP1 "Exif" segment around `tiff`, then the picture data.
std::vector<uint8_t> jpegWith(const std::vector<uint8_t>& tiff, int lengthAdjust = 0) {
  std::vector<uint8_t> j = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F'};
  const size_t length = 2 + 6 + tiff.size() + lengthAdjust;
  j.insert(j.end(), {0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length)});
  j.insert(j.end(), {'E', 'x', 'i', 'f', 0, 0});
  j.insert(j.end(), tiff.begin(), tiff.end());
  j.insert(j.end(), {0xFF, 0xDA, 0x00, 0x02});
  return j;
}

}  // namespace

TEST(ExifOrientation, ReadFromJpegAndTiffInBothByteOrders) {
  for (bool little : {true, false}) {
    for (uint16_t v : {1, 3, 6, 8}) {
      EXPECT_EQ(ExifOrientation(jpegWith(tiffBlock(little, 0x0112, 3, 1, v))), v) << little;
      EXPECT_EQ(ExifOrientation(tiffBlock(little, 0x0112, 3, 1, v)), v) << little;
    }
  }
}

TEST(ExifOrientation, DamagedOrUnusualBlocksCountAsStored) {
  const std::vector<uint8_t> good = jpegWith(tiffBlock(true, 0x0112, 3, 1, 6));
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 30);
  std::vector<uint8_t> badMagic = good;
  badMagic[22] = 43;  // the TIFF magic 42
  std::vector<uint8_t> farDirectory = tiffBlock(true, 0x0112, 3, 1, 6);
  farDirectory[4] = 0xF0, farDirectory[7] = 0x7F;  // first directory far past the end
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {0xFF, 0xD8},
      truncated,
      badMagic,
      farDirectory,
      jpegWith(tiffBlock(true, 0x0112, 3, 1, 9)),     // outside 1..8
      jpegWith(tiffBlock(true, 0x0112, 3, 1, 0)),
      jpegWith(tiffBlock(true, 0x0112, 4, 1, 6)),     // not a SHORT
      jpegWith(tiffBlock(true, 0x0112, 3, 2, 6)),     // two values
      jpegWith(tiffBlock(true, 0x0113, 3, 1, 6)),     // another tag
      jpegWith(tiffBlock(true, 0x0112, 3, 1, 6), 400),  // segment longer than the file
      jpegWith(tiffBlock(true, 0x0112, 3, 1, 6), -25),  // segment shorter than its block
      {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x01},            // length below 2
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(ExifOrientation(cases[i]), 1) << "case " << i;
}

namespace {

uint32_t greyPixel(unsigned v, unsigned a = 255) { return a << 24 | v << 16 | v << 8 | v; }
unsigned red(uint32_t p) { return (p >> 16) & 0xFF; }

}  // namespace

TEST(AreaReduce, ACheckerboardReducedFourTimesIsFlatGrey) {
  Bitmap32 board(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) board.at(x, y) = (x + y) % 2 ? greyPixel(255) : greyPixel(0);
  const Bitmap32 out = reduceByArea(board, 16, 8);
  ASSERT_EQ(out.width(), 16);
  ASSERT_EQ(out.height(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(out.at(x, y), greyPixel(128)) << x << "," << y;
}

TEST(AreaReduce, AGradientStaysMonotoneAtUnevenFactors) {
  Bitmap32 ramp(1000, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 1000; ++x) ramp.at(x, y) = greyPixel(x * 255 / 999);
  for (int width : {333, 300, 97, 10}) {
    const Bitmap32 out = reduceByArea(ramp, width, 3);
    ASSERT_EQ(out.width(), width);
    for (int x = 1; x < width; ++x) ASSERT_GE(red(out.at(x, 1)), red(out.at(x - 1, 1))) << width << " at " << x;
    EXPECT_LE(red(out.at(0, 0)), 255 / width + 1);
    EXPECT_GE(red(out.at(width - 1, 2)), 254 - 255 / width);
  }
}

TEST(AreaReduce, RowsFedOneAtATimeReduceAVerticalGradientAndGiveNothingEarly) {
  // Uneven factors down the rows: source rows on a boundary serve two destination rows.
  Bitmap32 ramp(5, 1000);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 5; ++x) ramp.at(x, y) = greyPixel(y * 255 / 999);
  for (int height : {333, 97, 10}) {
    AreaReducer reducer(5, 1000, 2, height, true);
    for (int y = 0; y < 999; ++y) reducer.addRow(ramp.row(y));
    EXPECT_TRUE(reducer.take().empty()) << "a picture before its last row";
    reducer.addRow(ramp.row(999));
    const Bitmap32 out = reducer.take();
    ASSERT_EQ(out.width(), 2);
    ASSERT_EQ(out.height(), height);
    for (int y = 1; y < height; ++y) ASSERT_GE(red(out.at(1, y)), red(out.at(1, y - 1))) << height << " at " << y;
    EXPECT_LE(red(out.at(0, 0)), 255 / height + 1);
    EXPECT_GE(red(out.at(0, height - 1)), 254 - 255 / height);
  }
}

TEST(AreaReduce, TransparentPixelsLendNoColourAndKeptAxesStay) {
  // Left half opaque red, right half fully transparent "white": reduced to one pixel per row,
  // the colour stays red and the alpha halves.
  Bitmap32 half(8, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) half.at(x, y) = x < 4 ? 0xFFFF0000u : 0x00FFFFFFu;
  const Bitmap32 out = reduceByArea(half, 1, 2);
  ASSERT_EQ(out.height(), 2);
  EXPECT_EQ(out.at(0, 0), 0x80FF0000u);
  // A size past the source's keeps the source's size on that axis; nothing for empty input.
  EXPECT_EQ(reduceByArea(half, 100, 1).width(), 8);
  EXPECT_TRUE(reduceByArea(Bitmap32(), 4, 4).empty());
  EXPECT_TRUE(reduceByArea(half, 0, 4).empty());
  EXPECT_TRUE(reducedOnSomeAxis(6000, 4000, 3240, 2160));
  EXPECT_TRUE(reducedOnSomeAxis(1000, 500, 1920, 400));  // stretched: wider, but lower
  EXPECT_FALSE(reducedOnSomeAxis(1620, 1080, 1620, 1080));
  EXPECT_FALSE(reducedOnSomeAxis(800, 600, 1600, 1200));
}

TEST(DecodedPicture, ReductionStepsKeepAtLeastTheNeededSize) {
  const struct {
    int w, h;
    PictureSize needed;
    int k;
  } cases[] = {
      {6000, 4000, {1620, 1080}, 2}, {6000, 4000, {750, 500}, 8},   {6000, 4000, {751, 500}, 4},
      {6000, 4000, {0, 0}, 1},       {6000, 4000, {6000, 4000}, 1}, {6001, 4001, {751, 501}, 8},
      {100, 100, {200, 200}, 1},     {5, 5, {1, 1}, 8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeReduction(c.w, c.h, c.needed), c.k) << c.w << "x" << c.h << " for " << c.needed.width;
}

TEST(DecodedPicture, IconImagesAreTriedLargestFirst) {
  const std::vector<PictureSize> sizes = {{16, 16}, {256, 256}, {32, 32}, {48, 48}, {256, 256}, {0, 0}};
  EXPECT_EQ(IconImagesLargestFirst(sizes), (std::vector<size_t>{1, 4, 3, 2, 0, 5}));
  EXPECT_TRUE(IconImagesLargestFirst({}).empty());
}
