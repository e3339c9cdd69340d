// The words of a session record, shared by the programs that write one and the capture tool that
// replays it. A record is plain text, one item a line, each line ended by a newline:
//
//   vantrel-session 2          format name and version
//   seed 1766290000            the random seed the game was given
//   program windowed           or "fullscreen": which of the two programs played
//   effects flame explosion .. the effects the session had, by name, in the order of the
//                              particle state and the digest below (particles/EffectTable)
//   start                      the game's set-up ran here; resizes of window creation come before
//   frame                      a frame began; the clock readings of its drawing follow it
//   clock 1234                 one reading of the game clock, milliseconds since start-up
//   key F3                     a key went down (a name of KeyNames, base/Platform.h: "other" for a
//                              key the game does nothing with); its handler's readings follow
//   resize 640 480             the client area is now 640 x 480 pixels
//   close                      the user asked to close the window
//   settings 2                 from here the effects have their presets with the 2 settings of the
//                              lines that follow (0: the presets), given where the line stands
//   setting flame.speed 2.5    one of them, as an effect settings file writes it
//   state flame C.. S..        after the loop, once per effect: the emitter's counts and float
//                              settings, each as 8 hex digits of its bits (diagnostics/ParticleState.h)
//   particle flame 12 N..      one live particle: its pool slot and its floats, 8 hex digits each
//   digest H H ..              last: digests of the effects' particle state, 16 hex digits each, in
//                              the order of the effects line
//
// Version 3 is version 2 with settings lines; a session that cannot give settings (no settings
// file named) writes version 2, which older replays read. Version 1 had no effects line: its
// state and particle lines name an effect by its key, and its effects are those of the keys
// Version1Keys in that order (the game's five of then).
#pragma once

#include <cstddef>

namespace sessionformat {

inline constexpr const char* Name = "vantrel-session";
inline constexpr int Version = 3;         // the newest, which a replay reads with every older one
inline constexpr int PlainVersion = 2;    // what a session writes that gives no settings
inline constexpr int SettingsVersion = 3; // the first with settings lines

inline constexpr const char* Seed = "seed";
inline constexpr const char* Program = "program";
inline constexpr const char* Effects = "effects";
inline constexpr const char* Windowed = "windowed";
inline constexpr const char* Fullscreen = "fullscreen";
inline constexpr const char* Start = "start";
inline constexpr const char* Frame = "frame";
inline constexpr const char* Clock = "clock";
inline constexpr const char* KeyDown = "key";
inline constexpr const char* Resize = "resize";
inline constexpr const char* Close = "close";
inline constexpr const char* Settings = "settings";
inline constexpr const char* Setting = "setting";
inline constexpr const char* State = "state";
inline constexpr const char* Particle = "particle";
inline constexpr const char* Digest = "digest";

// What a version 1 record's state, particle and digest lines stand for: the effects of these keys,
// in this order. Fixed with that version; the game's effects are particles/EffectTable's.
inline constexpr const char* Version1Keys[] = {"F1", "F2", "F3", "F4", "F5"};

// The largest side a recorded client area may have, pixels: past the viewport limit of any GL.
inline constexpr int MaxSide = 16384;

// The largest record a session writes and a replay reads, bytes: a frame takes about 60, so this
// holds some 10 hours at 60 frames a second. The recorder stops recording there.
inline constexpr unsigned long long MaxRecordBytes = 128ull * 1024 * 1024;

// The longest line a replay reads, bytes; the longest a session writes is a state line of
// under 400.
inline constexpr std::size_t MaxLineBytes = 4096;

} // namespace sessionformat
