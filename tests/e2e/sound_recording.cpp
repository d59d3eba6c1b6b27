/*
 * Reads the raw 16-bit mono capture named by SSS_E2E_SOUND while it is still growing, and turns
 * stretches of it into per-window tone lists. Positions are sample indices, which are byte offsets
 * divided by 2. mark() takes the current end, since() waits until enough samples follow a mark,
 * and firstSound() scans forward window by window for the first one above the quiet threshold.
 * tonesPerWindow splits samples into 1024-sample windows and keeps the tones whose Goertzel
 * amplitude is large enough. toneSequence, heardTogether and describeWindows only read those
 * lists, and listenToShow ties all of this to one run of the player.
 */
#include "sound_recording.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "player_process.h"
#include "windows_probe.h"

namespace {

// 1024 samples at 22050 Hz is about 46.4 ms; every scan here drops a trailing partial window.
constexpr int kWindow = 1024;
constexpr double kQuietRms = 300.0;  // of 32767

// n must be positive; callers here always pass kWindow.
double rmsOf(const int16_t* s, int n) {
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / n);
}

// Amplitude of the `hz` component of a Hann-windowed stretch (Goertzel).
double amplitudeAt(const int16_t* s, int n, int hz) {
  // Radians per sample, e.g. 1000 Hz gives 2π·1000/22050 ≈ 0.285.
  const double w = 2 * std::numbers::pi * hz / SoundRecording::kRate;
  const double coeff = 2 * std::cos(w);
  double q1 = 0, q2 = 0;
  for (int i = 0; i < n; ++i) {
    // Tapers both ends to zero, so a window that cuts a tone mid-cycle does not leak energy into
    // the other tones' frequencies.
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
    const double q0 = coeff * q1 - q2 + s[i] * hann;
    q2 = q1;
    q1 = q0;
  }
  // Squared magnitude of the bin from the last two states; rounding can push it slightly below
  // zero, hence the clamp.
  const double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
  // For a sine of amplitude A at this frequency, the magnitude is about A·n/4, so this returns
  // about A.
  return 4 * std::sqrt(std::max(power, 0.0)) / n;  // the Hann window halves the gain
}

}  // namespace

std::optional<SoundRecording> SoundRecording::open() {
  wchar_t file[MAX_PATH] = L"";
  // A zero return means the variable is unset or too long; an empty value also means no recording.
  if (!GetEnvironmentVariableW(L"SSS_E2E_SOUND", file, MAX_PATH) || !*file) return std::nullopt;
  SoundRecording r(file);
  // size() gives -1 when the file's attributes cannot be read, e.g. it does not exist.
  if (r.size() < 0) return std::nullopt;
  return r;
}

int64_t SoundRecording::size() const {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(file_.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The index the next recorded sample will get.
int64_t SoundRecording::mark() const { return size() / 2; }

std::vector<int16_t> SoundRecording::since(int64_t mark, int milliseconds) const {
  // E.g. mark 0 and 2500 ms want 22050·2500/1000 = 55125 samples.
  const int64_t wanted = mark + static_cast<int64_t>(kRate) * milliseconds / 1000;
  // pollUntil's result is ignored, so a recording that stops growing just yields what exists after
  // the wait.
  pollUntil([&] { return size() / 2 >= wanted; }, static_cast<DWORD>(milliseconds) + 10000);
  return read(mark, std::min(wanted, size() / 2));
}

std::optional<int64_t> SoundRecording::firstSound(int64_t mark, int waitMs) const {
  std::optional<int64_t> found;
  // Advances only past whole windows found quiet; a trailing partial window is reread on the next
  // poll.
  int64_t scanned = mark;  // windows before this are silent
  pollUntil([&] {
    const std::vector<int16_t> samples = read(scanned, size() / 2);
    size_t at = 0;
    for (; at + kWindow <= samples.size(); at += kWindow) {
      if (rmsOf(samples.data() + at, kWindow) >= kQuietRms) {
        // Index of the start of the loud window, not of the first loud sample.
        found = scanned + static_cast<int64_t>(at);
        return true;
      }
    }
    scanned += static_cast<int64_t>(at);
    return false;
  }, static_cast<DWORD>(waitMs));
  return found;
}

std::vector<int16_t> SoundRecording::read(int64_t from, int64_t end) const {
  std::vector<int16_t> samples;
  if (end <= from) return samples;
  // Sharing write and delete lets the file be read while the recorder keeps writing to it.
  HANDLE h = CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return samples;
  samples.resize(static_cast<size_t>(end - from));
  LARGE_INTEGER at;
  at.QuadPart = from * 2;
  DWORD read = 0;
  SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
  ReadFile(h, samples.data(), static_cast<DWORD>(samples.size() * 2), &read, nullptr);
  // Keeps only what ReadFile delivered, which is fewer samples when the file ends early.
  samples.resize(read / 2);
  CloseHandle(h);
  return samples;
}

std::vector<std::vector<int>> tonesPerWindow(const std::vector<int16_t>& samples, const std::vector<int>& tones) {
  std::vector<std::vector<int>> windows;
  for (size_t at = 0; at + kWindow <= samples.size(); at += kWindow) {
    const int16_t* s = samples.data() + at;
    const double rms = rmsOf(s, kWindow);
    std::vector<int> heard;
    // Quiet windows still get an empty entry, so window indices stay aligned with time.
    if (rms >= kQuietRms)
      for (int hz : tones)
        if (amplitudeAt(s, kWindow, hz) >= 0.25 * rms * std::numbers::sqrt2) heard.push_back(hz);
    windows.push_back(heard);
  }
  return windows;
}

std::vector<int> toneSequence(const std::vector<std::vector<int>>& windows, const std::vector<int>& music,
                              int minWindows) {
  std::vector<int> sequence;
  int current = 0, run = 0;
  auto close = [&] {
    // Only a nonzero tone lasting minWindows windows counts, and not right after itself: with 3, A
    // A A 0 A A A yields [A].
    if (current && run >= minWindows && (sequence.empty() || sequence.back() != current)) sequence.push_back(current);
  };
  for (const std::vector<int>& w : windows) {
    int only = 0, count = 0;
    for (int hz : music)
      if (std::find(w.begin(), w.end(), hz) != w.end()) only = hz, ++count;
    // Windows with no music tone or with two of them break a run like silence does.
    const int tone = count == 1 ? only : 0;
    if (tone == current) {
      ++run;
      continue;
    }
    close();
    current = tone;
    run = 1;
  }
  close();
  return sequence;
}

bool heardTogether(const std::vector<std::vector<int>>& windows, int a, int b) {
  return std::any_of(windows.begin(), windows.end(), [&](const std::vector<int>& w) {
    return std::find(w.begin(), w.end(), a) != w.end() && std::find(w.begin(), w.end(), b) != w.end();
  });
}

bool silent(const std::vector<int16_t>& samples) {
  for (size_t at = 0; at + kWindow <= samples.size(); at += kWindow)
    if (rmsOf(samples.data() + at, kWindow) >= kQuietRms) return false;
  return true;
}

std::string describeTones(const std::vector<int>& tones) {
  std::string s = "[";
  for (size_t i = 0; i < tones.size(); ++i) s += (i ? " " : "") + std::to_string(tones[i]);
  return s + "]";
}

std::string describeWindows(const std::vector<std::vector<int>>& windows) {
  // One past the last window with a tone, so trailing silence is not printed.
  size_t last = 0;
  for (size_t i = 0; i < windows.size(); ++i)
    if (!windows[i].empty()) last = i + 1;
  std::string s;
  for (size_t i = 0; i < last; ++i) s += windows[i].empty() ? std::string(".") : describeTones(windows[i]);
  return s;
}

std::optional<Heard> listenToShow(const std::wstring& player, int milliseconds, const std::vector<int>& tones,
                                  ListenFrom from) {
  std::optional<SoundRecording> recording = SoundRecording::open();
  if (!recording) return std::nullopt;
  int64_t mark = recording->mark();
  Heard heard;
  {
    PlayerProcess run(player, L"/s");
    EXPECT_TRUE(run.waitForVisibleWindow()) << "no show window";
    if (from == ListenFrom::FirstSound) {
      // A loaded machine may take seconds to start the player and its first track: what is heard
      // is timed from the music, not from the start. No sound at all leaves nothing to hear.
      const std::optional<int64_t> sound = recording->firstSound(mark, kFirstSoundWaitMs);
      EXPECT_TRUE(sound.has_value()) << "no sound within " << kFirstSoundWaitMs << " ms";
      mark = sound.value_or(recording->mark());
    }
    // Samples are gathered while the player still runs; only then are its windows closed.
    heard.samples = recording->since(mark, milliseconds);
    run.closeWindows();
    EXPECT_TRUE(run.waitForExit().has_value());
  }
  heard.windows = tonesPerWindow(heard.samples, tones);
  return heard;
}
