#include "platform/picture_reader.h"

#include "platform/win32.h"

#include <wincodec.h>
#include <wrl/client.h>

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

// Pictures larger than this are refused rather than allocated (about 1 GiB of pixels).
constexpr UINT kMaxPixels = 16384u * 16384u;

std::optional<Bitmap32> decodeFirstFrame(IWICImagingFactory* factory, const std::wstring& path) {
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, &decoder)))
    return std::nullopt;
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, &frame))) return std::nullopt;
  ComPtr<IWICBitmapSource> converted;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), &converted)))
    return std::nullopt;
  UINT width = 0, height = 0;
  if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) return std::nullopt;
  if (width > kMaxPixels / height) return std::nullopt;
  Bitmap32 bitmap(static_cast<int>(width), static_cast<int>(height));
  // BGRA bytes in memory are exactly the 0xAARRGGBB pixels of a Bitmap32.
  const UINT stride = width * 4;
  if (FAILED(converted->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(bitmap.data()))))
    return std::nullopt;
  return bitmap;
}

}  // namespace

std::optional<Bitmap32> ReadPicture(const std::wstring& path) {
  ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
    return std::nullopt;
  return decodeFirstFrame(factory.Get(), path);
}

}  // namespace platform
