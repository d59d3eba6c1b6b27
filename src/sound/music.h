#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/random.h"
#include "sound/sound_host.h"
#include "sound/track_order.h"

namespace sound {

struct MusicSettings {
  bool mute = false;
  bool loop = true;
  bool shuffle = false;
  bool playOneRandom = false;
};

// The show's music: the built-in tracks of the package, or the user's own files when that
// playlist is chosen, played one after the other through the host's music player.
class Music {
 public:
  // `ownPlaylist` is the user's list when it is chosen (an empty entry plays nothing); without it
  // the package's `builtinCount` tracks play. PlayOneRandom's pick is made here.
  Music(SoundHost& host, Random& random, MusicSettings settings, int builtinCount,
        std::optional<std::vector<std::filesystem::path>> ownPlaylist);

  // The show start: the first track, unless muted.
  void Start();
  // LoadMelody: starts track `index` of the list in play; nothing (the music stops) when it
  // cannot be played.
  void LoadMelody(int index);
  // SndPlayNotify: the music player's end-of-play notification.
  void SndPlayNotify(bool successful);
  // The end of the show: the player closed, the built-in track's file deleted (never a file of
  // the user's own).
  void Finish();

  int MelodyCount() const { return static_cast<int>(tracks_.size()); }
  const TrackOrder& Order() const { return order_; }
  bool OwnPlaylist() const { return own_; }

 private:
  SoundHost& host_;
  Random& random_;
  MusicSettings settings_;
  bool own_;
  // The list in play: melody record indexes, or the user's files.
  std::vector<int> tracks_;
  std::vector<std::filesystem::path> files_;
  TrackOrder order_;
  std::filesystem::path trackFile_;  // the built-in track's temporary file, while it exists
};

}  // namespace sound
