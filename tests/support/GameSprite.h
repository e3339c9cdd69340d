// The check that an effect holds the game's sprite. The effects read it relative to the working
// folder, so a test of an effect run elsewhere would draw flat squares and still pass; this fails
// it instead, saying where it ran. The test program must define VANTREL_DATA (vantrel_add_test does).
#pragma once

#include "base/Constants.h"
#include "particles/EffectTable.h"
#include "particles/ParticleEmitter.h"
#include "particles/TgaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace gamesprite {

// Whether the emitter's image is the data folder's sprite, pixel for pixel.
inline ::testing::AssertionResult heldBy(const ParticleEmitter& emitter)
{
    TgaImage sprite;
    // Appended piece by piece: GCC 12 warns falsely (array-bounds) on the chain of + at -O2.
    std::string path = VANTREL_DATA;
    path += '/';
    path += constants::FlarePath;
    if (!loadTga(sprite, path.c_str())) {
        return ::testing::AssertionFailure() << "the game's sprite " << path << " does not load";
    }
    const TgaImage& held = emitter.image;
    const std::size_t bytes = std::size_t{sprite.width} * sprite.height * (sprite.bitsPerPixel / 8);
    if (held.width != sprite.width || held.height != sprite.height || held.bitsPerPixel != sprite.bitsPerPixel ||
        held.pixels == nullptr || !std::equal(sprite.pixels.get(), sprite.pixels.get() + bytes, held.pixels.get())) {
        std::error_code error;
        return ::testing::AssertionFailure()
               << "expected the sprite " << sprite.width << " x " << sprite.height << " x " << sprite.bitsPerPixel
               << " bits of " << path << ", got " << held.width << " x " << held.height << " x " << held.bitsPerPixel
               << (held.pixels == nullptr ? " without pixels" : " with other pixels") << ", read as "
               << constants::FlarePath << " in " << std::filesystem::current_path(error).string()
               << " (an effect test runs in the data folder)";
    }
    return ::testing::AssertionSuccess();
}

// Whether each of the game's effects holds the sprite; a failure names the first that does not.
inline ::testing::AssertionResult heldByTheGameEffects()
{
    for (const EffectRow& row : EffectTable::rows()) {
        ::testing::AssertionResult held = heldBy(row.effect.emitter);
        if (!held) {
            return held << " (the game's " << row.name << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace gamesprite
