// EffectSettingsWatch: the effect settings file a running game keeps looking at. Each look costs
// one metadata call (base/FileIdentity); the file is read only once it has changed and then held
// still until the next look, read again when it changed while it was read, and a file that reads
// badly is read once more at the next look before it is judged, so that an editor's save in
// progress (a file truncated, half written, held locked) is never judged. What it finds is
// handed back for the shell to give and say: a sound file's settings, or a line to say once (a
// problem, not said again while the file says the same; a file gone; a sound file after either).
#pragma once

#include "base/FileIdentity.h"
#include "particles/EffectSettingsFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class EffectSettingsWatch {
public:
    // What a look found; both empty when there is nothing to do.
    struct Look {
        std::optional<EffectSettingsFile> settings;  // a sound file read afresh, for the effects
        std::string message;                         // one line to say ("VANTREL_EFFECTS: ..."), or empty
    };

    // Watches the file at path, read against effectNames, which must outlive the watch.
    EffectSettingsWatch(std::string path, std::span<const std::string_view> effectNames);

    // Reads the file now, as the programs do at start-up: its settings when it is sound, else its
    // first problem with a count of the others, the effects keeping their presets.
    Look first();

    // Looks at the file when constants::EffectsLookInterval has passed since the last look
    // (nowMilliseconds: a real-time counter, which may wrap); else does nothing at all.
    Look lookIfDue(std::uint32_t nowMilliseconds);

    // Looks at the file now.
    Look look();

private:
    std::string path;
    std::span<const std::string_view> names;
    FileIdentity judged;               // of the file as it was last read, or found missing
    std::optional<FileIdentity> seen;  // a change seen at the latest look, read if it holds still until the next
    std::optional<FileIdentity> doubted;  // a file that read badly once, read again before it is judged
    std::string said;                  // what the latest line said was wrong, so that it is not said again
    bool looked = false;
    std::uint32_t lastLook = 0;        // milliseconds of the caller's counter

    Look judge(const FileIdentity& identity);
    // The line for a file with problems, unless the same was said last; tail ends it in brackets.
    Look refused(const EffectSettingsFile& file, const char* tail);
};
