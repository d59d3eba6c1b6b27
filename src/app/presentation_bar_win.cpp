/*
 * Builds the presentation bar: one owner-drawn push button for each action, placed at the layout's
 * rectangles, each with a tooltip hint, and it turns button clicks into actions for the callback.
 * Each button's control id is kFirstButtonId plus its index, and both the click handler and the
 * drawing code subtract that base to get the action or glyph back. The tooltip is a separate
 * topmost popup with no owner, so the destructor destroys it before the panel. The buttons are
 * painted here as a system push-button frame with the action's polygons filled over it.
 */
#include "app/presentation_bar_win.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/handles.h"

namespace {

// Control id of the first button; button i gets 100 + i, so the third button (index 2) has id 102.
constexpr UINT kFirstButtonId = 100;

// Returns an owned brush of a system colour, released when the GdiObject goes out of scope.
platform::GdiObject solidBrush(int systemColour) { return platform::GdiObject(CreateSolidBrush(GetSysColor(systemColour))); }

}  // namespace

PresentationBar::PresentationBar(HWND parent, const show::PresBarLayout& layout,
                                 std::function<void(show::PresAction)> onExecute)
    : Panel(L"PresPanel", parent, 0, 0, layout.width, layout.height, GetSysColor(COLOR_BTNFACE)),
      onExecute_(std::move(onExecute)) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Not owned by the show window: an owned topmost popup takes the stay-on-top place from it.
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                             0, nullptr, nullptr, instance, nullptr);
  // Index i is used as the action with value i: setEnabled indexes buttons_ by the action, and the
  // click handler casts the id offset back to an action, so kPresActions must list the actions in
  // value order.
  for (int i = 0; i < show::kPresActionCount; ++i) {
    const show::PresActionInfo& action = show::kPresActions[i];
    const Rect& r = layout.buttons[i];
    const std::wstring caption(action.caption);
    buttons_[i] = CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r.left, r.top,
                                  r.width(), r.height(), handle(),
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstButtonId + i)), instance, nullptr);
    // Each button starts in the state the action table gives; setEnabled changes it later.
    EnableWindow(buttons_[i], action.designedEnabled);
    // If the tooltip or the button could not be created, only the hint is skipped.
    if (tooltip_ && buttons_[i]) {
      std::wstring hint(action.hint);
      TOOLINFOW tool{};
      tool.cbSize = sizeof(tool);
      // TTF_IDISHWND makes uId the button's handle, and TTF_SUBCLASS lets the tooltip watch the
      // button's mouse messages itself, so no relaying code is needed here.
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = handle();
      tool.uId = reinterpret_cast<UINT_PTR>(buttons_[i]);
      tool.lpszText = hint.data();
      SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }
}

PresentationBar::~PresentationBar() {
  // The tooltip has no owner window, so it is destroyed explicitly; destroy() then takes down the
  // panel and its child buttons.
  if (tooltip_) DestroyWindow(tooltip_);
  destroy();
}

void PresentationBar::setEnabled(show::PresAction action, bool enabled) {
  // A button that was never created is null and is skipped; enabled() reports such a button as
  // disabled.
  HWND button = buttons_[static_cast<int>(action)];
  if (button) EnableWindow(button, enabled);
}

bool PresentationBar::enabled(show::PresAction action) const {
  HWND button = buttons_[static_cast<int>(action)];
  return button && IsWindowEnabled(button);
}

// The button's face as the system draws a push button, and its picture drawn anew at the
// button's size: the text colour when enabled, the grey text colour when not.
void PresentationBar::drawButton(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  // The glyph is sized from the button's width only; a pressed button draws its picture one pixel
  // down and right so it looks pushed in.
  const int size = r.right - r.left;
  const int shift = pressed ? 1 : 0;
  platform::GdiObject brush = solidBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  platform::SelectedObject selectedBrush(dc, brush.get());
  platform::SelectedObject selectedPen(dc, GetStockObject(NULL_PEN));
  // Gets the glyph index back from the control id, so id 103 gives glyph 3.
  const int image = static_cast<int>(item.CtlID - kFirstButtonId);
  for (const show::Polygon& polygon : show::PresButtonGlyph(image, size)) {
    std::vector<POINT> points;
    // Glyph points are relative to the button's top-left corner and are moved into the item
    // rectangle.
    for (Point p : polygon) points.push_back({r.left + p.x + shift, r.top + p.y + shift});
    SetPolyFillMode(dc, WINDING);  // the strokes of the cross overlap
    Polygon(dc, points.data(), static_cast<int>(points.size()));
  }
}

LRESULT PresentationBar::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Every BN_CLICKED is answered with 0, but only ids inside the button range reach the
      // callback.
      if (HIWORD(wParam) == BN_CLICKED) {
        const UINT id = LOWORD(wParam);
        if (id >= kFirstButtonId && id < kFirstButtonId + show::kPresActionCount && onExecute_)
          onExecute_(static_cast<show::PresAction>(id - kFirstButtonId));
        return 0;
      }
      break;
    case WM_DRAWITEM:
      drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      // Returning TRUE tells the system that the item has been drawn.
      return TRUE;
    case WM_PAINT: {
      // The raised inner bevel around the bar.
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(handle(), &paint);
      RECT r;
      GetClientRect(handle(), &r);
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
      EndPaint(handle(), &paint);
      return 0;
    }
    default:
      break;
  }
  // Every other message gets the panel's default handling.
  return Panel::handleMessage(message, wParam, lParam);
}
