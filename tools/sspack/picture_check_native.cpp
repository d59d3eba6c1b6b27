/*
 * Checks and decodes pictures from memory with libjpeg, libpng, giflib, libtiff and libwebp.
 * PictureProblem and DecodeUpright pick a decoder by the lower-case extension. Each checker
 * decodes the whole file and turns the library's complaint into a message. Each upright decoder
 * returns a Bitmap32 or nothing. JPEG errors leave through longjmp to a setjmp in the same
 * function; TIFF errors arrive through a thread-local message, which each TIFF function clears and
 * then reads while its own handlers are installed.
 */
#include "picture_check.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>

#include "core/exif_orientation.h"
#include "core/picture_limits.h"
#include "core/orientation.h"

namespace {

// The fourth byte of libjpeg's BGRX output is not relied on as alpha; each pixel's top byte is
// forced to 0xFF.
void setAlphaOpaque(Bitmap32& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (uint32_t& p : std::span(picture.row(y), static_cast<size_t>(picture.width()))) p |= 0xFF000000u;
}

// ---- JPEG: libjpeg reports damage as an error (longjmp) or as warnings (a truncated file).

struct JpegErrors {
  // mgr must come first: c->err points at it, and jpegFail and jpegWarn cast that pointer back to
  // the whole JpegErrors.
  jpeg_error_mgr mgr;
  jmp_buf jump;
  // Holds the text of the fatal error, or else of the first warning.
  char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would end the process. It keeps the error text and
// jumps back to the setjmp of the function that is decoding.
void jpegFail(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegErrors*>(c->err);
  (*c->err->format_message)(c, e->message);
  std::longjmp(e->jump, 1);
}

// Negative levels are warnings; zero and above are trace messages and are ignored. Only the first
// warning's text is kept, and the count lets jpegProblem treat any warning as damage.
void jpegWarn(j_common_ptr c, int level) {
  auto* e = reinterpret_cast<JpegErrors*>(c->err);
  if (level < 0 && e->message[0] == 0) (*c->err->format_message)(c, e->message);
  if (level < 0) ++c->err->num_warnings;
}

// Decodes every scanline into one reused row buffer and discards it: a success proves the whole
// file decodes.
std::optional<std::string> jpegProblem(std::span<const uint8_t> bytes) {
  jpeg_decompress_struct c{};
  JpegErrors errors{};
  c.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegFail;
  errors.mgr.emit_message = jpegWarn;
  // Nonzero only after jpegFail has jumped here; the decoder is destroyed before the message is
  // returned.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&c);
    return std::string(errors.message);
  }
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&c, TRUE);
  // At one-eighth scale a 4000-pixel-wide RGB picture needs a row of 500 × 3 = 1500 bytes.
  c.scale_num = 1;
  c.scale_denom = 8;  // every byte is still decoded; only the output is small
  jpeg_start_decompress(&c);
  std::vector<JSAMPLE> row(static_cast<size_t>(c.output_width) * c.output_components);
  while (c.output_scanline < c.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&c, rows, 1);
  }
  jpeg_finish_decompress(&c);
  // A truncated JPEG usually yields warnings and padded data rather than an error, so any warning
  // is reported as damage.
  const bool warned = errors.mgr.num_warnings > 0;
  jpeg_destroy_decompress(&c);
  if (warned) return std::string(errors.message[0] ? errors.message : "damaged JPEG data");
  return std::nullopt;
}

// ---- PNG through the simplified API, which reports damage as a message.

std::optional<std::string> pngProblem(std::span<const uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // begin_read only parses the header; failure there means the file is not a readable PNG.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::string(image.message);
  image.format = PNG_FORMAT_RGBA;
  // The full RGBA buffer, 4 bytes a pixel: 1000 × 800 takes 3.2 MB, read only to expose damage.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return message;
  }
  return std::nullopt;
}

// ---- GIF: every frame read from memory.

struct MemoryReader {
  // The read position carries over between gifRead calls during one DGifOpen/DGifSlurp pass.
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// giflib's input callback copies at most what is left: with 10 bytes left and count 256 it returns
// 10, and giflib sees the short read.
int gifRead(GifFileType* gif, GifByteType* out, int count) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(count), r->bytes.size() - r->at);
  std::memcpy(out, r->bytes.data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

// DGifOpen reads the header and DGifSlurp reads every frame; a failure in either, or a file with
// no frames, becomes the message.
std::optional<std::string> gifProblem(std::span<const uint8_t> bytes) {
  MemoryReader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, gifRead, &error);
  if (!gif) return std::string(GifErrorString(error));
  const bool ok = DGifSlurp(gif) == GIF_OK;
  std::string message = ok ? "" : GifErrorString(gif->Error);
  if (ok && gif->ImageCount == 0) message = "no picture in the file";
  // The message is built first because gif, and its Error field, are gone after DGifCloseFile.
  DGifCloseFile(gif, &error);
  if (message.empty()) return std::nullopt;
  return message;
}

// ---- TIFF: the first picture through libtiff's memory procedures; its messages are caught.

thread_local std::string tiffMessage;

// libtiff's handler takes no user pointer, so the text goes through tiffMessage. Only the first
// message is kept, prefixed by its module, or by "TIFF" when there is none.
void tiffError(const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof(text), format, args);
  if (tiffMessage.empty()) tiffMessage = std::string(module ? module : "TIFF") + ": " + text;
}

struct TiffMemory {
  std::span<const uint8_t> bytes;
  toff_t at = 0;
};

// `at` may have been moved past the end by tiffSeek; `left` is then 0 and nothing is copied. With
// 100 bytes and at 120 the read returns 0.
tsize_t tiffRead(thandle_t h, tdata_t out, tsize_t n) {
  auto* m = static_cast<TiffMemory*>(h);
  const toff_t left = m->at < m->bytes.size() ? m->bytes.size() - m->at : 0;
  const toff_t count = std::min<toff_t>(static_cast<toff_t>(n), left);
  std::memcpy(out, m->bytes.data() + m->at, count);
  m->at += count;
  return static_cast<tsize_t>(count);
}
// The file is opened for reading only, so any write is refused.
tsize_t tiffWrite(thandle_t, tdata_t, tsize_t) { return 0; }
// SEEK_SET counts from 0. The position is not clamped; tiffRead copes with a position past the
// end.
toff_t tiffSeek(thandle_t h, toff_t offset, int whence) {
  auto* m = static_cast<TiffMemory*>(h);
  const toff_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->bytes.size() : 0;
  m->at = base + offset;
  return m->at;
}
// Closing does nothing: the bytes belong to the caller.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<TiffMemory*>(h)->bytes.size(); }
// Returning 0 tells libtiff that mapping is unavailable, so it reads through tiffRead; "m" in the
// open mode asks for no mapping anyway.
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

// Installs tiffError and silences warnings, decodes the first picture in full, and restores the
// previous handlers before returning.
std::optional<std::string> tiffProblem(std::span<const uint8_t> bytes) {
  tiffMessage.clear();
  const TIFFErrorHandler previous = TIFFSetErrorHandler(tiffError);
  const TIFFErrorHandler previousWarning = TIFFSetWarningHandler(nullptr);
  TiffMemory memory{bytes};
  std::optional<std::string> problem;
  if (TIFF* tiff = TIFFClientOpen("picture", "rm", &memory, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize,
                                  tiffMap, tiffUnmap)) {
    uint32_t w = 0, h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    // 1 << 28 is 268,435,456 pixels, so the RGBA buffer stays within 1 GiB; 20000 × 20000 = 400
    // million is refused.
    if (w == 0 || h == 0 || uint64_t{w} * h > (uint64_t{1} << 28)) {
      problem = "picture size " + std::to_string(w) + " x " + std::to_string(h) + " is not usable";
    } else {
      std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
      if (!TIFFReadRGBAImageOriented(tiff, w, h, pixels.data(), ORIENTATION_TOPLEFT, 0))
        problem = tiffMessage.empty() ? "damaged TIFF data" : tiffMessage;
    }
    TIFFClose(tiff);
  } else {
    problem = tiffMessage.empty() ? "not a TIFF file" : tiffMessage;
  }
  // No path returns early between installing the handlers and here, so they are always restored.
  TIFFSetErrorHandler(previous);
  TIFFSetWarningHandler(previousWarning);
  return problem;
}

// ---- decoding for the preview picture

std::optional<Bitmap32> jpegUpright(std::span<const uint8_t> bytes, PictureSize needed) {
  jpeg_decompress_struct c{};
  JpegErrors errors{};
  c.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegFail;
  errors.mgr.emit_message = jpegWarn;
  // On the heap: a local changed after setjmp would be indeterminate after the jump.
  const auto stored = std::make_unique<Bitmap32>();
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&c);
    return std::nullopt;
  }
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&c, TRUE);
  // The orientation is searched for only in the first kExifSearchBytes of the file.
  const int value = ExifOrientation(bytes.first(std::min(bytes.size(), kExifSearchBytes)));
  const bool swap = orientation::swapsAxes(value);
  const int w = static_cast<int>(c.image_width), h = static_cast<int>(c.image_height);
  // `needed` is upright; the stored picture may lie on its side.
  const PictureSize storedNeed = swap ? PictureSize{needed.height, needed.width} : needed;
  c.scale_num = 1;
  // For example, with needed at 1080 × 1920 and an orientation that swaps axes, storedNeed is 1920
  // × 1080 and is compared with the stored width and height.
  c.scale_denom = static_cast<unsigned>(DecodeReduction(w, h, storedNeed));
  // BGRX writes 4 bytes a pixel, so each scanline fills a Bitmap32 row directly, with no copy.
  c.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&c);
  *stored = Bitmap32(static_cast<int>(c.output_width), static_cast<int>(c.output_height));
  while (c.output_scanline < c.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(stored->row(static_cast<int>(c.output_scanline)));
    jpeg_read_scanlines(&c, &row, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  setAlphaOpaque(*stored);
  // Turned only after every row is read and the decoder is destroyed.
  return orientation::upright(*stored, value);
}

std::optional<Bitmap32> pngUpright(std::span<const uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // PNG_FORMAT_BGRA matches Bitmap32's byte order, and the pixel limit is checked before any
  // buffer is allocated.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  image.format = PNG_FORMAT_BGRA;
  if (uint64_t{image.width} * image.height > static_cast<uint64_t>(kMaxPicturePixels)) {
    // begin_read allocated decoder state, which must be freed when the picture is refused.
    png_image_free(&image);
    return std::nullopt;
  }
  Bitmap32 picture(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, picture.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

// The first frame on a transparent canvas of the file's size.
std::optional<Bitmap32> gifFirstFrame(std::span<const uint8_t> bytes) {
  MemoryReader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, gifRead, &error);
  if (!gif) return std::nullopt;
  std::optional<Bitmap32> result;
  // A frame is drawn only when every frame was read, there is at least one, and the logical screen
  // has a positive size.
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SWidth > 0 && gif->SHeight > 0) {
    const SavedImage& frame = gif->SavedImages[0];
    // The frame's own colour map takes precedence over the global one; with neither, the loop
    // draws nothing and the canvas stays transparent.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    GraphicsControlBlock control{};
    // Without a graphics control block for frame 0, no index counts as transparent.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &control);
    Bitmap32 canvas(gif->SWidth, gif->SHeight, 0);
    const GifImageDesc& d = frame.ImageDesc;
    for (int y = 0; map && y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int cx = d.Left + x, cy = d.Top + y;
        const int index = frame.RasterBits[static_cast<size_t>(y) * d.Width + x];
        // Pixels past the canvas are clipped: a frame 20 wide at Left 90 on a 100-wide canvas
        // keeps x 0 to 9.
        if (cx >= canvas.width() || cy >= canvas.height() || index == control.TransparentColor || index >= map->ColorCount)
          continue;
        const GifColorType c = map->Colors[index];
        canvas.at(cx, cy) = 0xFF000000u | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
      }
    }
    result = std::move(canvas);
  }
  DGifCloseFile(gif, &error);
  return result;
}

std::optional<Bitmap32> tiffUpright(std::span<const uint8_t> bytes) {
  tiffMessage.clear();
  const TIFFErrorHandler previous = TIFFSetErrorHandler(tiffError);
  const TIFFErrorHandler previousWarning = TIFFSetWarningHandler(nullptr);
  TiffMemory memory{bytes};
  std::optional<Bitmap32> result;
  if (TIFF* tiff = TIFFClientOpen("picture", "rm", &memory, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize,
                                  tiffMap, tiffUnmap)) {
    uint32_t w = 0, h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    if (w > 0 && h > 0 && uint64_t{w} * h <= static_cast<uint64_t>(kMaxPicturePixels)) {
      std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
      // Turned to top-left by the file's own orientation tag.
      if (TIFFReadRGBAImageOriented(tiff, w, h, pixels.data(), ORIENTATION_TOPLEFT, 0)) {
        Bitmap32 picture(static_cast<int>(w), static_cast<int>(h));
        for (size_t i = 0; i < pixels.size(); ++i) {
          const uint32_t p = pixels[i];
          // libtiff packs R in the low byte; the pixel is repacked as A, R, G, B to match
          // Bitmap32.
          picture.data()[i] = TIFFGetA(p) << 24 | TIFFGetR(p) << 16 | TIFFGetG(p) << 8 | TIFFGetB(p);
        }
        result = std::move(picture);
      }
    }
    TIFFClose(tiff);
  }
  TIFFSetErrorHandler(previous);
  TIFFSetWarningHandler(previousWarning);
  return result;
}

}  // namespace

// This build links the decoders, so pictures are checked.
bool CanCheckPictures() { return true; }

// An empty file is reported before any decoder runs. Extensions are compared exactly, and an
// unknown one passes unchecked.
std::optional<std::string> PictureProblem(std::span<const uint8_t> bytes, std::string_view extension) {
  if (bytes.empty()) return std::string("the file is empty");
  if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe" || extension == ".jfif")
    return jpegProblem(bytes);
  if (extension == ".png") return pngProblem(bytes);
  if (extension == ".gif") return gifProblem(bytes);
  if (extension == ".tif" || extension == ".tiff") return tiffProblem(bytes);
  return std::nullopt;
}

// The WebP is checked first, so an unreadable or animated file is refused before any decoding.
std::optional<std::vector<uint8_t>> WebpToPng(std::span<const uint8_t> webp, std::string& error) {
  WebPBitstreamFeatures features{};
  if (WebPGetFeatures(webp.data(), webp.size(), &features) != VP8_STATUS_OK) {
    error = "not a readable WebP file";
    return std::nullopt;
  }
  if (features.has_animation) {
    error = "an animated WebP has no single picture to convert";
    return std::nullopt;
  }
  int width = 0, height = 0;
  // libwebp allocates the pixels, and WebPFree releases them below on every path that reaches the
  // decode.
  uint8_t* rgba = WebPDecodeRGBA(webp.data(), webp.size(), &width, &height);
  if (!rgba) {
    error = "damaged WebP data";
    return std::nullopt;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // Without alpha in the WebP, the PNG carries none either.
  image.format = features.has_alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<uint8_t> source;
  const uint8_t* pixels = rgba;
  // Without alpha, the fourth byte of each pixel is dropped: a 2 × 2 picture goes from 16 bytes to
  // 12.
  if (!features.has_alpha) {
    source.reserve(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) source.insert(source.end(), rgba + 4 * i, rgba + 4 * i + 3);
    pixels = source.data();
  }
  png_alloc_size_t size = 0;
  std::vector<uint8_t> png;
  // Two passes: a null buffer asks libpng for the size, and the PNG is then written into a buffer
  // of that size.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) {
    png.resize(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr)) png.clear();
    png.resize(size);
  }
  WebPFree(rgba);
  if (png.empty()) {
    error = "the PNG could not be written";
    return std::nullopt;
  }
  return png;
}

// PNG, GIF and TIFF ignore `needed` and decode at full size; only JPEG reduces.
std::optional<Bitmap32> DecodeUpright(std::span<const uint8_t> bytes, std::string_view extension, PictureSize needed) {
  if (bytes.empty()) return std::nullopt;
  if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe" || extension == ".jfif")
    return jpegUpright(bytes, needed);
  if (extension == ".png") return pngUpright(bytes);
  if (extension == ".gif") return gifFirstFrame(bytes);
  if (extension == ".tif" || extension == ".tiff") return tiffUpright(bytes);
  return std::nullopt;
}
