// Sounds are decoded and encoded by ffmpeg, run as a program with its arguments passed one by
// one; file names are given as "file:" URLs of absolute paths, so no name is read as an option or
// as another protocol.
#include "sound_convert.h"

#include <fstream>

#include "file_io.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {

std::string fileUrl(const fs::path& path) { return "file:" + fs::absolute(path).string(); }

// The last line ffmpeg wrote: its reason for failing.
std::string lastLine(const fs::path& log) {
  std::ifstream in(log);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last.empty() ? "no reason given" : last;
}

PcmSummary summarise(const fs::path& pcm) {
  PcmSummary summary;
  std::ifstream in(pcm, std::ios::binary);
  std::vector<char> chunk(1 << 16);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())), in.gcount() > 0) {
    AddToPcmSummary(summary, std::span(reinterpret_cast<const uint8_t*>(chunk.data()), static_cast<size_t>(in.gcount())));
  }
  return summary;
}

}  // namespace

bool CanConvertSounds() { return true; }

SoundConversion ConvertSoundToMp3(const fs::path& file) {
  SoundConversion result;
  TemporaryFolder temp;
  const fs::path pcm = temp.path() / "sound.pcm";
  const fs::path mp3 = temp.path() / "sound.mp3";
  const fs::path log = temp.path() / "ffmpeg.log";
  // One decode, two outputs: the samples to measure and the MP3 to pack.
  const std::vector<std::string> arguments = {
      "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", fileUrl(file),
      "-map", "0:a:0", "-ac", "2", "-ar", "44100", "-f", "s16le", fileUrl(pcm),
      "-map", "0:a:0", "-ac", "2", "-ar", "44100", "-c:a", "libmp3lame", "-b:a", "192k", "-f", "mp3", fileUrl(mp3)};
  const int exitCode = RunProgram(arguments, log);
  if (exitCode < 0) {
    result.problem = "ffmpeg, which converts it, could not be run; install it (apt-get install ffmpeg)";
    return result;
  }
  if (exitCode != 0) {
    result.problem = "the sound does not decode (ffmpeg: " + lastLine(log) + ")";
    return result;
  }
  const PcmSummary summary = summarise(pcm);
  if (summary.frames == 0) {
    result.problem = "the file decodes to no sound at all";
    return result;
  }
  ConvertedSound sound;
  sound.mp3 = readWholeFile(mp3);
  sound.seconds = summary.seconds();
  sound.silent = summary.silent();
  result.sound = std::move(sound);
  return result;
}
