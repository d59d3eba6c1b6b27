/*
 * Connects the show's music and item sounds to two media players and to sound members stored in
 * the program's own file. ShowSound builds a sound::Music from four header flags and the package's
 * track count, plus an ItemSound. Both call back through the SoundHost methods here to extract a
 * track or item sound into a temporary file, play it, close it and delete it. SndPlay carries the
 * music and EnterSndPlay the item sounds, so the two can sound together; Finish ends the music
 * before the item sound.
 */
#include "app/show_sound_win.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "app/show_runtime_win.h"
#include "package/temp_files.h"

namespace {

// Only these four header flags reach the music's playlist logic; the track count is passed
// separately.
sound::MusicSettings musicSettingsOf(const TPackageHeader& h) {
  sound::MusicSettings s;
  s.mute = h.Mute;
  s.loop = h.Loop;
  s.shuffle = h.ShuffleMelody;
  s.playOneRandom = h.PlayOneRandom;
  return s;
}

}  // namespace

ShowSound::ShowSound(const Package& package, std::filesystem::path ownFile, Random& random,
                     std::optional<std::vector<std::filesystem::path>> ownPlaylist)
    : package_(package),
      ownFile_(std::move(ownFile)),
      music_(*this, random, musicSettingsOf(package.header), static_cast<int>(package.melodies.size()),
             std::move(ownPlaylist)),
      itemSound_(*this) {
  // A track that ended by itself, also by a failure of its device, is followed by the next one;
  // one whose device tells no length ends after the show's display time.
  SndPlay.OnNotify = [this](platform::MediaNotify) { music_.SndPlayNotify(true); };
  // The product is taken in 64 bits before clamping, so a large Seconds cannot overflow: Seconds 5
  // gives 5000 ms, 0 or a negative value gives 1000 ms, and anything past INT32_MAX ms stops
  // there.
  SndPlay.EndWithoutLengthMs =
      static_cast<int>(std::clamp<int64_t>(int64_t{package.header.Seconds} * 1000, 1000, INT32_MAX));
}

void ShowSound::Finish() {
  music_.Finish();
  itemSound_.Finish();
}

std::optional<std::filesystem::path> ShowSound::ExtractTrack(int index) {
  // An index outside the track table yields nothing and makes no file.
  if (index < 0 || index >= static_cast<int>(package_.melodies.size())) return std::nullopt;
  const TMelodyRecord& track = package_.melodies[index];
  const std::filesystem::path file = TempFilePath(GetTempFolder(), kMusicFilePrefix, track.Ext);
  if (!ExtractOwnMember(ownFile_, MelodyMember(package_.layout, track), file)) return std::nullopt;
  return file;
}

std::optional<std::filesystem::path> ShowSound::ExtractItemSound(int index) {
  if (index < 0 || index >= static_cast<int>(package_.sounds.size())) return std::nullopt;
  const TSoundRecord& sound = package_.sounds[index];
  const std::filesystem::path file = TempFilePath(GetTempFolder(), kItemSoundFilePrefix, sound.Ext);
  // Any file already at this path is deleted before the member is copied there.
  RemoveFile(file);
  if (!ExtractOwnMember(ownFile_, SoundMember(package_.layout, sound), file)) return std::nullopt;
  return file;
}

bool ShowSound::FileExists(const std::filesystem::path& file) {
  // Errors are swallowed: a path that cannot be checked counts as missing, and a failed removal is
  // silent.
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

void ShowSound::RemoveFile(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

bool ShowSound::PlayMusic(const std::filesystem::path& file) {
  SndPlay.FileName = file.wstring();
  // Play runs only after Open succeeds; a failed open returns false without playing.
  return SndPlay.Open() && SndPlay.Play(true);
}

void ShowSound::CloseMusic() { SndPlay.Close(); }

bool ShowSound::PlayItemSound(const std::filesystem::path& file) {
  EnterSndPlay.FileName = file.wstring();
  return EnterSndPlay.Open() && EnterSndPlay.Play(false);
}

void ShowSound::CloseItemSound() { EnterSndPlay.Close(); }
