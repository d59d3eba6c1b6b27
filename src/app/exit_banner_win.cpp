#include <filesystem>
#include <optional>

#include "app/exit_window_win.h"
#include "app/ss_window.h"
#include "app/web_links.h"
#include "app/web_links_win.h"
#include "package/temp_files.h"
#include "platform/picture_reader.h"
#include "platform/text.h"

// The end of a show: the exit link and the exit banner, each at most once per run.

void TSSWindow::OpenExitLink() {
  const std::string& link = Package_.strings[psExitLink];
  if (link.empty()) return;
  OpenExitLinkAddress(platform::ansiToWide(link));
}

void TSSWindow::DisplayExitBanner() {
  if (exitBannerShown_ || !packageRead_) return;
  const TPackageHeader& h = Package_.header;
  if (h.ExitBannerPackedSize <= 0) return;
  exitBannerShown_ = true;
  try {
    const std::filesystem::path file = TempFilePath(GetTempFolder(), kExitBannerFilePrefix, h.ExitBannerExt);
    std::optional<Bitmap32> picture;
    if (ExtractOwnMember(ownFileName(), SectionMember(Package_.layout, h, Section::ExitBanner), file))
      picture = platform::ReadPicture(file.wstring());
    DeleteFileW(file.c_str());
    if (!picture || picture->empty()) return;  // a banner that cannot be read is left out
    const Rect bounds = ExitBannerBounds(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), picture->width(),
                                         picture->height());
    TExitWindow window(application_.Handle(), std::move(*picture), bounds,
                       platform::ansiToWide(Package_.strings[psExitBannerLink]));
    window.ShowModal();
  } catch (...) {
    // The banner is skipped; the program ends as without one.
  }
}
