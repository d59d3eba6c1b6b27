// Every effect, at the two callers' typical sizes and on tiny frames: the end shows exactly the
// new frame, cutting short still ends on it, and stopping without the final copy keeps a
// partly drawn picture.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "effect_run.h"
#include "trans/effect_names.h"

using effect_run::EffectRun;

namespace {

struct Size {
  int w, h, steps;
};
// The show at 800 wide and the panel's preview.
constexpr Size kTypical[] = {{800, 600, 200}, {119, 95, 32}};

int drawnAfter(const EffectRun& run, int step) {
  int n = 0;
  for (const auto& c : run.target.copies) n += c.step > step;
  return n;
}

class AllEffects : public testing::TestWithParam<std::tuple<int, Size>> {
 protected:
  int effect() const { return std::get<0>(GetParam()); }
  Size size() const { return std::get<1>(GetParam()); }

  // Steps and copies of the whole effect, run once to find its middle.
  int totalSteps() {
    EffectRun run(size().w, size().h, size().steps);
    run.execute(effect());
    return run.ctx.stepIndex();
  }
};

TEST_P(AllEffects, EndsShowingTheNewFrame) {
  EffectRun run(size().w, size().h, size().steps);
  EXPECT_EQ(run.execute(effect()), effect());
  EXPECT_TRUE(run.target.screen == run.ctx.newFrame());
  ASSERT_FALSE(run.target.copies.empty());
  EXPECT_EQ(run.target.copies.back().dst, run.ctx.frameRect());
}

TEST_P(AllEffects, SkipInTheMiddleEndsAfterThatStepWithTheNewFrame) {
  const int middle = std::max(totalSteps() / 2, 1);
  EffectRun run(size().w, size().h, size().steps);
  int raisedAt = 0;
  run.target.onCopy = [&](const RecordingTarget::Copy& c) {
    if (c.step >= middle && !raisedAt) {
      raisedAt = c.step;
      run.flags.skip = true;
    }
  };
  run.execute(effect());
  // Nothing but the final copy is drawn after the step in which the request came.
  if (raisedAt) {
    EXPECT_LE(drawnAfter(run, raisedAt), 1);
  }
  EXPECT_TRUE(run.target.screen == run.ctx.newFrame());
}

TEST_P(AllEffects, StopWithoutFinalCopyKeepsThePartlyDrawnPicture) {
  const int total = totalSteps();
  const int middle = std::max(total / 2, 1);
  EffectRun run(size().w, size().h, size().steps);
  run.flags.noFinalCopy = true;
  int raisedAt = 0;
  run.target.onCopy = [&](const RecordingTarget::Copy& c) {
    if (c.step >= middle && !raisedAt) {
      raisedAt = c.step;
      run.flags.stop = true;
    }
  };
  run.execute(effect());
  if (raisedAt) {
    EXPECT_EQ(drawnAfter(run, raisedAt), 0);
  }
  // A family that draws in steps shows neither picture half-way.
  if (total > 1 && !run.target.copies.empty()) {
    EXPECT_FALSE(run.target.screen == run.ctx.newFrame());
    EXPECT_FALSE(run.target.screen == run.ctx.oldFrame());
  }
}

std::string Name(const testing::TestParamInfo<std::tuple<int, Size>>& info) {
  const Size s = std::get<1>(info.param);
  return "effect" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(s.w) + "x" +
         std::to_string(s.h);
}

INSTANTIATE_TEST_SUITE_P(Typical, AllEffects,
                         testing::Combine(testing::Range(trans::kFirstEffect, trans::kLastEffect + 1),
                                          testing::ValuesIn(kTypical)),
                         Name);

// Frames under 11 pixels across and step counts below 4 are left open: every effect still
// runs without fault (the sanitizer builds check the reads) and ends on the new frame.
TEST(AllEffectsTiny, EndOnTheNewFrame) {
  const Size sizes[] = {{1, 1, 1}, {2, 3, 2}, {10, 7, 3}, {7, 10, 1}, {5, 5, 4}, {4, 4, 0}, {0, 0, 3}};
  for (const Size& s : sizes)
    for (int effect = trans::kFirstEffect; effect <= trans::kLastEffect; ++effect) {
      SCOPED_TRACE(testing::Message() << "effect " << effect << " on " << s.w << "x" << s.h
                                      << " with N = " << s.steps);
      EffectRun run(s.w, s.h, s.steps);
      run.execute(effect);
      EXPECT_TRUE(run.target.screen == run.ctx.newFrame());
    }
}

}  // namespace
