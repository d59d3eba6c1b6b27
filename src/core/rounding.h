#pragma once

#include <cmath>
#include <cstdint>

// Nearest integer with halves to even (the default floating-point rounding mode).
inline int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

inline int ceilInt(double v) { return static_cast<int>(std::ceil(v)); }

// a * b / c with a 64-bit intermediate, halves rounded away from zero; -1 when c is 0.
inline int mulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  int64_t num = static_cast<int64_t>(a) * b;
  int64_t den = c;
  if (den < 0) { num = -num; den = -den; }
  int64_t q = (num >= 0 ? num + den / 2 : num - den / 2) / den;
  return static_cast<int>(q);
}
