/*
 * Reads the rectangles, matrices, colours and colour transforms that many tags share, and composes
 * matrices and colour transforms so that nested placements fold into one. The bit-packed records
 * align the reader before and after, so the next read starts on a byte.
 */
#include "swf/swf_records.h"

namespace swf {

TwipsRect ReadRect(BitReader& in) {
  in.align();
  const int bits = static_cast<int>(in.ub(5));
  TwipsRect r;
  r.xMin = in.sb(bits);
  r.xMax = in.sb(bits);
  r.yMin = in.sb(bits);
  r.yMax = in.sb(bits);
  in.align();
  return r;
}

Matrix ReadMatrix(BitReader& in) {
  in.align();
  Matrix m;
  // Scale and rotate-skew are each optional; with the flag clear, Matrix's defaults (a = d = 1, b
  // = c = 0) stay.
  if (in.flag()) {
    const int bits = static_cast<int>(in.ub(5));
    m.a = in.fb(bits);
    m.d = in.fb(bits);
  }
  if (in.flag()) {
    const int bits = static_cast<int>(in.ub(5));
    m.b = in.fb(bits);
    m.c = in.fb(bits);
  }
  const int bits = static_cast<int>(in.ub(5));
  m.tx = in.sb(bits);
  m.ty = in.sb(bits);
  in.align();
  return m;
}

Rgba ReadRgb(BitReader& in) {
  Rgba c;
  c.r = in.u8();
  c.g = in.u8();
  c.b = in.u8();
  return c;
}

Rgba ReadRgba(BitReader& in) {
  Rgba c = ReadRgb(in);
  c.a = in.u8();
  return c;
}

ColorTransform ReadColorTransform(BitReader& in, bool withAlpha) {
  in.align();
  ColorTransform cx;
  const bool hasAdd = in.flag(), hasMult = in.flag();
  const int bits = static_cast<int>(in.ub(4));
  // Multipliers are 8.8 fixed point, additions plain values.
  if (hasMult) {
    cx.multR = in.sb(bits) / 256.0;
    cx.multG = in.sb(bits) / 256.0;
    cx.multB = in.sb(bits) / 256.0;
    if (withAlpha) cx.multA = in.sb(bits) / 256.0;
  }
  if (hasAdd) {
    cx.addR = in.sb(bits);
    cx.addG = in.sb(bits);
    cx.addB = in.sb(bits);
    if (withAlpha) cx.addA = in.sb(bits);
  }
  in.align();
  return cx;
}

Matrix Multiply(const Matrix& o, const Matrix& i) {
  Matrix m;
  m.a = o.a * i.a + o.c * i.b;
  m.b = o.b * i.a + o.d * i.b;
  m.c = o.a * i.c + o.c * i.d;
  m.d = o.b * i.c + o.d * i.d;
  // The inner translation goes through the outer linear part before the outer translation is
  // added: outer a = d = 2 with tx 10 and inner tx 5 give tx 2 * 5 + 10 = 20.
  m.tx = o.a * i.tx + o.c * i.ty + o.tx;
  m.ty = o.b * i.tx + o.d * i.ty + o.ty;
  return m;
}

ColorTransform Combine(const ColorTransform& o, const ColorTransform& i) {
  ColorTransform c;
  c.multR = i.multR * o.multR;
  c.multG = i.multG * o.multG;
  c.multB = i.multB * o.multB;
  c.multA = i.multA * o.multA;
  // The inner addition is scaled by the outer multiplier: inner add 10 under outer mult 0.5 and
  // add 4 gives 10 * 0.5 + 4 = 9.
  c.addR = i.addR * o.multR + o.addR;
  c.addG = i.addG * o.multG + o.addG;
  c.addB = i.addB * o.multB + o.addB;
  c.addA = i.addA * o.multA + o.addA;
  return c;
}

}  // namespace swf
