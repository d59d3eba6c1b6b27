/*
 * Keeps the list in play (built-in track indexes or the user's files) and steps through it with
 * TrackOrder. Start plays the first track, or asks the shuffle bag for one. Each successful
 * end-of-play notification closes the player, deletes an extracted built-in file and starts the
 * next track. Built-in tracks are extracted to a temporary file for every play; the user's files
 * play where they are.
 */
#include "sound/music.h"

namespace sound {

Music::Music(SoundHost& host, Random& random, MusicSettings settings, int builtinCount,
             std::optional<std::vector<std::filesystem::path>> ownPlaylist)
    : host_(host), random_(random), settings_(settings), own_(ownPlaylist.has_value()) {
  if (own_) {
    files_ = std::move(*ownPlaylist);
    // Zero-filled only so MelodyCount gives the size of the user's list; files_ carries the paths.
    tracks_.resize(files_.size());
  } else {
    for (int i = 0; i < builtinCount; ++i) tracks_.push_back(i);
  }
  const int pick = PickOneRandom(MelodyCount(), settings_.playOneRandom, random_);
  if (pick >= 0) {
    // With 5 tracks and a pick of 3, both lists shrink to that one entry and MelodyCount becomes
    // 1.
    if (own_) files_ = {files_[pick]};
    tracks_ = {tracks_[pick]};
  }
  order_.currentTrack = 0;
}

void Music::Start() {
  if (settings_.mute) return;
  if (settings_.shuffle)
    SndPlayNotify(true);  // nothing has played yet: this picks the first track of the bag
  else
    LoadMelody(order_.currentTrack);
}

void Music::LoadMelody(int index) {
  if (index < 0 || index >= MelodyCount()) return;
  if (own_) {
    const std::filesystem::path& file = files_[index];
    // Returns before the player is touched, so no end-of-play notification follows from this call.
    if (file.empty() || !host_.FileExists(file)) return;
    host_.CloseMusic();
    host_.PlayMusic(file);
    return;
  }
  const std::optional<std::filesystem::path> file = host_.ExtractTrack(tracks_[index]);
  if (!file) return;
  host_.CloseMusic();
  trackFile_ = *file;
  host_.PlayMusic(*file);
}

void Music::SndPlayNotify(bool successful) {
  if (!successful) return;  // stopped, closed or replaced: no next track
  host_.CloseMusic();
  // The user's own files are never deleted, only the extracted built-in copy.
  if (!own_ && !trackFile_.empty()) {
    host_.RemoveFile(trackFile_);
    trackFile_.clear();
  }
  const int next = order_.Next(MelodyCount(), settings_.shuffle, settings_.loop, random_);
  if (next >= 0 && next < MelodyCount()) LoadMelody(next);
}

void Music::Finish() {
  host_.CloseMusic();
  if (!own_ && !trackFile_.empty()) {
    host_.RemoveFile(trackFile_);
    trackFile_.clear();
  }
}

}  // namespace sound
