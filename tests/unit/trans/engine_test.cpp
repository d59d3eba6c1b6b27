/*
 * Drives TransitionEngine from the test's own thread, which pumps a QueueDispatcher as the message
 * loop, against a Screen that starts on the old-frame pattern and records every capture and copy.
 * The engine's seed function always returns 7, so a randomly resolved effect can be predicted with
 * a fresh Random(7). The cases cover effect 0's immediate copy, copies and the completion handler
 * running on the pumping thread, a restart while a worker runs, stop, skip, failing targets,
 * waiting starts, shutdown dropping queued handlers, and the effect name table.
 */
#include "trans/transition_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "effect_run.h"
#include "queue_dispatcher.h"
#include "trans/effect_names.h"

using trans::TransitionEngine;

namespace {

// Records the frame it showed when a transition captured it.
class Screen : public RecordingTarget {
 public:
  Screen(int w, int h) : RecordingTarget(effect_run::oldFrame(w, h)) {}
  // The base capture fills the frame first, so each stored copy holds what the screen showed when
  // it was captured.
  void capture(Bitmap32& frame) override {
    RecordingTarget::capture(frame);
    captured.push_back(frame);
  }
  std::vector<Bitmap32> captured;
};

// Pumps like a message loop until `done` holds; false after 10 s.
template <class Pred>
bool pumpUntil(QueueDispatcher& d, Pred done) {
  // Polls instead of blocking, because posted work only runs inside pump on this thread; the yield
  // gives the worker time to post its next request.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    d.pump();
    std::this_thread::yield();
  }
  return true;
}

struct EngineTest : testing::Test {
  QueueDispatcher dispatcher;
  Screen screen{64, 48};
  Bitmap32 frame = effect_run::newFrame(64, 48);
  TransitionEngine engine{dispatcher, [] { return 7u; }};
  int terminated = 0;
  std::function<void()> onTerminate = [this] { ++terminated; };

  // Both conditions are needed: the handler is posted to the dispatcher and only runs during a
  // pump.
  bool finished() {
    return pumpUntil(dispatcher, [&] { return !engine.TransRunning() && terminated > 0; });
  }
};

// Effect 0 needs no worker: the new frame is copied once inside StartTransition, nothing is
// captured, and no handler is posted, even after a pump.
TEST_F(EngineTest, EffectZeroCopiesAtOnceWithoutWorkerOrHandler) {
  engine.StartTransition(screen, frame, 0, 9, 200, false, onTerminate);
  EXPECT_FALSE(engine.TransRunning());
  EXPECT_EQ(engine.CurrentTrans(), nullptr);
  EXPECT_TRUE(screen.screen == frame);
  EXPECT_EQ(screen.copies.size(), 1u);
  EXPECT_TRUE(screen.captured.empty());
  dispatcher.pump();
  EXPECT_EQ(terminated, 0);
}

// 16 steps give 16 step copies plus the final one, and inside the handler the engine already
// reports no running transition.
TEST_F(EngineTest, RunsTheEffectAndThenTheHandlerOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id handlerThread, copyThread;
  screen.onCopy = [&](const RecordingTarget::Copy&) { copyThread = std::this_thread::get_id(); };
  engine.StartTransition(screen, frame, 5, 0, 16, false, [&] {
    handlerThread = std::this_thread::get_id();
    EXPECT_FALSE(engine.TransRunning());
    EXPECT_EQ(engine.CurrentTrans(), nullptr);
    ++terminated;
  });
  EXPECT_NE(engine.CurrentTrans(), nullptr);
  ASSERT_TRUE(finished());
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(handlerThread, mainThread);
  EXPECT_EQ(copyThread, mainThread);
  EXPECT_TRUE(screen.screen == frame);
  EXPECT_EQ(screen.copies.size(), 17u);  // 16 steps and the final copy
}

TEST_F(EngineTest, OutOfRangeEffectsRunARandomOne) {
  for (int effect : {-1, 121}) {
    SCOPED_TRACE(effect);
    terminated = 0;
    engine.StartTransition(screen, frame, effect, 0, 8, false, onTerminate);
    ASSERT_TRUE(finished());
    // A fresh Random(7) matches the engine's seed function, so ResolveEffect with it predicts the
    // effect picked for both -1 and 121, which must lie in 1..120.
    Random expected(7);
    EXPECT_EQ(engine.lastEffect(), trans::ResolveEffect(effect, expected));
    EXPECT_GE(engine.lastEffect(), 1);
    EXPECT_LE(engine.lastEffect(), 120);
    EXPECT_TRUE(screen.screen == frame);
  }
}

// A start while the previous worker still runs cuts that one short with its final copy and
// waits for it: the new transition captures its frame, and neither worker clears the other's
// state.
TEST_F(EngineTest, StartWhileThePreviousRunsEndsItFirst) {
  std::vector<int> order;
  engine.StartTransition(screen, frame, 5, 20, 200, false, [&] { order.push_back(1); });
  const Bitmap32 second(64, 48, 0xFF00FF00u);
  // This start returns only after the first transition ended with its final copy: its capture
  // already shows `frame`, and the handlers still arrive in start order.
  engine.StartTransition(screen, second, 10, 0, 8, false, [&] { order.push_back(2); });
  EXPECT_TRUE(engine.TransRunning());
  ASSERT_EQ(screen.captured.size(), 2u);
  EXPECT_TRUE(screen.captured[1] == frame);
  ASSERT_TRUE(pumpUntil(dispatcher, [&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_FALSE(engine.TransRunning());
  EXPECT_TRUE(screen.screen == second);
}

TEST_F(EngineTest, StopWithoutFinalCopyKeepsThePartlyDrawnPicture) {
  screen.onCopy = [&](const RecordingTarget::Copy&) {
    // After the second copy the test asks for a stop without the final copy; exactly one more copy
    // follows, so the screen stays partly drawn.
    if (screen.copies.size() == 2) {
      engine.flags().stop = true;
      engine.flags().noFinalCopy = true;
    }
  };
  engine.StartTransition(screen, frame, 5, 5, 200, false, onTerminate);
  ASSERT_TRUE(finished());
  EXPECT_EQ(engine.CurrentTrans(), nullptr);
  EXPECT_EQ(screen.copies.size(), 3u);
  EXPECT_FALSE(screen.screen == frame);
}

TEST_F(EngineTest, SkipEndsOnTheNewFrame) {
  screen.onCopy = [&](const RecordingTarget::Copy&) {
    // Skipping at the second of 200 steps ends in under 30 copies and still on the new frame.
    if (screen.copies.size() == 2) engine.flags().skip = true;
  };
  engine.StartTransition(screen, frame, 13, 5, 200, false, onTerminate);
  ASSERT_TRUE(finished());
  EXPECT_LT(screen.copies.size(), 30u);
  EXPECT_TRUE(screen.screen == frame);
}

TEST_F(EngineTest, ATargetThatFailsEndsTheTransitionCleanly) {
  screen.onCopy = [&](const RecordingTarget::Copy&) {
    // The throw happens at the third copy; finished() still returns, so the handler ran and the
    // engine is idle.
    if (screen.copies.size() == 3) throw std::runtime_error("window gone");
  };
  engine.StartTransition(screen, frame, 23, 0, 50, false, onTerminate);
  ASSERT_TRUE(finished());
  EXPECT_EQ(screen.copies.size(), 3u);
  EXPECT_EQ(engine.CurrentTrans(), nullptr);
}

TEST_F(EngineTest, AFailedCaptureStillReportsTheEnd) {
  struct Gone : Screen {
    using Screen::Screen;
    // With capture failing, StartTransition returns with nothing running, yet the handler is
    // posted and runs on the next pump.
    void capture(Bitmap32&) override { throw std::runtime_error("no window"); }
  } gone(64, 48);
  engine.StartTransition(gone, frame, 5, 0, 8, false, onTerminate);
  EXPECT_FALSE(engine.TransRunning());
  EXPECT_EQ(engine.CurrentTrans(), nullptr);
  dispatcher.pump();
  EXPECT_EQ(terminated, 1);
}

TEST_F(EngineTest, WaitReturnsAfterTheWorkerEnded) {
  // With wait set, the call returns after the worker ended and the screen already shows the new
  // frame, while the handler waits in the queue until pumped.
  engine.StartTransition(screen, frame, 21, 1, 10, true, onTerminate);
  EXPECT_FALSE(engine.TransRunning());
  EXPECT_TRUE(screen.screen == frame);
  dispatcher.pump();
  EXPECT_EQ(terminated, 1);
}

// The host closes while the worker waits for a copy that the main thread never serves:
// shutdown neither deadlocks nor lets the worker draw, and the handler is dropped.
TEST_F(EngineTest, ShutdownDuringATransitionNeitherDeadlocksNorDraws) {
  engine.StartTransition(screen, frame, 5, 10, 200, false, onTerminate);
  while (dispatcher.pending() == 0) std::this_thread::yield();
  engine.shutdown();
  EXPECT_FALSE(engine.TransRunning());
  EXPECT_EQ(engine.CurrentTrans(), nullptr);
  dispatcher.pump();
  EXPECT_TRUE(screen.copies.empty());
  EXPECT_EQ(terminated, 0);
}

// The worker ended and was reaped, but its handler still waits in the queue when the host shuts
// the engine down: it is dropped too, and a transition started afterwards reports its end again.
TEST_F(EngineTest, ShutdownDropsAHandlerAlreadyQueued) {
  engine.StartTransition(screen, frame, 5, 0, 4, false, onTerminate);
  // waitForWorker reaps the ended worker while its handler stays queued, which pending() confirms
  // before the shutdown.
  engine.waitForWorker();
  ASSERT_GT(dispatcher.pending(), 0u);
  engine.shutdown();
  dispatcher.pump();
  EXPECT_EQ(terminated, 0);
  engine.StartTransition(screen, frame, 5, 0, 4, false, onTerminate);
  ASSERT_TRUE(finished());
  EXPECT_EQ(terminated, 1);
}

// Through the engine, every effect stops without its final copy on request and still reports
// its end on the main thread.
TEST_F(EngineTest, EveryEffectStopsAndReportsItsEnd) {
  for (int effect = trans::kFirstEffect; effect <= trans::kLastEffect; ++effect) {
    SCOPED_TRACE(effect);
    Screen target(119, 95);
    const Bitmap32 next = effect_run::newFrame(119, 95);
    // Reset before each start so the stop without final copy comes only from the copy callback.
    engine.flags().noFinalCopy = false;
    target.onCopy = [&](const RecordingTarget::Copy&) {
      engine.flags().stop = true;
      engine.flags().noFinalCopy = true;
    };
    terminated = 0;
    engine.StartTransition(target, next, effect, 0, 32, false, onTerminate);
    ASSERT_TRUE(finished());
    EXPECT_EQ(engine.lastEffect(), effect);
    // No copy may be a full-frame copy from the new frame, so every effect dropped its final copy.
    for (const auto& c : target.copies) EXPECT_FALSE(c.src == next.bounds() && c.dst == next.bounds() && c.source == trans::FrameSource::New);
  }
}

TEST(EffectName, NamesTheHundredAndTwentyEffectsInOrder) {
  EXPECT_EQ(trans::EffectName(1), "Slide From Up Left");
  EXPECT_EQ(trans::EffectName(22), "Blinds Slide Left");
  EXPECT_EQ(trans::EffectName(89), trans::EffectName(90));
  EXPECT_EQ(trans::EffectName(120), "Fade Unfold From Bottom");
  EXPECT_EQ(trans::EffectName(0), "");
  EXPECT_EQ(trans::EffectName(121), "");
  for (int e = 1; e <= 120; ++e) EXPECT_FALSE(trans::EffectName(e).empty()) << e;
}

}  // namespace
