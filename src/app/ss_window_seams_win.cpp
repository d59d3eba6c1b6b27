#include "app/ss_window.h"

#include <string>

#include "app/trace.h"
#include "package/temp_files.h"

// The places where later parts of the program plug in. Each does nothing yet (or the least that
// keeps every mode starting and closing cleanly without a package).

bool TSSWindow::AllowPresentation() const { return Package_.header.AllowPresentation; }
bool TSSWindow::FlashPlayerNeeded() const { return Package_.header.FlashPlayerSize > 0; }
bool TSSWindow::DisableTwoMonitors() const { return Package_.header.DisableTwoMonitors; }
int TSSWindow::BannerSize() const { return Package_.header.BannerSize; }
void TSSWindow::SizeShowImage(int, int) {}
void TSSWindow::CreateShowPictures() {}
void TSSWindow::PreparePanelPreview() {
  if (ConfigPanel_) ConfigPanel_->PreparePreview();
}

// In the folder the show's files were made in (beside History when that exists).
void TSSWindow::DeleteTempFile(const wchar_t* name) { DeleteFileW((GetTempFolder() / name).c_str()); }

void TSSWindow::DeleteShowFiles() {
  for (const std::filesystem::path& file : ShowTempFiles(GetTempFolder(), Package_)) DeleteFileW(file.c_str());
}

void TSSWindow::ReleaseShowPictures() {
  Trace(L"Freeing backg");
  Trace(L"Freeing gifbackg");
  Trace(L"Freeing bgimg");
  Trace(L"Freeing logo");
  Trace(L"Freeing MemImage");
}

