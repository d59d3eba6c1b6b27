#include <gtest/gtest.h>

#include "fixtures/lzma_pack.h"
#include "fixtures/swf_movie.h"
#include "swf_test_support.h"
#include "swf/swf_file.h"

using fixtures::SwfColor;
using fixtures::SwfWriter;

namespace {

SwfWriter threeFrames() {
  SwfWriter w(11000, 8000, 24);
  w.background({10, 20, 30});
  w.rectangle(1, 200, 200, {255, 0, 0});
  w.place(1, 1, 0, 0);
  for (int i = 0; i < 3; ++i) w.showFrame();
  return w;
}

TEST(SwfFile, PlainAndPackedMoviesReadAlike) {
  for (char signature : {'F', 'C', 'Z'}) {
    const fixtures::Bytes plain = threeFrames().finish('F');
    const auto movie = loadMovie(signature == 'Z' ? fixtures::lzmaMovie(plain) : threeFrames().finish(signature));
    const swf::MovieInfo& info = movie->info();
    EXPECT_EQ(info.compressed, signature != 'F');
    EXPECT_EQ(info.stage.width(), 11000);
    EXPECT_EQ(info.stage.height(), 8000);
    EXPECT_DOUBLE_EQ(info.frameRate, 24);
    EXPECT_EQ(info.frameCount, 3);
    EXPECT_EQ(movie->background(), (swf::Rgba{10, 20, 30, 255}));
    EXPECT_FALSE(info.truncated);
  }
}

// Some writers put 0 (or any number) in the header: the ShowFrame tags count.
TEST(SwfFile, FrameCountComesFromShowFrames) {
  for (int header : {0, 1, 500}) EXPECT_EQ(loadMovie(threeFrames().finish('F', header))->info().frameCount, 3);
  // After the last ShowFrame, a definition adds no frame; a placement (a file cut short) does.
  SwfWriter w = threeFrames();
  w.rectangle(9, 100, 100, {0, 0, 0});
  EXPECT_EQ(loadMovie(w.finish())->info().frameCount, 3);
  w.place(2, 9, 0, 0);
  EXPECT_EQ(loadMovie(w.finish())->info().frameCount, 4);
}

TEST(SwfFile, UnplayableFilesThrow) {
  fixtures::SwfMovieSpec lzma;
  lzma.signature = 'Z';
  const std::vector<fixtures::Bytes> cases = {
      fixtures::swfMovie(lzma),
      {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0},
      {'F', 'W', 'S'},
      {'F', 'W', 'S', 8, 9, 0, 0, 0, 0x78},  // the header's rectangle cut short
  };
  for (const auto& file : cases) EXPECT_THROW(loadMovie(file), swf::MovieError);
}

TEST(SwfFile, TagsPastTheEndStopTheListAndKeepWhatCameBefore) {
  fixtures::Bytes file = threeFrames().finish();
  file.resize(file.size() - 4);  // the last ShowFrame and the End tag's first byte gone... and one more
  file.push_back(0x3F);          // a long tag header with no length after it
  file.push_back(0x00);
  const auto movie = loadMovie(file);
  EXPECT_TRUE(movie->info().truncated);
  EXPECT_EQ(movie->info().frameCount, 2);

  SwfWriter w(2000, 2000, 12);
  w.showFrame();
  w.raw({0xBF, 0x00, 0xFF, 0xFF, 0xFF, 0x7F});  // a long tag claiming 2 GB
  EXPECT_EQ(loadMovie(w.finish())->info().frameCount, 1);
}

// A damaged zlib or LZMA stream keeps what unpacked before the damage.
TEST(SwfFile, DamagedPackedStreamKeepsTheFramesBeforeTheDamage) {
  SwfWriter w(2000, 2000, 12);
  for (int i = 0; i < 200; ++i) {
    w.rectangle(static_cast<uint16_t>(i + 1), 100 + i, 100, {static_cast<uint8_t>(i), 0, 0});
    w.place(static_cast<uint16_t>(i + 1), i + 1, 0, 0);
    w.showFrame();
  }
  for (fixtures::Bytes file : {w.finish('C'), fixtures::lzmaMovie(w.finish('F'))}) {
    const size_t cut = file.size() / 2;
    for (size_t i = cut; i < cut + 16; ++i) file[i] ^= 0x5A;
    const auto movie = loadMovie(file);
    EXPECT_GT(movie->info().frameCount, 10) << file[0];
    EXPECT_LT(movie->info().frameCount, 200) << file[0];
  }
}

TEST(SwfFile, MemoryLimitIsAClearFailure) {
  for (const fixtures::Bytes& file : {threeFrames().finish('C'), fixtures::lzmaMovie(threeFrames().finish('F'))}) {
    EXPECT_NO_THROW(swf::Movie::Load(file, {}, 1 << 16));
    EXPECT_THROW(swf::Movie::Load(file, {}, 64), swf::MovieError);
  }
}

TEST(SwfFile, UnknownTagsAreNamedAndSoundTagsAreNot) {
  SwfWriter w(2000, 2000, 12);
  w.tag(14, {1, 0, 0x20, 0, 0, 0, 0});  // DefineSound
  w.tag(19, {1, 2, 3});                 // SoundStreamBlock
  w.tag(200, {1, 2, 3});
  w.showFrame();
  const auto movie = loadMovie(w.finish());
  EXPECT_EQ(movie->info().unknownTags, (std::set<uint16_t>{200}));
  EXPECT_EQ(movie->info().frameCount, 1);
}

}  // namespace
