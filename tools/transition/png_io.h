#pragma once

#include <string>

#include "core/bitmap32.h"

// Reads a PNG file of any colour type into an opaque-or-alpha ARGB bitmap; false with a
// message when the file cannot be read.
bool ReadPng(const std::string& path, Bitmap32& picture, std::string& error);

// Writes the bitmap as an 8-bit RGB PNG (alpha is dropped: the screen is opaque).
bool WritePng(const std::string& path, const Bitmap32& picture, std::string& error);
