#pragma once

#include "core/bitmap32.h"

// Pictures the demo show is made of, drawn by code so that the project ships no media.
Bitmap32 Aurora(int width, int height);
Bitmap32 Mandelbrot(int width, int height);
Bitmap32 Rings(int width, int height);
Bitmap32 Dunes(int width, int height);
Bitmap32 Tiles(int width, int height);
// A round badge on a magenta field (the logo's transparent colour).
Bitmap32 Logo(int size);
