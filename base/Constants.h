// Every fixed size, name and path of the stage in one place. Paths are relative to the working
// directory, which is the data folder when the game runs.
#pragma once

namespace constants {

inline constexpr const char* WindowTitle = "Vantrel";
inline constexpr int WindowWidth = 800;   // pixels
inline constexpr int WindowHeight = 600;  // pixels
inline constexpr int WindowBits = 16;     // colour bits per pixel

inline constexpr const char* FlarePath = "flare.tga";
inline constexpr const char* WeaponPath = "items/weapon.txt";
inline constexpr const char* ArmorPath = "items/armor.txt";
inline constexpr const char* AttackPath = "moves/attack.txt";
inline constexpr const char* SpellPath = "moves/spell.txt";
inline constexpr const char* EnemyRoot = "enemies/";

inline constexpr const char* FontFace = "Courier";
inline constexpr int FontHeight = 20;  // character cell, pixels

// The battle screen's own coordinate range, whatever the window size.
inline constexpr double ScreenWidth = 800.0;
inline constexpr double ScreenHeight = 600.0;

} // namespace constants
