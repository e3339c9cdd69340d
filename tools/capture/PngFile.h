// Reading and writing of RGB pictures as PNG files.
#pragma once

#include "base/FrameImage.h"

#include <string>

// Writes the picture; false with the reason in error when the file cannot be written.
bool writePng(const std::string& path, const FrameImage& image, std::string& error);

// Reads a PNG of any colour type into 8-bit RGB; false with the reason in error.
bool readPng(const std::string& path, FrameImage& image, std::string& error);
