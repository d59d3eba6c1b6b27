/*
 * Builds the exit link's command line and places the exit banner. Arguments are quoted for the
 * usual command-line splitting, while the browser path is quoted as it is. The banner is centred
 * on the screen and is fitted only when the picture exceeds the screen.
 */
#include "app/web_links.h"

#include "show/placement.h"

std::wstring QuoteArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count double before a quote, which itself is escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, L'\\');  // before the closing quote
  quoted.push_back(L'"');
  return quoted;
}

std::wstring BrowserCommandLine(const std::wstring& browser, const std::wstring& address) {
  return L"\"" + browser + L"\" " + QuoteArgument(address);
}

std::wstring ProgramFilesFolder(std::wstring value) {
  if (value.empty() || value.back() != L'\\') value.push_back(L'\\');
  return value;
}

Rect ExitBannerBounds(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight) {
  int width = pictureWidth, height = pictureHeight;
  // Only a picture too large on either axis is fitted; a smaller one keeps its size and is never
  // enlarged.
  if (width > screenWidth || height > screenHeight) {
    const Rect fitted = show::FitRect(screenWidth, screenHeight, pictureWidth, pictureHeight);
    width = fitted.width();
    height = fitted.height();
  }
  const int left = (screenWidth - width) / 2, top = (screenHeight - height) / 2;
  return {left, top, left + width, top + height};
}
