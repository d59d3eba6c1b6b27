/*
 * Builds and drives the configuration panel's tabbed controls inside four host panels that the
 * main window supplies. CreateControls makes the banner, the tab control and five page panels with
 * their controls. Open then chooses which pages get tabs, lays out the host panels and shapes the
 * playlist group, while PutSettings and Settings move values between TShowSettings and the
 * controls through PanelValues. A DPI change goes through Rescale, which records what is shown,
 * rebuilds everything and restores it. The effect list is owner-drawn with a check box stored as
 * each row's item data, and choosing an effect starts a preview transition from a timer through
 * the shared engine.
 */
#include "app/config_panel_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <utility>

#include "app/panel_layout.h"
#include "app/preview_samples.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "trans/effect_names.h"

namespace {

using platform::isChecked;
using platform::setChecked;
using platform::setEnabled;
using platform::setVisible;

// Control identifiers; "Close" is the cancel button, so Esc and Enter (its default) close too.
enum : int {
  // Close takes IDCANCEL so that Esc reaches it, and onCommand treats IDOK and IDCANCEL alike.
  idPages = 100, idAbout, idWebsite, idSeconds, idSecondsSpin,
  idSequential, idRandom, idMixed, idDesktop,
  idSizeResize, idSizeResizeBig, idSizeStretch, idSizeNone, idPosCenter, idPosRandom,
  idEffects, idSelectAll, idSelectNone, idSpeed,
  idMute, idPlayBuiltIn, idPlayMyOwn, idPlaylistEditor, idLoop, idShuffle, idPlayOneRandom,
  idExitMouseMove, idExitMouseButton, idExitKeyboard, idExitEscape, idDisableDualMonitor, idLink,
  idClose = IDCANCEL,
};

// The preview size is in design units; both sample pictures and the preview box are scaled from it
// when they are created.
constexpr int kPreviewWidth = 119;
constexpr int kPreviewHeight = 95;
constexpr int kEffectRowHeight = 16;
constexpr int kPlaylistGroupTop = 58;
// WS_GROUP starts a new group for the dialog keys, so the arrow keys move only among the radio
// buttons that follow a first radio.
constexpr DWORD kGroupBox = BS_GROUPBOX | WS_GROUP;
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;

// The page captions in page order, with the interface-text key of each.
constexpr std::array<const char*, 5> kPageCaptions{"General", "Position", "Effects", "Sound", "Behavior"};

}  // namespace

// Every control handle of the panel is kept in one struct, so DestroyControls can null all of them
// at once by replacing it.
struct ConfigPanel::Controls {
  HWND btnAbout, btnWebsite, btnClose, Link;
  HWND GroupBox3, Label12, edSeconds, spinSeconds, Label13, gbOrder, rbSequential, rbRandom, rbMixed, GroupBox2,
      cbDesktop;
  HWND gbSize, rbSizeResize, rbSizeResizeBig, rbSizeStretch, rbSizeNone, Label37, gbPosition, rbPosCenter, rbPosRandom;
  HWND GroupBox9, lbEffects, btnSelectAll, btnSelectNone, GroupBox6, Label16, tbEffectSpeed, Label26;
  HWND GroupBox10, cbMute, gbPlaylist, rbPlayBuiltIn, rbPlayMyOwn, btnPlaylistEditor, cbLoop, cbShuffle,
      cbPlayOneRandom;
  HWND GroupBox12, cbExitMouseMove, cbExitMouseButton, cbExitKeyboard, cbExitEscape, gbDualMonitor,
      cbDisableDualMonitor;
};

ConfigPanel::ConfigPanel(HWND form, ConfigPanelParts parts, trans::TransitionEngine& engine, ConfigPanelActions actions,
                         int dpi)
    : form_(form),
      parts_(parts),
      engine_(engine),
      actions_(std::move(actions)),
      scale_(dpi),
      font_(platform::messageFont(scale_.dpi())),
      c_(std::make_unique<Controls>()) {
  // Every panel passes its controls' notices up, and the dialog keyboard walks into them.
  for (platform::Panel* p : {&parts_.cfgBox, &parts_.bannerStrip, &parts_.bannerFrame, &parts_.controlsArea}) {
    p->hostControls();
  }
  // A lowered frame around the banner picture.
  SetWindowLongW(parts_.bannerFrame.handle(), GWL_EXSTYLE,
                 GetWindowLongW(parts_.bannerFrame.handle(), GWL_EXSTYLE) | WS_EX_STATICEDGE);
  // SWP_FRAMECHANGED makes the new static edge take effect without moving, sizing or reordering
  // the frame.
  SetWindowPos(parts_.bannerFrame.handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  CreateControls();
}

ConfigPanel::~ConfigPanel() { DestroyControls(); }

// No transition may draw into a preview box that goes: a running one stops at once.
void ConfigPanel::stopPreview() {
  // The timer goes first so that no new preview starts. Then the stop flag is raised and the
  // worker is waited for; without the wait, a running transition could still draw into a preview
  // window being destroyed.
  tmrPreviewTrans.reset();
  engine_.flags().stop.store(true);
  engine_.waitForWorker();
}

void ConfigPanel::DestroyControls() {
  stopPreview();
  // The subclass carries this panel as its data, so it is removed while the list still exists.
  if (c_->lbEffects) RemoveWindowSubclass(c_->lbEffects, effectListProc, 0);
  previewTarget_.reset();
  previewBox_.reset();
  banner_.reset();
  for (auto& page : pages_) page.reset();
  body_.reset();
  // A value-initialized Controls holds only null handles, so the lbEffects check above sees null
  // after a destroy.
  c_ = std::make_unique<Controls>();
  pageControl_ = nullptr;
  focusControl_ = nullptr;
}

int ConfigPanel::Rescale(int dpi) {
  // Everything the user can see is read from the old controls before they go: the settings, the
  // tab, the effect selection and scroll, the focused control's identifier, whether a preview
  // timer ran, and the banner picture.
  const TShowSettings shown = Settings();
  const auto tab = static_cast<int>(SendMessageW(pageControl_, TCM_GETCURSEL, 0, 0));
  const LRESULT effect = SendMessageW(c_->lbEffects, LB_GETCURSEL, 0, 0);
  const LRESULT topEffect = SendMessageW(c_->lbEffects, LB_GETTOPINDEX, 0, 0);
  const HWND focus = GetFocus();
  const int focusId = focus && IsChild(body_->handle(), focus) ? GetDlgCtrlID(focus) : 0;
  const bool previewing = static_cast<bool>(tmrPreviewTrans);
  Bitmap32 banner = banner_->picture();

  // The rebuild follows creation's order: controls, texts, banner, settings, and then Open, which
  // sets visibility, the layout and the returned client height.
  DestroyControls();
  scale_ = platform::Scale(dpi);
  font_ = platform::messageFont(scale_.dpi());
  CreateControls();
  if (texts_) {
    // A copy is passed because RenameFormControls assigns texts_ from its argument.
    const InterfaceTexts texts = *texts_;
    RenameFormControls(texts);
  }
  ShowBanner(std::move(banner));
  PutSettings(shown);
  // Open must have run before any Rescale, because opening_ is dereferenced here; it is copied
  // since Open assigns opening_ again.
  const ConfigPanelOpening opening = *opening_;
  const int clientHeight = Open(opening);

  // tab is a tab index from TCM_GETCURSEL; -1 for no tab makes showPage hide every page.
  showPage(tab);
  SendMessageW(c_->lbEffects, LB_SETCURSEL, static_cast<WPARAM>(effect), 0);
  SendMessageW(c_->lbEffects, LB_SETTOPINDEX, static_cast<WPARAM>(topEffect), 0);
  // A preview that was running restarts from its starting picture on the new preview box.
  if (previewing) PreparePreview();
  // Identifier 0 means the focus was outside body_, so no control is sought, and the focus is
  // restored only if some window had it.
  focusControl_ = controlWithId(focusId);
  if (focus) SetFocus(focusControl());
  return clientHeight;
}

// The panel's control with that identifier, on a page or beside the pages; null for none.
HWND ConfigPanel::controlWithId(int id) const {
  if (id == 0) return nullptr;
  // The buttons are direct children of body_, but page controls are children of a page, and
  // GetDlgItem searches direct children only, so each page is tried in turn.
  if (HWND control = GetDlgItem(body_->handle(), id)) return control;
  for (const auto& page : pages_) {
    if (HWND control = GetDlgItem(page->handle(), id)) return control;
  }
  return nullptr;
}

HWND ConfigPanel::add(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int x, int y, int w,
                      int h, int id, DWORD exStyle) {
  return platform::createControl(parent, scale_, font(), {className, text, style, x, y, w, h, id, exStyle});
}

void ConfigPanel::CreateControls() {
  // The banner grows with the frame on a high-DPI screen, as the rest of the panel does.
  banner_ = std::make_unique<PictureBox>(parts_.bannerFrame.handle(), 0, 0, scale_(468), scale_(60), scale_);
  // Banner clicks stay off until Open knows whether the banner has a link.
  banner_->setOnClick([this] { actions_.banner(); }, false);

  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const RECT areaBounds = parts_.controlsArea.bounds();
  // body_ fills the controls area at its present size; Open places it again once the layout is
  // known.
  body_ = std::make_unique<platform::Panel>(L"ConfigControls", parts_.controlsArea.handle(), 0, 0,
                                            areaBounds.right - areaBounds.left, areaBounds.bottom - areaBounds.top, face);
  body_->hostControls();
  body_->setVisible(true);
  const HWND area = body_->handle();
  pageControl_ = add(area, WC_TABCONTROLW, L"", WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS | TCS_HOTTRACK | TCS_FIXEDWIDTH,
                     8, 8, 399, 281, idPages);
  // With TCS_FIXEDWIDTH every tab is 76 by 20 design units, whatever its caption.
  SendMessageW(pageControl_, TCM_SETITEMSIZE, 0, MAKELPARAM(scale_(76), scale_(20)));
  // The tab row's height depends on the font; the pages fill what the tab control leaves.
  RECT tabRow{};
  // A probe tab is inserted, measured and removed to learn where the tab row ends; the real tabs
  // are added in Open.
  TCITEMW probe{};
  probe.mask = TCIF_TEXT;
  probe.pszText = const_cast<wchar_t*>(L"General");
  SendMessageW(pageControl_, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&probe));
  SendMessageW(pageControl_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tabRow));
  SendMessageW(pageControl_, TCM_DELETEALLITEMS, 0, 0);
  RECT pageArea{0, 0, scale_(399), scale_(281)};  // in the tab control's coordinates
  SendMessageW(pageControl_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&pageArea));
  // The page top is the lower of the adjusted rectangle's top and two pixels below the tab row.
  // Example: an adjusted top of 24 with a row ending at 26 gives 28.
  pageArea.top = std::max(pageArea.top, tabRow.bottom + 2);
  // pageArea is in the tab control's coordinates, so the tab control's scaled origin of 8 is added
  // to place the pages in body_.
  const int pageLeft = scale_(8) + pageArea.left, pageTop = scale_(8) + pageArea.top;
  const int pageWidth = pageArea.right - pageArea.left, pageHeight = pageArea.bottom - pageArea.top;
  // All five pages are made, even those Open leaves without a tab. Each page's caption starts as
  // its English name, and Open reads those captions back as tab texts.
  for (int i = 0; i < 5; ++i) {
    pages_[static_cast<size_t>(i)] = std::make_unique<platform::Panel>(
        platform::ansiToWide(kPageCaptions[static_cast<size_t>(i)]), area, pageLeft, pageTop, pageWidth, pageHeight,
        face);
    platform::Panel& page = *pages_[static_cast<size_t>(i)];
    page.hostControls();
    page.setClipsChildren(false);
    CreatePage(i, page.handle());
  }
  // The pages follow the tab control in Z-order, so Tab walks from the tabs into the page shown
  // and on to the buttons; the tab control leaves the page area to them.
  platform::cutOutOfWindow(pageControl_, pageArea);

  // WS_GROUP on About starts a new tab group after the pages.
  c_->btnAbout = add(area, L"BUTTON", L"About...", kPush | WS_GROUP, 415, 30, 90, 25, idAbout);
  c_->btnWebsite = add(area, L"BUTTON", L"Website...", kPush, 415, 61, 90, 25, idWebsite);
  c_->btnClose = add(area, L"BUTTON", L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 415, 264, 90, 25, idClose);
  // The maker's product link: part of the design, hidden in this program.
  c_->Link = add(area, WC_LINK, L"<a>This screen saver was created with Lumivane</a>", WS_TABSTOP, 8, 292, 300, 16,
                 idLink);
  // The link stays hidden, but its notices are still handled in handleControlMessage.
  setVisible(c_->Link, false);

  // The two samples at preview size are the pictures that each preview alternates between.
  ImgPT1 = previewSampleDay(scale_(kPreviewWidth), scale_(kPreviewHeight));
  ImgPT2 = previewSampleEvening(scale_(kPreviewWidth), scale_(kPreviewHeight));
}

// index is the page's position in kPageCaptions; any other value creates nothing.
void ConfigPanel::CreatePage(int index, HWND p) {
  Controls& c = *c_;
  switch (index) {
    case 0:
      c.GroupBox3 = add(p, L"BUTTON", L"Image Duration", kGroupBox, 8, 6, 375, 54);
      c.Label12 = add(p, L"STATIC", L"&Display each image for", SS_LEFT | WS_GROUP, 20, 30, 150, 16);
      c.edSeconds = add(p, L"EDIT", L"5", ES_NUMBER | ES_LEFT | WS_TABSTOP, 172, 27, 44, 22, idSeconds,
                        WS_EX_CLIENTEDGE);
      // UDS_AUTOBUDDY attaches the spin to the edit created just before it, and UDS_ALIGNRIGHT
      // moves it to the edit's right edge, so the zero position and size given here are replaced.
      c.spinSeconds = add(p, UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS |
                                                     UDS_AUTOBUDDY, 0, 0, 0, 0, idSecondsSpin);
      SendMessageW(c.spinSeconds, UDM_SETRANGE32, kMinSeconds, kMaxSeconds);
      // The position 5 matches the edit's initial text.
      SendMessageW(c.spinSeconds, UDM_SETPOS32, 0, 5);
      c.Label13 = add(p, L"STATIC", L"seconds", SS_LEFT | WS_GROUP, 224, 30, 120, 16);
      c.gbOrder = add(p, L"BUTTON", L"Item Order", kGroupBox, 8, 66, 375, 92);
      c.rbSequential = add(p, L"BUTTON", L"&Sequential", kFirstRadio, 20, 86, 340, 20, idSequential);
      c.rbRandom = add(p, L"BUTTON", L"&Random", kRadio, 20, 108, 340, 20, idRandom);
      c.rbMixed = add(p, L"BUTTON", L"&Shuffle", kRadio, 20, 130, 340, 20, idMixed);
      // These checks are the design's defaults; PutSettings replaces them with the stored
      // settings.
      setChecked(c.rbSequential, true);
      c.GroupBox2 = add(p, L"BUTTON", L"Startup", kGroupBox, 8, 164, 375, 50);
      c.cbDesktop = add(p, L"BUTTON", L"S&tart image painting on Desktop", kCheck | WS_GROUP, 20, 186, 340, 20,
                        idDesktop);
      break;
    case 1:
      c.gbSize = add(p, L"BUTTON", L"Item Size", kGroupBox, 8, 6, 375, 134);
      c.rbSizeResize = add(p, L"BUTTON", L"&Resize to fit screen *", kFirstRadio, 20, 26, 340, 20, idSizeResize);
      c.rbSizeResizeBig = add(p, L"BUTTON", L"Resize &only if too big to fit screen *", kRadio, 20, 48, 340, 20,
                              idSizeResizeBig);
      c.rbSizeStretch = add(p, L"BUTTON", L"&Stretch to fit screen", kRadio, 20, 70, 340, 20, idSizeStretch);
      c.rbSizeNone = add(p, L"BUTTON", L"&Do not change size", kRadio, 20, 92, 340, 20, idSizeNone);
      c.Label37 = add(p, L"STATIC", L"* Maintains aspect ratio", SS_LEFT | WS_GROUP, 20, 116, 340, 16);
      setChecked(c.rbSizeResize, true);
      c.gbPosition = add(p, L"BUTTON", L"Item Position", kGroupBox, 8, 146, 375, 72);
      c.rbPosCenter = add(p, L"BUTTON", L"&Center", kFirstRadio, 20, 166, 340, 20, idPosCenter);
      c.rbPosRandom = add(p, L"BUTTON", L"R&andom position", kRadio, 20, 188, 340, 20, idPosRandom);
      setChecked(c.rbPosCenter, true);
      break;
    case 2: {
      c.GroupBox9 = add(p, L"BUTTON", L"Selection", kGroupBox, 8, 6, 375, 176);
      c.lbEffects = add(p, L"LISTBOX", L"",
                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                            WS_TABSTOP | WS_GROUP,
                        18, 26, 224, 148, idEffects, WS_EX_CLIENTEDGE);
      // All rows share one scaled height, and drawEffect centres the check box within it.
      SendMessageW(c.lbEffects, LB_SETITEMHEIGHT, 0, scale_(kEffectRowHeight));
      // Row i holds effect kFirstEffect + i, and the row index is what the selection and the item
      // data use.
      for (int effect = trans::kFirstEffect; effect <= trans::kLastEffect; ++effect) {
        const std::wstring name = platform::ansiToWide(trans::EffectName(effect));
        SendMessageW(c.lbEffects, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      }
      // this is passed as the subclass data, and effectListProc casts it back, so the subclass
      // must be removed before the panel goes.
      SetWindowSubclass(c.lbEffects, effectListProc, 0, reinterpret_cast<DWORD_PTR>(this));
      previewBox_ = std::make_unique<PictureBox>(p, scale_(252), scale_(26), scale_(kPreviewWidth),
                                                 scale_(kPreviewHeight));
      // previewTarget_ draws into the preview box's window, and DestroyControls resets it before
      // the box.
      previewTarget_ = std::make_unique<trans::WindowTarget>(previewBox_->handle());
      c.btnSelectAll = add(p, L"BUTTON", L"Select All", kPush | WS_GROUP, 252, 126, 119, 23, idSelectAll);
      c.btnSelectNone = add(p, L"BUTTON", L"Select None", kPush, 252, 152, 119, 23, idSelectNone);
      c.GroupBox6 = add(p, L"BUTTON", L"Speed", kGroupBox, 8, 188, 375, 58);
      c.Label16 = add(p, L"STATIC", L"Smooth", SS_RIGHT | WS_GROUP, 14, 212, 60, 16);
      c.tbEffectSpeed = add(p, TRACKBAR_CLASSW, L"", TBS_AUTOTICKS | TBS_HORZ | WS_TABSTOP | WS_GROUP, 80, 204, 236,
                            32, idSpeed);
      // A page size of 1 makes PgUp and PgDn move the slider by one step; 4 is the design's
      // starting speed.
      SendMessageW(c.tbEffectSpeed, TBM_SETRANGE, FALSE, MAKELPARAM(kMinEffectSpeed, kMaxEffectSpeed));
      SendMessageW(c.tbEffectSpeed, TBM_SETPAGESIZE, 0, 1);
      SendMessageW(c.tbEffectSpeed, TBM_SETPOS, TRUE, 4);
      c.Label26 = add(p, L"STATIC", L"Fast", SS_LEFT | WS_GROUP, 322, 212, 56, 16);
      break;
    }
    case 3:
      c.GroupBox10 = add(p, L"BUTTON", L"General", kGroupBox, 8, 6, 375, 46);
      c.cbMute = add(p, L"BUTTON", L"&Mute sounds", kCheck | WS_GROUP, 20, 26, 340, 20, idMute);
      c.gbPlaylist = add(p, L"BUTTON", L"Music Playlist", kGroupBox, 8, kPlaylistGroupTop, 375, kPlaylistGroupHeight);
      c.rbPlayBuiltIn = add(p, L"BUTTON", L"&Use built-in playlist", kFirstRadio, 20, 80, 210, 20, idPlayBuiltIn);
      c.rbPlayMyOwn = add(p, L"BUTTON", L"Us&e my own playlist", kRadio, 20, 102, 210, 20, idPlayMyOwn);
      setChecked(c.rbPlayBuiltIn, true);
      c.btnPlaylistEditor = add(p, L"BUTTON", L"Edit My Playlist...", kPush | WS_GROUP, 236, 99, 136, 25,
                                idPlaylistEditor);
      // The three check boxes are created at y 0 and then placed by arrangePlaylistGroup relative
      // to the group's bottom.
      c.cbLoop = add(p, L"BUTTON", L"&Repeat playlist", kCheck | WS_GROUP, 20, 0, 350, 20, idLoop);
      c.cbShuffle = add(p, L"BUTTON", L"&Shuffle playlist item order", kCheck, 20, 0, 350, 20, idShuffle);
      c.cbPlayOneRandom = add(p, L"BUTTON", L"S&elect and play just one random playlist item", kCheck, 20, 0, 350, 20,
                              idPlayOneRandom);
      setChecked(c.cbLoop, true);
      arrangePlaylistGroup(kPlaylistGroupHeight);
      break;
    case 4:
      c.GroupBox12 = add(p, L"BUTTON", L"Exit Conditions", kGroupBox, 8, 6, 375, 114);
      c.cbExitMouseMove = add(p, L"BUTTON", L"&Mouse Move", kCheck | WS_GROUP, 20, 26, 340, 20, idExitMouseMove);
      c.cbExitMouseButton = add(p, L"BUTTON", L"Mouse &Button Click", kCheck, 20, 48, 340, 20, idExitMouseButton);
      c.cbExitKeyboard = add(p, L"BUTTON", L"&Keyboard Button", kCheck, 20, 70, 340, 20, idExitKeyboard);
      c.cbExitEscape = add(p, L"BUTTON", L"&ESC Button", kCheck, 20, 92, 340, 20, idExitEscape);
      // Every exit condition starts checked.
      for (HWND box : {c.cbExitMouseMove, c.cbExitMouseButton, c.cbExitKeyboard, c.cbExitEscape}) setChecked(box, true);
      c.gbDualMonitor = add(p, L"BUTTON", L"Dual Monitor Support", kGroupBox, 8, 126, 375, 46);
      c.cbDisableDualMonitor = add(p, L"BUTTON", L"&Disable Dual Monitor Support", kCheck | WS_GROUP, 20, 146, 340,
                                   20, idDisableDualMonitor);
      // The dual-monitor controls stay hidden until Open counts more than one monitor.
      setVisible(c.gbDualMonitor, false);
      setVisible(c.cbDisableDualMonitor, false);
      break;
    default: break;
  }
}

// The three check boxes keep their distance from the group's bottom edge.
void ConfigPanel::arrangePlaylistGroup(int height) {
  // Example: a height of 130 puts the bottom at 58 + 130 = 188, so the boxes sit at 114, 136 and
  // 158, 22 design units apart.
  playlistGroupHeight_ = height;
  const int bottom = kPlaylistGroupTop + height;
  platform::moveControl(c_->cbLoop, scale_, 20, bottom - 74);
  platform::moveControl(c_->cbShuffle, scale_, 20, bottom - 52);
  platform::moveControl(c_->cbPlayOneRandom, scale_, 20, bottom - 30);
}

void ConfigPanel::setPlaylistGroupHeight(int height) {
  // The width stays at 375 design units; only the height follows the shape.
  platform::resizeControl(c_->gbPlaylist, scale_, 375, height);
  arrangePlaylistGroup(height);
}

void ConfigPanel::RenameFormControls(const InterfaceTexts& texts) {
  // The texts are kept so that Rescale can apply them again to the recreated controls.
  texts_ = texts;
  // The suffix is appended after translation, so a translated "About" still ends in "..." and the
  // aspect-keeping size choices keep their " *".
  auto tr = [&](HWND control, const char* key, const wchar_t* suffix = L"") {
    platform::setText(control, platform::ansiToWide(texts.Translate(key)) + suffix);
  };
  const Controls& c = *c_;
  tr(c.btnAbout, "About", L"...");
  tr(c.btnClose, "Close");
  tr(c.btnWebsite, "Website", L"...");
  tr(c.Label12, "&Display each image for");
  tr(c.Label13, "seconds");
  tr(c.rbMixed, "&Shuffle");
  tr(c.rbRandom, "&Random");
  tr(c.rbSequential, "&Sequential");
  tr(c.cbDesktop, "S&tart image painting on Desktop");
  tr(c.GroupBox3, "Image Duration");
  tr(c.gbOrder, "Item Order");
  tr(c.GroupBox2, "Startup");
  tr(c.gbPosition, "Item Position");
  tr(c.rbPosCenter, "&Center");
  tr(c.rbPosRandom, "R&andom position");
  tr(c.gbSize, "Item Size");
  tr(c.Label37, "* Maintains aspect ratio");
  tr(c.rbSizeNone, "&Do not change size");
  tr(c.rbSizeResize, "&Resize to fit screen", L" *");
  tr(c.rbSizeResizeBig, "Resize &only if too big to fit screen", L" *");
  tr(c.rbSizeStretch, "&Stretch to fit screen");
  tr(c.GroupBox9, "Selection");
  tr(c.btnSelectAll, "Select All");
  tr(c.btnSelectNone, "Select None");
  tr(c.GroupBox6, "Speed");
  tr(c.Label16, "Smooth");
  tr(c.Label26, "Fast");
  tr(c.GroupBox10, "General");
  tr(c.cbMute, "&Mute sounds");
  tr(c.gbPlaylist, "Music Playlist");
  tr(c.btnPlaylistEditor, "Edit My Playlist...");
  tr(c.cbLoop, "&Repeat playlist");
  tr(c.cbPlayOneRandom, "S&elect and play just one random playlist item");
  tr(c.cbShuffle, "&Shuffle playlist item order");
  tr(c.rbPlayBuiltIn, "&Use built-in playlist");
  tr(c.rbPlayMyOwn, "Us&e my own playlist");
  tr(c.GroupBox12, "Exit Conditions");
  tr(c.cbExitEscape, "&ESC Button");
  tr(c.cbExitKeyboard, "&Keyboard Button");
  tr(c.cbExitMouseButton, "Mouse &Button Click");
  tr(c.cbExitMouseMove, "&Mouse Move");
  tr(c.cbDisableDualMonitor, "&Disable Dual Monitor Support");
  // The page captions are written to the page panels; Open copies them into the tabs when it
  // inserts them.
  for (size_t i = 0; i < pages_.size(); ++i) {
    SetWindowTextW(pages_[i]->handle(), platform::ansiToWide(texts.Translate(kPageCaptions[i])).c_str());
  }
}

void ConfigPanel::ShowBanner(Bitmap32 picture) { banner_->setPicture(std::move(picture)); }

void ConfigPanel::PutSettings(const TShowSettings& s) {
  Controls& c = *c_;
  // Only the size and position tags are taken from the panel's present state; every other field of
  // controls keeps its default.
  PanelValues controls;  // what the controls hold before the settings: the design's state
  controls.sizeTag = sizeTag_;
  controls.positionTag = positionTag_;
  const PanelValues v = panelValuesFromSettings(s, controls);
  SendMessageW(c.spinSeconds, UDM_SETPOS32, 0, v.seconds);
  // orderTag_ 0, 1 and 2 stand for Sequential, Random and Shuffle, as in rbSequentialClick.
  orderTag_ = v.orderTag;
  setChecked(c.rbSequential, v.orderTag == 0);
  setChecked(c.rbRandom, v.orderTag == 1);
  setChecked(c.rbMixed, v.orderTag == 2);
  setChecked(c.cbDesktop, v.desktopStart);
  setChecked(c.rbSizeResize, v.sizeTag == stResize);
  setChecked(c.rbSizeStretch, v.sizeTag == stStretch);
  setChecked(c.rbSizeNone, v.sizeTag == stUnchanged);
  setChecked(c.rbSizeResizeBig, v.sizeTag == stResizeIfTooBig);
  setChecked(c.rbPosCenter, v.positionTag == ptCentre);
  setChecked(c.rbPosRandom, v.positionTag == ptRandom);
  // Calling the click handlers after setting the checks refreshes sizeTag_ and positionTag_ from
  // the radios, and enables or disables the position group just as a click would.
  rbSizeResizeClick();
  rbPosCenterClick();
  SendMessageW(c.tbEffectSpeed, TBM_SETPOS, TRUE, v.effectSpeed);
  // Item data 1 marks a checked row and 0 an unchecked one, which is what drawEffect and Settings
  // compare with.
  for (int i = 0; i < kEffectCount; ++i) SendMessageW(c.lbEffects, LB_SETITEMDATA, static_cast<WPARAM>(i), v.effects[static_cast<size_t>(i)]);
  // Passing TRUE erases the list so every row is repainted with its new check.
  InvalidateRect(c.lbEffects, nullptr, TRUE);
  setChecked(c.cbLoop, v.loop);
  setChecked(c.cbShuffle, v.shuffleMelody);
  setChecked(c.cbMute, v.mute);
  setChecked(c.cbPlayOneRandom, v.playOneRandom);
  setChecked(c.cbExitMouseMove, v.exits[ecMouseMove]);
  setChecked(c.cbExitMouseButton, v.exits[ecMouseButton]);
  setChecked(c.cbExitKeyboard, v.exits[ecKeyboard]);
  setChecked(c.cbExitEscape, v.exits[ecEscape]);
  setChecked(c.cbDisableDualMonitor, v.disableDualMonitor);
  // Open may still force "my own playlist" afterwards, when the playlist shape requires it.
  setChecked(c.rbPlayMyOwn, v.playMyOwn);
  setChecked(c.rbPlayBuiltIn, !v.playMyOwn);
}

int ConfigPanel::Open(const ConfigPanelOpening& o) {
  opening_ = o;
  Controls& c = *c_;
  // The opening is stored first so that Rescale can repeat exactly this call.
  const bool dualMonitor = o.monitorCount > 1;
  setVisible(c.gbDualMonitor, dualMonitor);
  setVisible(c.cbDisableDualMonitor, dualMonitor);
  setVisible(c.btnWebsite, o.websiteVisible);

  // tabPages_[tab] is the page index that a tab shows; a page without a tab is never made visible
  // by showPage.
  tabPages_ = visiblePages(o.hiddenPages);
  SendMessageW(pageControl_, TCM_DELETEALLITEMS, 0, 0);
  // Each tab's caption is read from its page panel, so it carries any translation
  // RenameFormControls set.
  for (size_t tab = 0; tab < tabPages_.size(); ++tab) {
    std::wstring caption = platform::textOf(pages_[static_cast<size_t>(tabPages_[tab])]->handle());
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(pageControl_, TCM_INSERTITEMW, tab, reinterpret_cast<LPARAM>(&item));
  }
  // Each Open starts on the first visible tab.
  showPage(0);

  parts_.bannerStrip.setVisible(o.hasBanner);
  parts_.bannerFrame.setVisible(o.hasBanner);
  // The banner reacts to clicks only when the package gives it a link.
  banner_->setOnClick([this] { actions_.banner(); }, o.bannerClickable);
  // The layout depends on whether a banner is shown and on the DPI; the box's height becomes the
  // window's client height.
  const PanelParts layout = panelParts(o.hasBanner, scale_.dpi());
  auto place = [](platform::Panel& panel, const Rect& r) { panel.setBounds(r.left, r.top, r.width(), r.height()); };
  place(parts_.cfgBox, layout.box);
  place(parts_.bannerStrip, layout.bannerStrip);
  place(parts_.bannerFrame, layout.bannerFrame);
  place(parts_.controlsArea, layout.controlsArea);
  // body_ fills the controls area from its origin.
  place(*body_, {0, 0, layout.controlsArea.width(), layout.controlsArea.height()});
  parts_.controlsArea.setVisible(true);

  const PlaylistGroupShape shape = playlistGroupShape(o.allowCustomPlaylist, o.melodyCount);
  setPlaylistGroupHeight(shape.height);
  for (HWND control : {c.rbPlayMyOwn, c.rbPlayBuiltIn, c.btnPlaylistEditor}) setVisible(control, shape.sourceChoiceVisible);
  // A forced choice overrides whatever PutSettings checked for the playlist source.
  if (shape.playMyOwnForced) {
    setChecked(c.rbPlayMyOwn, true);
    setChecked(c.rbPlayBuiltIn, false);
  }
  setEnabled(c.rbPlayBuiltIn, shape.builtInEnabled);
  setVisible(c.cbShuffle, shape.shuffleAndOneRandomVisible);
  setVisible(c.cbPlayOneRandom, shape.shuffleAndOneRandomVisible);
  return layout.box.height();
}

void ConfigPanel::PreparePreview() {
  // The box shows the picture the next preview starts from: the second one at first.
  previewBox_->setPicture(PreviewToSecond ? ImgPT1 : ImgPT2);
  // The timer goes to the owning form under kPreviewTimerId every 200 ms; tmrPreviewTransTimer
  // acts only when a preview has been requested.
  tmrPreviewTrans = platform::WindowTimer(form_, kPreviewTimerId, 200);
}

void ConfigPanel::showPage(int tabIndex) {
  // An index outside tabPages_, such as -1 with no tab selected, leaves the tab selection alone
  // and hides every page.
  const int current = tabIndex >= 0 && tabIndex < static_cast<int>(tabPages_.size())
                          ? tabPages_[static_cast<size_t>(tabIndex)]
                          : -1;
  if (current >= 0) SendMessageW(pageControl_, TCM_SETCURSEL, static_cast<WPARAM>(tabIndex), 0);
  for (int i = 0; i < 5; ++i) pages_[static_cast<size_t>(i)]->setVisible(i == current);
}

TShowSettings ConfigPanel::Settings() const {
  const Controls& c = *c_;
  PanelValues v;
  // The edit may hold what the user typed beyond the spin's range: the nearest limit counts.
  const std::wstring typed = platform::textOf(c.edSeconds);
  long seconds = 0;
  // Example: "120" gives 120 even beyond the spin's range, while "", "1e" or six or more
  // characters fall back to the spin's position; the length limit keeps the number below 100000.
  bool digits = !typed.empty() && typed.size() < 6;
  for (wchar_t ch : typed) {
    if (!std::iswdigit(ch)) digits = false;
    else seconds = seconds * 10 + (ch - L'0');
  }
  v.seconds = digits ? static_cast<int>(seconds) : static_cast<int>(SendMessageW(c.spinSeconds, UDM_GETPOS32, 0, 0));
  // Order, size and position come from the tags kept by the click handlers rather than from the
  // radios.
  v.orderTag = orderTag_;
  v.desktopStart = isChecked(c.cbDesktop);
  v.sizeTag = sizeTag_;
  v.positionTag = positionTag_;
  for (int i = 0; i < kEffectCount; ++i) {
    // Only item data 1 counts as checked, so LB_ERR for a missing row reads as unchecked.
    v.effects[static_cast<size_t>(i)] = SendMessageW(c.lbEffects, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 1;
  }
  v.effectSpeed = static_cast<int>(SendMessageW(c.tbEffectSpeed, TBM_GETPOS, 0, 0));
  v.mute = isChecked(c.cbMute);
  v.loop = isChecked(c.cbLoop);
  v.shuffleMelody = isChecked(c.cbShuffle);
  v.playOneRandom = isChecked(c.cbPlayOneRandom);
  v.exits = {isChecked(c.cbExitMouseMove), isChecked(c.cbExitMouseButton), isChecked(c.cbExitKeyboard),
             isChecked(c.cbExitEscape)};
  v.playMyOwn = isChecked(c.rbPlayMyOwn);
  v.disableDualMonitor = isChecked(c.cbDisableDualMonitor);
  return settingsFromPanelValues(v);
}

void ConfigPanel::rbSizeResizeClick() {
  const Controls& c = *c_;
  // Only one radio of the group is checked at a time; if none is, sizeTag_ keeps its previous
  // value.
  if (isChecked(c.rbSizeResize)) sizeTag_ = stResize;
  if (isChecked(c.rbSizeStretch)) sizeTag_ = stStretch;
  if (isChecked(c.rbSizeNone)) sizeTag_ = stUnchanged;
  if (isChecked(c.rbSizeResizeBig)) sizeTag_ = stResizeIfTooBig;
  // Whether the position choices make sense depends on the size mode, and positionGroupEnabled
  // decides it.
  const bool enabled = positionGroupEnabled(sizeTag_);
  for (HWND control : {c.gbPosition, c.rbPosCenter, c.rbPosRandom}) setEnabled(control, enabled);
}

void ConfigPanel::rbPosCenterClick() { positionTag_ = isChecked(c_->rbPosRandom) ? ptRandom : ptCentre; }

void ConfigPanel::rbSequentialClick() {
  const Controls& c = *c_;
  // Random maps to 1, Shuffle to 2, and anything else, Sequential included, to 0.
  orderTag_ = isChecked(c.rbRandom) ? 1 : isChecked(c.rbMixed) ? 2 : 0;
}

void ConfigPanel::btnSelectAllClick() {
  for (int i = 0; i < kEffectCount; ++i) SendMessageW(c_->lbEffects, LB_SETITEMDATA, static_cast<WPARAM>(i), 1);
  // No erase is needed because drawEffect fills each row's whole background.
  InvalidateRect(c_->lbEffects, nullptr, FALSE);
}

void ConfigPanel::btnSelectNoneClick() {
  for (int i = 0; i < kEffectCount; ++i) SendMessageW(c_->lbEffects, LB_SETITEMDATA, static_cast<WPARAM>(i), 0);
  InvalidateRect(c_->lbEffects, nullptr, FALSE);
}

void ConfigPanel::lbEffectsClick() {
  // A running transition is told to stop, so that the next timer tick, once the engine is idle,
  // can start the preview just requested.
  if (engine_.TransRunning()) engine_.flags().stop.store(true);
  PreviewRequested = true;
}

void ConfigPanel::cbExitKeyboardClick(int id) {
  const Controls& c = *c_;
  const std::array<HWND, ecCount> boxes{c.cbExitMouseMove, c.cbExitMouseButton, c.cbExitKeyboard, c.cbExitEscape};
  ExitChecks checks{};
  int clicked = 0;
  for (int i = 0; i < ecCount; ++i) {
    checks[static_cast<size_t>(i)] = isChecked(boxes[static_cast<size_t>(i)]);
    if (GetDlgCtrlID(boxes[static_cast<size_t>(i)]) == id) clicked = i;
  }
  // setExitCheck decides the clicked box's final state from all four boxes; only that box is
  // written back.
  const ExitChecks kept = setExitCheck(checks, static_cast<ExitCondition>(clicked), checks[static_cast<size_t>(clicked)]);
  setChecked(boxes[static_cast<size_t>(clicked)], kept[static_cast<size_t>(clicked)]);
}

void ConfigPanel::toggleEffect(int index) {
  // The range check also covers LB_ERR (-1), which LB_GETCURSEL gives when no row is selected.
  if (index < 0 || index >= kEffectCount) return;
  const LRESULT checked = SendMessageW(c_->lbEffects, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  SendMessageW(c_->lbEffects, LB_SETITEMDATA, static_cast<WPARAM>(index), checked == 1 ? 0 : 1);
  RECT row{};
  // Only the toggled row is repainted.
  if (SendMessageW(c_->lbEffects, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row)) != LB_ERR)
    InvalidateRect(c_->lbEffects, &row, FALSE);
}

void ConfigPanel::tmrPreviewTransTimer() {
  // The request is kept until the engine is idle and a row is selected.
  if (engine_.TransRunning() || !PreviewRequested) return;
  const LRESULT selected = SendMessageW(c_->lbEffects, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return;
  PreviewRequested = false;
  const Bitmap32& target = PreviewToSecond ? ImgPT2 : ImgPT1;
  // The box repaints the picture the preview ends on; the transition draws straight onto it.
  previewBox_->setPicture(target, false);
  // The selected row plus one is passed to the engine as the effect.
  engine_.StartTransition(*previewTarget_, target, static_cast<int>(selected) + 1, 10, 32, false);
  // The next preview runs the other way. Example: with the flag true, the box shows ImgPT2 and the
  // effect runs to ImgPT2; the flag becomes false, and the next preview runs from ImgPT2 to
  // ImgPT1.
  PreviewToSecond = !PreviewToSecond;
}

void ConfigPanel::drawEffect(const DRAWITEMSTRUCT& item) {
  // An itemID of -1 is sent for an empty list, and nothing is drawn then.
  if (item.itemID == static_cast<UINT>(-1)) return;
  HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int box = scale_(13);
  const int rowHeight = item.rcItem.bottom - item.rcItem.top;
  // Example: a 16-pixel row with a 13-pixel box puts the box (16 - 13) / 2 = 1 pixel below the
  // row's top.
  RECT check{item.rcItem.left + scale_(2), item.rcItem.top + (rowHeight - box) / 2, 0, 0};
  check.right = check.left + box;
  check.bottom = check.top + box;
  const bool checked = SendMessageW(item.hwndItem, LB_GETITEMDATA, item.itemID, 0) == 1;
  DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
  const LRESULT length = SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  RECT textRect = item.rcItem;
  // The text starts 4 scaled units right of the check box, and a long name is cut with an
  // ellipsis.
  textRect.left = check.right + scale_(4);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The focus rectangle is drawn last so that it lies over the row's fill.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// A click on a row's box toggles it, as does the space bar on the selected row; every click
// in the list asks for a preview of the clicked effect.
LRESULT CALLBACK ConfigPanel::effectListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) {
  auto* self = reinterpret_cast<ConfigPanel*>(data);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // Default processing runs first, so the selection moves before the hit test and the toggle.
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
      const int x = static_cast<short>(LOWORD(lParam));
      // A zero high word means the point lies on a row, and the low word is that row. Only a click
      // within the first 18 scaled units, around the check box drawn 2 to 15 units in, toggles it.
      if (HIWORD(hit) == 0 && x < self->scale_(18)) self->toggleEffect(LOWORD(hit));
      self->lbEffectsClick();
      return result;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        // The selected row is toggled; with no selection, toggleEffect ignores the LB_ERR index.
        self->toggleEffect(static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
        self->lbEffectsClick();
        return 0;
      }
      break;
    case WM_CHAR:
      // Without this, the list would search for a row starting with a blank after the space key
      // has already toggled a row.
      if (wParam == L' ') return 0;  // no search for a row starting with a blank
      break;
    default: return DefSubclassProc(list, message, wParam, lParam);
  }
  // The list reports a row chosen by a key while it handles the key.
  self->keyChoosing_ = true;
  const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
  self->keyChoosing_ = false;
  return result;
}

std::optional<LRESULT> ConfigPanel::handleControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      // Every WM_COMMAND is consumed here, including those onCommand ignores.
      return 0;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (notice->hwndFrom == pageControl_ && notice->code == static_cast<UINT>(TCN_SELCHANGE)) {
        showPage(static_cast<int>(SendMessageW(pageControl_, TCM_GETCURSEL, 0, 0)));
        return 0;
      }
      if (notice->hwndFrom == c_->Link && (notice->code == NM_CLICK || notice->code == NM_RETURN)) {
        actions_.productLink();
        return 0;
      }
      // Nothing is returned for other notices, so the host window handles them itself.
      return std::nullopt;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->hwndItem != c_->lbEffects) return std::nullopt;
      drawEffect(*item);
      // TRUE tells Windows that the item has been drawn.
      return TRUE;
    }
    default: return std::nullopt;
  }
}

void ConfigPanel::onCommand(int id, int code, HWND control) {
  // Enter and Esc reach the window as IDOK and IDCANCEL, whatever has the focus.
  if (id == IDOK || id == IDCANCEL) {
    actions_.close();
    return;
  }
  // Control notices other than clicks are dropped, except from the effect list, which needs
  // LBN_SELCHANGE; commands without a control pass on.
  if (control && code != BN_CLICKED && id != idEffects) return;
  switch (id) {
    case idSizeResize:
    case idSizeResizeBig:
    case idSizeStretch:
    case idSizeNone: rbSizeResizeClick(); break;
    case idPosCenter:
    case idPosRandom: rbPosCenterClick(); break;
    case idSequential:
    case idRandom:
    case idMixed: rbSequentialClick(); break;
    case idSelectAll: btnSelectAllClick(); break;
    case idSelectNone: btnSelectNoneClick(); break;
    case idEffects:
      // A click asks for its preview from the list itself. The list also reports the selection
      // a click changed, once more when the button comes up: only a row chosen by a key asks here.
      if (code == LBN_SELCHANGE && keyChoosing_) lbEffectsClick();
      break;
    case idExitMouseMove:
    case idExitMouseButton:
    case idExitKeyboard:
    case idExitEscape: cbExitKeyboardClick(id); break;
    case idPlaylistEditor: actions_.playlistEditor(); break;
    case idAbout: actions_.about(); break;
    case idWebsite: actions_.website(); break;
    default: break;
  }
}
