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
    std::uint32_t width = 0;         // pixels per row, 1..65535 after a successful load
    std::uint32_t height = 0;        // rows, 1..65535 after a successful load
};

// Fills image from an uncompressed 24- or 32-bit TGA file. Returns true when the image holds a
// complete picture; on false the fields show how far the load got (see TgaImage.cpp).
bool loadTga(TgaImage& image, const char* fileName);
