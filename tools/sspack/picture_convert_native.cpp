// Conversion of WebP pictures with libwebp, and of HEIC/HEIF and AVIF pictures with libheif
// (Debian's build decodes HEVC with libde265 and AV1 with dav1d or libaom), into PNG with
// libpng or JPEG with libjpeg-turbo.
#include "picture_convert.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <libheif/heif.h>
#include <png.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include "core/bitmap32.h"
#include "core/picture_limits.h"
#include "core/exif_orientation.h"
#include "core/orientation.h"

namespace {

using Failure = PictureConversion::Failure;

PictureConversion failed(Failure failure, std::string problem) {
  // Library messages may end in a line break; a message here is one line.
  std::replace(problem.begin(), problem.end(), '\n', ' ');
  while (!problem.empty() && problem.back() == ' ') problem.pop_back();
  PictureConversion result;
  result.failure = failure;
  result.problem = std::move(problem);
  return result;
}

// The player refuses larger pictures; refusing them here also keeps the builder's memory bounded.
std::optional<std::string> sizeProblem(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return "the picture has no size";
  if (width * height <= kMaxPicturePixels) return std::nullopt;
  return std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than the player shows (" +
         std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) +
         " pixels at most); save it smaller";
}

// ---- encoders from Bitmap32 (B, G, R, A bytes in memory)

std::vector<uint8_t> encodePng(const Bitmap32& picture, bool alpha) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<uint8_t> packed;  // without alpha the rows are three bytes a pixel
  const void* pixels = picture.data();
  if (!alpha) {
    packed.reserve(static_cast<size_t>(picture.width()) * picture.height() * 3);
    const auto* bytes = reinterpret_cast<const uint8_t*>(picture.data());
    for (size_t i = 0; i < static_cast<size_t>(picture.width()) * picture.height(); ++i)
      packed.insert(packed.end(), bytes + 4 * i, bytes + 4 * i + 3);
    pixels = packed.data();
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) return {};
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr)) return {};
  png.resize(size);
  return png;
}

struct JpegErrors {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void jpegFail(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegErrors*>(c->err)->jump, 1); }

// Owns what jpeg_mem_dest allocates.
struct MallocFree {
  void operator()(unsigned char* p) const { std::free(p); }
};

// Quality 95 with full-resolution colour: a photo keeps what the phone stored.
std::vector<uint8_t> encodeJpeg(const Bitmap32& picture) {
  jpeg_compress_struct c{};
  JpegErrors errors{};
  c.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegFail;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(picture.width());
  c.image_height = static_cast<JDIMENSION>(picture.height());
  c.input_components = 4;
  c.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(picture.row(static_cast<int>(c.next_scanline))));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::unique_ptr<unsigned char, MallocFree> owned(buffer);
  return std::vector<uint8_t>(buffer, buffer + size);
}

// PNG for transparency and for pictures stored without loss, JPEG for the rest.
PictureConversion encoded(const Bitmap32& upright, bool alpha, bool lossless) {
  PictureConversion result;
  ConvertedPicture picture;
  picture.width = upright.width();
  picture.height = upright.height();
  const bool png = alpha || lossless;
  picture.bytes = png ? encodePng(upright, alpha) : encodeJpeg(upright);
  picture.ext = png ? ".png" : ".jpg";
  if (picture.bytes.empty()) return failed(Failure::Damaged, "the converted picture could not be written");
  result.picture = std::move(picture);
  return result;
}

// ---- WebP

// The orientation in the file's EXIF chunk: TIFF data, which some writers prefix with "Exif\0\0".
int webpOrientation(std::span<const uint8_t> bytes) {
  WebPData data{bytes.data(), bytes.size()};
  std::unique_ptr<WebPDemuxer, decltype(&WebPDemuxDelete)> demux(WebPDemux(&data), WebPDemuxDelete);
  if (!demux || !(WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & EXIF_FLAG)) return 1;
  WebPChunkIterator chunk{};
  if (!WebPDemuxGetChunk(demux.get(), "EXIF", 1, &chunk)) return 1;
  std::span<const uint8_t> exif(chunk.chunk.bytes, chunk.chunk.size);
  if (exif.size() >= 6 && std::memcmp(exif.data(), "Exif\0\0", 6) == 0) exif = exif.subspan(6);
  const int value = ExifOrientation(exif);
  WebPDemuxReleaseChunkIterator(&chunk);
  return value;
}

PictureConversion convertWebp(std::span<const uint8_t> bytes) {
  WebPBitstreamFeatures features{};
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK)
    return failed(Failure::Damaged, "not a readable WebP picture");
  if (features.has_animation) {
    return failed(Failure::Unsupported,
                  "an animated WebP is not converted; save it as an animated GIF (which the player animates) or "
                  "as a still picture");
  }
  if (std::optional<std::string> problem = sizeProblem(features.width, features.height))
    return failed(Failure::Unsupported, *problem);
  Bitmap32 stored(features.width, features.height);
  const size_t stride = static_cast<size_t>(features.width) * 4;
  if (!WebPDecodeBGRAInto(bytes.data(), bytes.size(), reinterpret_cast<uint8_t*>(stored.data()),
                          stride * features.height, static_cast<int>(stride)))
    return failed(Failure::Damaged, "damaged WebP data");
  // VP8L (lossless) is format 2; a lossy or mixed file may as well become a JPEG.
  return encoded(orientation::upright(stored, webpOrientation(bytes)), features.has_alpha != 0,
                 features.format == 2);
}

// ---- HEIF (HEIC, AVIF)

template <typename T, void (*Free)(T*)>
struct HeifDeleter {
  void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using HeifPtr = std::unique_ptr<T, HeifDeleter<T, Free>>;
using HeifContext = HeifPtr<heif_context, heif_context_free>;
using HeifHandle = HeifPtr<const heif_image_handle, heif_image_handle_release>;
using HeifImage = HeifPtr<const heif_image, heif_image_release>;
using HeifOptions = HeifPtr<heif_decoding_options, heif_decoding_options_free>;

// Whether the file turns its picture itself: a rotation ("irot") or mirror ("imir") among the
// properties of its top-level "meta" box. libheif applies those while decoding.
bool hasHeifTransforms(std::span<const uint8_t> bytes) {
  size_t at = 0;
  while (at + 8 <= bytes.size()) {
    uint64_t size = uint64_t{bytes[at]} << 24 | uint64_t{bytes[at + 1]} << 16 | uint64_t{bytes[at + 2]} << 8 | bytes[at + 3];
    if (size == 1 && at + 16 <= bytes.size()) {  // a 64-bit size follows the type
      size = 0;
      for (int i = 0; i < 8; ++i) size = size << 8 | bytes[at + 8 + i];
    } else if (size == 0) {
      size = bytes.size() - at;
    }
    if (size < 8 || size > bytes.size() - at) return false;
    if (std::memcmp(bytes.data() + at + 4, "meta", 4) == 0) {
      const std::string_view meta(reinterpret_cast<const char*>(bytes.data() + at), static_cast<size_t>(size));
      return meta.find("irot") != std::string_view::npos || meta.find("imir") != std::string_view::npos;
    }
    at += static_cast<size_t>(size);
  }
  return false;
}

// The orientation in the picture's EXIF block (which starts with the offset of its TIFF header),
// for files without rotation or mirror of their own: encoders that copy a camera's EXIF into the
// file without turning the picture leave it there.
int heifExifOrientation(const heif_image_handle* handle) {
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1) return 1;
  std::vector<uint8_t> exif(heif_image_handle_get_metadata_size(handle, id));
  if (exif.size() < 4 || heif_image_handle_get_metadata(handle, id, exif.data()).code != heif_error_Ok) return 1;
  const size_t offset = uint32_t{exif[0]} << 24 | uint32_t{exif[1]} << 16 | uint32_t{exif[2]} << 8 | exif[3];
  std::span<const uint8_t> tiff(exif);
  tiff = tiff.subspan(4);
  if (offset > tiff.size()) return 1;
  tiff = tiff.subspan(offset);
  if (tiff.size() >= 6 && std::memcmp(tiff.data(), "Exif\0\0", 6) == 0) tiff = tiff.subspan(6);
  return ExifOrientation(tiff);
}

PictureConversion convertHeif(std::span<const uint8_t> bytes) {
  HeifContext context(heif_context_alloc());
  if (!context) return failed(Failure::Damaged, "out of memory");
  heif_error error = heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr);
  if (error.code != heif_error_Ok) return failed(Failure::Damaged, std::string("not a readable HEIF picture: ") + error.message);
  heif_image_handle* rawHandle = nullptr;
  error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
  HeifHandle handle(rawHandle);
  if (error.code != heif_error_Ok) return failed(Failure::Damaged, std::string("no picture in the file: ") + error.message);
  // Refused before anything is decoded: the size comes from the file's own description.
  if (std::optional<std::string> problem =
          sizeProblem(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())))
    return failed(Failure::Unsupported, *problem);
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
  HeifOptions options(heif_decoding_options_alloc());
  options->ignore_transformations = 0;  // the rotation and mirror of the file make it upright
  heif_image* rawImage = nullptr;
  error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
  HeifImage image(rawImage);
  if (error.code != heif_error_Ok) return failed(Failure::Damaged, std::string("damaged HEIF data: ") + error.message);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  if (!plane || width <= 0 || height <= 0) return failed(Failure::Damaged, "damaged HEIF data: no pixels");
  if (std::optional<std::string> problem = sizeProblem(width, height)) return failed(Failure::Unsupported, *problem);
  Bitmap32 upright(width, height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = plane + static_cast<size_t>(y) * stride;
    uint32_t* out = upright.row(y);
    for (int x = 0; x < width; ++x, in += 4)
      out[x] = uint32_t{in[3]} << 24 | uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
  }
  if (!hasHeifTransforms(bytes)) upright = orientation::upright(upright, heifExifOrientation(handle.get()));
  return encoded(upright, alpha, false);
}

}  // namespace

bool CanConvertPictures() { return true; }

PictureConversion ConvertPicture(std::span<const uint8_t> bytes, std::string_view extension) {
  if (bytes.empty()) return failed(Failure::Damaged, "the file is empty");
  if (extension == ".webp") return convertWebp(bytes);
  if (extension == ".heic" || extension == ".heif" || extension == ".hif" || extension == ".avif")
    return convertHeif(bytes);
  return failed(Failure::Unsupported, "no converter for " + std::string(extension) + " pictures");
}
