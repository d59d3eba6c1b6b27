#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// The container of a movie: the signature ("FWS" plain, "CWS" zlib, "ZWS" LZMA), the header and
// the tags.

namespace swf {

// A movie that cannot be played at all: not a movie, a packed body that does not unpack, no header, over the memory
// limit. The show fails the item as it fails an unreadable picture.
class MovieError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What one movie may hold in memory: its unpacked file, its characters and decoded bitmaps.
inline constexpr size_t kMovieMemoryLimit = 100u << 20;

struct TwipsRect {
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int32_t width() const { return xMax - xMin; }
  int32_t height() const { return yMax - yMin; }
};

struct Tag {
  uint16_t code = 0;
  std::span<const uint8_t> body;
};

namespace tag {
enum : uint16_t {
  End = 0, ShowFrame = 1, DefineShape = 2, FreeCharacter = 3, PlaceObject = 4, RemoveObject = 5,
  DefineBits = 6, JPEGTables = 8, SetBackgroundColor = 9, DefineFont = 10, DefineText = 11,
  DoAction = 12, DefineSound = 14, StartSound = 15, SoundStreamHead = 18, SoundStreamBlock = 19,
  DefineBitsLossless = 20, DefineBitsJPEG2 = 21, DefineShape2 = 22, Protect = 24, PlaceObject2 = 26,
  RemoveObject2 = 28, DefineShape3 = 32, DefineText2 = 33, DefineBitsJPEG3 = 35,
  DefineBitsLossless2 = 36, DefineEditText = 37, DefineSprite = 39, FrameLabel = 43,
  SoundStreamHead2 = 45, DefineMorphShape = 46, DefineFont2 = 48, ExportAssets = 56,
  EnableDebugger = 58, DoInitAction = 59, EnableDebugger2 = 64, ScriptLimits = 65, FileAttributes = 69,
  PlaceObject3 = 70, DefineFontAlignZones = 73, CSMTextSettings = 74, DefineFont3 = 75,
  Metadata = 77, DefineScalingGrid = 78, DefineShape4 = 83, DefineMorphShape2 = 84,
  DefineSceneAndFrameLabelData = 86, DefineFontName = 88, DefineBitsJPEG4 = 90,
};
}  // namespace tag

struct MovieFile {
  int version = 0;
  bool compressed = false;
  TwipsRect stage;
  double frameRate = 0;       // frames per second as the header says (8.8 fixed point)
  int headerFrameCount = 0;   // often wrong (0 in some writers' movies): frames are counted from the tags
  std::vector<uint8_t> body;  // everything after the 8 signature bytes, unpacked
  size_t firstTag = 0;        // offset of the first tag in `body`
};

// Unpacks and reads the header. Throws MovieError for what cannot be played at all. A "CWS" or
// "ZWS" stream damaged part way keeps what unpacked before the damage.
MovieFile OpenMovie(std::span<const uint8_t> file, size_t memoryLimit = kMovieMemoryLimit);

struct TagList {
  std::vector<Tag> tags;  // up to, not including, the End tag
  bool truncated = false;  // a tag header or body ran past the bytes: the list stops before it
};

// The tags of a tag stream (the movie's body after the header, or a sprite's own tags).
TagList ReadTags(std::span<const uint8_t> bytes);

}  // namespace swf
