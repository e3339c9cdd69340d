// The comparison behind the golden-image tests: what counts as a difference, and the picture of it.
#include "tests/golden/ImageComparison.h"

#include <gtest/gtest.h>

namespace {

// Fills three bytes per pixel with one level and sets the dimensions to match, as the size check
// needs.
FrameImage grey(int width, int height, std::uint8_t level)
{
    FrameImage image;
    image.width = width;
    image.height = height;
    image.rgb.assign(static_cast<std::size_t>(width * height * 3), level);
    return image;
}

} // namespace

TEST(ImageComparison, CountsPixelsBeyondTheToleranceOnAnyChannel)
{
    const FrameImage reference = grey(10, 10, 100);
    FrameImage actual = reference;
    // offset gives the index of a pixel's red byte; green and blue follow at +1 and +2.
    actual.rgb[actual.offset(0, 0)] = 108;          // red +8: within a tolerance of 8
    actual.rgb[actual.offset(5, 5) + 2] = 91;       // blue -9: beyond it
    actual.rgb[actual.offset(9, 9) + 1] = 255;      // green +155: beyond it

    const ImageComparison result = compareImages(actual, reference, 8);
    EXPECT_TRUE(result.sameSize);
    // Only (5, 5) and (9, 9) count, because 8 is not greater than 8. The largest difference is 255
    // - 100 = 155.
    EXPECT_EQ(result.differingPixels, 2);
    EXPECT_EQ(result.largestDifference, 155);
    EXPECT_TRUE(result.matches(2));
    EXPECT_FALSE(result.matches(1));

    const ImageComparison exact = compareImages(reference, reference, 0);
    EXPECT_EQ(exact.differingPixels, 0);
    EXPECT_EQ(exact.largestDifference, 0);
    EXPECT_TRUE(exact.matches(0));
}

TEST(ImageComparison, PicturesOfAnotherSizeNeverMatch)
{
    // A tolerance of 255 and an allowance of 1000, more than the 100 pixels there are, leave the
    // size check as the only reason to refuse.
    EXPECT_FALSE(compareImages(grey(10, 10, 0), grey(10, 9, 0), 255).matches(1000));
    EXPECT_FALSE(compareImages(FrameImage{}, FrameImage{}, 255).matches(1000)) << "two empty pictures";
}

TEST(ImageComparison, DifferencePictureMarksWhatIsOutOfTolerance)
{
    // Four pixels in one row, one for each outcome, with the last left equal like the first. The
    // equal ones come out at 360 / 12 = 30.
    const FrameImage reference = grey(4, 1, 120);
    FrameImage actual = reference;
    // A difference of 5 is above zero but not above 8, so this pixel turns blue.
    actual.rgb[actual.offset(1, 0)] = 125;  // within tolerance
    actual.rgb[actual.offset(2, 0)] = 0;    // beyond

    const FrameImage picture = differenceImage(actual, reference, 8);
    ASSERT_EQ(picture.width, 4);
    ASSERT_EQ(picture.height, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(picture.rgb.begin(), picture.rgb.begin() + 3),
              (std::vector<std::uint8_t>{30, 30, 30})) << "equal: the reference dimmed";
    EXPECT_EQ(std::vector<std::uint8_t>(picture.rgb.begin() + 3, picture.rgb.begin() + 6),
              (std::vector<std::uint8_t>{0, 0, 128})) << "within tolerance";
    EXPECT_EQ(std::vector<std::uint8_t>(picture.rgb.begin() + 6, picture.rgb.begin() + 9),
              (std::vector<std::uint8_t>{255, 0, 0})) << "beyond tolerance";

    // The result takes the first picture's size, 2 x 2, and no pixel is compared.
    const FrameImage mismatched = differenceImage(grey(2, 2, 0), grey(3, 3, 0), 8);
    EXPECT_EQ(mismatched.width, 2);
    // Steps from one red byte to the next, so the loop visits four pixels.
    for (std::size_t at = 0; at < mismatched.rgb.size(); at += 3) {
        EXPECT_EQ(mismatched.rgb[at], 255) << "pixel " << at / 3;
    }
}
