// Every fixed size, name and path of the stage in one place. Paths are relative to the working
// directory, which is the data folder when the game runs.
#pragma once

#include <cstddef>

namespace constants {

inline constexpr const char* WindowTitle = "Vantrel";
inline constexpr int WindowWidth = 800;   // pixels
inline constexpr int WindowHeight = 600;  // pixels
inline constexpr int WindowBits = 16;     // colour bits per pixel

inline constexpr const char* FlarePath = "flare.tga";
// Where the effect lab puts a sprite the user picks, in the page's data folder.
inline constexpr const char* LabUploadFolder = "picked";
inline constexpr const char* WeaponPath = "items/weapon.txt";
inline constexpr const char* ArmorPath = "items/armor.txt";
inline constexpr const char* AttackPath = "moves/attack.txt";
inline constexpr const char* SpellPath = "moves/spell.txt";
inline constexpr const char* EnemyRoot = "enemies/";

// A data text file is read up to this many bytes; real ones hold a few hundred. Together with
// the sprite's limit it bounds what any data folder can make the game hold (see the README).
inline constexpr std::size_t DataFileLimit = std::size_t{4} * 1024 * 1024;  // bytes
// The widest and tallest sprite loaded; a particle sprite needs a fraction of it.
inline constexpr unsigned SpriteSideLimit = 1024;  // pixels

// An effect settings file is read only up to this size: every setting of every effect with a
// comment on each line takes a few kilobytes.
inline constexpr std::size_t EffectSettingsLimit = std::size_t{64} * 1024;  // bytes
// Problems of one effect settings file listed one by one; the rest are counted.
inline constexpr std::size_t EffectSettingsProblemLimit = 100;
// The environment variable naming the effect settings file the programs start with.
inline constexpr const char* EffectsVariable = "VANTREL_EFFECTS";
// How often the programs look whether the settings file changed while they run: one metadata call
// each time, and a read only when the file changed and then held still for one more look.
inline constexpr unsigned EffectsLookInterval = 500;  // milliseconds of real time
// The longest sprite file name an effect setting may give, relative to the data folder.
inline constexpr std::size_t SpritePathLimit = 128;  // characters

inline constexpr const char* FontFace = "Courier";
inline constexpr int FontHeight = 20;  // character cell, pixels

// Particles the explosion asks for at every F3 key-down (auto-repeats included).
inline constexpr int ExplosionBurst = 1000;

// The battle screen's own coordinate range, whatever the window size.
inline constexpr double ScreenWidth = 800.0;
inline constexpr double ScreenHeight = 600.0;

} // namespace constants
