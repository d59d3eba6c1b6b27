#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Sounds the player's MCI devices cannot play (Ogg Vorbis, Opus, FLAC, AAC/M4A), turned when the
// package is built into a 44.1 kHz stereo MP3 of 192 kbit/s by ffmpeg (its decoders and LAME).

struct ConvertedSound {
  std::vector<uint8_t> mp3;
  double seconds = 0;   // the decoded length
  bool silent = false;  // decoded, but nothing in it is louder than a whisper (-60 dB)
};

struct SoundConversion {
  std::optional<ConvertedSound> sound;
  std::string problem;  // why there is none: no sound in the file, damaged, no converter
};

SoundConversion ConvertSoundToMp3(const std::filesystem::path& file);

// Whether this build of the tool converts sounds (the Windows build does not).
bool CanConvertSounds();

// The length and loudest sample of 16-bit little-endian stereo samples at 44.1 kHz.
struct PcmSummary {
  int64_t frames = 0;
  int peak = 0;  // 0..32768
  double seconds() const { return static_cast<double>(frames) / 44100.0; }
  bool silent() const { return peak <= 32; }  // -60 dB of full scale
};
void AddToPcmSummary(PcmSummary& summary, std::span<const uint8_t> samples);
