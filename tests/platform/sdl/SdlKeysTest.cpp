// The SDL back end's key map against the effect table: every effect's key comes from some SDL key
// code, and every key the map gives has an effect.
#include "platform/sdl/SdlKeys.h"

#include "particles/EffectTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SdlKeys, MapsExactlyTheKeysOfTheEffectTable)
{
    // Every SDL key code: the characters' own codes and those made from a scan code.
    std::vector<SDL_Keycode> codes;
    for (SDL_Keycode code = 0; code < 128; ++code) {
        codes.push_back(code);
    }
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        codes.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(scancode)));
    }
    std::set<Key> mapped;
    for (SDL_Keycode code : codes) {
        const Key key = keyOf(code);
        if (key != Key::Other) {
            mapped.insert(key);
            EXPECT_NE(EffectTable::forKey(key), nullptr)
                << "SDL key code " << code << " gives " << keyName(key) << ", which no effect has";
        }
    }
    for (const EffectRow& row : EffectTable::rows()) {
        EXPECT_EQ(mapped.count(row.key), 1u) << "no SDL key code gives " << row.keyName() << ", the key of " << row.name;
    }
}

TEST(SdlKeys, KeysOutsideTheGameAreOther)
{
    for (SDL_Keycode code : {SDL_Keycode{SDLK_ESCAPE}, SDL_Keycode{SDLK_a}, SDL_Keycode{SDLK_RETURN}, SDL_Keycode{0}}) {
        EXPECT_EQ(keyOf(code), Key::Other) << "SDL key code " << code;
    }
}

} // namespace
