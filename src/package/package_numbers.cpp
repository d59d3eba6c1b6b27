/*
 * Clamps selected header and item fields to fixed ranges through tables of pointers to members, so
 * clamping one more field takes one more table entry.
 */
#include "package/package_numbers.h"

#include <algorithm>

namespace {

template <class R>
struct ClampedField {
  int32_t R::*member;
  int32_t min, max;
};

constexpr ClampedField<TPackageHeader> kHeaderFields[] = {
    {&TPackageHeader::LogoX, -kLargestMargin, kLargestMargin},
    {&TPackageHeader::LogoY, -kLargestMargin, kLargestMargin},
};

constexpr ClampedField<TItemRecord> kItemFields[] = {
    {&TItemRecord::CaptionX, -kLargestMargin, kLargestMargin},
    {&TItemRecord::CaptionY, -kLargestMargin, kLargestMargin},
    {&TItemRecord::CaptionSize, -kLargestCaptionSize, kLargestCaptionSize},
};

template <class R, size_t N>
void Clamp(R& record, const ClampedField<R> (&fields)[N]) {
  // Example: CaptionSize 5000 becomes 1000 and LogoX -40000 becomes -32767; values already in
  // range stay unchanged.
  for (const auto& f : fields) record.*f.member = std::clamp(record.*f.member, f.min, f.max);
}

}  // namespace

void ClampHeaderNumbers(TPackageHeader& header) { Clamp(header, kHeaderFields); }
void ClampItemNumbers(TItemRecord& item) { Clamp(item, kItemFields); }
