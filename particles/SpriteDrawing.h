// drawWithSprite: the GL state every particle square is drawn under, set and put back in one
// place, so that the game's render and any other drawing of the same squares draw one picture.
#pragma once

#include "particles/TgaImage.h"

#include <cstdint>
#include <functional>

// Binds texture, uploads image into it with linear filtering, turns on texturing and additive
// blending with the depth test off, runs drawSquares (which submits the squares), and leaves
// texturing and blending off, the depth test, pixel mode and unpacking as it found them and the
// previous texture bound. Needs a current GL context in which texture exists.
void drawWithSprite(std::uint32_t texture, const TgaImage& image, const std::function<void()>& drawSquares);
