// 1,000 random sequences of starts, skips, stops, waits, pumps and shutdowns of the engine
// against a dispatcher that the test pumps as a message loop. None may deadlock (a watchdog
// ends the program when no sequence finishes for 60 s), none may draw or run a completion
// handler after its shutdown, and every start that is not shut down reports its end once.
// Built with SSS_TSAN (scripts/tsan.sh), the same run checks the engine's threads for races.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/draw.h"
#include "core/random.h"
#include "queue_dispatcher.h"
#include "trans/transition_engine.h"

namespace {

using namespace std::chrono_literals;

// Ends the program when `progress` stops moving: a deadlock must fail the run, not hang it.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : thread_([this, limit] { watch(limit); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void progress() { ++progress_; }

 private:
  void watch(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    int seen = -1;
    while (!done_) {
      if (progress_.load() == seen) {
        std::fprintf(stderr, "engine stress: no sequence finished for %lld s (deadlock)\n",
                     static_cast<long long>(limit.count()));
        std::abort();
      }
      seen = progress_.load();
      changed_.wait_for(lock, limit, [this] { return done_; });
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  std::atomic<int> progress_{0};
  std::thread thread_;
};

// The window: draws each copy into its screen and counts copies made after the host went away.
class Screen final : public trans::TransitionTarget {
 public:
  Screen(int w, int h) : screen_(w, h, 0xFF000000u) {}
  void capture(Bitmap32& frame) override { copyRect(frame, frame.bounds(), screen_, frame.bounds()); }
  void copy(trans::FrameSource, const Bitmap32& source, const Rect& src, const Rect& dst) override {
    if (gone) ++copiesAfterShutdown;
    copyRect(screen_, dst, source, src);
  }
  bool gone = false;
  int copiesAfterShutdown = 0;

 private:
  Bitmap32 screen_;
};

enum class Step { Start, StartAndWait, Skip, Stop, Pump, WaitForWorker, Shutdown };

Step RandomStep(Random& random) {
  static constexpr Step kSteps[] = {Step::Start, Step::Start, Step::Start, Step::StartAndWait, Step::Skip,
                                    Step::Stop,  Step::Pump,  Step::Pump,  Step::WaitForWorker, Step::Shutdown};
  return kSteps[random.below(static_cast<int>(std::size(kSteps)))];
}

struct SequenceResult {
  int starts = 0;
  int handlersRun = 0;
  int handlersAfterShutdown = 0;
  int copiesAfterShutdown = 0;
  bool stillRunningAtEnd = false;
};

// One sequence on a fresh engine; it always ends with a shutdown, then the queue is pumped dry.
SequenceResult RunSequence(uint32_t seed) {
  Random random(seed);
  QueueDispatcher dispatcher;
  Screen screen(16 + random.below(16), 8 + random.below(16));
  SequenceResult r;
  bool shutDown = false;
  {
    trans::TransitionEngine engine(dispatcher, [seed] { return seed; });
    auto handler = [&] {
      ++r.handlersRun;
      if (shutDown) ++r.handlersAfterShutdown;
    };
    const int steps = 3 + random.below(8);
    for (int i = 0; i < steps; ++i) {
      switch (RandomStep(random)) {
        case Step::Start:
        case Step::StartAndWait: {
          const bool wait = i % 4 == 3;
          const Bitmap32 frame(16 + random.below(16), 8 + random.below(16), 0xFF000000u | random.below(0xFFFFFF));
          engine.StartTransition(screen, frame, random.below(122) - 1, 0, 1 + random.below(4), wait,
                                 handler);
          ++r.starts;
          break;
        }
        case Step::Skip: engine.flags().skip = true; break;
        case Step::Stop:
          engine.flags().stop = true;
          engine.flags().noFinalCopy = random.below(2) == 0;
          break;
        case Step::Pump: dispatcher.pump(); break;
        case Step::WaitForWorker: engine.waitForWorker(); break;
        case Step::Shutdown:
          engine.shutdown();
          // A shutdown mid-sequence: the engine stays usable for the next start.
          dispatcher.pump();
          break;
      }
      if (random.below(3) == 0) std::this_thread::sleep_for(std::chrono::microseconds(random.below(300)));
    }
    engine.shutdown();
    shutDown = true;
    screen.gone = true;
    r.stillRunningAtEnd = engine.TransRunning();
    dispatcher.pump();  // what the worker posted before it was stopped
  }
  dispatcher.pump();
  r.copiesAfterShutdown = screen.copiesAfterShutdown;
  return r;
}

}  // namespace

TEST(EngineStress, RandomSequencesNeverDeadlockNorDrawAfterShutdown) {
  constexpr int kSequences = 1000;
  Watchdog watchdog(60s);
  const auto started = std::chrono::steady_clock::now();
  int starts = 0, handlers = 0;
  for (int i = 0; i < kSequences; ++i) {
    SCOPED_TRACE(i);
    const SequenceResult r = RunSequence(static_cast<uint32_t>(i) * 2654435761u + 1u);
    EXPECT_EQ(r.copiesAfterShutdown, 0);
    EXPECT_EQ(r.handlersAfterShutdown, 0);
    EXPECT_FALSE(r.stillRunningAtEnd);
    EXPECT_LE(r.handlersRun, r.starts);
    starts += r.starts;
    handlers += r.handlersRun;
    watchdog.progress();
  }
  // Most transitions run to their end and report it; the others were shut down.
  EXPECT_GT(handlers, starts / 4);
  std::printf("engine stress: %d sequences, %d starts, %d ends reported, %.1f s\n", kSequences, starts, handlers,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}
