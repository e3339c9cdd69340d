// Box-filter downscaling.
#include "tools/capture/FrameScale.h"

// Shrinks a picture by averaging square blocks of pixels, one colour channel at a time.
FrameImage downscale(const FrameImage& image, int factor)
{
    if (factor <= 1) {
        return image;
    }
    FrameImage small;
    // The division drops the remainder: a width of 641 at factor 4 gives 160, and the last column
    // is not read.
    small.width = image.width / factor;
    small.height = image.height / factor;
    small.rgb.resize(static_cast<std::size_t>(small.width) * static_cast<std::size_t>(small.height) * 3);
    const int area = factor * factor;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    for (int dx = 0; dx < factor; ++dx) {
                        sum += image.rgb[image.offset(x * factor + dx, y * factor + dy) + static_cast<std::size_t>(channel)];
                    }
                }
                // Adding half the area rounds to the nearest: at factor 2 a sum of 11 gives (11 +
                // 2) / 4 = 3, where plain division gives 2.
                small.rgb[small.offset(x, y) + static_cast<std::size_t>(channel)] =
                    static_cast<std::uint8_t>((sum + area / 2) / area);
            }
        }
    }
    return small;
}
