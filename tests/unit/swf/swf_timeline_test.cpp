#include <gtest/gtest.h>

#include "swf/swf_timeline.h"
#include "swf_test_support.h"

namespace a = fixtures::swf_action;
using fixtures::SwfWriter;

namespace {

// Plays a movie: the frame index after each tick, and whether the movie still plays.
struct Playback {
  std::unique_ptr<swf::Movie> movie;
  std::unique_ptr<swf::TimelineState> root;
  explicit Playback(const fixtures::Bytes& file) : movie(loadMovie(file)) {
    root = std::make_unique<swf::TimelineState>(*movie, movie->timeline());
    root->Start();
  }
  std::string frames(int ticks) {
    std::string s = std::to_string(root->frame());
    for (int i = 0; i < ticks; ++i) {
      root->Tick(true);
      s += ' ';
      s += root->ended() ? std::string("end") : std::to_string(root->frame());
    }
    return s;
  }
  const swf::DisplayObject* at(uint16_t depth) const {
    auto it = root->displayList().find(depth);
    return it == root->displayList().end() ? nullptr : &it->second;
  }
};

SwfWriter frames(int count, const std::vector<std::pair<int, fixtures::Bytes>>& actionsAt,
                 const std::vector<std::pair<int, std::string>>& labels = {}) {
  SwfWriter w(2000, 2000, 12);
  for (int f = 0; f < count; ++f) {
    for (auto& [frame, label] : labels)
      if (frame == f) w.label(label);
    for (auto& [frame, record] : actionsAt)
      if (frame == f) w.actions({record});
    w.showFrame();
  }
  return w;
}

// The playhead through frame actions: ends after the last frame unless a stop or a loop holds it.
TEST(SwfTimeline, FrameActionsMoveThePlayhead) {
  struct Case {
    const char* name;
    SwfWriter movie;
    std::string expected;
  };
  const Case cases[] = {
      {"no actions", frames(3, {}), "0 1 2 end end"},
      {"stop on frame 1", frames(3, {{1, a::stop()}}), "0 1 1 1 1"},
      {"loop by design", frames(3, {{2, a::gotoFrame(0)}, {2, a::play()}}), "0 1 0 1 0"},
      {"gotoAndStop", frames(4, {{0, a::gotoFrame(2)}}), "2 2 2 2 2"},
      {"gotoLabel", frames(4, {{1, a::gotoLabel("last")}, {1, a::play()}}, {{3, "last"}}), "0 3 end end end"},
      {"unknown label stops", frames(3, {{1, a::gotoLabel("nowhere")}}), "0 1 1 1 1"},
      {"nextFrame", frames(4, {{0, a::nextFrame()}}), "1 1 1 1 1"},
      {"previousFrame", frames(4, {{2, a::previousFrame()}}), "0 1 1 1 1"},
      {"other actions ignored", frames(3, {{0, a::push()}}), "0 1 2 end end"},
      {"goto past the end clamps", frames(3, {{0, a::gotoFrame(900)}}), "2 2 2 2 2"},
      {"jumps that never settle are bounded", frames(2, {{0, a::gotoFrame(1)}, {1, a::gotoFrame(0)}}), "0 0 0 0 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Playback(c.movie.finish()).frames(4), c.expected) << c.name;
}

TEST(SwfTimeline, PlaceMoveReplaceAndRemove) {
  SwfWriter w(2000, 2000, 12);
  w.rectangle(1, 100, 100, {255, 0, 0});
  w.rectangle(2, 100, 100, {0, 255, 0});
  w.place(5, 1, 40, 60);
  w.showFrame();
  w.place(5, -1, 400, 600, true);  // move
  w.showFrame();
  w.place(5, 2, 0, 0, true);  // replace the character
  w.showFrame();
  w.remove(5);
  w.place(5, 7, 0, 0, true);  // a move at an empty depth changes nothing
  w.showFrame();
  Playback run(w.finish());
  ASSERT_TRUE(run.at(5));
  const swf::CharacterIndex first = run.at(5)->character;
  EXPECT_DOUBLE_EQ(run.at(5)->matrix.tx, 40);
  run.root->Tick(true);
  EXPECT_DOUBLE_EQ(run.at(5)->matrix.tx, 400);
  EXPECT_EQ(run.at(5)->character, first);
  run.root->Tick(true);
  EXPECT_NE(run.at(5)->character, first);
  EXPECT_DOUBLE_EQ(run.at(5)->matrix.tx, 0);
  run.root->Tick(true);
  EXPECT_FALSE(run.at(5));
}

// A long timeline is kept as its tags: 10,000 moves cost the movie little beyond its own bytes,
// and the last frame still plays its move.
TEST(SwfTimeline, LongTimelinesCostLittleMemory) {
  constexpr int kFrames = 1000, kObjects = 10;
  SwfWriter w(2000, 2000, 12);
  w.rectangle(1, 100, 100, {255, 0, 0});
  for (int d = 1; d <= kObjects; ++d) w.place(static_cast<uint16_t>(d), 1, 0, 0);
  for (int f = 1; f < kFrames; ++f) {
    for (int d = 1; d <= kObjects; ++d) w.place(static_cast<uint16_t>(d), -1, f, d, true);
    w.showFrame();
  }
  const fixtures::Bytes file = w.finish();
  Playback run(file);
  EXPECT_LT(run.movie->memoryUsed(), file.size() + kFrames * kObjects * 24 + 200'000);
  for (int f = 1; f < kFrames; ++f) run.root->Tick(true);
  ASSERT_TRUE(run.at(kObjects));
  EXPECT_DOUBLE_EQ(run.at(kObjects)->matrix.tx, kFrames - 1);
  EXPECT_DOUBLE_EQ(run.at(kObjects)->matrix.ty, kObjects);
}

// Going back to an earlier frame shows that frame's display list, not the later one.
TEST(SwfTimeline, GoingBackRebuildsTheDisplayList) {
  SwfWriter w(2000, 2000, 12);
  w.rectangle(1, 100, 100, {255, 0, 0});
  w.place(1, 1, 10, 0);
  w.showFrame();
  w.place(2, 1, 20, 0);
  w.place(1, -1, 99, 0, true);
  w.actions({a::gotoFrame(0), a::play()});
  w.showFrame();
  Playback run(w.finish());
  run.root->Tick(true);
  EXPECT_EQ(run.root->frame(), 0);
  EXPECT_FALSE(run.at(2));
  EXPECT_DOUBLE_EQ(run.at(1)->matrix.tx, 10);
}

// A sprite plays its own timeline, round and round, while the main one stops.
TEST(SwfTimeline, SpritesPlayTheirOwnFramesAndLoop) {
  SwfWriter inner(2000, 2000, 12);
  for (int f = 0; f < 3; ++f) inner.showFrame();
  SwfWriter w(2000, 2000, 12);
  w.sprite(3, inner);
  w.place(1, 3, 0, 0);
  w.actions({a::stop()});
  w.showFrame();
  Playback run(w.finish());
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    seen += std::to_string(run.at(1)->sprite->frame());
    run.root->Tick(true);
  }
  EXPECT_EQ(seen, "01201");
  EXPECT_FALSE(run.root->ended());
}

// A sprite names characters as they stand where it is defined, so one that places its own id
// holds the previous definition of that id; a chain of such definitions nests only so deep.
TEST(SwfTimeline, SpritesInsideThemselvesNestOnlySoDeep) {
  SwfWriter w(2000, 2000, 12);
  w.rectangle(1, 100, 100, {1, 1, 1});
  SwfWriter inner(2000, 2000, 12);
  inner.place(1, 1, 0, 0);
  inner.place(2, 2, 10, 10);
  inner.showFrame();
  for (int i = 0; i < 200; ++i) w.sprite(2, inner);
  w.place(1, 2, 0, 0);
  w.showFrame();
  Playback run(w.finish());
  int depth = 0;
  for (const swf::TimelineState* t = run.root.get(); t; ++depth) {
    auto it = t->displayList().find(t == run.root.get() ? 1 : 2);
    t = it == t->displayList().end() ? nullptr : it->second.sprite.get();
  }
  EXPECT_GE(depth, 10);
  EXPECT_LE(depth, 40);
  run.root->Tick(true);  // and it plays on
  EXPECT_TRUE(run.root->ended());
}

TEST(SwfTimeline, UndefinedCharactersAndFreedIdsPlaceNothingOld) {
  SwfWriter w(2000, 2000, 12);
  w.place(1, 9, 0, 0);  // not defined yet
  w.showFrame();
  w.rectangle(9, 100, 100, {255, 0, 0});
  w.place(2, 9, 0, 0);
  w.showFrame();
  w.tag(3, {9, 0});  // FreeCharacter
  w.rectangle(9, 100, 100, {0, 0, 255});
  w.place(2, 9, 0, 0, true);
  w.showFrame();
  Playback run(w.finish());
  EXPECT_FALSE(run.at(1));
  run.root->Tick(true);
  const swf::CharacterIndex red = run.at(2)->character;
  run.root->Tick(true);
  EXPECT_NE(run.at(2)->character, red);
  const auto* shape = std::get_if<swf::ShapeCharacter>(run.movie->character(run.at(2)->character));
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->shape.fills[0].color, (swf::Rgba{0, 0, 255, 255}));
}

}  // namespace
