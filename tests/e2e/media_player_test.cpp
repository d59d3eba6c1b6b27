// The MCI player wrapper under Wine (with the run's PulseAudio sink): open by extension, play
// with an end-of-play notification, close without one, and the count of open devices.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/media_player.h"
#include "player_process.h"
#include "wav_tone.h"
#include "windows_probe.h"

using platform::MediaNotify;
using platform::MediaPlayer;

namespace {

// Builds a path in the temp folder. GetTempPathW returns the folder with a trailing backslash, so
// the name is appended directly.
std::wstring tempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  return std::wstring(folder) + name;
}

}  // namespace

// The tone file is written fresh, then played twice. Both plays must end with a Successful
// notification, and the device count must go up by one while the player lives and back down after.
TEST(MediaPlayer, PlaysAWaveToItsEndAndReportsSuccess) {
  const std::wstring file = tempFile(L"e2e_player_tone.wav");
  ASSERT_TRUE(e2e::WriteToneWav(file, 440, 300));
  // The count is compared with this starting value rather than with zero, so devices opened
  // elsewhere in the process don't affect the result.
  const long before = MediaPlayer::LiveDevices();
  std::vector<MediaNotify> notes;
  {
    MediaPlayer player;
    // notes is declared outside the block that holds the player, so it outlives the player and
    // stays valid for the callback.
    player.OnNotify = [&](MediaNotify n) { notes.push_back(n); };
    player.FileName = file;
    ASSERT_TRUE(player.Open()) << "MCI: " << std::string(player.ErrorText().begin(), player.ErrorText().end());
    EXPECT_EQ(MediaPlayer::LiveDevices(), before + 1);
    // Play(true) asks for an end-of-play notification, which the poll waits up to 10 s to see.
    ASSERT_TRUE(player.Play(true));
    ASSERT_TRUE(pollUntil([&] { return !notes.empty(); }, 10000)) << "no end-of-play notification";
    EXPECT_EQ(notes.front(), MediaNotify::Successful);

    // Played again from the start, it ends again.
    notes.clear();
    // Rewind goes back to the start, so the second play runs the whole tone again and must report
    // its own end.
    ASSERT_TRUE(player.Rewind());
    ASSERT_TRUE(player.Play(true));
    ASSERT_TRUE(pollUntil([&] { return !notes.empty(); }, 10000));
    EXPECT_EQ(notes.front(), MediaNotify::Successful);
  }
  // Leaving the block destroys the player, which must close its device.
  EXPECT_EQ(MediaPlayer::LiveDevices(), before) << "the player's destruction closes its device";
  DeleteFileW(file.c_str());
}

// Wine's DirectShow device notifies without its device id, and its end must still be told once.
TEST(MediaPlayer, ReportsTheEndOfAnMp3AndOfAVideoOnce) {
  // These files come from the package's real-media corpus. If either one is missing, the whole
  // test is skipped.
  for (const wchar_t* name : {L"real\\melody.mp3", L"real\\clip.wmv"}) {
    const std::wstring file = packageMediaFile(name);
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no real-media corpus (ffmpeg)";
    const std::string label(file.begin(), file.end());
    std::vector<MediaNotify> notes;
    MediaPlayer player;
    player.OnNotify = [&](MediaNotify n) { notes.push_back(n); };
    player.FileName = file;
    ASSERT_TRUE(player.Open()) << label;
    ASSERT_TRUE(player.Play(true)) << label;
    // The DWORD subtraction below stays right even if the tick count wraps between the two reads.
    const DWORD started = GetTickCount();
    // The corpus' files last 1.5 s and 3 s; the bound leaves room for a slow decoder.
    ASSERT_TRUE(pollUntil([&] { return !notes.empty(); }, 15000)) << label << ": its end was never told";
    // The shorter file lasts 1.5 s, so a notification in under 1 s would not match the real end of
    // play.
    EXPECT_GE(GetTickCount() - started, 1000u) << label << ": told of its end too early";
    EXPECT_EQ(notes.front(), MediaNotify::Successful) << label;
    // Waits 1.5 s more for a second notification. pollUntil returning false at its timeout means
    // none came.
    EXPECT_FALSE(pollUntil([&] { return notes.size() > 1; }, 1500)) << label << ": its end was told twice";
  }
}

TEST(MediaPlayer, ClosingDuringPlayDeliversNoNotification) {
  const std::wstring file = tempFile(L"e2e_player_long.wav");
  ASSERT_TRUE(e2e::WriteToneWav(file, 660, 600));
  MediaPlayer player;
  std::vector<MediaNotify> notes;
  player.OnNotify = [&](MediaNotify n) { notes.push_back(n); };
  player.FileName = file;
  ASSERT_TRUE(player.Open());
  ASSERT_TRUE(player.Play(true));
  // Closed straight after Play, long before the tone could end, so any notification would come
  // from the closed device.
  player.Close();
  EXPECT_FALSE(player.IsOpen());
  // Past the sound's length nothing has arrived.
  EXPECT_FALSE(pollUntil([&] { return !notes.empty(); }, 1200));
  DeleteFileW(file.c_str());
}

TEST(MediaPlayer, RefusesFilesItCannotPlay) {
  const std::wstring text = tempFile(L"e2e_player_not_sound.wav");
  {
    // Plain text saved under a .wav name: the extension is known, but the content is not a sound.
    HANDLE h = CreateFileW(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, "not a sound", 11, &written, nullptr);
    CloseHandle(h);
  }
  const long before = MediaPlayer::LiveDevices();
  // Three ways to fail: content that is not a sound, a file that doesn't exist, and an extension
  // with no device.
  for (const std::wstring& name : {text, tempFile(L"e2e_player_missing.wav"), tempFile(L"e2e_player.unknownext")}) {
    MediaPlayer player;
    player.FileName = name;
    EXPECT_FALSE(player.Open()) << std::string(name.begin(), name.end());
    EXPECT_FALSE(player.IsOpen());
    // Play on a player whose Open failed must fail as well.
    EXPECT_FALSE(player.Play(true));
    EXPECT_FALSE(player.ErrorText().empty());
    // A failed Open must leave no device counted.
    EXPECT_EQ(MediaPlayer::LiveDevices(), before);
  }
  DeleteFileW(text.c_str());
}
