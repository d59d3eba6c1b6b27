// Runs one transition effect off screen, on this thread and without pacing, and writes what
// the target received: a trace of the synchronised copies, or the screen after every step.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/draw.h"
#include "options.h"
#include "pictures.h"
#include "png_io.h"
#include "trans/effect_context.h"
#include "trans/effect_names.h"
#include "trans/transition_engine.h"

namespace {

const char* sourceName(trans::FrameSource source) {
  switch (source) {
    case trans::FrameSource::New: return "new";
    case trans::FrameSource::Old: return "old";
    case trans::FrameSource::Work: return "work";
  }
  return "?";
}

// The screen of the run: draws every copy, and prints it or saves the screen when a new step
// begins. Errors end the run through an exception, as a vanished window would.
class ToolTarget : public trans::TransitionTarget {
 public:
  ToolTarget(Bitmap32 screen, const Options& options) : screen_(std::move(screen)), options_(options) {}

  void capture(Bitmap32& frame) override { copyRect(frame, frame.bounds(), screen_, frame.bounds()); }

  void copy(trans::FrameSource which, const Bitmap32& source, const Rect& src, const Rect& dst) override {
    const int step = stepOf_ ? stepOf_() : 0;
    if (saving()) saveUpTo(step - 1);
    else
      std::printf("%d %s %d,%d,%d,%d %d,%d,%d,%d\n", step, sourceName(which), src.left, src.top,
                  src.right, src.bottom, dst.left, dst.top, dst.right, dst.bottom);
    copyRect(screen_, dst, source, src);
  }

  void follow(const trans::EffectContext& ctx) {
    stepOf_ = [&ctx] { return ctx.stepIndex(); };
  }
  // Saves the screen as it is for every step up to `step` not saved yet.
  void saveUpTo(int step) {
    for (; saved_ <= step; ++saved_) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%04d.png", saved_);
      std::string error;
      if (!WritePng(options_.pngFolder + name, screen_, error)) throw std::runtime_error(error);
    }
  }
  bool saving() const { return !options_.pngFolder.empty(); }

 private:
  Bitmap32 screen_;
  const Options& options_;
  std::function<int()> stepOf_;
  int saved_ = 0;
};

bool loadPicture(const std::string& path, int w, int h, Bitmap32 (*generate)(int, int), Bitmap32& out) {
  if (path.empty()) {
    out = generate(w, h);
    return true;
  }
  Bitmap32 picture;
  std::string error;
  if (!ReadPng(path, picture, error)) {
    std::fprintf(stderr, "transition: %s\n", error.c_str());
    return false;
  }
  out = FitPicture(picture, w, h);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = ParseOptions(argc - 1, argv + 1, error);
  if (!options) {
    std::fprintf(stderr, "transition: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  const Options& o = *options;
  Bitmap32 oldPicture, newPicture;
  if (!loadPicture(o.oldPicture, o.width, o.height, GeneratedOldPicture, oldPicture) ||
      !loadPicture(o.newPicture, o.width, o.height, GeneratedNewPicture, newPicture))
    return 1;

  try {
    ToolTarget target(oldPicture, o);
    trans::TransitionFlags flags;
    flags.steps = std::max(o.steps, 1);
    trans::EffectContext ctx(target, flags, newPicture, oldPicture, 0, o.seed);
    target.follow(ctx);
    // Execute's order, with the screen saved between the last step and the final copy.
    const int effect = trans::ResolveEffect(o.effect, ctx.random());
    trans::RunEffect(ctx, effect);
    const int steps = ctx.stepIndex();
    if (target.saving()) target.saveUpTo(steps);
    ctx.copyNewRect(ctx.frameRect(), ctx.frameRect());
    if (target.saving()) target.saveUpTo(steps + 1);
    std::fprintf(stderr, "effect %d \"%.*s\": %d steps\n", effect,
                 static_cast<int>(trans::EffectName(effect).size()), trans::EffectName(effect).data(),
                 steps);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "transition: %s\n", e.what());
    return 1;
  }
  return 0;
}
