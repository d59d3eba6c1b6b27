#include <filesystem>
#include <optional>

#include "app/ss_window.h"
#include "package/package_reader.h"
#include "package/temp_files.h"
#include "platform/picture_reader.h"
#include "trans/window_target_win.h"

// The preview mode: the package's preview picture stretched over the small window.

namespace {

// The preview member is a BMP; anything else leaves the window black.
bool isBmpFile(const std::filesystem::path& file) {
  std::unique_ptr<FileByteSource> source = FileByteSource::Open(file);
  char magic[2] = {};
  return source && source->size() >= 2 && source->read(0, magic, 2) && magic[0] == 'B' && magic[1] == 'M';
}

}  // namespace

void TSSWindow::LoadPreviewImage() {
  const std::filesystem::path own = ownFileName();
  std::optional<TPackageHeader> header;
  std::optional<PackageLayout> layout;
  if (std::unique_ptr<FileByteSource> source = FileByteSource::Open(own)) {
    header = ReadTrailer(*source);
    if (header) layout = ComputeLayout(*header, source->size());
  }  // the program's file is closed here in every case
  if (!header || !layout || header->PreviewSize <= 0) return;
  const std::filesystem::path file = TempFilePath(GetTempFolder(), kPreviewFileName);
  std::optional<Bitmap32> picture;
  if (ExtractOwnMember(own, SectionMember(*layout, *header, Section::Preview), file) && isBmpFile(file))
    picture = platform::ReadPicture(file.wstring());
  DeleteFileW(file.c_str());
  if (!picture || picture->empty()) return;
  previewPicture_ = std::move(picture);
  InvalidateRect(handle(), nullptr, TRUE);
}

void TSSWindow::PaintPreview() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle(), &paint);
  RECT client{};
  GetClientRect(handle(), &client);
  if (dc) trans::DrawBitmapToDC(dc, *previewPicture_, previewPicture_->bounds(), Rect{0, 0, client.right, client.bottom});
  EndPaint(handle(), &paint);
}
