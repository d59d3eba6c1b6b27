#include "platform/picture_reader.h"

#include "platform/win32.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/area_reduce.h"
#include "core/draw.h"
#include "core/exif_orientation.h"
#include "core/picture_limits.h"
#include "core/orientation.h"

namespace platform {

namespace {

using Microsoft::WRL::ComPtr;

// COM for the calling thread, for as long as one read lasts. A thread that already has COM
// in another apartment model keeps it; reading works there as well.
class ComScope {
 public:
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

// Decoders that scale while decoding offer this interface; MinGW's headers lack it.
const IID kSourceTransformId = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};
struct ISourceTransform : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height, WICPixelFormatGUID* format,
                                               WICBitmapTransformOptions transform, UINT stride, UINT size,
                                               BYTE* buffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};

constexpr UINT kMaxPixels = static_cast<UINT>(kMaxPicturePixels);
// Rows copied at a time, so a cancelled decode stops between bands.
constexpr UINT kBandRows = 256;

bool isCancelled(const std::atomic<bool>* cancelled) { return cancelled && cancelled->load(); }

// The formats whose alpha is real (a GIF's is its transparent colour); every other reader's
// fourth byte is made opaque.
bool carriesAlpha(const GUID& container) {
  return container == GUID_ContainerFormatPng || container == GUID_ContainerFormatGif || container == GUID_ContainerFormatTiff ||
         container == GUID_ContainerFormatIco;
}

bool hasExif(const GUID& container) {
  return container == GUID_ContainerFormatJpeg || container == GUID_ContainerFormatTiff;
}

// The orientation tag through the platform's metadata reader, else from the file's own bytes
// (some metadata readers do not reach into a JPEG's EXIF block).
int orientationOf(IWICBitmapFrameDecode* frame, const GUID& container, const std::wstring& path) {
  ComPtr<IWICMetadataQueryReader> query;
  if (SUCCEEDED(frame->GetMetadataQueryReader(&query))) {
    const wchar_t* name = container == GUID_ContainerFormatJpeg ? L"/app1/ifd/{ushort=274}" : L"/ifd/{ushort=274}";
    PROPVARIANT value;
    PropVariantInit(&value);
    const bool found = SUCCEEDED(query->GetMetadataByName(name, &value)) && value.vt == VT_UI2;
    const int orientation = found ? value.uiVal : 0;
    PropVariantClear(&value);
    if (found) return orientation::isValid(orientation) ? orientation : 1;
  }
  std::vector<uint8_t> head(kExifSearchBytes);
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) return 1;
  head.resize(fread(head.data(), 1, head.size(), file));
  fclose(file);
  return ExifOrientation(head);
}

// Pixels through a decoder that scales while decoding, when it can reach `needed`
// (stored orientation) in fewer pixels than the full size.
std::optional<Bitmap32> decodeScaled(IWICBitmapFrameDecode* frame, UINT width, UINT height, PictureSize needed) {
  const int k = DecodeReduction(static_cast<int>(width), static_cast<int>(height), needed);
  if (k == 1) return std::nullopt;
  ComPtr<ISourceTransform> transform;
  if (FAILED(frame->QueryInterface(kSourceTransformId, reinterpret_cast<void**>(transform.GetAddressOf()))))
    return std::nullopt;
  UINT w = (width + k - 1) / k, h = (height + k - 1) / k;
  if (FAILED(transform->GetClosestSize(&w, &h)) || w == 0 || h == 0 || w >= width ||
      static_cast<int>(w) < needed.width || static_cast<int>(h) < needed.height)
    return std::nullopt;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (FAILED(transform->GetClosestPixelFormat(&format))) return std::nullopt;
  Bitmap32 bitmap(static_cast<int>(w), static_cast<int>(h));
  if (format == GUID_WICPixelFormat32bppBGRA || format == GUID_WICPixelFormat32bppBGR) {
    if (FAILED(transform->CopyPixels(nullptr, w, h, &format, WICBitmapTransformRotate0, w * 4, w * h * 4,
                                     reinterpret_cast<BYTE*>(bitmap.data()))))
      return std::nullopt;
    if (format == GUID_WICPixelFormat32bppBGR) setAlpha(bitmap, 255);
    return bitmap;
  }
  if (format != GUID_WICPixelFormat24bppBGR) return std::nullopt;
  const UINT stride = (w * 3 + 3) & ~3u;
  std::vector<BYTE> bgr(static_cast<size_t>(stride) * h);
  if (FAILED(transform->CopyPixels(nullptr, w, h, &format, WICBitmapTransformRotate0, stride,
                                   static_cast<UINT>(bgr.size()), bgr.data())))
    return std::nullopt;
  for (UINT y = 0; y < h; ++y) {
    const BYTE* in = bgr.data() + static_cast<size_t>(y) * stride;
    uint32_t* out = bitmap.row(static_cast<int>(y));
    for (UINT x = 0; x < w; ++x, in += 3) out[x] = 0xFF000000u | in[2] << 16 | in[1] << 8 | in[0];
  }
  return bitmap;
}

// The decoder's 24-bit BGR rows (the JPEG decoder's own format), band by band, each expanded
// to opaque pixels and handed to `row` with its index: cheaper than the platform's general
// format converter.
bool forEachBgrRow(IWICBitmapSource* source, UINT width, UINT height, const std::atomic<bool>* cancelled,
                   const std::function<void(UINT y, const uint32_t* pixels)>& row) {
  const UINT stride = (width * 3 + 3) & ~3u;
  std::vector<BYTE> band(static_cast<size_t>(stride) * kBandRows);
  std::vector<uint32_t> pixels(width);
  for (UINT top = 0; top < height; top += kBandRows) {
    if (isCancelled(cancelled)) return false;
    const UINT rows = std::min(kBandRows, height - top);
    const WICRect rect{0, static_cast<INT>(top), static_cast<INT>(width), static_cast<INT>(rows)};
    if (FAILED(source->CopyPixels(&rect, stride, stride * rows, band.data()))) return false;
    for (UINT y = 0; y < rows; ++y) {
      const BYTE* in = band.data() + static_cast<size_t>(y) * stride;
      for (UINT x = 0; x < width; ++x, in += 3) pixels[x] = 0xFF000000u | in[2] << 16 | in[1] << 8 | in[0];
      row(top + y, pixels.data());
    }
  }
  return true;
}

bool givesBgrRows(IWICBitmapFrameDecode* frame) {
  WICPixelFormatGUID format{};
  return SUCCEEDED(frame->GetPixelFormat(&format)) && format == GUID_WICPixelFormat24bppBGR;
}

// A picture larger than `needed` (stored orientation) whose decoder gives 24-bit rows, reduced
// by area as its rows come, so the full size is never held (a 24 MP photo would take 96 MB).
std::optional<Bitmap32> decodeReduced(IWICBitmapFrameDecode* frame, UINT width, UINT height, PictureSize needed,
                                      const std::atomic<bool>* cancelled) {
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (!reducedOnSomeAxis(w, h, needed.width, needed.height) || !givesBgrRows(frame)) return std::nullopt;
  AreaReducer reducer(w, h, needed.width, needed.height, true);
  if (!forEachBgrRow(frame, width, height, cancelled, [&](UINT, const uint32_t* row) { reducer.addRow(row); }))
    return std::nullopt;
  Bitmap32 reduced = reducer.take();
  if (reduced.empty()) return std::nullopt;
  return reduced;
}

// Every pixel at full size as 32-bit BGRA, band by band.
std::optional<Bitmap32> decodeWhole(IWICBitmapFrameDecode* frame, UINT width, UINT height,
                                    const std::atomic<bool>* cancelled) {
  Bitmap32 bitmap(static_cast<int>(width), static_cast<int>(height));
  if (givesBgrRows(frame)) {
    const auto copy = [&](UINT y, const uint32_t* row) {
      std::copy(row, row + width, bitmap.row(static_cast<int>(y)));
    };
    if (!forEachBgrRow(frame, width, height, cancelled, copy)) return std::nullopt;
    return bitmap;
  }
  ComPtr<IWICBitmapSource> converted;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, &converted))) return std::nullopt;
  // BGRA bytes in memory are exactly the 0xAARRGGBB pixels of a Bitmap32.
  const UINT stride = width * 4;
  for (UINT top = 0; top < height; top += kBandRows) {
    if (isCancelled(cancelled)) return std::nullopt;
    const UINT rows = std::min(kBandRows, height - top);
    const WICRect band{0, static_cast<INT>(top), static_cast<INT>(width), static_cast<INT>(rows)};
    if (FAILED(converted->CopyPixels(&band, stride, stride * rows,
                                     reinterpret_cast<BYTE*>(bitmap.row(static_cast<int>(top))))))
      return std::nullopt;
  }
  return bitmap;
}

bool anyTransparent(const Bitmap32& bitmap) {
  const uint32_t* p = bitmap.data();
  const size_t count = static_cast<size_t>(bitmap.width()) * bitmap.height();
  return std::any_of(p, p + count, [](uint32_t pixel) { return pixel >> 24 != 0xFF; });
}

std::optional<DecodedPicture> decodeFrame(IWICBitmapFrameDecode* frame, const GUID& container, const std::wstring& path,
                                          const NeededSize& needed, const std::atomic<bool>* cancelled) {
  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0) return std::nullopt;
  if (width > kMaxPixels / height) return std::nullopt;
  const int orientation = hasExif(container) ? orientationOf(frame, container, path) : 1;
  const bool swap = orientation::swapsAxes(orientation);
  DecodedPicture picture;
  picture.fullWidth = static_cast<int>(swap ? height : width);
  picture.fullHeight = static_cast<int>(swap ? width : height);
  PictureSize want = needed ? needed(picture.fullWidth, picture.fullHeight) : PictureSize{};
  if (swap) std::swap(want.width, want.height);

  std::optional<Bitmap32> pixels = decodeScaled(frame, width, height, want);
  if (!pixels) pixels = decodeReduced(frame, width, height, want, cancelled);
  if (!pixels && !isCancelled(cancelled)) pixels = decodeWhole(frame, width, height, cancelled);
  if (!pixels || isCancelled(cancelled)) return std::nullopt;
  if (carriesAlpha(container))
    picture.hasAlpha = anyTransparent(*pixels);
  else
    setAlpha(*pixels, 255);
  // A turned picture not reduced yet is reduced to the size it is shown at before it is turned,
  // so the turn moves only the pixels shown.
  if (orientation != 1 && reducedOnSomeAxis(pixels->width(), pixels->height(), want.width, want.height))
    *pixels = reduceByArea(*pixels, want.width, want.height);
  picture.pixels = orientation == 1 ? std::move(*pixels) : orientation::upright(*pixels, orientation);
  return picture;
}

// The frames of a decoder in the order they are tried: an icon's images largest first, else
// the first frame alone.
std::vector<UINT> framesToTry(IWICBitmapDecoder* decoder, const GUID& container) {
  UINT count = 0;
  if (container != GUID_ContainerFormatIco || FAILED(decoder->GetFrameCount(&count)) || count <= 1) return {0};
  std::vector<PictureSize> sizes(count);
  for (UINT i = 0; i < count; ++i) {
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT w = 0, h = 0;
    if (SUCCEEDED(decoder->GetFrame(i, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)))
      sizes[i] = {static_cast<int>(w), static_cast<int>(h)};
  }
  std::vector<UINT> order;
  for (size_t i : IconImagesLargestFirst(sizes)) order.push_back(static_cast<UINT>(i));
  return order;
}

}  // namespace

std::optional<DecodedPicture> ReadStillPicture(const std::wstring& path, const NeededSize& needed,
                                               const std::atomic<bool>* cancelled) {
  ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
    return std::nullopt;
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                &decoder)))
    return std::nullopt;
  GUID container{};
  if (FAILED(decoder->GetContainerFormat(&container))) return std::nullopt;
  for (UINT index : framesToTry(decoder.Get(), container)) {
    if (isCancelled(cancelled)) return std::nullopt;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(index, &frame))) continue;
    if (std::optional<DecodedPicture> picture = decodeFrame(frame.Get(), container, path, needed, cancelled))
      return picture;
  }
  return std::nullopt;
}

std::optional<Bitmap32> ReadPictureBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > UINT_MAX) return std::nullopt;
  ComScope com;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  GUID container{};
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) ||
      FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetContainerFormat(&container)) || FAILED(decoder->GetFrame(0, &frame)))
    return std::nullopt;
  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 || width > kMaxPixels / height)
    return std::nullopt;
  std::optional<Bitmap32> pixels = decodeWhole(frame.Get(), width, height, nullptr);
  if (pixels && !carriesAlpha(container)) setAlpha(*pixels, 255);
  return pixels;
}

std::optional<Bitmap32> ReadPicture(const std::wstring& path) {
  std::optional<DecodedPicture> picture = ReadStillPicture(path);
  if (!picture) return std::nullopt;
  return std::move(picture->pixels);
}

}  // namespace platform
