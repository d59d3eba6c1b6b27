#include "show/gif_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "package/byte_cursor.h"

namespace show {

namespace {

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControl = 0xF9;
constexpr uint8_t kApplication = 0xFF;
constexpr int kMaxCodes = 4096;  // codes are at most 12 bits wide

// The graphic control extension waiting for the image it belongs to.
struct GraphicControl {
  int delayMs = 0;
  GifDisposal disposal = GifDisposal::Unspecified;
  int transparent = -1;
};

int colourTableSize(uint8_t packed) { return 2 << (packed & 7); }

// Skips a chain of data sub-blocks up to and including its terminator. False when the chain
// runs past the end of the bytes (the cursor then stands at the end).
bool skipSubBlocks(ByteCursor& in) {
  while (in.fits(1)) {
    const uint8_t n = in.u8();
    if (n == 0) return true;
    if (!in.fits(n)) {
      in.seek(in.size());
      return false;
    }
    in.skip(n);
  }
  return false;
}

GraphicControl readGraphicControl(ByteCursor in) {
  GraphicControl control;
  if (!in.fits(5) || in.u8() < 4) return control;
  const uint8_t packed = in.u8();
  control.delayMs = in.u16() * 10;
  const uint8_t transparent = in.u8();
  const int disposal = (packed >> 2) & 7;
  control.disposal = disposal <= 3 ? static_cast<GifDisposal>(disposal) : GifDisposal::Unspecified;
  if (packed & 1) control.transparent = transparent;
  return control;
}

// "NETSCAPE2.0" (or its older twin "ANIMEXTS1.0") asks for the animation to repeat.
bool isLoopExtension(ByteCursor in) {
  if (!in.fits(12) || in.u8() != 11) return false;
  const std::string name = in.bytes(11);
  return name == "NETSCAPE2.0" || name == "ANIMEXTS1.0";
}

// The payload of the data sub-blocks from `offset` on, joined; a chain cut short gives what is there.
std::vector<uint8_t> joinSubBlocks(std::span<const uint8_t> bytes, size_t offset) {
  std::vector<uint8_t> joined;
  while (offset < bytes.size()) {
    const size_t n = bytes[offset++];
    if (n == 0) break;
    const size_t take = std::min(n, bytes.size() - offset);
    joined.insert(joined.end(), bytes.begin() + offset, bytes.begin() + offset + take);
    offset += take;
  }
  return joined;
}

// The order in which an image's rows are stored: top-down, or the four interlaced passes.
std::vector<int> storedRowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(height);
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  return rows;
}

}  // namespace

size_t GifDecompress(int minCodeSize, std::span<const uint8_t> data, std::span<uint8_t> out) {
  if (minCodeSize < 1 || minCodeSize > 8) return 0;
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  // Each code is a string: its last pixel, the code of the rest, its first pixel and its length.
  std::array<uint8_t, kMaxCodes> last{}, first{};
  std::array<uint16_t, kMaxCodes> rest{}, length{};
  for (int c = 0; c < clear; ++c) {
    last[c] = first[c] = static_cast<uint8_t>(c);
    length[c] = 1;
  }
  int next = clear + 2, width = minCodeSize + 1, previous = -1;
  uint32_t bits = 0;
  int bitCount = 0;
  size_t in = 0, written = 0;
  while (written < out.size()) {
    while (bitCount < width) {
      if (in == data.size()) return written;
      bits |= static_cast<uint32_t>(data[in++]) << bitCount;
      bitCount += 8;
    }
    const int code = static_cast<int>(bits & ((1u << width) - 1));
    bits >>= width;
    bitCount -= width;
    if (code == clear) {
      next = clear + 2, width = minCodeSize + 1, previous = -1;
      continue;
    }
    if (code == end) return written;
    if (previous < 0) {
      if (code >= clear) return written;  // only a pixel may follow a clear code
      out[written++] = static_cast<uint8_t>(code);
      previous = code;
      continue;
    }
    if (code > next || (code == next && next == kMaxCodes)) return written;  // damaged data
    if (next < kMaxCodes) {
      // The new string is the previous one plus the first pixel of this one (of itself when new).
      rest[next] = static_cast<uint16_t>(previous);
      last[next] = code == next ? first[previous] : first[code];
      first[next] = first[previous];
      length[next] = static_cast<uint16_t>(length[previous] + 1);
    }
    // Write the string from its end back to its first pixel, keeping inside `out`.
    const size_t count = length[code];
    int c = code;
    for (size_t k = count; k-- > 0;) {
      if (written + k < out.size()) out[written + k] = last[c];
      c = rest[c];
    }
    written = std::min(written + count, out.size());
    if (next < kMaxCodes && ++next == (1 << width) && width < 12) ++width;
    previous = code;
  }
  return written;
}

std::unique_ptr<GifFile> GifFile::Open(std::vector<uint8_t> bytes) {
  std::unique_ptr<GifFile> file(new GifFile());
  file->bytes_ = std::move(bytes);
  if (!file->Walk() || file->info_.frames.empty()) return nullptr;
  return file;
}

std::unique_ptr<GifFile> GifFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  return Open(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

bool GifFile::Walk() {
  ByteCursor in(bytes_.data(), bytes_.size());
  if (!in.fits(13) || in.bytes(3) != "GIF") return false;
  in.skip(3);  // the version: 87a and 89a are read alike
  info_.width = in.u16();
  info_.height = in.u16();
  const uint8_t packed = in.u8();
  in.skip(2);  // background index and aspect ratio: the background shows through instead
  size_t globalPalette = 0;
  int globalSize = 0;
  if (packed & 0x80) {
    globalSize = colourTableSize(packed);
    if (!in.fits(size_t{3} * globalSize)) return false;
    globalPalette = in.position();
    in.skip(size_t{3} * globalSize);
  }

  GraphicControl control;  // the defaults until a control extension says otherwise
  while (in.fits(1)) {
    const uint8_t block = in.u8();
    if (block == kExtension) {
      if (!in.fits(1)) break;
      const uint8_t label = in.u8();
      // The graphic control belongs to the next image, whatever other extensions come first;
      // a second one before that image replaces the first.
      if (label == kGraphicControl) control = readGraphicControl(in);
      if (label == kApplication && isLoopExtension(in)) info_.loop = true;
      if (!skipSubBlocks(in)) break;
    } else if (block == kImage) {
      if (!in.fits(9)) break;
      GifFrameInfo frame;
      Layout layout;
      const int left = in.u16(), top = in.u16(), width = in.u16(), height = in.u16();
      const uint8_t imagePacked = in.u8();
      frame.rect = {left, top, left + width, top + height};
      layout.interlaced = imagePacked & 0x40;
      layout.palette = globalPalette;
      layout.paletteSize = globalSize;
      if (imagePacked & 0x80) {
        layout.paletteSize = colourTableSize(imagePacked);
        if (!in.fits(size_t{3} * layout.paletteSize)) break;
        layout.palette = in.position();
        in.skip(size_t{3} * layout.paletteSize);
      }
      if (!in.fits(1)) break;
      layout.data = in.position();
      in.skip(1);
      frame.delayMs = control.delayMs;
      frame.disposal = control.disposal;
      layout.transparent = control.transparent;
      control = {};
      info_.frames.push_back(frame);
      layouts_.push_back(layout);
      if (!skipSubBlocks(in)) break;  // the frame keeps what arrived of its pixels
    } else {
      break;  // the trailer, or bytes that are no block: the frames so far are the animation
    }
  }
  // Without a logical screen size the screen is what the frames cover.
  if (info_.width <= 0 || info_.height <= 0) {
    info_.width = info_.height = 0;
    for (const GifFrameInfo& f : info_.frames) {
      info_.width = std::max(info_.width, f.rect.right);
      info_.height = std::max(info_.height, f.rect.bottom);
    }
  }
  return true;
}

std::optional<Bitmap32> GifFile::DecodeFrame(int index) {
  if (index < 0 || index >= static_cast<int>(layouts_.size())) return std::nullopt;
  const Layout& layout = layouts_[index];
  const Rect& rect = info_.frames[index].rect;
  const int width = rect.width(), height = rect.height();
  if (int64_t{width} * height > kMaxGifPixels) return std::nullopt;
  if (width == 0 || height == 0) return Bitmap32(width, height);  // a frame that draws nothing

  std::array<uint32_t, 256> colours;
  colours.fill(0xFF000000u);
  for (int i = 0; i < layout.paletteSize; ++i) {
    const uint8_t* rgb = bytes_.data() + layout.palette + size_t{3} * i;
    colours[i] = 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
  }
  if (layout.transparent >= 0) colours[layout.transparent] = 0;

  std::vector<uint8_t> indexes(static_cast<size_t>(width) * height);
  const std::vector<uint8_t> data = joinSubBlocks(bytes_, layout.data + 1);
  const size_t decoded = GifDecompress(bytes_[layout.data], data, indexes);

  // Pixels the data never reached stay transparent.
  Bitmap32 pixels(width, height, 0);
  const std::vector<int> rows = storedRowOrder(height, layout.interlaced);
  const size_t fullRows = decoded / width;
  for (size_t r = 0; r < rows.size(); ++r) {
    const size_t count = r < fullRows ? width : (r == fullRows ? decoded % width : 0);
    if (count == 0) break;
    const uint8_t* from = indexes.data() + r * width;
    uint32_t* to = pixels.row(rows[r]);
    for (size_t x = 0; x < count; ++x) to[x] = colours[from[x]];
  }
  return pixels;
}

}  // namespace show
