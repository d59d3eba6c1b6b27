/*
 * Checks GifComposer, which builds whole-screen pictures from the frames of a GifFrameSource.
 * TableSource is a scripted source: it reports a GifInfo built from FrameSpec entries and decodes
 * each frame from rows of letters. It can also fail at one index and count decode calls. Render(n)
 * gives the screen after frame n, drawn over the earlier frames according to their disposal, and
 * rowsOf turns that screen back into letters for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/gif_animation.h"

namespace {

using show::GifComposer;
using show::GifDisposal;
using show::GifFrameInfo;
using show::GifInfo;

// T is fully transparent; rowsOf prints any pixel with alpha 0 as '.', and any other colour
// outside this set as '?'.
constexpr uint32_t R = 0xFFFF0000u, G = 0xFF00FF00u, B = 0xFF0000FFu, T = 0x00000000u;

// A frame given as rows of pixels ('r', 'g', 'b', '.' transparent).
struct FrameSpec {
  // Left, top, right and bottom, with right and bottom exclusive: {3, 1, 4, 2} is the single pixel
  // at (3, 1).
  Rect rect;
  int delayMs;
  GifDisposal disposal;
  std::vector<std::string> rows;
};

Bitmap32 pixelsOf(const std::vector<std::string>& rows) {
  // Width comes from the first row, height from the row count.
  Bitmap32 b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const char c = rows[y][x];
      b.at(x, y) = c == 'r' ? R : c == 'g' ? G : c == 'b' ? B : T;
    }
  return b;
}

class TableSource : public show::GifFrameSource {
 public:
  // failAt of -1 matches no frame index; decodes, when given, counts every DecodeFrame call,
  // failed ones included.
  TableSource(int w, int h, bool loop, std::vector<FrameSpec> frames, int failAt = -1, int* decodes = nullptr)
      : frames_(std::move(frames)), failAt_(failAt), decodes_(decodes) {
    info_.width = w;
    info_.height = h;
    info_.loop = loop;
    for (const FrameSpec& f : frames_) info_.frames.push_back({f.rect, f.delayMs, f.disposal});
  }
  const GifInfo& Info() const override { return info_; }
  std::optional<Bitmap32> DecodeFrame(int index) override {
    if (decodes_) ++*decodes_;
    if (index == failAt_) return std::nullopt;
    return pixelsOf(frames_[index].rows);
  }

 private:
  GifInfo info_;
  std::vector<FrameSpec> frames_;
  int failAt_;
  int* decodes_;
};

std::unique_ptr<GifComposer> composer(int w, int h, bool loop, std::vector<FrameSpec> frames, int failAt = -1,
                                      int* decodes = nullptr) {
  // Create returns null when it refuses the source, which the refusal test checks with
  // EXPECT_FALSE.
  return GifComposer::Create(std::make_unique<TableSource>(w, h, loop, std::move(frames), failAt, decodes));
}

// The screen as rows of 'r', 'g', 'b', '.'.
std::vector<std::string> rowsOf(const Bitmap32& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.height(); ++y) {
    std::string row;
    for (int x = 0; x < b.width(); ++x) {
      const uint32_t p = b.at(x, y);
      row += p == R ? 'r' : p == G ? 'g' : p == B ? 'b' : (p >> 24) == 0 ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::string>;

TEST(GifComposer, DisposalMethodsDecideWhatTheNextFrameDrawsOver) {
  // Frame 0 fills the 4x2 screen red; frame 1 (disposal under test) puts green on the left
  // half; frame 2 draws blue on the right half's bottom-right pixel only.
  struct Case {
    GifDisposal disposal;
    Rows afterFrame2;
  };
  // Render(1) is the same in every case, because a frame's disposal only takes effect before the
  // next frame is drawn. After that, Keep and Unspecified leave the green, RestoreBackground
  // clears frame 1's area to transparent, and RestorePrevious brings back frame 0's red.
  const Case cases[] = {
      {GifDisposal::Unspecified, {"ggrr", "ggrb"}},
      {GifDisposal::Keep, {"ggrr", "ggrb"}},
      {GifDisposal::RestoreBackground, {"..rr", "..rb"}},
      {GifDisposal::RestorePrevious, {"rrrr", "rrrb"}},
  };
  for (const Case& c : cases) {
    auto gif = composer(4, 2, true,
                        {{{0, 0, 4, 2}, 100, GifDisposal::Keep, {"rrrr", "rrrr"}},
                         {{0, 0, 2, 2}, 100, c.disposal, {"gg", "gg"}},
                         {{3, 1, 4, 2}, 100, GifDisposal::Keep, {"b"}}});
    ASSERT_TRUE(gif);
    EXPECT_EQ(rowsOf(*gif->Render(1)), (Rows{"ggrr", "ggrr"}));
    EXPECT_EQ(rowsOf(*gif->Render(2)), c.afterFrame2) << static_cast<int>(c.disposal);
  }
}

TEST(GifComposer, TransparentPixelsKeepWhatLiesBelow) {
  // Transparent pixels of frame 1 leave frame 0's red and blue in place, and frame 0's own
  // transparent middle stays transparent.
  auto gif = composer(3, 1, false,
                      {{{0, 0, 3, 1}, 100, GifDisposal::Keep, {"r.b"}},
                       {{0, 0, 3, 1}, 100, GifDisposal::Keep, {".g."}}});
  ASSERT_TRUE(gif);
  EXPECT_EQ(rowsOf(*gif->Render(0)), (Rows{"r.b"})) << "never-drawn pixels stay transparent";
  EXPECT_EQ(rowsOf(*gif->Render(1)), (Rows{"rgb"}));
}

TEST(GifComposer, FrameOffsetsAndFramesReachingOutsideTheScreen) {
  // Frame 1 covers x 2 to 4 and y -1 to 1, so only column 2 of rows 0 and 1 lands on the screen.
  // Frames 2 and 3 lie wholly outside, and frame 2's RestoreBackground clears nothing on screen.
  auto gif = composer(3, 3, false,
                      {{{1, 1, 3, 3}, 100, GifDisposal::Keep, {"rr", "rr"}},
                       {{2, -1, 5, 2}, 100, GifDisposal::Keep, {"bbb", "bbb", "bbb"}},
                       {{-5, -5, -3, -3}, 100, GifDisposal::RestoreBackground, {"gg", "gg"}},
                       {{1000, 1000, 1002, 1001}, 100, GifDisposal::Keep, {"gg"}}});
  ASSERT_TRUE(gif);
  EXPECT_EQ(rowsOf(*gif->Render(0)), (Rows{"...", ".rr", ".rr"}));
  EXPECT_EQ(rowsOf(*gif->Render(1)), (Rows{"..b", ".rb", ".rr"}));
  EXPECT_EQ(rowsOf(*gif->Render(3)), (Rows{"..b", ".rb", ".rr"})) << "frames wholly outside change nothing";
}

TEST(GifComposer, AnEarlierFrameStartsOverAndTheLoopShowsFrameZeroAsAtFirst) {
  int decodes = 0;
  auto gif = composer(2, 1, true,
                      {{{0, 0, 1, 1}, 100, GifDisposal::Keep, {"r"}},
                       {{1, 0, 2, 1}, 100, GifDisposal::Keep, {"g"}}},
                      -1, &decodes);
  ASSERT_TRUE(gif);
  EXPECT_TRUE(gif->Loop());
  // Rendering 1 decodes frames 0 and 1. Going back to 0 starts over from an empty screen and
  // decodes frame 0 again. Rendering 1 next decodes only frame 1, for 4 decodes in all.
  EXPECT_EQ(rowsOf(*gif->Render(1)), (Rows{"rg"}));
  EXPECT_EQ(rowsOf(*gif->Render(0)), (Rows{"r."}));
  EXPECT_EQ(rowsOf(*gif->Render(1)), (Rows{"rg"}));
  EXPECT_EQ(decodes, 4) << "in order, each frame is decoded once";
}

TEST(GifComposer, RefusesEmptyAndHugeScreensAndStopsAtAFrameThatCannotBeDecoded) {
  // A 30000 x 30000 screen is 900 million pixels and is refused, like an empty frame list or a
  // zero width.
  EXPECT_FALSE(composer(4, 4, false, {}));
  EXPECT_FALSE(composer(0, 4, false, {{{0, 0, 1, 1}, 100, GifDisposal::Keep, {"r"}}}));
  EXPECT_FALSE(composer(30000, 30000, false, {{{0, 0, 1, 1}, 100, GifDisposal::Keep, {"r"}}}));
  auto truncated = composer(1, 1, false,
                            {{{0, 0, 1, 1}, 100, GifDisposal::Keep, {"r"}}, {{0, 0, 1, 1}, 100, GifDisposal::Keep, {"g"}}},
                            1);
  ASSERT_TRUE(truncated);
  EXPECT_NE(truncated->Render(0), nullptr);
  // Frame 1 cannot be decoded, so it and every later frame render as null while frame 0 still
  // renders.
  EXPECT_EQ(truncated->Render(1), nullptr);
  EXPECT_EQ(truncated->Render(5), nullptr);
}

TEST(GifComposer, FrameDelays) {
  // The 3-frame example with delays 10, 20, 30 ms, and a frame of delay 0: the short ones
  // (below 20 ms) show for 100 ms, as every common viewer shows them.
  auto gif = composer(1, 1, true,
                      {{{0, 0, 1, 1}, 10, GifDisposal::Keep, {"r"}},
                       {{0, 0, 1, 1}, 20, GifDisposal::Keep, {"g"}},
                       {{0, 0, 1, 1}, 30, GifDisposal::Keep, {"b"}},
                       {{0, 0, 1, 1}, 0, GifDisposal::Keep, {"r"}}});
  ASSERT_TRUE(gif);
  std::vector<int> delays;
  for (int i = 0; i < gif->FrameCount(); ++i) delays.push_back(gif->DelayMs(i));
  // Traced: 10 becomes 100, 20 and 30 stay, and 0 becomes 100; a single delay of 300 passes
  // unchanged.
  EXPECT_EQ(delays, (std::vector<int>{100, 20, 30, 100}));
  EXPECT_EQ(show::GifFrameDelayMs(300), 300);
}

}  // namespace
