#include "platform/dialog_keys.h"

#include <commctrl.h>

namespace platform {

namespace {

// The property holds the tab control for Ctrl+Tab, or a marker when there is none.
constexpr wchar_t kDialogKeysProperty[] = L"SSSDialogKeys";
HANDLE const kNoPages = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1));

// Selects the next (or previous) page and tells the tab control's parent, as a click would. A
// focus that was on the page left behind moves to the tabs, as in a property sheet.
void switchPage(HWND tabs, bool backwards) {
  const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  if (count < 2 || !IsWindowVisible(tabs) || !IsWindowEnabled(tabs)) return;
  const int current = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
  const int next = ((current < 0 ? 0 : current) + (backwards ? count - 1 : 1)) % count;
  const HWND parent = GetParent(tabs);
  NMHDR notice{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGING)};
  if (SendMessageW(parent, WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice))) return;
  const HWND focus = GetFocus();
  SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
  notice.code = static_cast<UINT>(TCN_SELCHANGE);
  SendMessageW(parent, WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
  // Hiding the page may already have handed the focus to the page's parent.
  if (!focus || GetFocus() != focus || !IsWindowVisible(focus)) SetFocus(tabs);
}

}  // namespace

void enableDialogKeys(HWND root, HWND pages) { SetPropW(root, kDialogKeysProperty, pages ? pages : kNoPages); }

void disableDialogKeys(HWND root) { RemovePropW(root, kDialogKeysProperty); }

bool translateDialogKeys(MSG& message) {
  if (!message.hwnd) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  HANDLE pages = root ? GetPropW(root, kDialogKeysProperty) : nullptr;
  if (!pages) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
    if (pages != kNoPages) switchPage(static_cast<HWND>(pages), GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  return IsDialogMessageW(root, &message) != FALSE;
}

void runModal(HWND dialog, HWND owner, const std::function<void()>& show, const std::function<bool()>& ended) {
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  show();
  MSG message;
  while (!ended() && IsWindow(dialog)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    if (translateDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The owner is enabled before the dialog goes, so that activation returns to it.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
  if (owner) SetActiveWindow(owner);
}

}  // namespace platform
