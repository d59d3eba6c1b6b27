#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/bitmap32.h"
#include "swf/swf_movie.h"
#include "swf/swf_timeline.h"

// A movie as the show plays it: read once, then one Tick per frame time and a Render of the
// current frame into the display panel's picture.

namespace swf {

class MoviePlayer {
 public:
  // Throws MovieError when the movie cannot be played at all.
  MoviePlayer(std::span<const uint8_t> file, PictureDecoder decoder, size_t memoryLimit = kMovieMemoryLimit);

  const Movie& movie() const { return *movie_; }
  // Frames per second: the header's rate, within 1..120 (a rate of 0 plays one frame a second).
  double frameRate() const;
  int frame() const { return root_->frame(); }

  void Tick() { root_->Tick(true); }
  // False once the main timeline has passed its last frame, or the movie passed its memory limit.
  // A movie held by a stop action, or looping by its own actions, plays on.
  bool Playing() const { return !root_->ended() && !movie_->overBudget(); }

  // Paints the current frame over the whole target: the stage fitted and centred, the rest in
  // the background colour.
  void Render(Bitmap32& target) const;

 private:
  std::unique_ptr<Movie> movie_;
  std::unique_ptr<TimelineState> root_;
};

}  // namespace swf
