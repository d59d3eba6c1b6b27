// The Windows build of the tool runs no converter: such sounds need the Linux build.
#include "sound_convert.h"

bool CanConvertSounds() { return false; }

SoundConversion ConvertSoundToMp3(const std::filesystem::path& file) {
  SoundConversion result;
  const std::u8string ext = file.extension().u8string();
  result.problem = "this build of sspack cannot convert " + std::string(ext.begin(), ext.end()) +
                   " sounds; build the package with the Linux build of sspack, or convert the sound to MP3";
  return result;
}
