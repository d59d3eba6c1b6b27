#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What came out of the sound sink: scripts/e2e.sh records the PulseAudio null sink's monitor for
// the whole run (raw 16-bit mono at 22050 Hz) into the file SSS_E2E_SOUND names. A test marks
// where it starts and later takes the samples from there.
class SoundRecording {
 public:
  static constexpr int kRate = 22050;

  // Nothing when the run records no sound.
  static std::optional<SoundRecording> open();

  // The samples from `mark` on, once at least `milliseconds` of them exist (bounded wait);
  // fewer when the recording stops growing.
  int64_t mark() const;
  std::vector<int16_t> since(int64_t mark, int milliseconds) const;
  // Where the first window louder than silence from `mark` on begins, once the recording holds
  // one; nothing when none came within `waitMs`.
  std::optional<int64_t> firstSound(int64_t mark, int waitMs) const;

 private:
  std::vector<int16_t> read(int64_t from, int64_t end) const;
  explicit SoundRecording(std::wstring file) : file_(std::move(file)) {}
  int64_t size() const;
  std::wstring file_;
};

// The tones heard in a recording: for each window of about 46 ms, which of `tones` (Hz) are in
// it. A tone counts when its amplitude is at least a quarter of the window's and the window is
// not near silence.
std::vector<std::vector<int>> tonesPerWindow(const std::vector<int16_t>& samples, const std::vector<int>& tones);

// The order in which the tones of `music` play: runs of at least `minWindows` windows in which
// exactly one of them sounds, with repeats of the same tone merged.
std::vector<int> toneSequence(const std::vector<std::vector<int>>& windows, const std::vector<int>& music,
                              int minWindows = 3);

// Whether any window holds both tones.
bool heardTogether(const std::vector<std::vector<int>>& windows, int a, int b);

// Whether every window is near silence.
bool silent(const std::vector<int16_t>& samples);

std::string describeTones(const std::vector<int>& tones);
// Each window's tones, '.' for none, up to the last window with a tone.
std::string describeWindows(const std::vector<std::vector<int>>& windows);

// What the sink played while a show ran: its samples and the tones of each window.
struct Heard {
  std::vector<int16_t> samples;
  std::vector<std::vector<int>> windows;
};

// Where listening starts: as the player starts, or at the first sound it plays (waiting at most
// kFirstSoundWaitMs for it).
enum class ListenFrom { Start, FirstSound };
inline constexpr int kFirstSoundWaitMs = 30000;

// Runs `player`'s full-screen show, listens for `milliseconds`, ends it as a user would, and
// returns what the sink played meanwhile, with the windows' tones among `tones`. Nothing when the
// run records no sound.
std::optional<Heard> listenToShow(const std::wstring& player, int milliseconds, const std::vector<int>& tones,
                                  ListenFrom from = ListenFrom::Start);
