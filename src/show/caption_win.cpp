/*
 * Draws caption text with GDI onto the program's own 32-bit bitmap. The bitmap is copied into a
 * top-down DIB section, and the optional box, the optional shadow and the text are drawn there.
 * Only pixels GDI changed inside the padded box are copied back, with full alpha. AnchorRect
 * places the measured text block. Multi-line captions are drawn line by line with TextOutW,
 * single-line ones as one DrawTextW block.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win32.h"
#include "show/caption.h"
#include "show/placement.h"

namespace show {

namespace {

// System colours (high byte 0x80) become their current RGB value.
COLORREF resolve(WinColor c) {
  // A system colour keeps its index in the low byte; 0x80000005 looks up index 5. Any other colour
  // loses its top byte.
  if ((c & 0xFF000000u) == 0x80000000u) return GetSysColor(static_cast<int>(c & 0xFF));
  return c & 0x00FFFFFFu;
}

// The bitmap copied into a DIB section so GDI can draw text on it, and copied back after.
class GdiCanvas {
 public:
  explicit GdiCanvas(const Bitmap32& bitmap) : width_(bitmap.width()), height_(bitmap.height()) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    // A negative height makes the DIB top-down, so its rows line up with the bitmap's rows for the
    // plain memcpy.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dib_ = platform::GdiObject(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    dc_ = platform::MemoryDC(CreateCompatibleDC(nullptr));
    // On failure old_ stays null, so ok() is false and the destructor restores nothing.
    if (!dib_ || !dc_ || !bits_) return;
    std::memcpy(bits_, bitmap.data(), bytes());
    old_ = SelectObject(dc_.get(), dib_.get());
  }
  ~GdiCanvas() {
    if (old_) SelectObject(dc_.get(), old_);
  }
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  bool ok() const { return old_ != nullptr; }
  HDC dc() const { return dc_.get(); }

  // Copies the pixels GDI changed inside `area` back, opaque (GDI clears the alpha byte).
  void copyBack(Bitmap32& bitmap, const Rect& area) const {
    // Flushes so that pending GDI drawing has reached the DIB bits before they are read.
    GdiFlush();
    const Rect r = intersection(area, bitmap.bounds());
    const auto* drawn = static_cast<const uint32_t*>(bits_);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const uint32_t now = drawn[static_cast<size_t>(y) * width_ + x];
        uint32_t& pixel = bitmap.at(x, y);
        // Only RGB is compared because GDI leaves alpha zero; pixels that did not change keep
        // their own alpha.
        if ((now & 0xFFFFFFu) != (pixel & 0xFFFFFFu)) pixel = now | 0xFF000000u;
      }
  }

 private:
  size_t bytes() const { return static_cast<size_t>(width_) * height_ * 4; }
  int width_, height_;
  void* bits_ = nullptr;
  platform::GdiObject dib_;
  platform::MemoryDC dc_;
  HGDIOBJ old_ = nullptr;
};

platform::GdiObject makeFont(HDC dc, const CaptionText& c) {
  LOGFONTW font{};
  // Converts points to pixels: at 96 dpi a 10-point font gives -13, since MulDiv rounds 13.33. The
  // negative sign asks for character height, not cell height.
  font.lfHeight = -MulDiv(c.fontSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWeight = (c.styleBits & kBold) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (c.styleBits & kItalic) != 0;
  font.lfUnderline = (c.styleBits & kUnderline) != 0;
  font.lfStrikeOut = (c.styleBits & kStrikeOut) != 0;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  const std::wstring name = platform::ansiToWide(c.fontName.empty() ? kDefaultCaptionFont : c.fontName);
  wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  return platform::GdiObject(CreateFontIndirectW(&font));
}

SIZE blockSize(HDC dc, const std::wstring& text) {
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  return {r.right - r.left, r.bottom - r.top};
}

std::vector<std::wstring> lines(const std::wstring& text) {
  std::vector<std::wstring> result;
  size_t start = 0;
  // `<=` makes text that ends in a break give a final empty line, and empty text give one empty
  // line. CR LF counts as one break: "a\r\nb" gives "a" and "b".
  while (start <= text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    result.push_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
    start = end + 1;
  }
  return result;
}

void drawBlock(HDC dc, const std::wstring& text, const Rect& r, COLORREF colour) {
  SetTextColor(dc, colour);
  RECT box{r.left, r.top, r.right, r.bottom};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP);
}

}  // namespace

Rect DrawCaptionText(Bitmap32& bitmap, const CaptionText& c) {
  if (bitmap.empty()) return {};
  GdiCanvas canvas(bitmap);
  if (!canvas.ok()) return {};
  HDC dc = canvas.dc();
  platform::GdiObject font = makeFont(dc, c);
  if (!font) return {};
  HGDIOBJ oldFont = SelectObject(dc, font.get());
  const std::wstring text = platform::ansiToWide(c.text);
  const SIZE block = blockSize(dc, text);
  // Lines are spaced by the height of one "A".
  const int lineHeight = blockSize(dc, L"A").cy;
  const Rect placed = AnchorRect(c.position, c.marginX, c.marginY, bitmap.width(), bitmap.height(), block.cx, block.cy);
  // Pads the text by 5 pixels on each side.
  const Rect box{placed.left - 5, placed.top - 5, placed.right + 5, placed.bottom + 5};
  if (!c.transparent) {
    platform::GdiObject brush(CreateSolidBrush(resolve(c.boxColor)));
    RECT r{box.left, box.top, box.right, box.bottom};
    FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
  }
  SetBkMode(dc, TRANSPARENT);
  const COLORREF fontColour = resolve(c.fontColor);
  if (c.multiLine) {
    int top = placed.top;
    for (const std::wstring& line : lines(text)) {
      // The shadow uses the current text colour, which is set back to black after each line.
      if (c.shadow) TextOutW(dc, placed.left + 1, top + 1, line.c_str(), static_cast<int>(line.size()));
      SetTextColor(dc, fontColour);
      TextOutW(dc, placed.left, top, line.c_str(), static_cast<int>(line.size()));
      SetTextColor(dc, RGB(0, 0, 0));
      top += lineHeight;
    }
  } else {
    if (c.shadow) drawBlock(dc, text, {placed.left + 1, placed.top + 1, placed.right + 1, placed.bottom + 1}, RGB(0, 0, 0));
    drawBlock(dc, text, placed, fontColour);
  }
  SelectObject(dc, oldFont);
  // Copies back the padded box widened by 2 pixels right and down; pixels outside it stay as they
  // were.
  canvas.copyBack(bitmap, {box.left, box.top, box.right + 2, box.bottom + 2});
  // Returns the text block without its 5-pixel padding.
  return placed;
}

}  // namespace show
