#pragma once

#include <vector>

#include "swf/swf_geometry.h"
#include "swf/swf_raster.h"
#include "swf/swf_shape.h"

// Strokes turned into area: a line covers the union of one rectangle per segment, a join piece
// at each corner and a cap at each open end. It is drawn as one outline that winds like the sum
// of those pieces, every line the same way, so that the rasteriser's non-zero rule merges
// overlaps without seams.

namespace swf {

struct Polyline {
  std::vector<Point> points;  // no two neighbours equal
  bool closed = false;        // the last point meets the first: joined there, no caps
};

// The polylines of a stroke path in pixels: edges that meet end to start continue one
// polyline, curves are flattened.
std::vector<Polyline> strokePolylines(const std::vector<Edge>& edges, const Matrix& toPixels);

// The drawn width in pixels of a line style under `toPixels`: a hairline (width 0) and any line
// thinner than a pixel are one pixel wide, so that they stay visible at any scale.
double strokeWidth(const LineStyle& style, const Matrix& toPixels);

void addStroke(const Polyline& line, double width, const LineStyle& style, Rasterizer& raster);

}  // namespace swf
