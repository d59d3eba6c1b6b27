// The platform's GIF reader under Wine's decoder: the logical screen, the loop flag, each frame's
// place, delay and disposal, transparent pixels; damaged and extreme files neither crash nor
// hang it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gif_writer.h"
#include "platform/gif_reader.h"

namespace {

// GetTempPathW gives the folder with a trailing backslash, so the name is appended directly.
std::wstring tempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  return std::wstring(folder) + name;
}

// CREATE_ALWAYS truncates any earlier file of that name; the result is true only when WriteFile
// succeeds and every byte is written, and an empty vector makes an empty file.
bool writeBytes(const std::wstring& file, const std::vector<uint8_t>& bytes) {
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(h);
  return ok;
}

// A GIF of `frames` frames of w x h at (left, top), colour i % 2, on a screen of sw x sh.
gif::Animation animation(int sw, int sh, int frames, int left, int top, int w, int h, bool loop) {
  gif::Animation a;
  a.width = sw;
  a.height = sh;
  a.loop = loop;
  a.palette = {{255, 0, 0}, {0, 0, 255}, {255, 0, 255}};
  a.transparentIndex = 2;
  for (int i = 0; i < frames; ++i) {
    gif::Frame f;
    f.left = left, f.top = top, f.width = w, f.height = h;
    // The delay cycles through 10, 20 and 30 centiseconds, which the reader reports as 100, 200
    // and 300 ms.
    f.delayCs = 10 * (i % 3 + 1);
    // Disposal cycles through 0 to 3, so the first three frames have disposal equal to their
    // index.
    f.disposal = i % 4;
    // Even frames are palette index 0 (red) and odd frames index 1 (blue).
    f.indexes.assign(static_cast<size_t>(w) * h, static_cast<uint8_t>(i % 2));
    f.indexes[0] = 2;  // the top-left pixel is transparent
    a.frames.push_back(std::move(f));
  }
  return a;
}

// The write is a non-fatal expectation, so a failed write lets the test go on; the destructor
// deletes the file even if the test deleted it already.
struct TempGif {
  std::wstring file;
  TempGif(const wchar_t* name, const std::vector<uint8_t>& bytes) : file(tempFile(name)) {
    EXPECT_TRUE(writeBytes(file, bytes));
  }
  ~TempGif() { DeleteFileW(file.c_str()); }
};

}  // namespace

TEST(GifReader, GivesTheScreenLoopFrameTimingAndTransparency) {
  // A 40 x 30 looping screen with three 8 x 4 frames at (5, 6).
  const TempGif gif(L"e2e_reader.gif", gif::Encode(animation(40, 30, 3, 5, 6, 8, 4, true)));
  std::unique_ptr<platform::GifReader> reader = platform::GifReader::Open(gif.file);
  ASSERT_TRUE(reader);
  // Everything checked after this point can pass only if the reader no longer needs the file once
  // Open returns.
  DeleteFileW(gif.file.c_str());  // read into memory: the file may go
  EXPECT_EQ(reader->width(), 40);
  EXPECT_EQ(reader->height(), 30);
  EXPECT_TRUE(reader->loop());
  ASSERT_EQ(reader->frames().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const platform::GifReader::Frame& f = reader->frames()[i];
    EXPECT_EQ(f.left, 5);
    EXPECT_EQ(f.top, 6);
    EXPECT_EQ(f.width, 8);
    EXPECT_EQ(f.height, 4);
    EXPECT_EQ(f.delayMs, 100 * (i + 1));
    EXPECT_EQ(f.disposal, i);
    const std::optional<Bitmap32> pixels = reader->DecodeFrame(i);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 8);
    // The top byte is alpha, and the colours are 0xAARRGGBB: red is 0xFFFF0000 and blue is
    // 0xFF0000FF.
    EXPECT_EQ(pixels->at(0, 0) >> 24, 0u) << "transparent pixel";
    // Pixel (3, 2) lies inside the frame and away from the transparent corner, so odd frames give
    // blue and even frames give red.
    EXPECT_EQ(pixels->at(3, 2), i % 2 ? 0xFF0000FFu : 0xFFFF0000u);
  }
  // Index 3 is one past the last frame and gives an empty result.
  EXPECT_FALSE(reader->DecodeFrame(3));

  const TempGif once(L"e2e_reader_once.gif", gif::Encode(animation(10, 10, 2, 0, 0, 10, 10, false)));
  std::unique_ptr<platform::GifReader> noLoop = platform::GifReader::Open(once.file);
  ASSERT_TRUE(noLoop);
  EXPECT_FALSE(noLoop->loop());
}

TEST(GifReader, DamagedAndExtremeFilesNeitherCrashNorHang) {
  const std::vector<uint8_t> good = gif::Encode(animation(64, 64, 4, 0, 0, 64, 64, true));
  struct Case {
    const wchar_t* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({L"e2e_truncated.gif", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)});
  // The 13 bytes are the 6-byte GIF header and the 7-byte logical screen descriptor, with nothing
  // after them.
  cases.push_back({L"e2e_header_only.gif", std::vector<uint8_t>(good.begin(), good.begin() + 13)});
  // Zero frames, so the 1 x 1 frame size is never used.
  cases.push_back({L"e2e_no_frames.gif", gif::Encode(animation(16, 16, 0, 0, 0, 1, 1, true))});
  cases.push_back({L"e2e_outside.gif", gif::Encode(animation(16, 16, 2, 200, 300, 4, 4, true))});
  // A 30000 x 30000 screen around 2 x 2 frames.
  cases.push_back({L"e2e_huge_screen.gif", gif::Encode(animation(30000, 30000, 2, 0, 0, 2, 2, true))});
  cases.push_back({L"e2e_not_a.gif", std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'g', 'i', 'f'}});
  cases.push_back({L"e2e_empty.gif", {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
    const TempGif gif(c.name, c.bytes);
    std::unique_ptr<platform::GifReader> reader = platform::GifReader::Open(gif.file);
    // Only a crash or a hang fails a case; each decode's result is ignored.
    if (!reader) continue;  // refused: the item is read as a still picture or skipped
    for (int i = 0; i < static_cast<int>(reader->frames().size()); ++i) reader->DecodeFrame(i);
    // Reaching this check after every decode is the real test; the width itself is only read.
    EXPECT_GE(reader->width(), 0);
  }
  // Frames wholly outside the screen are reported where they are; the composer clips them.
  const TempGif outside(L"e2e_outside2.gif", gif::Encode(animation(16, 16, 1, 200, 300, 4, 4, true)));
  std::unique_ptr<platform::GifReader> reader = platform::GifReader::Open(outside.file);
  // The positions are checked only when the reader opens the file and keeps the frame.
  if (reader && !reader->frames().empty()) {
    EXPECT_EQ(reader->frames()[0].left, 200);
    EXPECT_EQ(reader->frames()[0].top, 300);
  }
}

TEST(GifReader, TenThousandFramesAreReadAndTheLastDecodes) {
  const TempGif gif(L"e2e_many.gif", gif::Encode(animation(4, 4, 10000, 0, 0, 4, 4, true)));
  std::unique_ptr<platform::GifReader> reader = platform::GifReader::Open(gif.file);
  ASSERT_TRUE(reader);
  ASSERT_EQ(reader->frames().size(), 10000u);
  // Index 9999 is odd, so the frame is blue, and (2, 2) is not the transparent corner.
  const std::optional<Bitmap32> last = reader->DecodeFrame(9999);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->at(2, 2), 0xFF0000FFu);
}
