#include "app/ss_window.h"

#include "app/trace.h"
#include "package/temp_files.h"
#include "platform/dialog_keys.h"

// The orderly end of every mode, in its fixed order. It runs once.
void TSSWindow::FormClose() {
  if (closeHandled_) return;
  closeHandled_ = true;

  Trace(L"Form CLose");
  Trans.stop = true;
  Timer.reset();
  // No worker may draw into the closing window or call back into the show after this.
  engine_.shutdown();
  // The picture decoded ahead is dropped and its thread joined before anything it reads goes.
  if (Show_) Show_->Slideshow().StopPrefetch();
  // A playing movie stops and its control goes with the window's last shown item.
  if (Show_) Show_->CloseMediaItem();
  FlashTimer.reset();
  FFlash.reset();
  hide();
  ShowMouseCursor(true);

  DeleteTempFile(L"SSDATA.DAT");

  ScreenSaver.reset();
  Trace(L"Screensaver freed");

  if (!RunState.PreviewMode) {
    Trace(L"Delete snd files");
    DeleteTrackFile();
    if (RunState.ShowRunning) {
      Trace(L"Extradata exitlink stuff");
      OpenExitLink();
    } else {
      WriteSettings();
    }
  }

  if (RunState.ShowRunning) {
    try {
      ReleaseShowPictures();
    } catch (...) {
      // Releasing pictures at the end must never stop the close.
    }
    SecondWindow.reset();
  }

  // The banner belongs to the end of a show, not to the configuration panel.
  if (RunState.ShowRunning && !RunState.PreviewMode && !Trans.running) DisplayExitBanner();
  // Nothing of the show stays in the temporary folder, whatever its items were.
  if (RunState.ShowRunning) DeleteShowFiles();

  application_.Terminate();
}

void TSSWindow::FormDestroy() {
  platform::disableDialogKeys(handle());
  printScreenKey_.reset();
  ctrlAltPrintScreenKey_.reset();
}

// In the folder the show's files were made in (beside History when that exists).
void TSSWindow::DeleteTempFile(const wchar_t* name) { DeleteFileW((GetTempFolder() / name).c_str()); }

void TSSWindow::DeleteShowFiles() {
  for (const std::filesystem::path& file : ShowTempFiles(GetTempFolder(), Package_)) DeleteFileW(file.c_str());
}

// The show's pictures are freed with the show; the trace marks the step for a debugger.
void TSSWindow::ReleaseShowPictures() {
  Trace(L"Freeing backg");
  Trace(L"Freeing gifbackg");
  Trace(L"Freeing bgimg");
  Trace(L"Freeing logo");
  Trace(L"Freeing MemImage");
}
