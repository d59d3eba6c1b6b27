#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "swf/swf_movie.h"

// A timeline as it plays: the display list of its current frame and where its playhead stands.
// Sprites placed on it play their own timelines inside it.

namespace swf {

class TimelineState;

struct DisplayObject {
  CharacterIndex character = kNoCharacter;
  Matrix matrix;
  ColorTransform color;
  uint16_t ratio = 0;
  uint16_t clipDepth = 0;  // > 0: masks the objects above it up to this depth
  bool visible = true;
  std::unique_ptr<TimelineState> sprite;  // the sprite's own timeline, when the character is one
  bool placedThisTick = false;
};

class TimelineState {
 public:
  // `nesting` counts the sprites around this timeline; sprites nested deeper than a limit are
  // not made (a sprite that places itself would otherwise never end).
  TimelineState(const Movie& movie, const Timeline& timeline, int nesting = 0);
  ~TimelineState();

  // Shows the first frame and runs its actions.
  void Start();
  // One frame's time: the playhead moves on when playing, and every sprite already shown moves
  // on in its own timeline. At the end the main timeline stops (ended); a sprite goes round.
  void Tick(bool mainTimeline);

  int frame() const { return frame_; }
  bool playing() const { return playing_; }
  bool ended() const { return ended_; }
  const std::map<uint16_t, DisplayObject>& displayList() const { return displayList_; }

  // The frame actions (public for the tests of the rules).
  void GotoFrame(int frame);
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }

 private:
  void apply(const Frame& frame);
  void place(const PlaceCommand& p);
  void runActions(int jumpsLeft);
  void enter(int frame, int jumpsLeft);
  void moveTo(int frame);
  void makeSprite(DisplayObject& object);

  const Movie& movie_;
  const Timeline& timeline_;
  int nesting_;
  int frame_ = -1;
  bool playing_ = true;
  bool ended_ = false;
  std::map<uint16_t, DisplayObject> displayList_;
};

}  // namespace swf
