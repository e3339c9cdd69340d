// The names the battle set-up looks up, shared with the data checker so that both agree on
// what the data must hold.
#pragma once

#include <array>

namespace battlenames {

inline constexpr std::array<const char*, 2> HeroAttacks{"Slash", "CrossSlash"};        // in teaching order
inline constexpr std::array<const char*, 3> HeroSpells{"Poison", "TrueDart", "Ultima"}; // in teaching order
inline constexpr const char* HeroWeapon = "LongSword";
inline constexpr const char* HeroArmor = "Shield";
inline constexpr const char* Enemy = "Orc";  // the name inside the enemy's stat file

} // namespace battlenames
