#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/random.h"
#include "package/package_reader.h"
#include "platform/media_player.h"
#include "sound/item_sound.h"
#include "sound/music.h"
#include "sound/sound_host.h"

// The show's sound: the music player (SndPlay) with the playlist in play, and the item-sound
// player (EnterSndPlay). Built-in tracks and item sounds come from the program's own file.
class ShowSound : public sound::SoundHost {
 public:
  // `ownPlaylist` holds the user's files when that playlist is chosen.
  ShowSound(const Package& package, std::filesystem::path ownFile, Random& random,
            std::optional<std::vector<std::filesystem::path>> ownPlaylist);

  sound::Music& Music() { return music_; }
  // LoadEnterSound.
  void PlayItemSoundOf(int soundIndex) { itemSound_.LoadEnterSound(soundIndex); }
  // The end of the show: both players closed and their files deleted (never the user's own).
  void Finish();

  std::optional<std::filesystem::path> ExtractTrack(int index) override;
  std::optional<std::filesystem::path> ExtractItemSound(int index) override;
  bool FileExists(const std::filesystem::path& file) override;
  void RemoveFile(const std::filesystem::path& file) override;
  bool PlayMusic(const std::filesystem::path& file) override;
  void CloseMusic() override;
  bool PlayItemSound(const std::filesystem::path& file) override;
  void CloseItemSound() override;

 private:
  const Package& package_;
  std::filesystem::path ownFile_;
  platform::MediaPlayer SndPlay;
  platform::MediaPlayer EnterSndPlay;
  sound::Music music_;
  sound::ItemSound itemSound_;
};
