/*
 * Builds the main window and picks the run mode it serves: preview, show, presentation or
 * configuration. The constructor lays out the design (panels, presentation bar, screen-saver
 * component with its handlers), then FormCreate reads the RunState flags those handlers set to
 * choose a branch. In the show branch the package is read first, because the Flash, presentation
 * and monitor decisions all depend on its header. handleMessage routes control messages to the
 * configuration panel and timers by id to the panel, the show or the presentation bar, and paints
 * whatever the window holds.
 */
#include "app/ss_window.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/panel_layout.h"
#include "platform/ole.h"
#include "platform/resource_log.h"
#include "screensaver/command_line.h"
#include "show/monitor_layout.h"

namespace {

constexpr wchar_t kMainWindowClass[] = L"SSSMainWindow";
constexpr wchar_t kSecondWindowClass[] = L"SSSSecondWindow";
constexpr COLORREF clBlack = RGB(0, 0, 0);
constexpr int kHotKeyPrintScreen = 1;
constexpr int kHotKeyCtrlAltPrintScreen = 2;

// Called once per monitor; returning TRUE keeps the enumeration going. If GetMonitorInfoW fails,
// dwFlags stays zero and the monitor counts as not primary.
BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT rect, LPARAM param) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  reinterpret_cast<std::vector<show::MonitorInfo>*>(param)->push_back(
      {{rect->left, rect->top, rect->right, rect->bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  return TRUE;
}

// The system's monitor list, in its own order.
std::vector<show::MonitorInfo> monitorList() {
  std::vector<show::MonitorInfo> monitors;
  EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace

// GetModuleFileNameW returns the buffer size when the path was cut short, so the buffer doubles
// until the length fits: a 300-character path gives 260 on the first call, then 300 with a
// 520-character buffer, and the string is trimmed to 300.
std::wstring ownFileName() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// FormCreate uses ScreenSaver, PresPanel and PanelDisplay, so the design must exist first.
TSSWindow::TSSWindow(TApplication& application) : application_(application) {
  CreateDesign();
  FormCreate();
}

TSSWindow::~TSSWindow() {
  // No preview transition may outlive the panel it draws into.
  engine_.shutdown();
  FFlash.reset();  // while its window's parent still exists
  // The screen-saver component and the second window are released while the main window still
  // exists; destroy() comes last.
  ScreenSaver.reset();
  SecondWindow.reset();
  destroy();
}

void TSSWindow::CreateDesign() {
  createForm(kMainWindowClass, L"Screen Saver", kDesignClientWidth, kDesignClientHeight, clBlack,
             application_.Handle());
  const COLORREF clBtnFace = GetSysColor(COLOR_BTNFACE);
  // The panel's parts, as large as the DPI of the window's monitor asks; the configuration panel
  // places them again when it opens.
  const PanelParts parts = panelParts(true, platform::WindowDpi(handle()));
  // Each part gets its bounds from the DPI-scaled layout and the button-face colour.
  auto part = [&](const wchar_t* name, HWND parent, const Rect& r) {
    return &addPanel(name, parent, r.left, r.top, r.width(), r.height(), clBtnFace);
  };
  CfgBox = part(L"CfgBox", handle(), parts.box);
  BannerPlaceHolderPanel = part(L"BannerPlaceHolderPanel", CfgBox->handle(), parts.bannerStrip);
  PanelWebBanner = part(L"PanelWebBanner", BannerPlaceHolderPanel->handle(), parts.bannerFrame);
  ConfigControlsPanel = part(L"ConfigControlsPanel", CfgBox->handle(), parts.controlsArea);
  // Unlike the parts above, Panel3 keeps fixed design coordinates, and PanelDisplay starts with
  // zero size.
  Panel3 = &addPanel(L"Panel3", ConfigControlsPanel->handle(), 408, 8, 97, 73, clBlack);
  PanelDisplay = &addPanel(L"PanelDisplay", handle(), 0, 0, 0, 0, clBlack);
  presBar_ = std::make_unique<PresentationBar>(handle(), show::PresentationBarLayout(platform::WindowDpi(handle())),
                                               [this](show::PresAction action) { ExecutePresAction(action); });
  PresPanel = presBar_.get();

  // Loaded is called only after every handler is assigned. The password handler only sets a flag
  // in RunState.
  ScreenSaver = std::make_unique<screensaver::TScreenSaver>(*this, application_);
  ScreenSaver->AutoEnable = false;
  ScreenSaver->ConfigurationBoxStyle = screensaver::TConfigBoxStyle::cbsPanel;
  ScreenSaver->ConfigurationBoxPanel = CfgBox;
  ScreenSaver->OnPreviewActive = [this](auto& sender) { ScreenSaverPreviewActive(sender); };
  ScreenSaver->OnMainSaverActive = [this](auto& sender) { ScreenSaverMainSaverActive(sender); };
  ScreenSaver->OnConfigBoxActive = [this](auto& sender) { ScreenSaverConfigBoxActive(sender); };
  ScreenSaver->OnPasswordSet = [this](auto&) { RunState.PasswordSettingMode = true; };
  ScreenSaver->Loaded();
}

void TSSWindow::FormCreate() {
  // A presentation file name starts the main saver directly, places the bar from the screen size
  // and hides the cursor.
  if (screensaver::isPresentationFileName(ownFileName())) {
    ScreenSaver->StartMainSaver();
    RunState.PresentationMode = true;
    Point bar = presentationBarPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                        PresPanel->width(), PresPanel->height());
    PresPanel->setBounds(bar.x, bar.y, PresPanel->width(), PresPanel->height());
    ShowMouseCursor(false);
  } else {
    ScreenSaver->Activate();
    RunState.PresentationMode = false;
  }
  // No taskbar button for the program.
  SetWindowLongW(application_.Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);

  // The show branch runs in this order: reseed, read the package, optionally create the Flash
  // control, hook input, decide on two monitors, start the music, then start the show, which
  // receives the second window and the monitor mode.
  if (RunState.ShowRunning) {
    FShowDirect = true;
    if (RunState.PreviewMode) {
      setColor(clBlack);
      LoadPreviewImage();
    } else {
      random_.reseed(clockSeed());
      if (ReadData(TReadDataFlavour::rdShow)) {
        if (RunState.PresentationMode && !AllowPresentation()) {
          // A presentation whose package forbids it ends the program before anything of the show
          // is created.
          application_.Terminate();
        } else {
          if (FlashPlayerNeeded()) {
            FFlash = platform::createFlashControl(PanelDisplay->handle());  // hidden
            try {
              FFlash->setMenu(false);
            } catch (const platform::EOleError& e) {
              throw platform::EOleSysError(e.what());  // a control that fails here is as good as none
            }
          }
          InstallInputHook();
          // This is decided before StartShow, which receives SecondWindow and the dual-monitor
          // flag.
          RunState.DualMonitor = show::UseDualMonitor(monitorList(), DisableTwoMonitors());
          if (RunState.DualMonitor) CreateSecondWindow();
          StartMusic();
          StartShow();
        }
      }
    }
  } else {
    // Without a running show, only the configuration panel's preview is prepared.
    PreparePanelPreview();
  }
  RegisterPrintScreenHotKeys();
}

void TSSWindow::CreateSecondWindow() {
  const std::optional<Rect> bounds = show::SecondWindowBounds(monitorList());
  // Without usable bounds the show falls back to one monitor, so StartShow gets no second window.
  if (!bounds) {
    RunState.DualMonitor = false;
    return;
  }
  SecondWindow = std::make_unique<ImageForm>();
  SecondWindow->createForm(kSecondWindowClass, L"", bounds->width(), bounds->height(), clBlack, application_.Handle());
  SecondWindow->setBorderStyle(platform::BorderStyle::bsNone);
  SecondWindow->setBounds(bounds->left, bounds->top, bounds->width(), bounds->height());
  SecondWindow->show();
}

// While the program runs, PrintScreen and Ctrl+Alt+PrintScreen are held here and do nothing, so
// the system's screen capture does not see them.
void TSSWindow::RegisterPrintScreenHotKeys() {
  printScreenKey_ = platform::HotKey(handle(), kHotKeyPrintScreen, 0, VK_SNAPSHOT);
  ctrlAltPrintScreenKey_ = platform::HotKey(handle(), kHotKeyCtrlAltPrintScreen, MOD_CONTROL | MOD_ALT, VK_SNAPSHOT);
}

void TSSWindow::ScreenSaverMainSaverActive(screensaver::TScreenSaver&) { RunState.ShowRunning = true; }

// Preview also counts as the main saver, so ShowRunning is set too and FormCreate takes its
// preview branch.
void TSSWindow::ScreenSaverPreviewActive(screensaver::TScreenSaver& sender) {
  RunState.PreviewMode = true;
  ScreenSaverMainSaverActive(sender);
}

void TSSWindow::ScreenSaverConfigBoxActive(screensaver::TScreenSaver&) {
  CreateConfigPanel();
  // When the read fails, the panel stays closed.
  if (!ReadData(TReadDataFlavour::rdConfigure)) return;
  OpenConfigPanel();
}

void TSSWindow::FormShow() {
  POINT cursor{};
  GetCursorPos(&cursor);
  // This is the baseline that later mouse-move input is compared against.
  RunState.LastCursorPos = Point{cursor.x, cursor.y};
}

// Hiding the window removes the input hook, so exit input is no longer examined.
void TSSWindow::FormHide() { application_.OnMessage = nullptr; }

void TSSWindow::ShowMouseCursor(bool show) {
  // The cursor object returns a step only when the request changes, so ShowCursor's system counter
  // moves by one at a time.
  int step = cursor_.request(show);
  if (step != 0) ShowCursor(step > 0 ? TRUE : FALSE);
}

LRESULT TSSWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Both PrintScreen hot keys are swallowed here.
    case WM_HOTKEY:
      return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
      // The configuration panel gets the first chance; a result it does not give falls through to
      // the form.
      if (ConfigPanel_) {
        if (std::optional<LRESULT> result = ConfigPanel_->handleControlMessage(message, wParam, lParam)) return *result;
      }
      return Form::handleMessage(message, wParam, lParam);
    case WM_DPICHANGED:
      if (ConfigPanel_ && ConfigPanel_->opened()) {
        // HIWORD(wParam) holds the new DPI, and lParam points to the window rectangle the system
        // suggests.
        RescaleConfigPanel(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
      }
      return Form::handleMessage(message, wParam, lParam);
    case DM_GETDEFID:
      // Enter presses "Close", the panel's default button.
      if (ConfigPanel_) return MAKELRESULT(IDCANCEL, DC_HASDEFID);
      return Form::handleMessage(message, wParam, lParam);
    case WM_TIMER:
      if (ConfigPanel_ && wParam == ConfigPanel::kPreviewTimerId) {
        ConfigPanel_->tmrPreviewTransTimer();
        return 0;
      }
      if (Show_ && wParam == kShowTimerId) {
        // The item that goes stops its GIF first, so the counts are taken between two items.
        Show_->Slideshow().StopGif();
        platform::AppendResourceCounts(Show_->Slideshow().CurrentItem());
        Show_->Slideshow().TimerTimer();
        return 0;
      }
      // The presentation bar's hide timer is handled whether or not a show exists.
      if (wParam == kPresPanelHideTimerId) {
        PresPanelHideTimerTimer();
        return 0;
      }
      if (Show_ && wParam == kGifTimerId) {
        Show_->Slideshow().GifTimerTimer();
        return 0;
      }
      if (Show_ && wParam == kFlashTimerId) {
        Show_->Slideshow().FlashTimerTimer();
        return 0;
      }
      // A timer id matched by none of the checks above goes to the form.
      return Form::handleMessage(message, wParam, lParam);
    case WM_ERASEBKGND:
      if (Show_ || previewPicture_) return 1;  // the show and the preview paint every pixel
      return Form::handleMessage(message, wParam, lParam);
    case WM_PAINT:
      if (Show_) {
        PaintShow();
        // The first item is seen only from the window's first paint, after the show started: its
        // time counts from here.
        if (!std::exchange(showSeen_, true) && Timer) SetShowTimer(true, showTimerInterval_);
        return 0;
      }
      if (previewPicture_) {
        PaintPreview();
        return 0;
      }
      return Form::handleMessage(message, wParam, lParam);
    case WM_DESTROY: {
      // Also when the preview host destroys the window: the program ends with it.
      LRESULT result = Form::handleMessage(message, wParam, lParam);
      application_.Terminate();
      return result;
    }
    default:
      return Form::handleMessage(message, wParam, lParam);
  }
}
