// Picture comparison for the golden-image tests.
#include "tests/golden/ImageComparison.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The largest channel difference of the pixel at (x, y) of two pictures of the same size.
int pixelDifference(const FrameImage& a, const FrameImage& b, int x, int y)
{
    const std::size_t at = a.offset(x, y);
    int largest = 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Taken as ints so that a darker channel gives a negative number before abs: 91 against
        // 100 is -9, then 9.
        largest = std::max(largest, std::abs(int{a.rgb[at + channel]} - int{b.rgb[at + channel]}));
    }
    return largest;
}

bool sameSize(const FrameImage& a, const FrameImage& b)
{
    // Equal buffer lengths as well as equal dimensions let one offset index both pictures. Two
    // empty pictures are refused, so comparing nothing with nothing cannot pass.
    return a.width == b.width && a.height == b.height && a.rgb.size() == b.rgb.size() && !a.empty();
}

} // namespace

ImageComparison compareImages(const FrameImage& actual, const FrameImage& reference, int channelTolerance)
{
    ImageComparison result;
    result.sameSize = sameSize(actual, reference);
    if (!result.sameSize) {
        // The counts stay at zero here, so callers must go through matches or look at sameSize
        // before reading them.
        return result;
    }
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const int difference = pixelDifference(actual, reference, x, y);
            result.largestDifference = std::max(result.largestDifference, difference);
            // Strictly greater: with a tolerance of 8, a difference of 8 passes and 9 counts. A
            // pixel counts once however many of its channels are out.
            result.differingPixels += difference > channelTolerance ? 1 : 0;
        }
    }
    return result;
}

FrameImage differenceImage(const FrameImage& actual, const FrameImage& reference, int channelTolerance)
{
    FrameImage picture;
    picture.width = actual.width;
    picture.height = actual.height;
    // Starts all black, so the red and blue branches need to set only one channel.
    picture.rgb.assign(actual.rgb.size(), 0);
    const bool comparable = sameSize(actual, reference);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = picture.offset(x, y);
            if (!comparable) {
                picture.rgb[at] = 255;
                continue;
            }
            const int difference = pixelDifference(actual, reference, x, y);
            if (difference > channelTolerance) {
                picture.rgb[at] = 255;
            } else if (difference > 0) {
                picture.rgb[at + 2] = 128;
            } else {
                // Dividing the sum by 12 gives a quarter of the channels' mean: 120 in each
                // becomes 360 / 12 = 30. The brightest result is 765 / 12 = 63, so the marks stand
                // out.
                const int grey = (reference.rgb[at] + reference.rgb[at + 1] + reference.rgb[at + 2]) / 12;
                std::fill_n(picture.rgb.begin() + static_cast<std::ptrdiff_t>(at), 3, static_cast<std::uint8_t>(grey));
            }
        }
    }
    return picture;
}
