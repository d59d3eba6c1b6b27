#pragma once

#include <filesystem>
#include <optional>

namespace sound {

// What the music and the item sounds ask of the program: their two media players and their
// temporary files. Every call runs on the main thread and reports failure by its result.
class SoundHost {
 public:
  virtual ~SoundHost() = default;

  // Copies built-in track `index` (melody record) to its temporary file; nothing when that fails.
  virtual std::optional<std::filesystem::path> ExtractTrack(int index) = 0;
  // Copies sound record `index` to the item sound's temporary file; nothing when that fails.
  virtual std::optional<std::filesystem::path> ExtractItemSound(int index) = 0;
  virtual bool FileExists(const std::filesystem::path& file) = 0;
  virtual void RemoveFile(const std::filesystem::path& file) = 0;

  // The music player: closes, opens `file` and plays it with an end-of-play notification.
  virtual bool PlayMusic(const std::filesystem::path& file) = 0;
  // Notifications off and the music player closed.
  virtual void CloseMusic() = 0;
  // The item-sound player: closes, opens `file` and plays it once, without notification.
  virtual bool PlayItemSound(const std::filesystem::path& file) = 0;
  virtual void CloseItemSound() = 0;
};

}  // namespace sound
