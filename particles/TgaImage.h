// TgaImage: one uncompressed true-colour picture in R, G, B(, A) byte order, and loadTga, the
// only image reader of the game.
#pragma once

#include <cstdint>
#include <memory>

class TgaImage {
public:
    // width x height x (bitsPerPixel / 8) bytes, rows in file order; null while there is no data.
    std::unique_ptr<std::uint8_t[]> pixels;
    std::uint32_t bitsPerPixel = 0;  // 24 or 32 once a load got that far; 0 when empty
    std::uint32_t width = 0;         // pixels per row, 1..SpriteSideLimit after a successful load
    std::uint32_t height = 0;        // rows, 1..SpriteSideLimit after a successful load
};

// Why a load was refused, in the order the loader checks.
enum class TgaRefusal {
    None,             // loaded
    Missing,          // no file of that name, or one the system would not open
    NotRegularFile,   // a folder, FIFO, device or socket
    ShortHeader,      // fewer than the 18 header bytes
    ImageId,          // an image ID field, which the loader does not skip
    ColourMap,        // a colour map or a colour-map specification
    ImageType,        // anything but uncompressed true-colour (type 2): run-length, grey, mapped
    Origin,           // an x or y origin other than 0
    SizeCap,          // wider or taller than SpriteSideLimit
    ZeroSize,         // a width or height of 0
    BitDepth,         // neither 24 nor 32 bits per pixel
    TruncatedPixels,  // the file ends inside the pixel data
    OutOfMemory,      // no memory for the pixel buffer
};

// Fills image from an uncompressed 24- or 32-bit TGA file. Returns true when the image holds a
// complete picture; on false the fields show how far the load got (see TgaImage.cpp).
bool loadTga(TgaImage& image, const char* fileName);

// The same load, telling which rule refused the file.
TgaRefusal loadTgaExplained(TgaImage& image, const char* fileName);
