/*
 * Checks the GIF reader, its composer and its LZW decompressor against files written by other
 * tools, hand-built byte streams, every truncation of a file and a set of damaged files.
 * GifFile::Open parses the whole byte vector into Info(): screen size, loop flag, and each frame's
 * rect, delay and disposal. It returns null when no frame can be kept. DecodeFrame(i) gives one
 * frame's own pixels. GifComposer::Create takes ownership of the file, and its Render(i) gives the
 * composed screen. Pixels are compared as 32-bit ARGB, and any pixel of zero alpha counts as 0
 * whatever its colour.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/gif_bytes.h"
#include "show/gif_file.h"

namespace {

using gif_bytes::Builder;
using show::GifDisposal;
using show::GifFile;

// Opaque ARGB colours. The Builder's palette, as the assertions below bear out, gives index 0 red,
// 1 green and 2 blue.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// Reads a whole file into bytes. A file that cannot be opened gives an empty vector, which Open
// refuses, so the ASSERT on the file fails rather than comparing garbage.
std::vector<uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture directory comes from the SSS_GIF_FIXTURES definition. Each case reads <name>.gif and
// one <name>-<i>.rgba per frame.
const std::filesystem::path kFixtures = SSS_GIF_FIXTURES;

// Files ImageMagick and gifsicle wrote (tests/fixtures/gif/make.sh), composed frame by frame,
// match the frames ImageMagick composes from them: every pixel, transparent or not.
TEST(GifFile, FilesOfOtherToolsComposeAsTheyDo) {
  // A fixture's base name, the frame count it must list and whether it loops.
  struct Case {
    const char* name;
    int frames;
    bool loop;
  };
  for (const Case& c : {Case{"imagemagick_background", 3, true}, Case{"imagemagick_interlaced", 1, false},
                        Case{"gifsicle_optimised", 4, true}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<GifFile> file = GifFile::Open(readFile(kFixtures / (std::string(c.name) + ".gif")));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Info().loop, c.loop);
    ASSERT_EQ(static_cast<int>(file->Info().frames.size()), c.frames);
    // Info() is read before this line because std::move hands the file to the composer.
    std::unique_ptr<show::GifComposer> composer = show::GifComposer::Create(std::move(file));
    ASSERT_TRUE(composer);
    for (int i = 0; i < c.frames; ++i) {
      const std::vector<uint8_t> rgba =
          readFile(kFixtures / (std::string(c.name) + "-" + std::to_string(i) + ".rgba"));
      const Bitmap32* screen = composer->Render(i);
      ASSERT_TRUE(screen);
      // The .rgba file holds 4 bytes per pixel, so a size mismatch stops the frame before the loop
      // below indexes past it.
      ASSERT_EQ(rgba.size(), static_cast<size_t>(screen->width()) * screen->height() * 4);
      int wrong = 0;
      for (int p = 0; p < screen->width() * screen->height(); ++p) {
        const uint8_t* e = &rgba[static_cast<size_t>(p) * 4];
        // Builds ARGB from R,G,B,A bytes. For example, 0x0A 0x14 0x1E 0xFF gives 0xFF0A141E, and
        // any alpha of 0 gives 0, so the colour under a transparent pixel is not compared.
        const uint32_t expected =
            e[3] == 0 ? 0 : uint32_t{e[3]} << 24 | uint32_t{e[0]} << 16 | uint32_t{e[1]} << 8 | e[2];
        const uint32_t got = screen->data()[p];
        // Applies the same normalisation to the rendered pixel, then counts mismatches so that a
        // bad frame reports one line, not one per pixel.
        if ((got >> 24 == 0 ? 0 : got) != expected) ++wrong;
      }
      EXPECT_EQ(wrong, 0) << "frame " << i;
    }
  }
}

// The graphic control extension belongs to the next image whatever other extensions come
// between them, and to that image only.
TEST(GifFile, ControlBelongsToTheNextImage) {
  // A label and a function that writes extensions between the control block and the first image.
  struct Case {
    const char* between;
    void (*add)(Builder&);
  };
  const Case cases[] = {
      {"nothing", [](Builder&) {}},
      {"the loop extension", [](Builder& b) { b.Loop(); }},
      {"another application", [](Builder& b) { b.Application("XMP DataXMP", {'x', 'm', 'p'}); }},
      {"a comment", [](Builder& b) { b.Comment("made here"); }},
      {"plain text", [](Builder& b) { b.PlainText(); }},
      {"all of them", [](Builder& b) { b.Comment("a").Loop().PlainText().Comment("b"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    Builder b(4, 2);
    // From the assertions, disposal 2 reads as RestoreBackground, the delay of 7 hundredths of a
    // second as 70 ms, and index 1 as transparent.
    b.Control(2, 7, 1);
    c.add(b);
    b.Image(0, 0, 2, 1, {0, 1});
    // At (2,1) and 2 wide by 1 high, the image must get the rect {2,1,4,2} as left, top, right,
    // bottom.
    b.Image(2, 1, 2, 1, {1, 2});  // no control of its own
    std::unique_ptr<GifFile> file = GifFile::Open(b.Bytes());
    ASSERT_TRUE(file);
    const auto& frames = file->Info().frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].disposal, GifDisposal::RestoreBackground);
    EXPECT_EQ(frames[0].delayMs, 70);
    const std::optional<Bitmap32> first = file->DecodeFrame(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at(0, 0), kRed);
    EXPECT_EQ(first->at(1, 0) >> 24, 0u) << "index 1 is transparent in the first frame";

    // With no control of its own, the second image falls back to Unspecified and 0 ms, and its
    // index 1 is opaque.
    EXPECT_EQ(frames[1].disposal, GifDisposal::Unspecified);
    EXPECT_EQ(frames[1].delayMs, 0);
    EXPECT_EQ(frames[1].rect, (Rect{2, 1, 4, 2}));
    const std::optional<Bitmap32> second = file->DecodeFrame(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->at(0, 0), kGreen) << "index 1 is opaque in the second";
    EXPECT_EQ(second->at(1, 0), kBlue);
  }
}

TEST(GifFile, ARepeatedControlReplacesTheFirst) {
  // Two controls before one image, with a comment between: disposal 3 and a delay of 9 hundredths
  // must win. Without Loop() the file does not loop.
  const std::vector<uint8_t> bytes = Builder(2, 1).Control(1, 5).Comment("x").Control(3, 9).Filled(2, 1, 0).Bytes();
  std::unique_ptr<GifFile> file = GifFile::Open(bytes);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Info().frames[0].disposal, GifDisposal::RestorePrevious);
  EXPECT_EQ(file->Info().frames[0].delayMs, 90);
  EXPECT_FALSE(file->Info().loop);
}

// Cut anywhere, a file keeps the frames before the cut; a frame cut inside its pixels keeps
// those that arrived and the rest are transparent; nothing past the end is read.
TEST(GifFile, AFileCutShortKeepsWhatArrived) {
  // An 8 x 4 screen, looping, with three frames each filled with palette index 0, 1 and 2 and each
  // preceded by a control and a comment.
  Builder b(8, 4);
  b.Loop();
  for (int i = 0; i < 3; ++i) b.Control(2, 10).Comment("frame").Filled(8, 4, static_cast<uint8_t>(i));
  const std::vector<uint8_t> whole = b.Bytes();
  std::unique_ptr<GifFile> full = GifFile::Open(whole);
  ASSERT_TRUE(full);
  ASSERT_EQ(full->Info().frames.size(), 3u);

  // The frame count of the previous, shorter cut; as the cut grows it may only rise.
  size_t lastCount = 0;
  // Every prefix from 0 bytes up to one byte short of the whole file, which is checked above.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    // A copy of exactly `cut` bytes, so that AddressSanitizer sees any read past it.
    std::unique_ptr<GifFile> file = GifFile::Open(std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
    // Open may refuse a prefix only while no earlier prefix kept a frame.
    if (!file) {
      EXPECT_EQ(lastCount, 0u) << "once a frame is in, a longer file keeps it";
      continue;
    }
    const size_t count = file->Info().frames.size();
    EXPECT_GE(count, lastCount);
    lastCount = count;
    for (int i = 0; i < static_cast<int>(count); ++i) {
      const std::optional<Bitmap32> part = file->DecodeFrame(i);
      const std::optional<Bitmap32> all = full->DecodeFrame(i);
      ASSERT_TRUE(part && all);
      bool gapSeen = false;
      // All 32 pixels of the 8 x 4 frame. A transparent pixel marks where the data ran out, and
      // every later pixel must also be transparent. Each pixel that did arrive must equal the full
      // file's decode.
      for (int p = 0; p < 32; ++p) {
        const uint32_t got = part->data()[p];
        if (got >> 24 == 0) {
          gapSeen = true;
        } else {
          EXPECT_EQ(got, all->data()[p]);
          EXPECT_FALSE(gapSeen) << "rows arrive in order";
        }
      }
    }
  }
  // Even the longest cut, one byte short of the whole file, still keeps all three frames.
  EXPECT_EQ(lastCount, 3u);
}

TEST(GifFile, DamagedFilesAreRefusedOrReadUpToTheDamage) {
  Builder good(4, 4);
  // One good 4 x 4 frame of index 1 (green). Most cases below copy this builder and append damage.
  good.Control(1, 10).Filled(4, 4, 1);
  const std::vector<uint8_t> goodBytes = good.Bytes();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // The frame count Open must list, or -1 when it must return null.
    int frames;  // -1: refused
  };
  // "header only" keeps 13 bytes: the 6-byte signature and the 7-byte screen descriptor of the GIF
  // format. Where damage is followed by a further image, as with "control of size 0", "code size
  // out of range" and "a frame of no width", both frames are kept. An unknown block ends reading,
  // so the image after it is dropped.
  const std::vector<Case> cases = {
      {"empty", {}, -1},
      {"not a GIF", {'n', 'o', 't', ' ', 'a', ' ', 'g', 'i', 'f', 0, 0, 0, 0}, -1},
      {"header only", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + 13), -1},
      {"no frame", Builder(4, 4).Loop().Bytes(), -1},
      {"extension size past the end", Builder(good).Raw({0x21, 0xFE, 200, 'x'}).Unterminated(), 1},
      {"extension label then nothing", Builder(good).Raw({0x21}).Unterminated(), 1},
      {"control cut short", Builder(good).Raw({0x21, 0xF9, 4, 0x08}).Unterminated(), 1},
      {"control of size 0", Builder(good).Raw({0x21, 0xF9, 0}).Filled(4, 4, 2).Bytes(), 2},
      {"descriptor cut short", Builder(good).Raw({0x2C, 0, 0, 0}).Unterminated(), 1},
      {"local table past the end", Builder(good).Raw({0x2C, 0, 0, 0, 0, 4, 0, 4, 0, 0x87, 1, 2}).Unterminated(), 1},
      {"code size out of range", Builder(good).Raw({0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 12, 1, 0xFF, 0}).Bytes(), 2},
      {"a frame of no width", Builder(good).Image(1, 1, 0, 3, {}).Bytes(), 2},
      {"an unknown block", Builder(good).Raw({0x99}).Filled(4, 4, 2).Bytes(), 1},
      {"no trailer", good.Unterminated(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<GifFile> file = GifFile::Open(c.bytes);
    if (c.frames < 0) {
      EXPECT_FALSE(file);
      continue;
    }
    ASSERT_TRUE(file);
    ASSERT_EQ(static_cast<int>(file->Info().frames.size()), c.frames);
    const std::optional<Bitmap32> first = file->DecodeFrame(0);
    ASSERT_TRUE(first);
    // Whatever follows, the first frame still decodes, down to its last corner.
    EXPECT_EQ(first->at(3, 3), kGreen) << "the good frame before the damage";
    // Each listed frame decodes, even the one with an out-of-range code size or no width, and the
    // index just past the list gives nullopt.
    for (int i = 1; i < c.frames; ++i) EXPECT_TRUE(file->DecodeFrame(i));
    EXPECT_FALSE(file->DecodeFrame(c.frames));
  }
}

TEST(GifFile, WithoutAScreenSizeTheScreenIsWhatTheFramesCover) {
  // A screen of 0 x 0, and one 2 x 2 image at (3,2). The screen must then grow to the image's far
  // edges: 3 + 2 = 5 wide and 2 + 2 = 4 high.
  std::unique_ptr<GifFile> file = GifFile::Open(Builder(0, 0).Image(3, 2, 2, 2, {0, 1, 2, 3}).Bytes());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Info().width, 5);
  EXPECT_EQ(file->Info().height, 4);
}

TEST(GifFile, TenThousandFramesOpenAndTheLastDecodes) {
  Builder b(4, 4);
  b.Loop();
  // Frame i is filled with index i % 3. Each frame's control is written before it.
  for (int i = 0; i < 10000; ++i) b.Control(1, 4).Filled(4, 4, static_cast<uint8_t>(i % 3));
  std::unique_ptr<GifFile> file = GifFile::Open(b.Bytes());
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Info().frames.size(), 10000u);
  const std::optional<Bitmap32> last = file->DecodeFrame(9999);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->at(2, 2), kRed);  // 9999 % 3 == 0
}

// The LZW stream: a string that refers to itself (the code being defined), damaged codes, and
// more pixels than the frame holds.
TEST(GifDecompress, ReadsEveryCodeKindAndStopsAtDamage) {
  // Codes of 3 bits, min size 2: clear(4) 1 6 6 end(5). 6 = "1 1" is defined by its own use.
  auto pack = [](std::vector<int> codes) {
    // Packs codes the way a GIF encoder does. Bits go low first into bytes, starting at 3 bits:
    // minimum size 2 + 1. Clear is 4, end is 5 and 6 is the first free code.
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0, width = 3, next = 6;
    bool afterClear = true;
    for (int c : codes) {
      // Places the code above the bits still waiting, so its low bit lands at position `count`.
      bits |= static_cast<uint32_t>(c) << count;
      count += width;
      while (count >= 8) out.push_back(static_cast<uint8_t>(bits)), bits >>= 8, count -= 8;
      // A clear resets the width and the next free code. The first code after a clear defines no
      // entry.
      if (c == 4) {
        width = 3, next = 6, afterClear = true;
      } else if (afterClear) {
        afterClear = false;
      } else if (++next == (1 << width) && width < 12) {
        ++width;
      }
    }
    // The last partial byte goes out with its high bits zero.
    if (count) out.push_back(static_cast<uint8_t>(bits));
    return out;
  };
  struct Case {
    const char* name;
    std::vector<int> codes;
    std::vector<uint8_t> pixels;
  };
  // Traces of the cases: in "strings built on strings", 6 = "0 2" and 7 = "2 0", giving 0 2 0 2 2
  // 0. In "a code not yet defined", 7 comes when only 6 could be, so decoding stops after the 1.
  // After a clear 6 is undefined again. In "more pixels than the frame", 3 then 6, 7 and 8 would
  // give 1+2+3+4 = 10 pixels, cut to the 8 slots. Without an end code, the four runs of 2 still
  // come out.
  const Case cases[] = {
      {"self-reference", {4, 1, 6, 6, 5}, {1, 1, 1, 1, 1}},
      {"strings built on strings", {4, 0, 2, 6, 7, 5}, {0, 2, 0, 2, 2, 0}},
      {"a code not yet defined", {4, 1, 7, 2, 5}, {1}},
      {"a string code right after a clear", {4, 1, 4, 6, 2, 5}, {1}},
      {"more pixels than the frame", {4, 3, 6, 7, 8, 5}, {3, 3, 3, 3, 3, 3, 3, 3}},
      {"no end code", {4, 2, 4, 2, 4, 2, 4, 2}, {2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Eight output slots, each set to 9, so that writes past the returned count would show.
    std::vector<uint8_t> out(8, 9);
    const size_t n = show::GifDecompress(2, pack(c.codes), out);
    ASSERT_EQ(n, c.pixels.size());
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + n), c.pixels);
    for (size_t i = n; i < out.size(); ++i) EXPECT_EQ(out[i], 9) << "untouched past what was written";
  }
}

}  // namespace
