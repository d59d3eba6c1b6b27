#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "swf/swf_bitmap.h"
#include "swf/swf_file.h"
#include "swf/swf_morph.h"
#include "swf/swf_shape.h"
#include "swf/swf_text.h"

// A movie read whole: its characters (the dictionary) and its timeline of display-list commands
// and frame actions, ready to play. Characters are read once; bitmaps stay compressed until a
// frame first shows them.

namespace swf {

// Characters are numbered in the order their definitions appear; a character id that a movie
// frees (FreeCharacter) and defines anew names another character from then on.
using CharacterIndex = int;
inline constexpr CharacterIndex kNoCharacter = -1;

struct PlaceCommand {
  uint16_t depth = 0;
  bool move = false;                          // changes the object at the depth (replaces its character if given)
  std::optional<CharacterIndex> character;    // kNoCharacter: an id not defined at this point
  std::optional<Matrix> matrix;
  std::optional<ColorTransform> color;
  std::optional<uint16_t> ratio;
  std::optional<uint16_t> clipDepth;
  std::optional<bool> visible;
};

struct RemoveCommand {
  uint16_t depth = 0;
};

struct FrameAction {
  enum class Kind : uint8_t { Stop, Play, NextFrame, PreviousFrame, GotoFrame, GotoLabel };
  Kind kind = Kind::Stop;
  int frame = 0;  // GotoFrame: 0-based
  std::string label;
};

using Command = std::variant<PlaceCommand, RemoveCommand>;

// A display-list command as its tag in the movie's bytes, read again each time a frame plays
// it: a long movie's timeline costs a few bytes per command instead of the command read out.
struct TagCommand {
  uint32_t offset = 0;  // of the tag's body in the movie's bytes
  uint32_t length = 0;
  CharacterIndex character = kNoCharacter;  // the tag's character id as it stood at the tag
  uint16_t code = 0;
};

struct Frame {
  std::vector<TagCommand> commands;
  std::vector<FrameAction> actions;
};

struct Timeline {
  std::vector<Frame> frames;  // at least one
  std::map<std::string, int> labels;
};

struct ShapeCharacter {
  Shape shape;
};

struct MorphCharacter {
  MorphShape morph;
};

struct SpriteCharacter {
  Timeline timeline;
};

struct BitmapCharacter {
  BitmapSource source;
};

struct FontCharacter {
  Font font;
};

using Character = std::variant<ShapeCharacter, MorphCharacter, SpriteCharacter, BitmapCharacter, FontCharacter>;

struct MovieInfo {
  int version = 0;
  bool compressed = false;
  TwipsRect stage;
  double frameRate = 0;  // as the header says
  int frameCount = 0;    // frames of the main timeline, counted from its ShowFrame tags
  bool truncated = false;
  std::set<uint16_t> unknownTags;  // tags read over by their length, neither played nor skipped by design
};

class Movie {
 public:
  // Reads a movie file. Throws MovieError when it cannot be played at all (see OpenMovie) or its
  // characters need more than `memoryLimit`. `decoder` decodes JPEG data when a frame needs it.
  static std::unique_ptr<Movie> Load(std::span<const uint8_t> file, PictureDecoder decoder,
                                     size_t memoryLimit = kMovieMemoryLimit);

  const MovieInfo& info() const { return info_; }
  Rgba background() const { return background_; }
  const Timeline& timeline() const { return root_; }
  const Character* character(CharacterIndex index) const;
  // The bitmap a fill names by `id` while the main timeline shows `frame`: the last one defined
  // with that id up to that frame (a movie may define an id anew each frame, after the shapes
  // that fill with it), else the first one defined later.
  CharacterIndex bitmapAt(uint16_t id, int frame) const;
  // The decoded pixels of a bitmap character, decoded on the first call. Null when it does not
  // decode; also when it would pass the memory limit, which marks the movie overBudget().
  const Bitmap32* bitmap(CharacterIndex index) const;
  bool overBudget() const { return overBudget_; }
  // A frame's command, read from its tag.
  Command command(const TagCommand& tag) const;
  size_t memoryUsed() const { return memoryUsed_; }

 private:
  friend class MovieParser;
  Movie() = default;

  MovieInfo info_;
  std::vector<uint8_t> body_;  // the unpacked file: tags point into it
  Rgba background_{255, 255, 255, 255};
  Timeline root_;
  std::vector<Character> characters_;
  std::map<uint16_t, std::vector<std::pair<int, CharacterIndex>>> bitmapIds_;  // id: (main frame, character)
  std::span<const uint8_t> jpegTables_;
  PictureDecoder decoder_;
  size_t memoryLimit_ = kMovieMemoryLimit;
  mutable size_t memoryUsed_ = 0;
  mutable std::map<CharacterIndex, std::optional<Bitmap32>> decoded_;
  mutable bool overBudget_ = false;
};

}  // namespace swf
