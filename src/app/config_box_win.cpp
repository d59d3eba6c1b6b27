#include <filesystem>

#include "app/about_window_win.h"
#include "app/panel_links.h"
#include "app/playlist_window_win.h"
#include "app/ss_window.h"
#include "package/temp_files.h"
#include "platform/dialog_keys.h"
#include "platform/picture_reader.h"
#include "platform/shell_open.h"
#include "platform/text.h"
#include "sound/custom_playlist.h"

// The main window's side of the configuration panel: its creation and opening, the banner, the
// interface texts, and the buttons and links that lead out of the panel.

namespace {

// The maker's product page; the design keeps the link hidden in this program.
constexpr wchar_t kProductLink[] = L"http://www.vistamoor.com/lumivane/?refid=scr";

}  // namespace

void TSSWindow::CreateConfigPanel() {
  ConfigPanelActions actions;
  actions.about = [this] { btnAboutClick(); };
  actions.website = [this] { btnWebsiteClick(); };
  actions.banner = [this] { imgBannerClick(); };
  actions.productLink = [this] { LinkClick(); };
  actions.playlistEditor = [this] { btnPlaylistEditorClick(); };
  actions.close = [this] { btnCloseClick(); };
  ConfigPanel_ = std::make_unique<ConfigPanel>(
      handle(), ConfigPanelParts{*CfgBox, *BannerPlaceHolderPanel, *PanelWebBanner, *ConfigControlsPanel}, engine_,
      std::move(actions), platform::WindowDpi(handle()));
}

void TSSWindow::OpenConfigPanel() {
  const TPackageHeader& h = Package_.header;
  ConfigPanel_->PutSettings(Settings_);
  ConfigPanelOpening opening;
  opening.websiteVisible = !Package_.strings[psWebsiteUrl].empty();
  opening.hiddenPages = {h.HideGeneralTab, h.HidePositionTab, h.HideEffectsTab, h.HideSoundTab, h.HideBehaviorTab};
  opening.hasBanner = BannerSize() > 0;
  opening.bannerClickable = !Package_.strings[psBannerLink].empty();
  opening.allowCustomPlaylist = h.AllowCustomPlaylist;
  opening.melodyCount = h.MelodyCount;
  opening.monitorCount = GetSystemMetrics(SM_CMONITORS);
  const int clientHeight = ConfigPanel_->Open(opening);
  setClientSize(CfgBox->width(), clientHeight);
  platform::enableDialogKeys(handle(), ConfigPanel_->pages());
  keepControlFocus(ConfigPanel_->focusControl());
}

// On a monitor of another DPI the panel is made again as if it had opened there; the window goes
// where the system suggests, around the panel's new size.
void TSSWindow::PreparePanelPreview() {
  if (ConfigPanel_) ConfigPanel_->PreparePreview();
}

void TSSWindow::RescaleConfigPanel(int dpi, const RECT& suggested) {
  const int clientHeight = ConfigPanel_->Rescale(dpi);
  platform::enableDialogKeys(handle(), ConfigPanel_->pages());
  keepControlFocus(ConfigPanel_->focusControl());
  setClientBounds(suggested.left, suggested.top, CfgBox->width(), clientHeight);
}

// The banner is a stored member; any failure leaves the banner frame empty.
void TSSWindow::LoadBannerImage(const ::Package& package) {
  if (!ConfigPanel_ || package.header.BannerSize <= 0) return;
  const std::filesystem::path file = GetTempFolder() / "SSIMGkk.BMP";
  const bool extracted =
      ExtractOwnMember(ownFileName(), SectionMember(package.layout, package.header, Section::Banner), file);
  std::optional<Bitmap32> picture = extracted ? platform::ReadPicture(file.wstring()) : std::nullopt;
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  if (picture) ConfigPanel_->ShowBanner(std::move(*picture));
}

void TSSWindow::RenameFormControls(const std::string& interfaceTexts) {
  Texts_ = ParseInterfaceTexts(interfaceTexts, "Screen Saver");
  if (ConfigPanel_) ConfigPanel_->RenameFormControls(Texts_);
}

void TSSWindow::btnAboutClick() {
  TAboutWindow about(handle(), Texts_);
  about.ShowModal({Package_.strings[psTitle], Package_.strings[psAboutText], Package_.strings[psWebsiteUrl]});
}

void TSSWindow::btnWebsiteClick() {
  // The address keeps its scheme for the rest of the run.
  std::string& url = Package_.strings[psWebsiteUrl];
  url = websiteAddress(url);
  platform::OpenWithShell(platform::ansiToWide(url), handle(), SW_SHOWNORMAL);
}

void TSSWindow::imgBannerClick() {
  const std::string& link = Package_.strings[psBannerLink];
  if (!link.empty()) platform::OpenWithShell(platform::ansiToWide(link), nullptr, SW_SHOWDEFAULT);
}

void TSSWindow::LinkClick() { platform::OpenWithShell(kProductLink, handle(), SW_SHOWNORMAL); }

void TSSWindow::btnPlaylistEditorClick() {
  const std::string& title = Package_.strings[psTitle];
  TPlaylistWindow editor(handle(), Texts_, platform::ansiToWide(title));
  const std::vector<std::wstring> rows = editor.ShowModal(LoadCustomPlayList(title));
  // The list is stored whichever way the editor was closed.
  SaveCustomPlayList(title, rows);
}

void TSSWindow::btnCloseClick() { close(); }
