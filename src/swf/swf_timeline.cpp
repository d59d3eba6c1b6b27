#include "swf/swf_timeline.h"

#include <algorithm>
#include <optional>

namespace swf {

namespace {

constexpr int kMaxNesting = 32;
// Frame actions that jump to frames whose actions jump again are followed this often per tick.
constexpr int kMaxJumps = 8;

}  // namespace

TimelineState::TimelineState(const Movie& movie, const Timeline& timeline, int nesting)
    : movie_(movie), timeline_(timeline), nesting_(nesting) {}

TimelineState::~TimelineState() = default;

void TimelineState::Start() { enter(0, kMaxJumps); }

void TimelineState::Tick(bool mainTimeline) {
  for (auto& [depth, object] : displayList_) object.placedThisTick = false;
  if (playing_) {
    const int last = static_cast<int>(timeline_.frames.size()) - 1;
    if (frame_ < last) {
      enter(frame_ + 1, kMaxJumps);
    } else if (mainTimeline) {
      playing_ = false;
      ended_ = true;
    } else if (last > 0) {
      enter(0, kMaxJumps);
    }
  }
  for (auto& [depth, object] : displayList_)
    if (object.sprite && !object.placedThisTick) object.sprite->Tick(false);
}

void TimelineState::GotoFrame(int frame) {
  frame = std::clamp(frame, 0, static_cast<int>(timeline_.frames.size()) - 1);
  if (frame == frame_) return;
  enter(frame, kMaxJumps);
}

void TimelineState::enter(int frame, int jumpsLeft) {
  moveTo(frame);
  runActions(jumpsLeft);
}

// Going back rebuilds the display list from the first frame; going on applies the frames between.
void TimelineState::moveTo(int frame) {
  if (frame <= frame_) {
    displayList_.clear();
    frame_ = -1;
  }
  while (frame_ < frame) apply(timeline_.frames[static_cast<size_t>(++frame_)]);
}

void TimelineState::apply(const Frame& frame) {
  for (const TagCommand& tag : frame.commands) {
    const Command command = movie_.command(tag);
    if (const auto* p = std::get_if<PlaceCommand>(&command))
      place(*p);
    else
      displayList_.erase(std::get<RemoveCommand>(command).depth);
  }
}

void TimelineState::place(const PlaceCommand& p) {
  if (p.character == kNoCharacter) return;  // an id not defined (yet): nothing is placed or replaced
  auto found = displayList_.find(p.depth);
  if (p.move && found == displayList_.end()) return;  // nothing there to change
  if (!p.move) {
    if (!p.character) return;
    found = displayList_.insert_or_assign(p.depth, DisplayObject{}).first;
  }
  DisplayObject& object = found->second;
  if (p.character && (!p.move || *p.character != object.character)) {
    object.character = *p.character;
    object.sprite.reset();
    makeSprite(object);
    object.placedThisTick = true;
  }
  if (p.matrix) object.matrix = *p.matrix;
  if (p.color) object.color = *p.color;
  if (p.ratio) object.ratio = *p.ratio;
  if (p.clipDepth) object.clipDepth = *p.clipDepth;
  if (p.visible) object.visible = *p.visible;
}

void TimelineState::makeSprite(DisplayObject& object) {
  const Character* c = movie_.character(object.character);
  const SpriteCharacter* sprite = c ? std::get_if<SpriteCharacter>(c) : nullptr;
  if (!sprite || nesting_ >= kMaxNesting) return;
  object.sprite = std::make_unique<TimelineState>(movie_, sprite->timeline, nesting_ + 1);
  object.sprite->Start();
}

// The frame's actions run in order; a jump among them (the last one wins) comes after them, so
// that gotoAndPlay (a jump, then Play) plays on from its target. The target frame's own actions
// run too, a bounded number of times.
void TimelineState::runActions(int jumpsLeft) {
  const int last = static_cast<int>(timeline_.frames.size()) - 1;
  std::optional<int> jump;
  for (const FrameAction& a : timeline_.frames[static_cast<size_t>(frame_)].actions) {
    switch (a.kind) {
      case FrameAction::Kind::Stop: playing_ = false; break;
      case FrameAction::Kind::Play: playing_ = true; break;
      case FrameAction::Kind::NextFrame: playing_ = false, jump = frame_ + 1; break;
      case FrameAction::Kind::PreviousFrame: playing_ = false, jump = frame_ - 1; break;
      case FrameAction::Kind::GotoFrame: playing_ = false, jump = a.frame; break;
      case FrameAction::Kind::GotoLabel: {
        playing_ = false;
        auto label = timeline_.labels.find(a.label);
        if (label != timeline_.labels.end()) jump = label->second;
        break;
      }
    }
  }
  if (!jump) return;
  const int target = std::clamp(*jump, 0, last);
  if (target == frame_ || jumpsLeft <= 0) return;
  enter(target, jumpsLeft - 1);
}

}  // namespace swf
