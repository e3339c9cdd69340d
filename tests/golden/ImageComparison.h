// Comparing a captured picture with its reference, with room for the rasteriser's rounding.
#pragma once

#include "base/FrameImage.h"

struct ImageComparison {
    bool sameSize = false;
    int differingPixels = 0;    // pixels with a channel further from the reference than the tolerance
    int largestDifference = 0;  // the largest channel difference anywhere, 0..255

    // True when the sizes match and at most allowedPixels pixels are out of tolerance.
    bool matches(int allowedPixels) const { return sameSize && differingPixels <= allowedPixels; }
};

// Compares channel by channel; channelTolerance is the largest difference (0..255) that counts as equal.
ImageComparison compareImages(const FrameImage& actual, const FrameImage& reference, int channelTolerance);

// A picture for a person to look at: the reference dimmed to grey, with every pixel out of
// tolerance in full red and every pixel that differs within tolerance in dark blue. Pictures of
// different sizes give the actual picture's size, all red where the reference has no pixel.
FrameImage differenceImage(const FrameImage& actual, const FrameImage& reference, int channelTolerance);
