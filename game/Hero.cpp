// Hero's constructor.
#include "game/Hero.h"

#include <utility>

// Passes the name and the first nine numbers to Character by position; all are std::int32_t, so a
// swapped pair still compiles.
Hero::Hero(std::string heroName, std::int32_t value1, std::int32_t value2, std::int32_t value3, std::int32_t value4,
           std::int32_t value5, std::int32_t fullHp, std::int32_t fullAp, std::int32_t value8, std::int32_t value9,
           std::int32_t value10)
    : Character(std::move(heroName), value1, value2, value3, value4, value5, fullHp, fullAp, value8, value9),
      stat10(value10)
{
}
