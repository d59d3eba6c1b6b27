/*
 * Reads a GIF through WIC. Open loads the file into memory and builds a factory, a memory stream
 * and a GIF decoder, all kept in Com for the reader's life. It then reads the screen size and loop
 * flag from the container's metadata, and each frame's place, size, delay and disposal, all in one
 * pass. DecodeFrame later fetches a frame again from the stored decoder and converts it to 32-bit
 * pixels. Com holds the bytes the stream reads, so they must outlive the stream.
 */
#include "platform/gif_reader.h"

#include "platform/win32.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

using Microsoft::WRL::ComPtr;

// Frames larger than this are refused rather than allocated, as the picture reader does.
constexpr UINT kMaxPixels = 16384u * 16384u;

// An unsigned number of a metadata item; nothing when it is missing.
std::optional<unsigned> readNumber(IWICMetadataQueryReader* reader, const wchar_t* name) {
  // The PROPVARIANT is initialised before the query and cleared after it whether or not the query
  // succeeded. Only unsigned integer and bool types count; any other type is treated like a
  // missing item.
  PROPVARIANT value;
  PropVariantInit(&value);
  std::optional<unsigned> result;
  if (SUCCEEDED(reader->GetMetadataByName(name, &value))) {
    switch (value.vt) {
      case VT_UI1: result = value.bVal; break;
      case VT_UI2: result = value.uiVal; break;
      case VT_UI4: result = value.ulVal; break;
      case VT_BOOL: result = value.boolVal ? 1u : 0u; break;
      default: break;
    }
  }
  PropVariantClear(&value);
  return result;
}

// The application extension "NETSCAPE2.0" (or its older twin "ANIMEXTS1.0") asks for repetition.
bool readLoop(IWICMetadataQueryReader* reader) {
  // The extension's identifier is 8 bytes plus a 3-byte authentication code, so exactly 11 bytes
  // are compared as text.
  PROPVARIANT value;
  PropVariantInit(&value);
  bool loop = false;
  if (SUCCEEDED(reader->GetMetadataByName(L"/appext/application", &value)) && value.vt == (VT_UI1 | VT_VECTOR) &&
      value.caub.cElems == 11) {
    const std::string name(reinterpret_cast<const char*>(value.caub.pElems), 11);
    loop = name == "NETSCAPE2.0" || name == "ANIMEXTS1.0";
  }
  PropVariantClear(&value);
  return loop;
}

}  // namespace

// COM for the reader's life, and the decoder over the file's bytes in memory.
struct GifReader::Com {
  // Declared first, so COM is initialised before the other members. S_FALSE (already initialised)
  // also counts as SUCCEEDED, so each successful call is balanced by CoUninitialize.
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::vector<BYTE> bytes;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;

  // The interfaces are released explicitly first; otherwise the members would be destroyed after
  // this body, after COM was uninitialised.
  ~Com() {
    decoder.Reset();
    stream.Reset();
    factory.Reset();
    if (SUCCEEDED(init)) CoUninitialize();
  }
};

GifReader::GifReader() : com_(std::make_unique<Com>()) {}
GifReader::~GifReader() = default;

std::unique_ptr<GifReader> GifReader::Open(const std::wstring& path) {
  // Plain new, because the constructor is private to make_unique.
  std::unique_ptr<GifReader> reader(new GifReader());
  Com& c = *reader->com_;
  {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) return nullptr;
    c.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // InitializeFromMemory takes a DWORD size, so anything over 4 GiB is refused, as is an empty
  // file.
  if (c.bytes.empty() || c.bytes.size() > 0xFFFFFFFFu) return nullptr;
  // Any failure returns nullptr, which destroys the reader and its Com.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&c.factory))) ||
      FAILED(c.factory->CreateStream(&c.stream)) ||
      FAILED(c.stream->InitializeFromMemory(c.bytes.data(), static_cast<DWORD>(c.bytes.size()))) ||
      FAILED(c.factory->CreateDecoderFromStream(c.stream.Get(), &GUID_ContainerFormatGif,
                                                WICDecodeMetadataCacheOnDemand, &c.decoder)))
    return nullptr;

  ComPtr<IWICMetadataQueryReader> metadata;
  if (FAILED(c.decoder->GetMetadataQueryReader(&metadata))) return nullptr;
  reader->width_ = static_cast<int>(readNumber(metadata.Get(), L"/logscrdesc/Width").value_or(0));
  reader->height_ = static_cast<int>(readNumber(metadata.Get(), L"/logscrdesc/Height").value_or(0));
  reader->loop_ = readLoop(metadata.Get());

  UINT count = 0;
  if (FAILED(c.decoder->GetFrameCount(&count))) return nullptr;
  // A frame that cannot be fetched stops the loop; the frames before it are kept, so frames() may
  // hold fewer than count.
  for (UINT i = 0; i < count; ++i) {
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICMetadataQueryReader> frameData;
    if (FAILED(c.decoder->GetFrame(i, &frame)) || FAILED(frame->GetMetadataQueryReader(&frameData))) break;
    Frame f;
    f.left = static_cast<int>(readNumber(frameData.Get(), L"/imgdesc/Left").value_or(0));
    f.top = static_cast<int>(readNumber(frameData.Get(), L"/imgdesc/Top").value_or(0));
    UINT w = 0, h = 0;
    frame->GetSize(&w, &h);
    f.width = static_cast<int>(w);
    f.height = static_cast<int>(h);
    // Example: a delay of 5 hundredths becomes 50 ms; a missing delay becomes 0.
    f.delayMs = static_cast<int>(readNumber(frameData.Get(), L"/grctlext/Delay").value_or(0)) * 10;
    const unsigned disposal = readNumber(frameData.Get(), L"/grctlext/Disposal").value_or(0);
    // Values 4 to 7 are stored as 0.
    f.disposal = disposal <= 3 ? static_cast<int>(disposal) : 0;
    reader->frames_.push_back(f);
  }
  // Without a readable screen descriptor the screen is what the frames cover.
  if (reader->width_ <= 0 || reader->height_ <= 0) {
    for (const Frame& f : reader->frames_) {
      reader->width_ = std::max(reader->width_, f.left + f.width);
      reader->height_ = std::max(reader->height_, f.top + f.height);
    }
  }
  return reader;
}

// An index outside frames_ is refused even if the decoder reports more frames.
std::optional<Bitmap32> GifReader::DecodeFrame(int index) {
  if (index < 0 || index >= static_cast<int>(frames_.size())) return std::nullopt;
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(com_->decoder->GetFrame(static_cast<UINT>(index), &frame))) return std::nullopt;
  ComPtr<IWICBitmapSource> converted;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), &converted))) return std::nullopt;
  UINT width = 0, height = 0;
  if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) return std::nullopt;
  // Dividing instead of multiplying keeps width * height from overflowing UINT. Example:
  // 20000x20000 is refused, since 20000 > 268435456 / 20000 = 13421. The bound also keeps stride *
  // height within UINT.
  if (width > kMaxPixels / height) return std::nullopt;
  Bitmap32 bitmap(static_cast<int>(width), static_cast<int>(height));
  // Rows are copied with no padding, each width * 4 bytes.
  const UINT stride = width * 4;
  if (FAILED(converted->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(bitmap.data()))))
    return std::nullopt;
  return bitmap;
}

}  // namespace platform
