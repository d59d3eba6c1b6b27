#include "show/swf_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixtures/lzma_pack.h"
#include "fixtures/swf_movie.h"

using namespace show;
using fixtures::SwfMovieSpec;
using fixtures::swfMovie;

TEST(SwfHeader, FrameSizeInPixelsFromTheRectangleMaxima) {
  struct Case {
    const char* name;
    SwfMovieSpec spec;
    int width, height;
  };
  const Case cases[] = {
      {"15-bit fields, 11000 x 8000 twips", {11000, 8000, 15}, 550, 400},
      {"zlib body", {11000, 8000, 15, 12 << 8, 1, 'C'}, 550, 400},
      {"twips cut toward zero", {6419, 4839, 14}, 320, 241},
      {"widest fields", {0x7FFFFFFFu, 40, 31}, 107374182, 2},
      {"narrow fields", {20, 60, 7}, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SwfSize> size = SwfFrameSize(swfMovie(c.spec));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
  }
}

TEST(SwfHeader, FrameRateAndCountFollowTheRectangle) {
  for (char signature : {'F', 'C', 'Z'}) {
    const std::vector<uint8_t> file = signature == 'Z' ? fixtures::lzmaMovie(swfMovie({640, 480, 11, 0x1880, 75}))
                                                       : swfMovie({640, 480, 11, 0x1880, 75, signature});
    const std::optional<SwfHeader> h = ParseSwfHeader(file);
    ASSERT_TRUE(h.has_value()) << signature;
    EXPECT_EQ(h->frameRate256, 0x1880) << signature;  // 24.5 frames per second
    EXPECT_EQ(h->frameCount, 75) << signature;
  }
}

namespace {
// A "CWS" file whose zlib stream ends after 3 bytes, short of a 31-bit rectangle's 17; padded so
// that the file itself is long enough.
std::vector<uint8_t> shortStream() {
  const uint8_t body[] = {31 << 3, 0xFF, 0xFF};
  uLongf packedSize = compressBound(sizeof(body));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, body, sizeof(body), 9);
  std::vector<uint8_t> file = {'C', 'W', 'S', 10, 11, 0, 0, 0};
  file.insert(file.end(), packed.begin(), packed.begin() + static_cast<long>(packedSize));
  file.resize(40, 0);
  return file;
}
}  // namespace

// Unreadable headers give no size (the panel then takes the screen's); only a file too short for
// any header is an error.
TEST(SwfHeader, UnreadableHeadersGiveNoSize) {
  std::vector<uint8_t> damaged = swfMovie({11000, 8000, 15, 12 << 8, 1, 'C'});
  damaged[8] ^= 0xFF;  // the zlib stream's header
  std::vector<uint8_t> notZlib = swfMovie({11000, 8000, 16});
  notZlib[0] = 'C';
  const std::vector<uint8_t> inputs[] = {
      swfMovie({11000, 8000, 15, 12 << 8, 1, 'Z'}),  // LZMA data that does not decode
      damaged, notZlib, shortStream(),
      swfMovie({11000, 8000, 0}),  // field width 0: an empty rectangle
      swfMovie({19, 8000, 15}),    // under one pixel wide
  };
  for (size_t i = 0; i < std::size(inputs); ++i) EXPECT_FALSE(SwfFrameSize(inputs[i]).has_value()) << "input " << i;

  std::vector<uint8_t> shortFile = swfMovie({11000, 8000});
  shortFile.resize(24);
  EXPECT_THROW(SwfFrameSize(shortFile), SwfError);
  shortFile.resize(25);
  EXPECT_NO_THROW(SwfFrameSize(shortFile));
}

TEST(SwfHeader, ReadSwfSizeReadsTheFile) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "swf_header_test.swf";
  const std::vector<uint8_t> movie = swfMovie({11000, 8000, 15, 12 << 8, 1, 'C'});
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(movie.data()), movie.size());
  const std::optional<SwfSize> size = ReadSwfSize(file);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 550);
  EXPECT_EQ(size->height, 400);
  std::filesystem::remove(file);
  EXPECT_THROW(ReadSwfSize(file), SwfError);
}
