// Shrinking of pictures for the animated GIF.
#pragma once

#include "base/FrameImage.h"

// The picture made factor times smaller on each side, each pixel the mean of a factor x factor
// block; rows or columns that do not fill a block are dropped. A factor of 1 or less copies.
FrameImage downscale(const FrameImage& image, int factor);
