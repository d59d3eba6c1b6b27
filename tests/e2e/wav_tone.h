#pragma once

// Pure-tone WAV files (16-bit PCM, mono) for the sound tests: written by the fixture program for
// the packages and by the test program for the player wrapper. No Windows header here.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace e2e {

inline constexpr int kToneSampleRate = 22050;

// The bytes of a WAV file holding `milliseconds` of a sine tone of `hertz` (0 = silence).
inline std::vector<uint8_t> ToneWav(double hertz, int milliseconds, double amplitude = 0.5) {
  const uint32_t samples = static_cast<uint32_t>(static_cast<int64_t>(kToneSampleRate) * milliseconds / 1000);
  const uint32_t dataBytes = samples * 2;
  std::vector<uint8_t> out;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kToneSampleRate);
  put32(kToneSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (uint32_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / kToneSampleRate;
    const double v = amplitude * std::sin(2 * std::numbers::pi * hertz * t);
    put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
  }
  return out;
}

inline bool WriteToneWav(const std::filesystem::path& file, double hertz, int milliseconds, double amplitude = 0.5) {
  const std::vector<uint8_t> bytes = ToneWav(hertz, milliseconds, amplitude);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace e2e
