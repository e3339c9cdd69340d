// Hero: the player's combatant, a character with one more value.
#pragma once

#include "game/Character.h"

#include <cstdint>
#include <string>

class Hero : public Character {
public:
    std::int32_t stat10 = 0;  // the tenth value; nothing reads it yet

    Hero(std::string heroName, std::int32_t value1, std::int32_t value2, std::int32_t value3, std::int32_t value4,
         std::int32_t value5, std::int32_t fullHp, std::int32_t fullAp, std::int32_t value8, std::int32_t value9,
         std::int32_t value10);
};
