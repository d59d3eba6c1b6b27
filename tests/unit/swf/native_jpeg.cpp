/*
 * Decodes a JPEG held in memory with libjpeg into a Bitmap32 of opaque RGB pixels. It returns
 * nothing when libjpeg reports an error or rejects the header. An error jumps back to the setjmp
 * point, which destroys the decompressor before returning.
 */
#include "native_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// The error manager comes first, so the err pointer libjpeg hands back can be cast to Errors to
// reach the jump buffer.
struct Errors {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// Takes the place of libjpeg's default error_exit, which ends the process, with a jump back to
// DecodeJpegNative.
void fail(j_common_ptr c) { std::longjmp(reinterpret_cast<Errors*>(c->err)->jump, 1); }
// Drops warnings and trace messages.
void quiet(j_common_ptr, int) {}

}  // namespace

std::optional<Bitmap32> DecodeJpegNative(std::span<const uint8_t> bytes) {
  jpeg_decompress_struct c{};
  Errors errors{};
  c.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = fail;
  errors.mgr.emit_message = quiet;
  Bitmap32 out;
  // Returns a second time, nonzero, when fail jumps here from any later libjpeg call.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&c);
    return std::nullopt;
  }
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&c, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&c);
    return std::nullopt;
  }
  // Asks libjpeg for three bytes per pixel in RGB order, which the row buffer and the packing
  // below assume.
  c.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c);
  out = Bitmap32(static_cast<int>(c.output_width), static_cast<int>(c.output_height));
  std::vector<JSAMPLE> row(static_cast<size_t>(c.output_width) * 3);
  while (c.output_scanline < c.output_height) {
    JSAMPROW rows[1] = {row.data()};
    // The row index is taken before reading, since jpeg_read_scanlines advances output_scanline.
    const int y = static_cast<int>(c.output_scanline);
    jpeg_read_scanlines(&c, rows, 1);
    // Packs each pixel as 0xAARRGGBB with alpha 255.
    for (int x = 0; x < out.width(); ++x)
      out.at(x, y) = 0xFF000000u | row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2];
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  return out;
}
