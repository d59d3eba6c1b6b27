/*
 * Orders icon image indices by descending area; the stable sort keeps equal areas in index order,
 * and 64-bit products avoid overflow.
 */
#include "core/decoded_picture.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

std::vector<size_t> IconImagesLargestFirst(std::span<const PictureSize> sizes) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto area = [&](size_t i) { return int64_t{sizes[i].width} * sizes[i].height; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area(a) > area(b); });
  return order;
}
