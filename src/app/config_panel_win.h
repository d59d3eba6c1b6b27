#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/picture_box_win.h"
#include "core/bitmap32.h"
#include "platform/dpi.h"
#include "platform/handles.h"
#include "platform/panel.h"
#include "settings/interface_texts.h"
#include "settings/panel_values.h"
#include "settings/show_settings.h"
#include "trans/transition_engine.h"
#include "trans/window_target_win.h"

// The parts of the main window's design that hold the panel.
struct ConfigPanelParts {
  platform::Panel& cfgBox;
  platform::Panel& bannerStrip;   // BannerPlaceHolderPanel
  platform::Panel& bannerFrame;   // PanelWebBanner
  platform::Panel& controlsArea;  // ConfigControlsPanel
};

// What the panel's buttons and links ask of the main window.
struct ConfigPanelActions {
  std::function<void()> about, website, banner, productLink, playlistEditor, close;
};

// What the package decides about the panel's shape when it opens.
struct ConfigPanelOpening {
  bool websiteVisible = false;
  std::array<bool, 5> hiddenPages{};
  bool hasBanner = false;
  bool bannerClickable = false;
  bool allowCustomPlaylist = false;
  int melodyCount = 0;
  int monitorCount = 1;
};

// The configuration panel: five pages of real Windows controls on the main window's CfgBox,
// the banner, the live effect preview and the buttons. It holds the settings in its controls
// from the opening until the window closes.
class ConfigPanel {
 public:
  static constexpr UINT_PTR kPreviewTimerId = 2;

  // The panel is made at `dpi`, the DPI of the form's monitor.
  ConfigPanel(HWND form, ConfigPanelParts parts, trans::TransitionEngine& engine, ConfigPanelActions actions, int dpi);
  ~ConfigPanel();
  ConfigPanel(const ConfigPanel&) = delete;
  ConfigPanel& operator=(const ConfigPanel&) = delete;

  const platform::Scale& scale() const { return scale_; }
  HFONT font() const { return static_cast<HFONT>(font_.get()); }

  // Every replaceable caption through the interface texts.
  void RenameFormControls(const InterfaceTexts& texts);
  void ShowBanner(Bitmap32 picture);
  // The settings in force into the controls.
  void PutSettings(const TShowSettings& s);
  // The package's shape rules; returns the client height the window takes, in pixels.
  int Open(const ConfigPanelOpening& opening);
  // The preview box shows the second sample picture; the preview timer runs from now on.
  void PreparePreview();
  // The settings as the controls show them.
  TShowSettings Settings() const;
  bool opened() const { return opening_.has_value(); }
  // The opened panel is made again at another DPI, as it would have opened there, showing what it
  // showed (settings, page, chosen effect, preview, focus). Returns the client height it takes.
  int Rescale(int dpi);

  // Notifications of the panel's controls, passed up by its panels; nothing when not ours.
  std::optional<LRESULT> handleControlMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void tmrPreviewTransTimer();
  HWND pages() const { return pageControl_; }
  // The control that gets the focus when the window is activated: the tabs at first.
  HWND focusControl() const { return focusControl_ ? focusControl_ : pageControl_; }

 private:
  struct Controls;

  void CreateControls();
  void DestroyControls();
  void stopPreview();
  HWND controlWithId(int id) const;
  void CreatePage(int index, HWND page);
  HWND add(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int x, int y, int w, int h,
           int id = 0, DWORD exStyle = 0);
  void showPage(int tabIndex);
  void onCommand(int id, int code, HWND control);

  void rbSizeResizeClick();
  void rbPosCenterClick();
  void rbSequentialClick();
  void btnSelectAllClick();
  void btnSelectNoneClick();
  void lbEffectsClick();
  void cbExitKeyboardClick(int id);
  void toggleEffect(int index);
  void drawEffect(const DRAWITEMSTRUCT& item);
  void arrangePlaylistGroup(int height);
  void setPlaylistGroupHeight(int height);
  static LRESULT CALLBACK effectListProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

  HWND form_;
  ConfigPanelParts parts_;
  trans::TransitionEngine& engine_;
  ConfigPanelActions actions_;
  platform::Scale scale_;
  platform::GdiObject font_;
  std::unique_ptr<Controls> c_;
  std::optional<InterfaceTexts> texts_;
  std::optional<ConfigPanelOpening> opening_;
  // Holds the tabs, the pages and the buttons, and takes them all along when it goes.
  std::unique_ptr<platform::Panel> body_;
  HWND pageControl_ = nullptr;
  HWND focusControl_ = nullptr;
  std::array<std::unique_ptr<platform::Panel>, 5> pages_;
  std::vector<int> tabPages_;  // page index of each tab
  std::unique_ptr<PictureBox> banner_;
  std::unique_ptr<PictureBox> previewBox_;
  std::unique_ptr<trans::WindowTarget> previewTarget_;
  Bitmap32 ImgPT1, ImgPT2;
  bool PreviewRequested = false;
  bool PreviewToSecond = false;
  bool keyChoosing_ = false;  // the effect list is handling a key
  int sizeTag_ = 0, positionTag_ = 0, orderTag_ = 0;
  int playlistGroupHeight_ = 0;
  platform::WindowTimer tmrPreviewTrans;
};
