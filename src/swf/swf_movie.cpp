/*
 * Loads a movie: OpenMovie unpacks it, then MovieParser walks the tags once. It stores definitions
 * as characters and each frame's place and remove tags as offsets into the body, not as parsed
 * records. Movie::command parses such a tag again on each call, with its character resolved at
 * load time, so a later FreeCharacter or redefinition of the id does not change it. Shapes, frames
 * and decoded bitmaps are charged against the memory limit, and going over it while loading throws
 * MovieError. Bitmaps are decoded on first request and cached, failures included.
 */
#include "swf/swf_movie.h"

#include <algorithm>

#include "swf/swf_bits.h"
#include "swf/swf_records.h"
#include "swf/swf_shape_reader.h"

namespace swf {

namespace {

// Tags the player reads over on purpose: sound, scripts' set-up, metadata, protection.
bool skippedByDesign(uint16_t code) {
  // Codes listed here are not reported as unknown tags.
  switch (code) {
    case tag::DefineSound: case tag::StartSound: case tag::SoundStreamHead: case tag::SoundStreamHead2:
    case tag::SoundStreamBlock: case 13 /* DefineFontInfo */: case 62 /* DefineFontInfo2 */:
    case 17 /* DefineButtonSound */: case 89 /* StartSound2 */: case tag::Protect: case tag::ExportAssets:
    case tag::EnableDebugger: case tag::EnableDebugger2: case tag::ScriptLimits: case tag::FileAttributes:
    case tag::DoInitAction: case tag::DefineFontAlignZones: case tag::CSMTextSettings: case tag::Metadata:
    case tag::DefineScalingGrid: case tag::DefineSceneAndFrameLabelData: case tag::DefineFontName:
    case tag::DefineEditText: case 7 /* DefineButton */: case 34 /* DefineButton2 */: case 41 /* ProductInfo */:
    case 82 /* DoABC */: case 76 /* SymbolClass */: case 72 /* DoABC (old) */: case 23 /* DefineButtonCxform */:
    case 57 /* ImportAssets */: case 71 /* ImportAssets2 */: case 255 /* not a tag: padding some writers put */:
      return true;
    default:
      return false;
  }
}

// Frame actions: the playhead moves; every other action is read over. Actions meant for another
// timeline (after SetTarget with a name) are left out.
std::vector<FrameAction> readActions(std::span<const uint8_t> body) {
  std::vector<FrameAction> actions;
  BitReader in(body);
  bool otherTarget = false;
  while (in.ok() && in.remaining() > 0) {
    const uint8_t code = in.u8();
    // Code 0 ends the action list.
    if (code == 0) break;
    std::span<const uint8_t> payload;
    // From 0x80 up an action carries a 16-bit length and payload, so unknown long actions are
    // skipped whole; lower codes are one byte.
    if (code >= 0x80) payload = in.bytes(in.u16());
    // A payload past the end stops reading, keeping the actions already read.
    if (!in.ok()) break;
    BitReader args(payload);
    FrameAction a;
    switch (code) {
      case 0x04: a.kind = FrameAction::Kind::NextFrame; break;
      case 0x05: a.kind = FrameAction::Kind::PreviousFrame; break;
      case 0x06: a.kind = FrameAction::Kind::Play; break;
      case 0x07: a.kind = FrameAction::Kind::Stop; break;
      case 0x81:
        a.kind = FrameAction::Kind::GotoFrame;
        a.frame = args.u16();
        break;
      case 0x8C:
        a.kind = FrameAction::Kind::GotoLabel;
        a.label = args.cstring();
        break;
      case 0x8B:  // SetTarget
        // A named target hides the actions that follow until a SetTarget with an empty name.
        otherTarget = !args.cstring().empty();
        continue;
      default:
        continue;
    }
    if (!otherTarget) actions.push_back(std::move(a));
  }
  return actions;
}

// A place tag's command; `character` is the character its id names there.
PlaceCommand readPlace(BitReader& in, uint16_t code, CharacterIndex character) {
  PlaceCommand p;
  // PlaceObject always has an id, depth and matrix; its colour transform is read only when bytes
  // remain.
  if (code == tag::PlaceObject) {
    in.u16();  // the id, read as `character`
    p.character = character;
    p.depth = in.u16();
    p.matrix = ReadMatrix(in);
    if (in.remaining() > 0) p.color = ReadColorTransform(in, false);
    return p;
  }
  // Flag bits as tested below: 0x01 move, 0x02 character, 0x04 matrix, 0x08 colour, 0x10 ratio,
  // 0x20 name, 0x40 clip depth.
  const uint8_t flags = in.u8();
  // Only PlaceObject3 has a second flags byte; the fields then follow in the order the flags are
  // tested.
  const uint8_t flags3 = code == tag::PlaceObject3 ? in.u8() : 0;
  p.depth = in.u16();
  p.move = flags & 0x01;
  if (flags3 & 0x08 || (flags3 & 0x10 && flags & 0x02)) in.cstring();  // class name
  if (flags & 0x02) {
    in.u16();
    // The id here was resolved at load time through placedId; it is only read past.
    p.character = character;
  }
  if (flags & 0x04) p.matrix = ReadMatrix(in);
  if (flags & 0x08) p.color = ReadColorTransform(in, true);
  if (flags & 0x10) p.ratio = in.u16();
  if (flags & 0x20) in.cstring();  // name
  if (flags & 0x40) p.clipDepth = in.u16();
  if (flags3 & 0x20 && !(flags3 & 0x01)) {
    // Filters, blend mode and bitmap caching come before visibility; filters are not read, so
    // visibility is taken only when there are none.
    if (flags3 & 0x02) in.u8();
    if (flags3 & 0x04) in.u8();
    const uint8_t visible = in.u8();
    // A cut-short byte leaves the default visibility.
    if (in.ok()) p.visible = visible != 0;
  }
  if (!in.ok() && !p.character && !p.matrix) p.move = true;  // a cut-short record changes nothing it lacks
  return p;
}

Command readCommand(std::span<const uint8_t> body, uint16_t code, CharacterIndex character) {
  BitReader in(body);
  switch (code) {
    case tag::RemoveObject:
      // The first of RemoveObject's two 16-bit fields is read over.
      in.u16();
      return RemoveCommand{in.u16()};
    case tag::RemoveObject2:
      return RemoveCommand{in.u16()};
    default:
      return readPlace(in, code, character);
  }
}

// The character id a place tag names, if any.
std::optional<uint16_t> placedId(std::span<const uint8_t> body, uint16_t code) {
  BitReader in(body);
  if (code == tag::PlaceObject) return in.u16();
  const uint8_t flags = in.u8();
  const uint8_t flags3 = code == tag::PlaceObject3 ? in.u8() : 0;
  in.u16();  // depth
  if (flags3 & 0x08 || (flags3 & 0x10 && flags & 0x02)) in.cstring();  // class name
  // Walks the same fields as readPlace up to the id, so the two must agree on field order.
  if (!(flags & 0x02)) return std::nullopt;
  return in.u16();
}

}  // namespace

class MovieParser {
 public:
  MovieParser(Movie& movie) : movie_(movie) {}

  void parse(std::span<const uint8_t> tags) {
    TagList list = ReadTags(tags);
    movie_.info_.truncated = list.truncated;
    movie_.root_ = readTimeline(list.tags, true);
    // The frame count comes from the ShowFrame tags read, not from the header.
    movie_.info_.frameCount = static_cast<int>(movie_.root_.frames.size());
  }

 private:
  // Reads a timeline's tags; definitions only in the main one (a sprite holds control tags).
  Timeline readTimeline(const std::vector<Tag>& tags, bool main) {
    Timeline timeline;
    Frame frame;
    bool frameHasContent = false;
    for (const Tag& t : tags) {
      BitReader in(t.body);
      switch (t.code) {
        case tag::ShowFrame:
          // Each frame is charged when it closes: sizeof(Frame) plus its commands and actions, so
          // 3 commands add three command sizes.
          charge(sizeof(Frame) + frame.commands.size() * sizeof(frame.commands[0]) +
                 frame.actions.size() * sizeof(FrameAction));
          timeline.frames.push_back(std::move(frame));
          // Definitions that follow belong to the main frame now being read, counted from 0.
          if (main) mainFrame_ = static_cast<int>(timeline.frames.size());
          frame = {};
          frameHasContent = false;
          continue;
        case tag::PlaceObject:
        case tag::PlaceObject2:
        case tag::PlaceObject3:
        case tag::RemoveObject:
        case tag::RemoveObject2:
          frame.commands.push_back(keep(t));
          break;
        case tag::DoAction: {
          std::vector<FrameAction> actions = readActions(t.body);
          frame.actions.insert(frame.actions.end(), actions.begin(), actions.end());
          break;
        }
        case tag::FrameLabel:
          // A label names the frame being built; its index is the number of frames already closed.
          timeline.labels.emplace(in.cstring(), static_cast<int>(timeline.frames.size()));
          break;
        default:
          // Definitions inside a sprite are dropped; other tags there that are neither definitions
          // nor listed are recorded as unknown.
          if (main) define(t);
          else if (!isDefinition(t.code) && !skippedByDesign(t.code)) movie_.info_.unknownTags.insert(t.code);
          continue;
      }
      frameHasContent = true;  // display-list commands or actions wait for their ShowFrame
    }
    // Commands after the last ShowFrame (a file cut short) still make a frame; so does an empty movie.
    if (frameHasContent || timeline.frames.empty()) timeline.frames.push_back(std::move(frame));
    return timeline;
  }

  static bool isDefinition(uint16_t code) {
    switch (code) {
      case tag::DefineShape: case tag::DefineShape2: case tag::DefineShape3: case tag::DefineShape4:
      case tag::DefineMorphShape: case tag::DefineMorphShape2: case tag::DefineBits: case tag::DefineBitsJPEG2:
      case tag::DefineBitsJPEG3: case tag::DefineBitsJPEG4: case tag::DefineBitsLossless: case tag::DefineBitsLossless2:
      case tag::DefineSprite: case tag::DefineFont: case tag::DefineFont2: case tag::DefineFont3:
      case tag::DefineText: case tag::DefineText2: case tag::JPEGTables: case tag::SetBackgroundColor:
      case tag::FreeCharacter:
        return true;
      default:
        return false;
    }
  }

  TagCommand keep(const Tag& t) const {
    // The offset is valid because every tag span, a sprite's included, lies inside movie_.body_;
    // the id is bound now, so a later redefinition does not change this command.
    TagCommand command;
    command.offset = static_cast<uint32_t>(t.body.data() - movie_.body_.data());
    command.length = static_cast<uint32_t>(t.body.size());
    command.code = t.code;
    if (const auto id = placedId(t.body, t.code)) command.character = resolve(*id);
    return command;
  }

  CharacterIndex resolve(uint16_t id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? kNoCharacter : it->second;
  }

  void charge(size_t bytes) {
    // The running total starts at the unpacked body's size, set before parsing.
    movie_.memoryUsed_ += bytes;
    if (movie_.memoryUsed_ > movie_.memoryLimit_) throw MovieError("the movie needs more than its memory limit");
  }

  static size_t sizeOf(const Shape& s) {
    // An estimate from element counts and type sizes; capacity slack and heap overhead are not
    // counted.
    size_t bytes = sizeof(Shape) + s.fills.size() * sizeof(FillStyle) + s.lines.size() * sizeof(LineStyle);
    for (const FillPath& p : s.fillPaths) bytes += sizeof(FillPath) + p.edges.size() * sizeof(Edge);
    for (const StrokePath& p : s.strokePaths) bytes += sizeof(StrokePath) + p.edges.size() * sizeof(Edge);
    return bytes;
  }

  void add(uint16_t id, Character c) {
    // Characters are never removed: a redefinition or FreeCharacter only rebinds or drops the id,
    // so indices already handed out stay valid.
    movie_.characters_.push_back(std::move(c));
    ids_[id] = static_cast<CharacterIndex>(movie_.characters_.size() - 1);
  }

  void define(const Tag& t) {
    BitReader in(t.body);
    switch (t.code) {
      case tag::SetBackgroundColor:
        movie_.background_ = ReadRgb(in);
        return;
      case tag::JPEGTables:
        // Only a span is kept; it points into body_, which lives as long as the movie.
        movie_.jpegTables_ = t.body;
        return;
      case tag::FreeCharacter:
        ids_.erase(in.u16());
        return;
      default:
        break;
    }
    const uint16_t id = in.u16();
    // A tag too short to hold the id defines nothing.
    if (!in.ok()) return;
    switch (t.code) {
      case tag::DefineShape:
      case tag::DefineShape2:
      case tag::DefineShape3:
      case tag::DefineShape4: {
        const int version = t.code == tag::DefineShape ? 1 : t.code == tag::DefineShape2 ? 2 : t.code == tag::DefineShape3 ? 3 : 4;
        ShapeCharacter shape{ReadDefineShape(in, version)};
        charge(sizeOf(shape.shape));
        add(id, std::move(shape));
        return;
      }
      case tag::DefineMorphShape:
      case tag::DefineMorphShape2: {
        MorphCharacter morph{ReadDefineMorphShape(in, t.code == tag::DefineMorphShape ? 1 : 2)};
        // Charged by its record counts.
        charge((morph.morph.startRecords.records.size() + morph.morph.endRecords.size()) * sizeof(ShapeRecord));
        add(id, std::move(morph));
        return;
      }
      case tag::DefineBits:
      case tag::DefineBitsJPEG2:
      case tag::DefineBitsJPEG3:
      case tag::DefineBitsJPEG4:
      case tag::DefineBitsLossless:
      case tag::DefineBitsLossless2:
        // Bitmaps are kept undecoded here; Movie::bitmap decodes them on demand.
        add(id, BitmapCharacter{{t.code, in.rest()}});
        // Each definition of an id appends (frame, index) in tag order, so frames rise along the
        // list; ids_[id] is the index just added.
        movie_.bitmapIds_[id].emplace_back(mainFrame_, ids_[id]);
        return;
      case tag::DefineSprite: {
        in.u16();  // frame count: the ShowFrame tags tell it
        TagList list = ReadTags(in.rest());
        // With main false the sprite's definitions are dropped; its commands' offsets still hold
        // because in.rest() lies inside body_.
        add(id, SpriteCharacter{readTimeline(list.tags, false)});
        return;
      }
      case tag::DefineFont:
      case tag::DefineFont2:
      case tag::DefineFont3: {
        FontCharacter font{ReadDefineFont(in.rest(), t.code)};
        for (const Shape& g : font.font.glyphs) charge(sizeOf(g));
        add(id, std::move(font));
        return;
      }
      case tag::DefineText:
      case tag::DefineText2: {
        // Fonts are looked up among the ids bound so far, so a text sees only fonts defined before
        // it.
        auto fontOf = [this](uint16_t fontId) -> const Font* {
          const Character* c = movie_.character(resolve(fontId));
          const FontCharacter* f = c ? std::get_if<FontCharacter>(c) : nullptr;
          return f ? &f->font : nullptr;
        };
        ShapeCharacter text{ReadDefineText(in.rest(), t.code == tag::DefineText ? 1 : 2, fontOf)};
        charge(sizeOf(text.shape));
        add(id, std::move(text));
        return;
      }
      default:
        if (!skippedByDesign(t.code)) movie_.info_.unknownTags.insert(t.code);
        return;
    }
  }

  Movie& movie_;
  std::map<uint16_t, CharacterIndex> ids_;
  int mainFrame_ = 0;  // the main timeline's frame the tags being read belong to
};

std::unique_ptr<Movie> Movie::Load(std::span<const uint8_t> file, PictureDecoder decoder, size_t memoryLimit) {
  std::unique_ptr<Movie> movie(new Movie());
  MovieFile opened = OpenMovie(file, memoryLimit);
  movie->info_.version = opened.version;
  movie->info_.compressed = opened.compressed;
  movie->info_.stage = opened.stage;
  movie->info_.frameRate = opened.frameRate;
  movie->body_ = std::move(opened.body);
  movie->decoder_ = std::move(decoder);
  movie->memoryLimit_ = memoryLimit;
  // The unpacked body counts toward the limit before any character.
  movie->memoryUsed_ = movie->body_.size();
  MovieParser(*movie).parse(std::span<const uint8_t>(movie->body_).subspan(opened.firstTag));
  return movie;
}

Command Movie::command(const TagCommand& tag) const {
  // The offset and length were taken from a tag inside body_, so this subspan stays in range.
  const auto body = std::span<const uint8_t>(body_).subspan(tag.offset, tag.length);
  return readCommand(body, tag.code, tag.character);
}

const Character* Movie::character(CharacterIndex index) const {
  // Negative or out-of-range indices give null.
  if (index < 0 || index >= static_cast<CharacterIndex>(characters_.size())) return nullptr;
  return &characters_[static_cast<size_t>(index)];
}

CharacterIndex Movie::bitmapAt(uint16_t id, int frame) const {
  auto found = bitmapIds_.find(id);
  if (found == bitmapIds_.end()) return kNoCharacter;
  // Picks the last definition made at or before `frame`, or the first when all are later: with
  // definitions at frames 0 and 5, frame 3 gives the first and frame 7 the second.
  CharacterIndex best = found->second.front().second;
  for (const auto& [definedIn, index] : found->second)
    if (definedIn <= frame) best = index;
  return best;
}

const Bitmap32* Movie::bitmap(CharacterIndex index) const {
  auto found = decoded_.find(index);
  // Failures are cached as empty too, so each index is decoded at most once.
  if (found != decoded_.end()) return found->second ? &*found->second : nullptr;
  const Character* c = character(index);
  const BitmapCharacter* b = c ? std::get_if<BitmapCharacter>(c) : nullptr;
  std::optional<Bitmap32> pixels;
  if (b) {
    // The decoder gets only what is left of the limit; going over sets tooLarge, which is recorded
    // in overBudget_ instead of throwing.
    const size_t budget = memoryLimit_ > memoryUsed_ ? memoryLimit_ - memoryUsed_ : 0;
    bool tooLarge = false;
    pixels = DecodeBitmap(b->source, jpegTables_, decoder_, budget, tooLarge);
    // E.g. 100 by 50 pixels add 20000 bytes.
    if (pixels) memoryUsed_ += static_cast<size_t>(pixels->width()) * pixels->height() * 4;
    overBudget_ = overBudget_ || tooLarge;
  }
  auto [it, inserted] = decoded_.emplace(index, std::move(pixels));
  return it->second ? &*it->second : nullptr;
}

}  // namespace swf
