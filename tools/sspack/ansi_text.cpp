/*
 * Converts between UTF-8 and single-byte Windows-1252 text, one character at a time. Bytes below
 * 0x80 and from 0xA0 up stand for the code point of the same value, and `kHighControls` supplies
 * 0x80 to 0x9F. `utf8ToAnsi` decodes each sequence, looks up its byte and throws an SspackError at
 * the first sequence it cannot decode or map. `ansiToUtf8` cannot fail, because every byte maps to
 * a code point below 0x10000.
 */
#include "ansi_text.h"

#include "sspack_error.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0x9F; 0 where the code page leaves a byte undefined.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The five undefined bytes map to the code points of the same value, as Windows maps them,
// so that every package text survives the way to UTF-8 and back.
int ansiByteOf(char32_t cp) {
  // ASCII and the range 0xA0 to 0xFF are shared with Latin-1, so no lookup is needed.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    // A linear search over the 32 entries; an undefined entry matches 0x80 + i itself, so U+0081
    // gives byte 0x81.
    char32_t mapped = kHighControls[i] != 0 ? kHighControls[i] : static_cast<char32_t>(0x80 + i);
    if (mapped == cp) return static_cast<int>(0x80 + i);
  }
  // Any other code point, such as U+0100, has no byte in this code page.
  return -1;
}

char32_t codePointOf(unsigned char b) {
  // Undefined entries fall through, so the byte's own value is returned.
  if (b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0) return kHighControls[b - 0x80];
  return b;
}

// Decodes one UTF-8 sequence at `i`; -1 when it is malformed, overlong or a surrogate.
long decodeUtf8(std::string_view s, size_t& i) {
  // Requires i < s.size(). `i` is moved past each byte it reads, even when the sequence then
  // fails.
  unsigned char lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra;
  long cp, least;
  // For example, lead 0xC3 gives extra 1 and cp 3; the continuation byte 0xA9 adds 0x29, so cp
  // becomes 3 << 6 | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    // Stray continuation bytes (0x80 to 0xBF) and leads from 0xF8 up are rejected here.
    return -1;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return -1;
    cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // Overlong forms are rejected: C0 80 decodes to 0, which is below `least` = 0x80.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

// Writes at least four upper-case hex digits: 0x100 gives "0100" and 0x1F600 gives "1F600". It
// expects v ≥ 0, which holds for the decoded code points passed in.
std::string hex(long v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), digits[v & 0xF]);
    v >>= 4;
  } while (v);
  while (s.size() < 4) s.insert(s.begin(), '0');
  return s;
}

// Three bytes are enough because codePointOf never returns a value above 0xFFFF.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string utf8ToAnsi(std::string_view utf8, std::string_view what) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    long cp = decodeUtf8(utf8, i);
    if (cp < 0) throw SspackError(std::string(what) + ": invalid UTF-8 text");
    int b = ansiByteOf(static_cast<char32_t>(cp));
    if (b < 0) {
      throw SspackError(std::string(what) + ": character U+" + hex(cp) +
                        " is not in the Windows-1252 code page");
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

std::string ansiToUtf8(std::string_view ansi) {
  std::string out;
  for (unsigned char b : ansi) appendUtf8(out, codePointOf(b));
  return out;
}
