#include "trans/transition_engine.h"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>

#include "trans/effect_names.h"
#include "trans/families.h"

namespace trans {

namespace {

struct FamilyRow {
  int first, last;  // effect numbers served
  int base;         // sub-effect = effect - base
  void (*run)(EffectContext&, int);
};

constexpr std::array<FamilyRow, 13> kFamilies = {{
    {1, 22, 0, DoSlides},
    {23, 42, 22, DoUnfolds},
    {43, 64, 22, DoUnfolds},
    {65, 68, 64, DoLineDrops},
    {69, 69, 69, [](EffectContext& ctx, int) { DoBoxOut(ctx); }},
    {70, 70, 70, [](EffectContext& ctx, int) { DoBoxIn(ctx); }},
    {71, 76, 70, DoEllipses},
    {77, 95, 76, DoShapes},
    {96, 100, 95, DoRandomPatterns},
    {101, 102, 100, DoSpiralSweep},
    {103, 114, 102, DoZooms},
    {115, 116, 114, DoFades},
    {117, 120, 116, DoFadeUnfolds},
}};

// Makes the worker's copies on the main thread.
class SynchronizedTarget : public TransitionTarget {
 public:
  SynchronizedTarget(TransitionTarget& target, Synchronizer& sync) : target_(target), sync_(sync) {}
  void capture(Bitmap32& frame) override { target_.capture(frame); }
  void copy(FrameSource which, const Bitmap32& source, const Rect& src, const Rect& dst) override {
    sync_.run([&] { target_.copy(which, source, src, dst); });
  }

 private:
  TransitionTarget& target_;
  Synchronizer& sync_;
};

}  // namespace

int ResolveEffect(int effect, Random& random) {
  if (effect < 0 || effect > kLastEffect) return kFirstEffect + random.below(kLastEffect);
  return effect;
}

void RunEffect(EffectContext& ctx, int effect) {
  for (const FamilyRow& row : kFamilies)
    if (effect >= row.first && effect <= row.last) return row.run(ctx, effect - row.base);
}

int Execute(EffectContext& ctx, int effect) {
  effect = ResolveEffect(effect, ctx.random());
  if (ctx.width() > 0 && ctx.height() > 0) RunEffect(ctx, effect);
  if (!ctx.flags().noFinalCopy.load()) ctx.copyNewRect(ctx.frameRect(), ctx.frameRect());
  return effect;
}

void CopyFrame(TransitionTarget& target, const Bitmap32& bitmap) {
  try {
    target.copy(FrameSource::New, bitmap, bitmap.bounds(), bitmap.bounds());
  } catch (...) {
  }
}

// One transition's worker. Made and destroyed on the main thread; its thread body runs
// Execute with the frames it owns.
class TTransThread {
 public:
  TTransThread(TransitionEngine& engine, TransitionTarget& target, int effect, Bitmap32 newFrame,
               Bitmap32 oldFrame, int interval, uint32_t seed, std::function<void()> onTerminate)
      : engine_(engine),
        sync_(std::make_shared<Synchronizer>(engine.dispatcher_)),
        target_(target, *sync_),
        effect_(effect),
        newFrame_(std::move(newFrame)),
        oldFrame_(std::move(oldFrame)),
        interval_(interval),
        seed_(seed),
        onTerminate_(std::move(onTerminate)) {}

  ~TTransThread() {
    if (thread_.joinable()) thread_.join();
  }

  void start() { thread_ = std::thread([this] { Execute(); }); }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  Synchronizer& sync() { return *sync_; }
  std::shared_ptr<Synchronizer> sharedSync() const { return sync_; }

 private:
  void Execute() {
    try {
      // Held for the transition alone, and released before the end is announced.
      std::unique_ptr<StepClock> clock = engine_.stepClocks_ ? engine_.stepClocks_() : nullptr;
      EffectContext ctx(target_, engine_.flags_, std::move(newFrame_), std::move(oldFrame_),
                        interval_, seed_, clock ? *clock : systemStepClock());
      // Before the effect runs, so a caller sees which one a random choice picked.
      const int effect = ResolveEffect(effect_, ctx.random());
      engine_.lastEffect_.store(effect);
      trans::Execute(ctx, effect);
    } catch (...) {
      // A transition ends silently, whatever went wrong (also a failed copy).
    }
    // The context, and with it every frame, is gone here.
    const TTransThread* self = this;
    engine_.currentTrans_.compare_exchange_strong(self, nullptr);
    engine_.flags_.running.store(false);
    postTerminate();
    sync_->markEnded();
  }

  void postTerminate() {
    if (!onTerminate_ || sync_->closed()) return;
    try {
      engine_.dispatcher_.post([sync = sync_, handler = std::move(onTerminate_)] {
        if (!sync->closed()) handler();
      });
    } catch (...) {
    }
  }

  TransitionEngine& engine_;
  std::shared_ptr<Synchronizer> sync_;
  SynchronizedTarget target_;
  int effect_;
  Bitmap32 newFrame_;
  Bitmap32 oldFrame_;
  int interval_;
  uint32_t seed_;
  std::function<void()> onTerminate_;
  std::thread thread_;
};

TransitionEngine::TransitionEngine(Dispatcher& dispatcher, std::function<uint32_t()> seedSource,
                                   StepClockSource stepClocks)
    : dispatcher_(dispatcher), seedSource_(std::move(seedSource)), stepClocks_(std::move(stepClocks)) {}

TransitionEngine::~TransitionEngine() { shutdown(); }

void TransitionEngine::StartTransition(TransitionTarget& target, const Bitmap32& bitmap,
                                       int effect, int interval, int steps, bool wait,
                                       std::function<void()> onTerminate) {
  const uint32_t seed = seedSource_();
  // A handler still queued when the host shuts the engine down is dropped, also when its worker
  // had already ended and been reaped.
  if (onTerminate) {
    onTerminate = [shutdowns = shutdowns_, at = shutdowns_->load(), handler = std::move(onTerminate)] {
      if (shutdowns->load() == at) handler();
    };
  }
  // One transition at a time: the previous worker ends (with its final copy, so the capture
  // below sees its frame) before the flags are reset for the next one.
  if (worker_) {
    flags_.skip.store(true);
    reapWorker();
  }
  flags_.stop.store(false);
  flags_.skip.store(false);
  flags_.running.store(true);
  flags_.steps.store(std::max(steps, 1));

  if (effect == 0) {
    CopyFrame(target, bitmap);
    flags_.running.store(false);
    return;
  }

  try {
    Bitmap32 oldFrame(bitmap.width(), bitmap.height());
    target.capture(oldFrame);
    worker_ = std::make_unique<TTransThread>(*this, target, effect, bitmap, std::move(oldFrame),
                                             interval, seed, onTerminate);
    currentTrans_.store(worker_.get());
    worker_->start();
  } catch (...) {
    // No worker (the target is gone, or no thread could be made): the transition is over
    // before it began, and the caller still hears of its end.
    worker_.reset();
    currentTrans_.store(nullptr);
    flags_.running.store(false);
    if (onTerminate) dispatcher_.post(std::move(onTerminate));
    return;
  }

  if (wait) {
    // Held by value: a handler run by the pump may start the next transition meanwhile.
    std::shared_ptr<Synchronizer> sync = worker_->sharedSync();
    sync->serveUntilEnded([this] { dispatcher_.pump(); });
  }
}

void TransitionEngine::waitForWorker() {
  if (worker_) reapWorker();
}

void TransitionEngine::reapWorker() {
  worker_->sync().serveUntilEnded();
  worker_->join();
  worker_.reset();
}

void TransitionEngine::shutdown() {
  shutdowns_->fetch_add(1);
  if (!worker_) return;
  flags_.stop.store(true);
  flags_.noFinalCopy.store(true);
  worker_->sync().close();
  worker_->join();
  worker_.reset();
}

}  // namespace trans
