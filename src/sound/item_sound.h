#pragma once

#include <filesystem>

#include "sound/sound_host.h"

namespace sound {

// The short sound of the item on screen, played once over the music; the next item's sound cuts
// it off.
class ItemSound {
 public:
  explicit ItemSound(SoundHost& host) : host_(host) {}

  // LoadEnterSound: plays sound record `index`; a sound that cannot be extracted or played is
  // left out.
  void LoadEnterSound(int index);
  // The end of the show: the player closed and its file deleted.
  void Finish();

 private:
  void CloseAndDelete();

  SoundHost& host_;
  std::filesystem::path file_;
};

}  // namespace sound
