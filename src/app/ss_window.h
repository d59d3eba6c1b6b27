#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/application.h"
#include "app/config_panel_win.h"
#include "app/image_form_win.h"
#include "app/presentation_bar_win.h"
#include "app/run_state.h"
#include "app/show_runtime_win.h"
#include "app/show_sound_win.h"
#include "core/bitmap32.h"
#include "core/random.h"
#include "package/package_reader.h"
#include "settings/interface_texts.h"
#include "settings/show_settings.h"
#include "platform/flash_control.h"
#include "platform/form.h"
#include "platform/handles.h"
#include "screensaver/screen_saver.h"
#include "trans/fine_step_clock_win.h"
#include "trans/transition_engine.h"
#include "trans/transition_target.h"
#include "trans/window_dispatcher_win.h"

// The full path of the program's own file (the template with its package).
std::wstring ownFileName();

// What ReadData reads: everything for the show, or the panel's values for the configuration.
enum class TReadDataFlavour { rdShow, rdConfigure };

// The main window: owns the screen-saver component, the panels, the timers and the show, and
// carries every run mode through its handlers. Its design, its start in each mode and its
// message routing are in ss_window_win.cpp; each other part is in the file named below beside it.
class TSSWindow : public platform::Form {
 public:
  static constexpr int kDesignClientWidth = 637;
  static constexpr int kDesignClientHeight = 541;
  // Ids of the window's timers.
  static constexpr UINT_PTR kShowTimerId = 1;
  static constexpr UINT_PTR kFlashTimerId = 4;
  static constexpr UINT_PTR kPresPanelHideTimerId = 5;
  static constexpr UINT kFlashTimerInterval = 100;

  // Builds the window from its design, then runs FormCreate.
  explicit TSSWindow(TApplication& application);
  ~TSSWindow() override;

  TRunState RunState;

 private:
  // Declared first: the engine's worker posts to the dispatcher until the engine is gone.
  trans::WindowDispatcher dispatcher_;
  // A transition's steps sleep on a fine timer, held while the transition runs.
  trans::TransitionEngine engine_{dispatcher_, clockSeed, trans::MakeFineStepClock};

 public:
  trans::TransitionFlags& Trans = engine_.flags();  // Trans.stop doubles as "finishing"

  // Components of the design.
  platform::Panel* CfgBox = nullptr;
  platform::Panel* BannerPlaceHolderPanel = nullptr;
  platform::Panel* PanelWebBanner = nullptr;
  platform::Panel* ConfigControlsPanel = nullptr;
  platform::Panel* Panel3 = nullptr;
  platform::Panel* PanelDisplay = nullptr;
  PresentationBar* PresPanel = nullptr;
  std::unique_ptr<screensaver::TScreenSaver> ScreenSaver;
  std::unique_ptr<platform::TShockwaveFlash> FFlash;
  std::unique_ptr<ImageForm> SecondWindow;
  bool FShowDirect = false;

  // The handlers of the design.
  void FormCreate();
  void FormShow();
  void FormHide();
  void FormClose();
  void FormDestroy();
  void ScreenSaverMainSaverActive(screensaver::TScreenSaver& sender);
  void ScreenSaverPreviewActive(screensaver::TScreenSaver& sender);
  void ScreenSaverConfigBoxActive(screensaver::TScreenSaver& sender);

  // The configuration panel's parts that live in the window: its banner, its texts, its buttons
  // and links.
  void LoadBannerImage(const ::Package& package);
  void RenameFormControls(const std::string& interfaceTexts);
  void btnAboutClick();
  void btnWebsiteClick();
  void imgBannerClick();
  void LinkClick();
  void btnPlaylistEditorClick();
  void btnCloseClick();

  // Shows or hides the cursor by one step of the system's counter when the request changes.
  void ShowMouseCursor(bool show);

  // The input hook, and the one way the show ends.
  void DeactivateScrSaver(MSG& message, bool& handled);
  void FinishScreenSaver(bool finish);
  void Suspend();
  void Resume();

  // The presentation's actions and its bar's hide timer.
  void ActPlayExecute();
  void ActPauseExecute();
  void ActBackExecute();
  void ActNextExecute();
  void ActCloseExecute();
  void PresPanelHideTimerTimer();

  // F2: the picture on screen becomes the desktop wallpaper.
  void SetCurrentImageAsWallpaper();

 protected:
  void onShow() override { FormShow(); }
  void onHide() override { FormHide(); }
  void onClose() override { FormClose(); }
  void onDestroy() override { FormDestroy(); }
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateDesign();
  void CreateSecondWindow();
  void RegisterPrintScreenHotKeys();

  // Reading the package and the settings, and writing the settings back (read_data_win.cpp);
  // false = failed and termination requested. What the package asks of the window follows
  // from its header.
  bool ReadData(TReadDataFlavour flavour);
  void WriteSettings();
  bool AllowPresentation() const { return Package_.header.AllowPresentation; }
  bool FlashPlayerNeeded() const { return Package_.header.FlashPlayerSize > 0; }
  bool DisableTwoMonitors() const { return Package_.header.DisableTwoMonitors; }
  int BannerSize() const { return Package_.header.BannerSize; }

  // The preview mode's picture (preview_win.cpp).
  void LoadPreviewImage();
  void PaintPreview();

  // The configuration panel (config_box_win.cpp).
  void CreateConfigPanel();
  void OpenConfigPanel();
  void RescaleConfigPanel(int dpi, const RECT& suggested);
  void PreparePanelPreview();

  // The show (show_window_win.cpp) and its presentation bar (presentation_win.cpp).
  void InstallInputHook();
  void StartShow();
  void SetShowTimer(bool enabled, int intervalMs);
  void SetFlashTimer(bool enabled);
  void SetGifTimer(bool enabled, int intervalMs);
  void PaintShow();
  void ShowPresentationBar();
  void ExecutePresAction(show::PresAction action);
  void UpdatePresActions();

  // The media players (media_players_win.cpp): the music, and every player stopped at the end
  // of the show, their temporary files deleted (never the user's own music).
  void StartMusic();
  void StopMediaPlayers();
  void DeleteTrackFile();
  // The user's own playlist when it is chosen.
  std::optional<std::vector<std::filesystem::path>> OwnPlaylist() const;

  // The end of the show and of every mode (exit_banner_win.cpp, close_sequence_win.cpp).
  void OpenExitLink();
  void DisplayExitBanner();
  void DeleteTempFile(const wchar_t* name);
  void DeleteShowFiles();
  void ReleaseShowPictures();

  // F2 (wallpaper_win.cpp): writes the five wallpaper values and tells the system.
  void SetWallpaper(const std::wstring& fileName, int style, int originX, int originY);

  TApplication& application_;
  ::Package Package_;
  TShowSettings Settings_;
  std::optional<Bitmap32> backgroundPicture_;
  std::optional<Bitmap32> logo_;
  Bitmap32 background_;
  std::unique_ptr<ShowSound> Sound_;
  std::unique_ptr<ShowRuntime> Show_;
  std::unique_ptr<ConfigPanel> ConfigPanel_;
  InterfaceTexts Texts_;
  bool packageRead_ = false;
  int showTimerInterval_ = 5000;
  bool showSeen_ = false;  // the show has painted: its first item's time runs from then
  CursorVisibility cursor_;
  Random random_;
  platform::WindowTimer Timer;
  platform::WindowTimer GifTimer;
  static constexpr UINT_PTR kGifTimerId = 2;
  platform::WindowTimer PresPanelHideTimer;
  std::unique_ptr<PresentationBar> presBar_;
  show::PresentationBarState presBarState_;
  Point lastMovePos_;  // where the pointer went with its latest move
  platform::WindowTimer FlashTimer;  // 100 ms while a movie's end is watched
  platform::HotKey printScreenKey_;
  platform::HotKey ctrlAltPrintScreenKey_;
  bool closeHandled_ = false;
  bool exitBannerShown_ = false;             // once per run
  std::optional<Bitmap32> previewPicture_;  // the preview mode's picture
};
