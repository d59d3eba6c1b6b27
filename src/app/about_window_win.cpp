/*
 * Builds and runs a modal about box over an owner window. The constructor lays the form out at the
 * owner's DPI, and FormCreate makes its controls once. ShowModal then fills the title, text and
 * link from an AboutContent through FormShow, runs the modal loop until onClose sets closed_, and
 * hides the box so the same object can be shown again. handleMessage turns Close, Esc and Enter
 * into close(), and a click on the link or Enter on it into LinkClick, which opens the stored
 * address with the shell.
 */
#include "app/about_window_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include "app/ss_window.h"
#include "platform/controls.h"
#include "platform/dialog_keys.h"
#include "platform/shell_open.h"
#include "platform/text.h"

namespace {

constexpr wchar_t kAboutClass[] = L"SSSAboutWindow";
enum : int { idLink = 200, idClose = IDCANCEL };

// Markup characters of the link control are shown as they are, not taken as tags.
std::wstring linkMarkup(const std::wstring& address) {
  std::wstring shown;
  for (wchar_t c : address) {
    if (c == L'<') shown += L"&lt;";
    else if (c == L'>') shown += L"&gt;";
    else if (c == L'&') shown += L"&amp;";
    else shown += c;
  }
  // Example: "a<b&c" becomes "<a>a&lt;b&amp;c</a>", so the whole escaped address is the text of a
  // single link, and a click anywhere on it is a click on that link.
  return L"<a>" + shown + L"</a>";
}

}  // namespace

TAboutWindow::TAboutWindow(HWND owner, const InterfaceTexts& texts)
    : owner_(owner), scale_(platform::WindowDpi(owner)) {
  setBorderStyle(platform::BorderStyle::bsDialog);
  setPosition(platform::FormPosition::poScreenCenter);
  // The client size is given in design units through scale_; the face colour is the same one
  // WM_CTLCOLORSTATIC paints below, so the read-only text blends in.
  createForm(kAboutClass, L"About", scale_(354), scale_(211), GetSysColor(COLOR_BTNFACE), owner);
  FormCreate(texts);
}

TAboutWindow::~TAboutWindow() {
  destroy();
  // The icon came from ExtractIconExW and belongs to this object, so it is destroyed only after
  // the window that showed it is gone.
  if (icon_) DestroyIcon(icon_);
}

void TAboutWindow::FormCreate(const InterfaceTexts& texts) {
  // The about box's design font is Tahoma 8; the system's message font stands in for it.
  font_ = platform::messageFont(scale_.dpi());
  titleFont_ = platform::messageFont(scale_.dpi(), 12, true);
  const HFONT font = static_cast<HFONT>(font_.get());
  const HWND self = handle();
  auto add = [&](const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int w, int h, int id = 0,
                 DWORD exStyle = 0) {
    return platform::createControl(self, scale_, font, {cls, text, style, x, y, w, h, id, exStyle});
  };
  imgIcon = add(L"STATIC", L"", SS_ICON | SS_REALSIZECONTROL, 16, 16, 32, 32);
  // icon_ starts null, so when no large icon is extracted the check below skips the icon control
  // and it stays empty.
  ExtractIconExW(ownFileName().c_str(), 0, &icon_, nullptr, 1);
  if (icon_) SendMessageW(imgIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
  Title = add(L"STATIC", L"Screen Saver", SS_LEFT | SS_NOPREFIX, 60, 16, 281, 24);
  // add gives every control the message font, so the title gets its larger bold font only after it
  // is created.
  SendMessageW(Title, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), FALSE);
  // A word-wrapping text in a borderless box that scrolls up and down only.
  Text = add(L"EDIT", L"Version 1.0", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 60, 46,
             281, 85);
  Link = add(WC_LINK, L"", WS_TABSTOP, 60, 138, 193, 18, idLink);
  Bevel1 = add(L"STATIC", L"", SS_ETCHEDHORZ, 8, 166, 338, 2);
  btnClose = add(L"BUTTON", L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 264, 176, 82, 25, idClose);
  // The caption and the button text go through the interface texts so that translations apply; the
  // button's translation replaces the "Close" it was created with.
  SetWindowTextW(self, platform::ansiToWide(texts.Translate("About")).c_str());
  platform::setText(btnClose, platform::ansiToWide(texts.Translate("Close")));
  platform::enableDialogKeys(self);
  keepControlFocus(btnClose);
}

void TAboutWindow::FormShow(const AboutContent& content) {
  // Empty strings leave what the labels showed before.
  if (!content.title.empty()) platform::setText(Title, platform::ansiToWide(content.title));
  if (!content.aboutText.empty()) platform::setText(Text, platform::ansiToWide(content.aboutText));
  // The scroll bar shows only when the text is longer than the box.
  TEXTMETRICW metrics{};
  {
    platform::WindowDC dc(Text);
    platform::SelectedObject selected(dc.get(), font_.get());
    GetTextMetricsW(dc.get(), &metrics);
  }
  RECT box{};
  GetClientRect(Text, &box);
  const LRESULT lines = SendMessageW(Text, EM_GETLINECOUNT, 0, 0);
  // The line count uses the font measured just above. Example: where scale_(85) is 85 and the line
  // height is 13, 7 lines make 91 pixels and the bar shows, while 6 lines make 78 and it hides.
  ShowScrollBar(Text, SB_VERT, lines * metrics.tmHeight > scale_(85));
  websiteUrl_ = platform::ansiToWide(content.websiteUrl);
  // An empty address leaves the link's previous text and only hides it.
  if (!websiteUrl_.empty()) platform::setText(Link, linkMarkup(websiteUrl_));
  platform::setVisible(Link, !websiteUrl_.empty());
}

void TAboutWindow::ShowModal(const AboutContent& content) {
  FormShow(content);
  // closed_ is cleared before each run because onClose sets it; without this a second ShowModal
  // would end at once.
  closed_ = false;
  platform::runModal(handle(), owner_, [this] { show(); }, [this] { return closed_; });
  hide();
}

void TAboutWindow::LinkClick() { platform::OpenWithShell(websiteUrl_, nullptr, SW_SHOWNORMAL); }

void TAboutWindow::onDestroy() { platform::disableDialogKeys(handle()); }

LRESULT TAboutWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Close's identifier is IDCANCEL, so the button, Esc and Enter all close the box in the same
      // way.
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
        close();
        return 0;
      }
      break;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      // NM_RETURN covers Enter while the link has the focus.
      if (notice->hwndFrom == Link && (notice->code == NM_CLICK || notice->code == NM_RETURN)) {
        LinkClick();
        return 0;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
      // The read-only text sits on the dialog's face, like a label.
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      // Returning the face brush paints the backgrounds of the static controls and of the
      // read-only edit in the dialog's colour.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default: break;
  }
  return Form::handleMessage(message, wParam, lParam);
}
