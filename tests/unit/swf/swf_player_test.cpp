#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "swf/swf_player.h"
#include "swf_test_support.h"

using fixtures::SwfBits;
using fixtures::SwfColor;
using fixtures::SwfPath;
using fixtures::SwfWriter;

namespace {

swf::MoviePlayer playerOf(const fixtures::Bytes& file) {
  return swf::MoviePlayer(file, [](std::span<const uint8_t> b) { return DecodeJpegNative(b); });
}

uint32_t rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

// A 200 x 100 pixel stage: a grey background, a red rectangle at (20, 10)-(60, 50) px, a line.
fixtures::Bytes vectorMovie(char signature) {
  SwfWriter w(4000, 2000, 10);
  w.background({128, 128, 128});
  w.rectangle(1, 800, 800, {255, 0, 0});
  SwfBits line;
  line.u16(40);
  line.bytes({0, 0, 255, 255});
  w.shape(2, {}, {line.data()}, SwfPath().moveTo(0, 1500, 0, 0, 1).lineTo(4000, 1500));
  w.place(1, 1, 400, 200);
  w.place(2, 2, 0, 0);
  w.showFrame();
  w.place(1, -1, 2400, 200, true);
  w.showFrame();
  return w.finish(signature);
}

// The frame as the show presents it, scaled to the panel: plain and packed movies alike.
TEST(SwfPlayer, RendersTheFrameScaledIntoThePanel) {
  for (char signature : {'F', 'C'}) {
    swf::MoviePlayer player = playerOf(vectorMovie(signature));
    Bitmap32 frame(400, 200);
    player.Render(frame);
    EXPECT_EQ(rgb(frame.at(80, 60)), 0xFF0000u) << signature;   // inside the rectangle, twice the size
    EXPECT_EQ(rgb(frame.at(30, 30)), 0x808080u) << signature;   // background
    EXPECT_EQ(rgb(frame.at(200, 150)), 0x0000FFu) << signature; // the line at y = 75 px x 2
    player.Tick();
    player.Render(frame);
    EXPECT_EQ(rgb(frame.at(80, 60)), 0x808080u) << signature;
    EXPECT_EQ(rgb(frame.at(280, 60)), 0xFF0000u) << signature;  // moved 1000 px... 100 px on the stage
    EXPECT_TRUE(player.Playing());
    player.Tick();
    EXPECT_FALSE(player.Playing());
  }
}

TEST(SwfPlayer, FrameRateIsKeptWithinReason) {
  struct Case {
    double rate, played;
  };
  for (Case c : {Case{0, 1}, Case{0.5, 1}, Case{12, 12}, Case{250, 120}}) {
    SwfWriter w(2000, 2000, c.rate);
    w.showFrame();
    EXPECT_DOUBLE_EQ(playerOf(w.finish()).frameRate(), c.played) << c.rate;
  }
}

// A movie whose bitmap would pass the memory limit stops playing (the show moves on).
TEST(SwfPlayer, BitmapOverTheMemoryLimitEndsTheMovie) {
  SwfWriter w(2000, 2000, 12);
  SwfBits lossless;
  lossless.u16(1);
  lossless.bytes({5, 0x00, 0x10, 0x00, 0x10});  // 4096 x 4096 x 4 bytes = 64 MB
  lossless.bytes({0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  w.tag(20, lossless.data());
  w.shape(2, {fixtures::bitmapFill(1, 20, 0, 0)}, {}, SwfPath().rectangle(0, 0, 2000, 2000));
  w.place(1, 2, 0, 0);
  w.actions({fixtures::swf_action::stop()});
  w.showFrame();
  swf::MoviePlayer player(w.finish(), {}, 32u << 20);
  EXPECT_TRUE(player.Playing());
  Bitmap32 frame(100, 100);
  player.Render(frame);
  EXPECT_FALSE(player.Playing());
}

// A movie as ffmpeg's SWF muxer writes it: one JPEG a frame behind an empty start/end pair, the
// bitmap and shape ids freed and defined anew each frame, and a frame count of 0 in the header.
TEST(SwfPlayer, PlaysTheMovieFfmpegWrites) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "swf_player_test_ffmpeg.swf";
  const std::string command =
      "ffmpeg -v error -y -f lavfi -i color=c=red:s=64x48:r=1:d=1 -f lavfi -i color=c=lime:s=64x48:r=1:d=1 "
      "-f lavfi -i color=c=blue:s=64x48:r=1:d=1 -filter_complex \"[0][1][2]concat=n=3\" -c:v mjpeg "
      "-pix_fmt yuvj420p -f swf " + file.string();
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ffmpeg is not installed";
  std::ifstream in(file, std::ios::binary);
  const fixtures::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(file);
  swf::MoviePlayer player = playerOf(bytes);
  EXPECT_EQ(player.movie().info().frameCount, 3);
  EXPECT_DOUBLE_EQ(player.frameRate(), 1);
  std::vector<uint32_t> colours;
  for (int i = 0; i < 3; ++i, player.Tick()) {
    Bitmap32 frame(64, 48);
    player.Render(frame);
    colours.push_back(frame.at(32, 24));
  }
  EXPECT_FALSE(player.Playing());
  auto channels = [](uint32_t p) { return std::tuple{p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}; };
  auto [r0, g0, b0] = channels(colours[0]);
  auto [r1, g1, b1] = channels(colours[1]);
  auto [r2, g2, b2] = channels(colours[2]);
  EXPECT_TRUE(r0 > 200 && g0 < 60 && b0 < 60) << std::hex << colours[0];
  EXPECT_TRUE(g1 > 200 && r1 < 60 && b1 < 60) << std::hex << colours[1];
  EXPECT_TRUE(b2 > 200 && r2 < 60 && g2 < 60) << std::hex << colours[2];
}

// Shapes of a million edges, as only a damaged or hostile movie has: one whose edges stay within
// a small square still paints it; one whose edges all cross the stage would take too many cells
// and is left out, and the frame still shows what lies above it. Both within the movie's memory.
TEST(SwfPlayer, ShapesOfAMillionEdgesPlayOrAreLeftOut) {
  constexpr int kEdges = 1'000'000;
  SwfPath square;  // one square's outline, gone round 250,000 times: px 10..20 x 10..20
  square.moveTo(200, 200);
  for (int i = 0; i < kEdges / 4; ++i) square.lineTo(400, 200).lineTo(400, 400).lineTo(200, 400).lineTo(200, 200);
  SwfPath zigzag;  // edges from the top of the stage to its bottom and back
  zigzag.moveTo(0, 0);
  for (int i = 1; i <= kEdges; ++i) zigzag.lineTo(i % 2000, i % 2 ? 1000 : 0);
  zigzag.lineTo(0, 0);
  for (const bool crossing : {false, true}) {
    SwfWriter w(2000, 1000, 12);
    w.background({255, 255, 255});
    w.shape(1, {fixtures::solidFill({255, 0, 0})}, {}, crossing ? zigzag : square);
    w.rectangle(2, 200, 200, {0, 255, 0});
    w.place(1, 1, 0, 0);
    w.place(2, 2, 1600, 600);  // px 80..90 x 30..40
    w.showFrame();
    swf::MoviePlayer player = playerOf(w.finish());
    EXPECT_LT(player.movie().memoryUsed(), swf::kMovieMemoryLimit);
    Bitmap32 frame(400, 200);  // 200 rows for every crossing edge
    player.Render(frame);
    EXPECT_TRUE(player.Playing()) << crossing;
    EXPECT_EQ(rgb(frame.at(340, 140)), 0x00FF00u) << crossing;
    EXPECT_EQ(rgb(frame.at(60, 60)), crossing ? 0xFFFFFFu : 0xFF0000u);
  }
}

}  // namespace
