/*
 * Connects the package reader to the player window. TSSWindow::ReadData builds PlayerReadDataHooks
 * around the window's settings, background and logo, passes them to ::ReadData, and then keeps the
 * background choices that the hooks recorded. The hooks write straight into the window's members
 * through references, so they must not outlive that call. WriteSettings stores the settings under
 * the package title, but only once a package has been read.
 */
#include <filesystem>
#include <functional>
#include <optional>

#include "app/ss_window.h"
#include "package/read_data.h"
#include "package/temp_files.h"
#include "platform/picture_reader.h"
#include "platform/text.h"
#include "settings/registry_store.h"
#include "settings/settings_io.h"
#include "show/background.h"

namespace {

// The player's side of reading the package: stored settings from the registry, the background
// and the logo made from their members, and the one failure message.
class PlayerReadDataHooks : public ReadDataHooks {
 public:
  // Keeps references to the window's members; each hook fills one of them when the reader calls
  // it.
  PlayerReadDataHooks(const std::filesystem::path& ownFile, TShowSettings& settings, Bitmap32& background,
                      std::optional<Bitmap32>& backgroundPicture, std::optional<Bitmap32>& logo, Random& random,
                      HWND window)
      : ownFile_(ownFile),
        settings_(settings),
        background_(background),
        backgroundPicture_(backgroundPicture),
        logo_(logo),
        random_(random),
        window_(window) {}

  // Does nothing unless configuration mode has set the callback.
  void ShowPanelBanner(const Package& p) override {
    if (showPanelBanner_) showPanelBanner_(p);
  }

  void ApplyInterfaceTexts(const std::string& texts) override {
    if (applyInterfaceTexts_) applyInterfaceTexts_(texts);
  }

  bool ReadStoredSettings(Package& p) override {
    // The registry values are read over settings taken from the package; only a successful read
    // replaces settings_ and writes them back into the header and strings.
    TShowSettings s = settingsFromPackage(p.header, p.strings);
    std::unique_ptr<SettingsStore> store = openRegistrySettings(p.strings[psTitle]);
    if (!readSettings(store.get(), s)) return false;
    settings_ = s;
    applySettingsToPackage(settings_, p.header, p.strings);
    return true;
  }

  void ApplySettingsAndTitle(const Package& p) override {
    // An empty title leaves the window text as it is.
    if (!p.strings[psTitle].empty()) SetWindowTextW(window_, platform::ansiToWide(p.strings[psTitle]).c_str());
  }

  bool PaintBackground(const Package& p, const std::filesystem::path& tempFolder) override {
    std::optional<Bitmap32> picture;
    // Without a packed background no picture is read, and the background is set up from the header
    // settings alone.
    if (p.header.BackgroundPackedSize > 0) {
      const std::filesystem::path file = TempFilePath(tempFolder, kBackgroundFilePrefix, p.header.BackgroundExt);
      if (!ExtractOwnMember(ownFile_, SectionMember(p.layout, p.header, Section::Background), file)) return false;
      picture = platform::ReadPicture(file.wstring());
      if (!picture) return false;  // an unreadable background picture fails the whole reading
    }
    show::BackgroundSettings s = show::BackgroundSettingsOf(p.header);
    std::optional<Bitmap32> desktop;
    // The desktop is captured at the background's size, which outside configuration mode is the
    // screen size.
    if (s.desktopBackground) desktop = CaptureScreen(background_.width(), background_.height());
    show::SetUpBackground(background_, s, random_, desktop ? &*desktop : nullptr, picture ? &*picture : nullptr);
    // Kept so that ReadData can store these choices in the header after the whole read succeeds.
    colours_ = s;
    backgroundPicture_ = std::move(picture);
    return true;
  }

  void LoadLogo(const Package& p) override {
    // The previous logo is dropped first, so a package without a logo, or a failed extraction,
    // leaves no logo at all.
    logo_.reset();
    if (p.header.LogoPackedSize <= 0) return;
    const std::filesystem::path file = TempFilePath(GetTempFolder(), kLogoFilePrefix, p.header.LogoExt);
    if (!ExtractOwnMember(ownFile_, SectionMember(p.layout, p.header, Section::Logo), file)) return;
    logo_ = MakeLogo(file, p.header.LogoTransparentColor);
  }

  void ForcePresentationExits(Package& p) override {
    // Copies the forced exit settings back into the header, so the package and the settings agree.
    forcePresentationExits(settings_);
    p.header.ExitMouseMove = settings_.ExitMouseMove;
    p.header.ExitMouseButton = settings_.ExitMouseButton;
    p.header.ExitKeyboard = settings_.ExitKeyboard;
    p.header.ExitESC = settings_.ExitESC;
  }

  void ReportFailure(const ReadFailureMessage& message) override {
    // With no owner window, MB_TASKMODAL still disables the thread's top-level windows while the
    // message is shown.
    MessageBoxW(nullptr, platform::ansiToWide(message.text).c_str(), platform::ansiToWide(message.caption).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }

  // The random colours and style drawn for the background, for the header in force.
  std::optional<show::BackgroundSettings> colours_;
  // The configuration panel's banner and texts.
  std::function<void(const Package&)> showPanelBanner_;
  std::function<void(const std::string&)> applyInterfaceTexts_;

 private:
  std::filesystem::path ownFile_;
  TShowSettings& settings_;
  Bitmap32& background_;
  std::optional<Bitmap32>& backgroundPicture_;
  std::optional<Bitmap32>& logo_;
  Random& random_;
  HWND window_;
};

}  // namespace

bool TSSWindow::ReadData(TReadDataFlavour flavour) {
  const std::filesystem::path ownFile = ownFileName();
  ReadDataOptions options;
  options.configMode = flavour == TReadDataFlavour::rdConfigure;
  options.presentationMode = RunState.PresentationMode;
  // Only the show modes get a background the size of the screen; configuration mode leaves
  // background_ as it is.
  if (!options.configMode) background_ = Bitmap32(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  PlayerReadDataHooks hooks(ownFile, Settings_, background_, backgroundPicture_, logo_, random_, handle());
  if (options.configMode) {
    // The banner and the texts belong to the configuration panel, so only that mode sets these
    // callbacks.
    hooks.showPanelBanner_ = [this](const Package& p) { LoadBannerImage(p); };
    hooks.applyInterfaceTexts_ = [this](const std::string& texts) { RenameFormControls(texts); };
  }
  // A failed read shows the cursor again and ends the application.
  if (!::ReadData(ownFile, options, Package_, hooks)) {
    ShowMouseCursor(true);
    application_.Terminate();
    return false;
  }
  packageRead_ = true;
  // The choices made in PaintBackground reach the header only after the whole read has succeeded.
  if (hooks.colours_) show::StoreBackgroundChoices(*hooks.colours_, Package_.header);
  return true;
}

void TSSWindow::WriteSettings() {
  if (!packageRead_) return;  // without a package there is no title to keep settings under
  // The panel's current values replace the ones read at start.
  if (ConfigPanel_) Settings_ = ConfigPanel_->Settings();
  std::unique_ptr<SettingsStore> store = createRegistrySettings(Package_.strings[psTitle]);
  // If no store can be created, nothing is written.
  if (store) writeSettings(Settings_, *store);
}
