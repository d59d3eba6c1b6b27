/*
 * Plays a movie in a child window. setMovie reads the whole file and builds a player that decodes
 * its pictures through the platform reader, then renders the first frame. Play starts a 10 ms
 * timer, and each look advances the player by as many frames as its clock says are due, renders
 * into a bitmap sized to the client area and invalidates the window. Painting only copies that
 * bitmap.
 */
#include "app/own_movie_control_win.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/picture_reader.h"
#include "trans/window_target_win.h"

namespace {

constexpr wchar_t kOwnMovieClass[] = L"SSSOwnMovie";
constexpr UINT_PTR kFrameTimer = 1;
// The timer looks often and moves the movie on only when a frame is due, so that frames keep
// to the movie's clock whatever the timer's own granularity.
constexpr UINT kTimerMs = 10;
// Frames moved on at most per look; a movie that falls further behind takes its clock anew.
constexpr long long kMaxCatchUp = 4;

std::vector<uint8_t> readFile(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  // A throw here leaves player_ empty while path_ already names the file that failed.
  if (!in) throw swf::MovieError("the movie file cannot be opened");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

OwnMovieControl::OwnMovieControl(HWND parent) {
  registerClass(kOwnMovieClass);
  RECT r{};
  GetClientRect(parent, &r);
  createChild(parent, kOwnMovieClass, 0, 0, r.right, r.bottom, WS_CLIPSIBLINGS);
  if (!handle()) throw platform::EOleSysError("the movie window cannot be made");
}

OwnMovieControl::~OwnMovieControl() { destroy(); }

void OwnMovieControl::setMovie(const std::wstring& path) {
  Stop();
  player_.reset();
  path_ = path;
  // The name "none" leaves the control stopped with no movie.
  if (path == L"none") return;
  const std::vector<uint8_t> bytes = readFile(path);
  player_ = std::make_unique<swf::MoviePlayer>(
      bytes, [](std::span<const uint8_t> picture) { return platform::ReadPictureBytes(picture); });
  // The first frame is drawn at once, so it shows before Play.
  renderFrame();
}

void OwnMovieControl::setPlaying(bool playing) {
  if (playing)
    Play();
  else
    Stop();
}

void OwnMovieControl::Play() {
  if (!player_ || running_) return;
  running_ = true;
  // The clock restarts at each Play, so after a Stop the counting begins anew rather than resuming
  // the old schedule.
  startMs_ = GetTickCount64();
  framesShown_ = 0;
  SetTimer(handle(), kFrameTimer, kTimerMs, nullptr);
}

void OwnMovieControl::Stop() {
  if (!running_) return;
  running_ = false;
  KillTimer(handle(), kFrameTimer);
}

void OwnMovieControl::setVisible(bool visible) { ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE); }

void OwnMovieControl::resize(int width, int height) {
  SetWindowPos(handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  renderFrame();
}

void OwnMovieControl::onTimer() {
  if (!player_ || !player_->Playing()) return;
  const double elapsed = static_cast<double>(GetTickCount64() - startMs_) / 1000.0;
  // Example: 250 ms after Play at 12 frames a second, 0.25 × 12 = 3 frames are due; with one
  // shown, two Ticks run below.
  const long long due = static_cast<long long>(std::floor(elapsed * player_->frameRate()));
  if (due <= framesShown_) return;
  // Example: 10 due with 2 shown is 8 behind, more than 4, so the clock restarts and only one
  // frame moves on.
  if (due - framesShown_ > kMaxCatchUp) {  // far behind (a slow machine, a long pause): start the clock again
    startMs_ = GetTickCount64();
    framesShown_ = 0;
    player_->Tick();
  } else {
    // The loop stops if the movie passes its last frame; later looks then return at the top
    // because Playing is false.
    for (; framesShown_ < due && player_->Playing(); ++framesShown_) player_->Tick();
  }
  renderFrame();
}

void OwnMovieControl::renderFrame() {
  RECT r{};
  GetClientRect(handle(), &r);
  // A window with no area has nothing to render into.
  if (!player_ || r.right <= 0 || r.bottom <= 0) return;
  // The bitmap is remade only when the client size has changed, as after resize.
  if (picture_.width() != r.right || picture_.height() != r.bottom) picture_ = Bitmap32(r.right, r.bottom);
  player_->Render(picture_);
  InvalidateRect(handle(), nullptr, FALSE);
}

LRESULT OwnMovieControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kFrameTimer) {
        onTimer();
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(handle(), &ps);
      if (!picture_.empty()) trans::DrawBitmapToDC(dc, picture_, picture_.bounds(), picture_.bounds());
      EndPaint(handle(), &ps);
      return 0;
    }
    case WM_RBUTTONDOWN:
      // Without a menu the right click is swallowed here; with one it goes on to the base handler.
      if (!menu_) return 0;  // no menu of its own
      break;
    default:
      break;
  }
  return Window::handleMessage(message, wParam, lParam);
}
