/*
 * Edits a list of audio file paths in a modal dialog. ShowModal loads the rows into list_, runs a
 * modal loop until closed_ is set, stops any preview and returns the edited rows. Each button
 * handler reads the list box's current selection into list_, lets list_ change the rows, refills
 * the list box with showRows and then has UpdateButtons enable the buttons by list_'s answer. Up,
 * Down, Play and Stop are owner-drawn shapes; the preview plays through MPlay, closed before each
 * new file, on Stop, at the end of ShowModal and in the destructor.
 */
#include "app/playlist_window_win.h"

#include <commdlg.h>

#include <algorithm>
#include <filesystem>

#include "platform/controls.h"
#include "platform/dialog_keys.h"
#include "platform/text.h"

namespace {

constexpr wchar_t kPlaylistClass[] = L"SSSPlaylistWindow";
// Identifiers run in order from 300; Close takes IDCANCEL so the cancel command and the Close
// button reach the same case.
enum : int { idList = 300, idAdd, idRemove, idRemoveAll, idUp, idDown, idPlay, idStop, idClose = IDCANCEL };
// Row height in 96-DPI pixels, scaled when set on the list box.
constexpr int kRowHeight = 16;

// The file dialog's filter, as pairs of a description and its patterns. "*wma" has no dot on
// purpose: it matches any name ending in those letters.
constexpr wchar_t kAudioFilter[] =
    L"Audio Files (*.mid;*.mp3;*wma;*.wav)\0*.wav;*.mid;*.mp3;*wma\0"
    L"MIDI Files (*.mid)\0*.mid\0"
    L"MP3 Files (*.mp3)\0*.mp3\0"
    L"Wave Files (*.wav)\0*.wav\0"
    L"Windows Media Audio (*wma)\0*wma\0";

// The dialog's answer: the folder and then the names of several files, or one full path.
std::vector<std::wstring> selectedFiles(const wchar_t* buffer) {
  std::vector<std::wstring> parts;
  // Each part ends at its own null and the list at an empty part, so the pointer skips the part
  // just read and its terminator. Example: C:\M, a.mp3, b.mp3 then an empty part give three parts,
  // turned below into C:\M\a.mp3 and C:\M\b.mp3.
  for (const wchar_t* p = buffer; *p; p += parts.back().size() + 1) parts.emplace_back(p);
  // One part is already the full path of the single file chosen; none means an empty answer.
  if (parts.size() <= 1) return parts;
  std::vector<std::wstring> files;
  const std::filesystem::path folder(parts[0]);
  for (size_t i = 1; i < parts.size(); ++i) files.push_back((folder / parts[i]).wstring());
  return files;
}

}  // namespace

TPlaylistWindow::TPlaylistWindow(HWND owner, const InterfaceTexts& texts, std::wstring applicationTitle)
    : owner_(owner),
      applicationTitle_(std::move(applicationTitle)),
      scale_(platform::WindowDpi(owner)) {
  setBorderStyle(platform::BorderStyle::bsDialog);
  setPosition(platform::FormPosition::poScreenCenter);
  createForm(kPlaylistClass, L"My Playlist", scale_(486), scale_(320), GetSysColor(COLOR_BTNFACE), owner);
  FormCreate(texts);
}

TPlaylistWindow::~TPlaylistWindow() {
  // A preview still playing is stopped before the window goes.
  MPlay.Close();
  destroy();
}

void TPlaylistWindow::FormCreate(const InterfaceTexts& texts) {
  font_ = platform::messageFont(scale_.dpi());
  const HFONT font = static_cast<HFONT>(font_.get());
  const HWND self = handle();
  auto add = [&](const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int w, int h, int id = 0,
                 DWORD exStyle = 0) {
    return platform::createControl(self, scale_, font, {cls, text, style, x, y, w, h, id, exStyle});
  };
  // Captions come from the translation table as narrow text and are widened for the controls.
  auto tr = [&](const char* key) { return platform::ansiToWide(texts.Translate(key)); };
  // Without integral height the list keeps exactly its given height; the sideways scroll bar works
  // with the extent showRows sets.
  lbMelodies = add(L"LISTBOX", L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 8, 8,
                   372, 304, idList, WS_EX_CLIENTEDGE);
  SendMessageW(lbMelodies, LB_SETITEMHEIGHT, 0, scale_(kRowHeight));
  const DWORD push = BS_PUSHBUTTON | WS_TABSTOP;
  const DWORD picture = BS_OWNERDRAW | WS_TABSTOP;
  btnMelodyAdd = add(L"BUTTON", tr("Add"), push | WS_GROUP, 388, 8, 90, 25, idAdd);
  btnMelodyDelete = add(L"BUTTON", tr("Remove"), push, 388, 39, 90, 25, idRemove);
  btnMelodyDelAll = add(L"BUTTON", tr("Remove All"), push, 388, 70, 90, 25, idRemoveAll);
  // Picture buttons: their captions name them for the keyboard and screen readers.
  btnMelodyUp = add(L"BUTTON", L"Up", picture, 388, 110, 42, 25, idUp);
  btnMelodyDown = add(L"BUTTON", L"Down", picture, 436, 110, 42, 25, idDown);
  lblSoundPreview = add(L"STATIC", tr("Sound Preview"), SS_LEFT | SS_NOPREFIX, 388, 152, 90, 16);
  btnPlay = add(L"BUTTON", L"Play", picture, 388, 170, 42, 25, idPlay);
  btnStop = add(L"BUTTON", L"Stop", picture, 436, 170, 42, 25, idStop);
  btnClose = add(L"BUTTON", tr("Close"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 388, 287, 90, 25, idClose);
  // The translated title replaces the fixed caption given to createForm.
  SetWindowTextW(self, tr("My Playlist").c_str());
  platform::enableDialogKeys(self);
  keepControlFocus(lbMelodies);
}

std::vector<std::wstring> TPlaylistWindow::ShowModal(std::vector<std::wstring> rows) {
  list_.rows = std::move(rows);
  // No row is selected at first, so UpdateButtons starts from an unselected list.
  list_.selected = -1;
  showRows();
  UpdateButtons();
  // Reset before the loop so a window shown again after an earlier close does not end at once.
  closed_ = false;
  platform::runModal(handle(), owner_, [this] { show(); }, [this] { return closed_; });
  MPlay.Close();
  // The window is hidden, not destroyed, so the same object can be shown again.
  hide();
  return list_.rows;
}

void TPlaylistWindow::showRows() {
  // Redraw is off while the list is refilled, so the rows appear together when it is turned back
  // on and the box repainted.
  SendMessageW(lbMelodies, WM_SETREDRAW, FALSE, 0);
  SendMessageW(lbMelodies, LB_RESETCONTENT, 0, 0);
  int widest = 0;
  {
    platform::WindowDC dc(lbMelodies);
    // The list's font is selected for measuring, so the widths match the drawn text; both objects
    // are put back when this scope ends.
    platform::SelectedObject selected(dc.get(), font_.get());
    for (const std::wstring& row : list_.rows) {
      SendMessageW(lbMelodies, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      SIZE size{};
      if (GetTextExtentPoint32W(dc.get(), row.c_str(), static_cast<int>(row.size()), &size)) widest = std::max(widest, static_cast<int>(size.cx));
    }
  }
  // Long paths scroll sideways instead of being cut.
  SendMessageW(lbMelodies, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + scale_(8)), 0);
  SendMessageW(lbMelodies, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(lbMelodies, nullptr, TRUE);
}

void TPlaylistWindow::UpdateButtons() {
  const sound::PlaylistEditorButtons b = list_.UpdateButtons();
  // The box's selection follows list_, which Up, Down or Remove may have moved; -1 clears it.
  SendMessageW(lbMelodies, LB_SETCURSEL, static_cast<WPARAM>(list_.selected), 0);
  platform::setEnabled(btnMelodyDelete, b.remove);
  platform::setEnabled(btnMelodyDelAll, b.removeAll);
  platform::setEnabled(btnMelodyUp, b.up);
  platform::setEnabled(btnMelodyDown, b.down);
  platform::setEnabled(btnPlay, b.play);
  platform::setEnabled(btnStop, b.stop);
  // A disabled button cannot keep the focus.
  if (!IsWindowEnabled(GetFocus())) SetFocus(btnMelodyAdd);
}

void TPlaylistWindow::btnMelodyAddClick() {
  // 65536 characters leave room for many names at once; an answer longer than that makes the
  // dialog fail and nothing is added.
  std::vector<wchar_t> buffer(65536, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = handle();
  dialog.lpstrFilter = kAudioFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  // The dialog opens in the folder of the files added last, or in the system's choice the first
  // time.
  dialog.lpstrInitialDir = initialFolder_.empty() ? nullptr : initialFolder_.c_str();
  dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (GetOpenFileNameW(&dialog)) {
    const std::vector<std::wstring> files = selectedFiles(buffer.data());
    if (!files.empty()) {
      initialFolder_ = std::filesystem::path(files.front()).parent_path().wstring();
      list_.append(files);
      showRows();
    }
  }
  // Buttons are updated even when the dialog was cancelled.
  UpdateButtons();
}

void TPlaylistWindow::btnMelodyDeleteClick() {
  // The selection is read back from the box before each change, since the user may have clicked
  // another row since the last update.
  list_.selected = static_cast<int>(SendMessageW(lbMelodies, LB_GETCURSEL, 0, 0));
  list_.removeSelected();
  showRows();
  UpdateButtons();
}

void TPlaylistWindow::btnMelodyDelAllClick() {
  list_.clear();
  showRows();
  UpdateButtons();
}

void TPlaylistWindow::btnMelodyUpClick() {
  list_.selected = static_cast<int>(SendMessageW(lbMelodies, LB_GETCURSEL, 0, 0));
  list_.moveUp();
  showRows();
  UpdateButtons();
}

void TPlaylistWindow::btnMelodyDownClick() {
  list_.selected = static_cast<int>(SendMessageW(lbMelodies, LB_GETCURSEL, 0, 0));
  list_.moveDown();
  showRows();
  UpdateButtons();
}

void TPlaylistWindow::btnPlayClick() {
  const int selected = static_cast<int>(SendMessageW(lbMelodies, LB_GETCURSEL, 0, 0));
  // No selection gives -1 from LB_GETCURSEL, so nothing plays.
  if (selected < 0 || selected >= static_cast<int>(list_.rows.size())) return;
  const std::wstring& file = list_.rows[static_cast<size_t>(selected)];
  std::error_code error;
  // A missing file gets its own message before the device is asked to open it.
  if (!std::filesystem::is_regular_file(std::filesystem::path(file), error)) {
    MessageBoxW(handle(), L"Specified file does not exist.", applicationTitle_.c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  // Any earlier preview is closed first, so only one file plays.
  MPlay.Close();
  MPlay.FileName = file;
  // A file the device refuses is reported with the system's own words.
  if (!MPlay.Open() || !MPlay.Play(false)) {
    MessageBoxW(handle(), MPlay.ErrorText().c_str(), applicationTitle_.c_str(), MB_OK | MB_ICONERROR);
  }
}

void TPlaylistWindow::btnStopClick() { MPlay.Close(); }

// This flag is what the modal loop in ShowModal checks to end.
void TPlaylistWindow::onClose() { closed_ = true; }

// Undoes the enableDialogKeys made in FormCreate while the handle still exists.
void TPlaylistWindow::onDestroy() { platform::disableDialogKeys(handle()); }

// Arrows for up and down, a triangle for play and a square for stop, in the text colour (grey
// when the button is disabled), on a push button's face.
void TPlaylistWindow::drawPictureButton(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  // The shape moves one pixel down and right while pressed, following the pushed face.
  const int cx = (face.left + face.right) / 2 + (pushed ? 1 : 0);
  const int cy = (face.top + face.bottom) / 2 + (pushed ? 1 : 0);
  // Half the size of each shape: 5 design pixels, scaled.
  const int r = scale_(5);
  POINT shape[4];
  int points = 3;
  switch (item.CtlID) {
    // Example at 96 DPI, r = 5: the up arrow's base runs from cx-5 to cx+5 at cy+2 and its tip
    // sits at cy-4, as r/2 is 2 in integer division.
    case idUp: shape[0] = {cx - r, cy + r / 2}; shape[1] = {cx + r, cy + r / 2}; shape[2] = {cx, cy - r / 2 - r / 2}; break;
    case idDown: shape[0] = {cx - r, cy - r / 2}; shape[1] = {cx + r, cy - r / 2}; shape[2] = {cx, cy + r / 2 + r / 2}; break;
    case idPlay: shape[0] = {cx - r / 2, cy - r}; shape[1] = {cx - r / 2, cy + r}; shape[2] = {cx + r, cy}; break;
    default:
      // Stop, the only other owner-drawn button, gets a square inset one pixel inside the 2r box.
      shape[0] = {cx - r + 1, cy - r + 1}; shape[1] = {cx + r - 1, cy - r + 1}; shape[2] = {cx + r - 1, cy + r - 1};
      shape[3] = {cx - r + 1, cy + r - 1};
      points = 4;
      break;
  }
  const COLORREF color = GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  // The brush and pen are freed when these wrappers end, after the inner scope has already put the
  // previous objects back into the device context.
  platform::GdiObject brush(CreateSolidBrush(color));
  platform::GdiObject pen(CreatePen(PS_SOLID, 1, color));
  {
    platform::SelectedObject selectedBrush(dc, brush.get());
    platform::SelectedObject selectedPen(dc, pen.get());
    Polygon(dc, shape, points);
  }
  // The focus rectangle sits 3 scaled pixels inside the face.
  if (item.itemState & ODS_FOCUS) {
    RECT focus = face;
    InflateRect(&focus, -scale_(3), -scale_(3));
    DrawFocusRect(dc, &focus);
  }
}

LRESULT TPlaylistWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        // OK and Cancel both end the dialog through close().
        case IDCANCEL: close(); return 0;
        case idAdd: btnMelodyAddClick(); return 0;
        case idRemove: btnMelodyDeleteClick(); return 0;
        case idRemoveAll: btnMelodyDelAllClick(); return 0;
        case idUp: btnMelodyUpClick(); return 0;
        case idDown: btnMelodyDownClick(); return 0;
        case idPlay: btnPlayClick(); return 0;
        case idStop: btnStopClick(); return 0;
        default: break;
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only the picture buttons are owner-drawn here; other items go to the base handler.
      if (item->CtlType == ODT_BUTTON) {
        drawPictureButton(*item);
        return TRUE;
      }
      break;
    }
    default: break;
  }
  return Form::handleMessage(message, wParam, lParam);
}
