// What the show plays, heard on the PulseAudio null sink: the built-in tracks in their order,
// once or looping, the item sound over the music, silence when muted, the user's own playlist
// instead of the built-in one, and an MP3 track.
#include <gtest/gtest.h>

#include "e2e_media_packages.h"
#include "player_process.h"
#include "settings_key.h"
#include "sound_recording.h"
#include "wav_tone.h"
#include "windows_probe.h"

namespace {

using namespace e2e::media;

// Every tone any test looks for, so a stray tone still shows in describeWindows even when a test
// checks fewer.
const std::vector<int> kAllTones{kTrack0Hz, kTrack1Hz, kItemSoundHz, kOwnTrackHz, kMp3Hz};

std::optional<Heard> listen(const char* package, int milliseconds, ListenFrom from = ListenFrom::Start) {
  return listenToShow(PlayerUnderTest::package(package).path, milliseconds, kAllTones, from);
}

// The samples of the last `milliseconds`.
std::vector<int16_t> tail(const std::vector<int16_t>& samples, int milliseconds) {
  // Samples in `milliseconds`, e.g. 1000 ms gives 22050.
  const size_t n = static_cast<size_t>(SoundRecording::kRate) * milliseconds / 1000;
  // Clamped so a recording shorter than asked returns all of it instead of starting before
  // begin().
  return std::vector<int16_t>(samples.end() - static_cast<std::ptrdiff_t>(std::min(n, samples.size())), samples.end());
}

// listenToShow gives nothing when SSS_E2E_SOUND names no readable file, so the test is skipped
// rather than failed.
#define REQUIRE_RECORDING(heard) \
  if (!(heard)) GTEST_SKIP() << "this run records no sound (SSS_E2E_SOUND is not set)"

}  // namespace

TEST(Sound, BuiltInTracksPlayInOrderOnceWithTheItemSoundOverTheFirst) {
  SettingsKey key(kMusicTitle);
  // Two tracks of kTrackMs, then at least a second of silence.
  const std::optional<Heard> heard = listen(kMusicPackage, 2 * kTrackMs + 2400, ListenFrom::FirstSound);
  REQUIRE_RECORDING(heard);
  // The item sound is not in this list, so a window with both kTrack0Hz and the item sound still
  // counts as the first track.
  const std::vector<int> order = toneSequence(heard->windows, {kTrack0Hz, kTrack1Hz});
  EXPECT_EQ(order, (std::vector<int>{kTrack0Hz, kTrack1Hz})) << describeTones(order);
  EXPECT_TRUE(heardTogether(heard->windows, kTrack0Hz, kItemSoundHz))
      << "the item sound is not heard over the music; tones per window: " << describeWindows(heard->windows);
  EXPECT_TRUE(silent(tail(heard->samples, 1000)))
      << "without Loop the music ends after the last track; tones per window: " << describeWindows(heard->windows);
}

TEST(Sound, LoopPlaysTheTracksAgain) {
  SettingsKey key(kMusicTitle);
  key.setNumber(L"Loop", 1);
  // Four track lengths plus margin, so the tracks play twice before listening stops.
  const std::optional<Heard> heard = listen(kMusicPackage, 4 * kTrackMs + 2800, ListenFrom::FirstSound);
  REQUIRE_RECORDING(heard);
  const std::vector<int> order = toneSequence(heard->windows, {kTrack0Hz, kTrack1Hz});
  // Asserted first so taking the first four entries below stays within the vector.
  ASSERT_GE(order.size(), 4u) << describeTones(order);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4),
            (std::vector<int>{kTrack0Hz, kTrack1Hz, kTrack0Hz, kTrack1Hz}))
      << describeTones(order);
}

TEST(Sound, MuteSilencesMusicAndItemSounds) {
  SettingsKey key(kMusicTitle);
  key.setNumber(L"Mute", 1);
  key.setNumber(L"Loop", 1);
  // Listening from the start: a muted player plays nothing, so waiting for its first sound would
  // use up kFirstSoundWaitMs and fail.
  const std::optional<Heard> heard = listen(kMusicPackage, 2500);
  REQUIRE_RECORDING(heard);
  EXPECT_TRUE(silent(heard->samples)) << "tones heard: "
                                      << describeTones(toneSequence(heard->windows, kAllTones, 1));
}

TEST(Sound, TheOwnPlaylistPlaysInsteadOfTheBuiltInTracks) {
  wchar_t folder[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  const std::wstring own = std::wstring(folder) + L"e2e_own_track.wav";
  // A 1200 ms tone in the temporary folder, used as the only playlist entry.
  ASSERT_TRUE(e2e::WriteToneWav(own, kOwnTrackHz, 1200));
  SettingsKey key(kMusicTitle);
  key.setNumber(L"UseCustomPlaylist", 1);
  key.setText(L"item0", own, L"PlayList");
  const std::optional<Heard> heard = listen(kMusicPackage, 2500, ListenFrom::FirstSound);
  REQUIRE_RECORDING(heard);
  // The built-in tones are listed too, so if either of them plays the sequence no longer matches.
  const std::vector<int> order = toneSequence(heard->windows, {kTrack0Hz, kTrack1Hz, kOwnTrackHz});
  EXPECT_EQ(order, (std::vector<int>{kOwnTrackHz})) << describeTones(order);
  // The player must leave the user's file in place; the test removes it itself afterwards.
  EXPECT_EQ(GetFileAttributesW(own.c_str()) != INVALID_FILE_ATTRIBUTES, true) << "the user's own file was deleted";
  DeleteFileW(own.c_str());
}

TEST(Sound, AnMp3TrackPlays) {
  SettingsKey key(kMp3Title);
  if (GetFileAttributesW(PlayerUnderTest::package(kMp3Package).path.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no MP3 package (ffmpeg could not make the track)";
  // Opening the first MP3 starts GStreamer under Wine, which takes seconds: heard from its start.
  const std::optional<Heard> heard = listen(kMp3Package, 2500, ListenFrom::FirstSound);
  REQUIRE_RECORDING(heard);
  // Only the MP3's tone is looked for, so one run of it of at least three windows passes.
  const std::vector<int> order = toneSequence(heard->windows, {kMp3Hz});
  EXPECT_EQ(order, (std::vector<int>{kMp3Hz})) << "the MP3 track was not heard";
}
