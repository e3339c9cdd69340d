// The session record a program writes while it is played, when VANTREL_RECORD names a file: the
// seed, every clock reading, frame, key, resize and close in the order the core saw them, and the
// particle digest at the end. Its words are in diagnostics/SessionFormat.h.
#pragma once

#include "base/Platform.h"
#include "particles/EffectSettingsInForce.h"

#include <cstdint>
#include <cstdio>
#include <string>

class SessionRecorder {
public:
    static constexpr const char* PathVariable = "VANTREL_RECORD";
    static constexpr std::size_t BufferBytes = 64 * 1024;  // holds many frames between two flushes

    // Starts a record at the path the environment names, with the header for this seed and
    // program. Without the variable it records nothing. Only a new file, an empty one or an
    // earlier session record is written over, never a pipe, a device, a folder, a symbolic link or
    // any other file (a data file, say); the name is opened once, without waiting, and what was
    // opened is judged. When the file cannot be written, or may not be, it says so once through
    // the platform and records nothing. A relative path is taken from the working directory: the
    // launchers, and capture when it moves into its data folder, make the user's relative path
    // absolute first. A session that may give the effects settings (settingsGiven) writes the
    // format version that has them; any other the version before, which older replays read.
    SessionRecorder(std::uint32_t seed, bool fullscreen, bool maySetEffects = false);
    // Closes the file (without a digest unless finish ran) and stops listening to the clock.
    ~SessionRecorder();

    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The recorder that is writing a record now, or null.
    static SessionRecorder* active();

    void clockRead(std::uint32_t elapsedMilliseconds);
    // Also puts everything before the frame into the file, so a killed session loses at most it.
    void frameStarts();
    void keyDown(Key key);
    void resized(int width, int height);
    void closeRequested();
    void setupStarts();
    // From here the effects have what inForce holds: its settings that differ from the presets,
    // at most every setting of every effect, each line far below the line limit of a record.
    void settingsGiven(const EffectSettingsInForce& inForce);

    // Writes the particle state as it is now, then its digest line, and closes the file.
    void finish();

private:
    std::FILE* file = nullptr;
    std::string path;
    unsigned long long written = 0;  // bytes, at most sessionformat::MaxRecordBytes

    // Writes one line; after a write error it reports once and records no more.
    void line(const char* text, std::size_t length);
    void line(const char* text);
    void stop(const char* what);
};
