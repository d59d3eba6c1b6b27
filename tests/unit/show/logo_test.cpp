/*
 * Checks that show::MakeLogo turns a decoded picture and a transparent colour into a bitmap that
 * blendOver draws over a frame. When the picture has real alpha, that alpha decides what shows and
 * the transparent colour is not used. Without alpha, only pixels exactly of the transparent colour
 * become clear, and any alpha the reader left in the pixels is dropped.
 */
#include <gtest/gtest.h>

#include "core/draw.h"
#include "show/logo.h"

namespace {

constexpr uint32_t kBeneath = 0xFF204060u;  // what the logo is drawn over
constexpr uint32_t kWhite = 0xFFFFFFFFu, kMagenta = 0xFFFF00FFu, kBlue = 0xFF0000FFu;
constexpr WinColor kMagentaKey = 0x00FF00FF;

// A 3 x 1 picture: a pixel, a soft edge of half-transparent blue, a clear pixel.
DecodedPicture picture(uint32_t first, bool hasAlpha) {
  Bitmap32 pixels(3, 1);
  pixels.at(0, 0) = first;
  pixels.at(1, 0) = 0x800000FFu;
  pixels.at(2, 0) = hasAlpha ? 0x00FFFFFFu : kWhite;
  DecodedPicture p = WholePicture(std::move(pixels));
  p.hasAlpha = hasAlpha;
  return p;
}

// The row the logo leaves when it is blended over the frame.
std::vector<uint32_t> drawn(const Bitmap32& logo) {
  Bitmap32 frame(logo.width(), 1, kBeneath);
  blendOver(frame, 0, 0, logo, 255);
  return {frame.data(), frame.data() + frame.width()};
}

TEST(Logo, RealAlphaBlendsOverWhatIsBeneathWhateverTheTransparentColour) {
  // The keys run from none, through magenta, to white, which has the same colour as the clear
  // pixel. None of them may change an alpha picture.
  for (WinColor key : {clNone, kMagentaKey, WinColor{0x00FFFFFF}}) {
    SCOPED_TRACE(key);
    const std::vector<uint32_t> row = drawn(show::MakeLogo(picture(kMagenta, true), key));
    EXPECT_EQ(row[0], kMagenta) << "an opaque pixel of the key colour stays";
    EXPECT_NE(row[1] & 0xFFFFFF, 0x0000FFu) << "the soft edge is mixed with what is beneath";
    EXPECT_NE(row[1], kWhite);
    EXPECT_EQ(row[2], kBeneath) << "no box where the picture is clear";
  }
}

TEST(Logo, WithoutAlphaOnlyTheTransparentColourIsClear) {
  const std::vector<uint32_t> keyed = drawn(show::MakeLogo(picture(kMagenta, false), kMagentaKey));
  // Without alpha, the magenta pixel matches the key and shows kBeneath. The half-alpha blue comes
  // out fully opaque because its alpha is ignored.
  EXPECT_EQ(keyed, (std::vector<uint32_t>{kBeneath, kBlue, kWhite}));
  const std::vector<uint32_t> opaque = drawn(show::MakeLogo(picture(kMagenta, false), clNone));
  EXPECT_EQ(opaque, (std::vector<uint32_t>{kMagenta, kBlue, kWhite})) << "alpha a reader left is ignored";
}

TEST(Logo, AFullyClearOrOnePixelPictureDrawsOnlyWhatItHas) {
  // One picture clear everywhere, and one clear except a single blue pixel at (2,1). Both must
  // leave the frame as it was except where a pixel is opaque, whether the key is none or white,
  // the colour of the clear pixels.
  DecodedPicture clear = WholePicture(Bitmap32(4, 4, 0x00FFFFFFu));
  clear.hasAlpha = true;
  Bitmap32 onePixel(4, 4, 0x00000000u);
  onePixel.at(2, 1) = kBlue;
  DecodedPicture dot = WholePicture(onePixel);
  dot.hasAlpha = true;
  for (WinColor key : {clNone, WinColor{0x00FFFFFF}}) {
    Bitmap32 frame(4, 4, kBeneath);
    blendOver(frame, 0, 0, show::MakeLogo(clear, key), 255);
    EXPECT_EQ(frame, Bitmap32(4, 4, kBeneath));
    blendOver(frame, 0, 0, show::MakeLogo(dot, key), 255);
    Bitmap32 expected(4, 4, kBeneath);
    expected.at(2, 1) = kBlue;
    EXPECT_EQ(frame, expected);
  }
}

}  // namespace
