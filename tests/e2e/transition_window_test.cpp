// Transitions on a real window under Win32: the worker's copies reach the screen through the
// window's message loop, the screen ends showing exactly the new frame, the pacing holds, and a
// window that goes away mid-transition neither hangs nor crashes the host.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "core/draw.h"
#include "platform/handles.h"
#include "platform/window.h"
#include "trans/fine_step_clock_win.h"
#include "trans/transition_engine.h"
#include "trans/window_dispatcher_win.h"
#include "trans/window_target_win.h"
#include "busy_core.h"
#include "windows_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLeft = 96, kTop = 72, kWidth = 320, kHeight = 240;
constexpr uint32_t kOld = 0xFF2050A0u;
constexpr uint32_t kRgb = 0x00FFFFFFu;

// Every pixel differs from its neighbours and from kOld, so a shifted, flipped or stretched copy
// cannot pass for the frame.
Bitmap32 newFrame() {
  Bitmap32 frame(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      frame.at(x, y) = 0xFF000000u | (x & 0xFF) << 16 | y << 8 | (x >> 8) << 7 | 0x40;
  return frame;
}

// The rectangle (left, top, width, height) of the screen, as X shows it.
Bitmap32 readScreen(int left, int top, int width, int height) {
  Bitmap32 image(width, height);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  platform::WindowDC screen(nullptr);
  platform::MemoryDC memory(CreateCompatibleDC(screen.get()));
  void* bits = nullptr;
  platform::GdiObject dib(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memory || !dib || !bits) return {};
  {
    platform::SelectedObject selected(memory.get(), dib.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), left, top, SRCCOPY);
    GdiFlush();
  }
  std::memcpy(image.data(), bits, static_cast<size_t>(width) * height * 4);
  return image;
}

Bitmap32 shownInClientArea() { return readScreen(kLeft, kTop, kWidth, kHeight); }

int mismatches(const Bitmap32& shown, const Bitmap32& expected) {
  if (shown.width() != expected.width() || shown.height() != expected.height()) return -1;
  int count = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) count += ((shown.at(x, y) ^ expected.at(x, y)) & kRgb) != 0;
  return count;
}

int pixelsOf(const Bitmap32& shown, uint32_t color) {
  int count = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) count += ((shown.at(x, y) ^ color) & kRgb) == 0;
  return count;
}

// A show's window: a topmost popup whose picture only the transitions draw (painting and erasing
// draw nothing, so nothing but the copies under test reaches the screen).
class HostWindow : public platform::Window {
 public:
  HostWindow(int left = kLeft, int top = kTop, int width = kWidth, int height = kHeight) {
    registerClass(L"SSSE2ETransitionHost", 0);
    platform::CreateArgs args;
    args.className = L"SSSE2ETransitionHost";
    args.style = WS_POPUP;
    args.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    args.x = left;
    args.y = top;
    args.width = width;
    args.height = height;
    create(args);
    ShowWindow(handle(), SW_SHOWNOACTIVATE);
  }
  ~HostWindow() override { destroy(); }

  void fill(uint32_t color) {
    platform::GdiObject brush(CreateSolidBrush(RGB(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF)));
    platform::WindowDC dc(handle());
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(brush.get()));
  }

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      BeginPaint(handle(), &paint);
      EndPaint(handle(), &paint);
      return 0;
    }
    return Window::handleMessage(message, wParam, lParam);
  }
};

// Passes copies on to the window and replays them into `replay` (on the UI thread);
// `afterCopy` runs after each with the number made so far.
class ReplayingTarget : public trans::TransitionTarget {
 public:
  explicit ReplayingTarget(trans::TransitionTarget& inner) : inner_(inner) {}
  void capture(Bitmap32& frame) override { inner_.capture(frame); }
  void copy(trans::FrameSource which, const Bitmap32& source, const Rect& src, const Rect& dst) override {
    ++copies;
    inner_.copy(which, source, src, dst);
    copyRect(replay, dst, source, src);
    if (afterCopy) afterCopy(copies);
  }

  int copies = 0;
  Bitmap32 replay{kWidth, kHeight, kOld};
  std::function<void(int)> afterCopy;

 private:
  trans::TransitionTarget& inner_;
};

class TransitionOnWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.handle());
    POINT origin{0, 0};
    ClientToScreen(host.handle(), &origin);
    ASSERT_EQ(origin.x, kLeft);
    ASSERT_EQ(origin.y, kTop);
    host.fill(kOld);
    ASSERT_TRUE(pollUntil([] { return pixelsOf(shownInClientArea(), kOld) == kWidth * kHeight; }, 5000))
        << "the window never showed its old colour";
  }

  // Starts a transition without waiting and returns its time from start to completion handler.
  Clock::duration runToEnd(int effect, int interval, int steps) {
    const Clock::time_point start = Clock::now();
    engine.StartTransition(replaying, expected, effect, interval, steps, false, [&] {
      ended = true;
      endedAt = Clock::now();
    });
    EXPECT_TRUE(pollUntil([&] { return ended; }, 30000)) << "no completion of effect " << effect;
    EXPECT_FALSE(engine.TransRunning());
    return endedAt - start;
  }

  void expectNewFrameOnScreen(int effect) {
    const bool shown = pollUntil([&] { return mismatches(shownInClientArea(), expected) == 0; }, 3000);
    EXPECT_TRUE(shown) << "effect " << effect << ": " << mismatches(shownInClientArea(), expected)
                       << " pixels differ from the new frame";
  }

  const Bitmap32 expected = newFrame();
  bool ended = false;  // set by the completion handler, with its time
  Clock::time_point endedAt;
  trans::WindowDispatcher dispatcher;  // outlives the engine that posts to it
  HostWindow host;
  trans::WindowTarget window{host.handle()};
  ReplayingTarget replaying{window};
  trans::TransitionEngine engine{dispatcher};
};

class TransitionEffectOnWindow : public TransitionOnWindow, public testing::WithParamInterface<int> {};

TEST_P(TransitionEffectOnWindow, ShowsEachCopyAndEndsOnTheNewFrame) {
  // Midway the worker waits for its copy while the UI thread looks, so the picture holds still.
  Bitmap32 middle, middleCopies;
  replaying.afterCopy = [&](int copies) {
    if (copies != 8) return;
    middleCopies = replaying.replay;
    pollUntil([&] { return mismatches(middle = shownInClientArea(), middleCopies) == 0; }, 3000);
  };
  runToEnd(GetParam(), 9, 32);
  EXPECT_EQ(engine.lastEffect(), GetParam());
  ASSERT_FALSE(middle.empty()) << "the transition ended before its middle";
  EXPECT_EQ(mismatches(middle, middleCopies), 0) << "the screen midway differs from the copies made";
  EXPECT_LT(pixelsOf(middle, kOld), kWidth * kHeight) << "still the old frame midway";
  EXPECT_NE(mismatches(middle, expected), 0) << "already the new frame midway";
  expectNewFrameOnScreen(GetParam());
}

// One effect of each family: slides, unfolds, lines, line drops, boxes, ellipses, shapes, random
// patterns, spiral sweeps, zooms, fades and fade unfolds.
INSTANTIATE_TEST_SUITE_P(Families, TransitionEffectOnWindow,
                         testing::Values(5, 12, 23, 44, 66, 69, 71, 88, 96, 101, 103, 115, 118));

TEST_F(TransitionOnWindow, TwoHundredStepsAtNineMillisecondsLastTheirPacing) {
  const auto took = runToEnd(5, 9, 200);
  const double ms = std::chrono::duration<double, std::milli>(took).count();
  std::printf("200 steps at 9 ms took %.1f ms (%d copies)\n", ms, replaying.copies);
  EXPECT_GE(ms, 1800 * 0.75);
  EXPECT_LE(ms, 1800 * 1.25 * slowdown()) << "an emulated machine draws each step slower";
  expectNewFrameOnScreen(5);
}

// A speed-4 zoom (a full-frame scaled draw in every step) of a 1024 px wide show with the player's
// step clock: 256 steps of 9 ms, 2.30 s designed, from its start until the new frame is on the screen; once quiet and once with
// a process keeping one core busy beside it. The bounds leave room for a shared machine (a loaded
// one measured 1.2 x quiet, 1.3 x busy); a step timer of the system's coarse granule (1.74 x) fails
// the quiet one, a step that waits twice either.
TEST(TransitionPacing, ASpeedFourZoomAt1024PixelsLastsItsDesign) {
  constexpr int kShowWidth = 1024, kShowHeight = 768, kSteps = 256, kInterval = 9, kZoomIn = 103;
  constexpr double kDesignedMs = kSteps * kInterval;
  Bitmap32 frame(kShowWidth, kShowHeight);
  for (int y = 0; y < kShowHeight; ++y)
    for (int x = 0; x < kShowWidth; ++x)
      frame.at(x, y) = 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | (x >> 8) << 6 | (y >> 8) << 4;
  for (bool busy : {false, true}) {
    trans::WindowDispatcher dispatcher;
    HostWindow host(0, 0, kShowWidth, kShowHeight);  // the whole screen
    host.fill(kOld);
    ASSERT_TRUE(
        pollUntil([&] { return pixelsOf(readScreen(0, 0, kShowWidth, kShowHeight), kOld) > 0; }, 5000));
    trans::WindowTarget window{host.handle()};
    trans::TransitionEngine engine{dispatcher, clockSeed, trans::MakeFineStepClock};
    std::optional<BusyCore> core;
    if (busy) {
      ASSERT_TRUE(core.emplace().started()) << "no busy process";
    }
    bool ended = false;
    Clock::time_point endedAt;
    const Clock::time_point start = Clock::now();
    engine.StartTransition(window, frame, kZoomIn, kInterval, kSteps, false, [&] {
      ended = true;
      endedAt = Clock::now();
    });
    ASSERT_TRUE(pollUntil([&] { return ended; }, 30000)) << "the transition never ended";
    core.reset();
    // The final copy is made before the handler runs: the screen shows the new frame by then.
    const double ms = std::chrono::duration<double, std::milli>(endedAt - start).count();
    std::printf("speed-4 zoom at %d x %d, %s: %d steps x %d ms = %.0f ms designed, %.0f ms on screen"
                " (%.2f x)\n", kShowWidth, kShowHeight, busy ? "one core busy beside it" : "quiet", kSteps,
                kInterval, kDesignedMs, ms, ms / kDesignedMs);
    EXPECT_EQ(mismatches(readScreen(0, 0, kShowWidth, kShowHeight), frame), 0) << "not the new frame";
    EXPECT_GE(ms, kDesignedMs * 0.9) << (busy ? "busy" : "quiet");
    EXPECT_LE(ms, kDesignedMs * (busy ? 2.0 : 1.5) * slowdown()) << (busy ? "busy" : "quiet");
  }
}

TEST_F(TransitionOnWindow, CaptureReadsWhatTheWindowShows) {
  // Drawn bottom-up, unlike the adapter's top-down copies, so a mistake they share cannot hide.
  std::vector<uint32_t> bottomUp;
  for (int y = kHeight - 1; y >= 0; --y) bottomUp.insert(bottomUp.end(), expected.row(y), expected.row(y) + kWidth);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  {
    platform::WindowDC dc(host.handle());
    SetDIBitsToDevice(dc.get(), 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, bottomUp.data(), &info, DIB_RGB_COLORS);
  }
  expectNewFrameOnScreen(0);
  Bitmap32 captured(kWidth, kHeight);
  window.capture(captured);
  EXPECT_EQ(mismatches(captured, expected), 0);
}

TEST_F(TransitionOnWindow, AWaitingStartServesItsCopiesAndReturnsAtTheEnd) {
  engine.StartTransition(replaying, expected, 23, 9, 32, true);
  EXPECT_FALSE(engine.TransRunning());
  EXPECT_GT(replaying.copies, 1);
  EXPECT_EQ(mismatches(replaying.replay, expected), 0);
  expectNewFrameOnScreen(23);
}

TEST_F(TransitionOnWindow, ClosingTheWindowMidTransitionEndsIt) {
  engine.StartTransition(replaying, expected, 5, 9, 200, false, [&] { ended = true; });
  ASSERT_TRUE(pollUntil([&] { return replaying.copies >= 10; }, 5000));
  host.destroy();
  const int copiesAtClose = replaying.copies;
  // The next copy fails on the dead window; the worker ends and the host still hears of it.
  ASSERT_TRUE(pollUntil([&] { return ended; }, 5000)) << "the worker did not end";
  EXPECT_FALSE(engine.TransRunning());
  EXPECT_EQ(engine.CurrentTrans(), nullptr);
  EXPECT_LE(replaying.copies, copiesAtClose + 1) << "copies went on after the window was gone";
}

TEST_F(TransitionOnWindow, ShutdownThenCloseDropsTheHandler) {
  engine.StartTransition(replaying, expected, 5, 9, 200, false, [&] { ended = true; });
  ASSERT_TRUE(pollUntil([&] { return replaying.copies >= 10; }, 5000));
  const Clock::time_point start = Clock::now();
  engine.shutdown();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "shutdown waited for the transition";
  const int copiesAtShutdown = replaying.copies;
  host.destroy();
  // Tasks run in order: once this one ran, a handler posted by the worker has had its turn.
  bool flushed = false;
  dispatcher.post([&] { flushed = true; });
  ASSERT_TRUE(pollUntil([&] { return flushed; }, 5000));
  EXPECT_FALSE(ended) << "the handler ran after shutdown";
  EXPECT_FALSE(engine.TransRunning());
  EXPECT_EQ(replaying.copies, copiesAtShutdown);
}

}  // namespace
