// Fuzzes the movie header reader: the input is the start of a movie file, as it arrives in an
// untrusted package.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "show/swf_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> head(data, size);
  try {
    const std::optional<show::SwfSize> frame = show::SwfFrameSize(head);
    const std::optional<show::SwfHeader> header = show::ParseSwfHeader(head);
    // Both readers agree, and a size is never negative.
    if (frame && (!header || frame->width != header->size.width || frame->height != header->size.height)) std::abort();
    if (header && (header->size.width < 0 || header->size.height < 0 || header->frameRate256 < 0 ||
                   header->frameCount < 0))
      std::abort();
  } catch (const show::SwfError&) {
    if (size >= 25) std::abort();  // only a file too short for the header is an error
  }
  return 0;
}
