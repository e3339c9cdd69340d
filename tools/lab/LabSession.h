// LabSession: the effect lab's run. The lab draws the real game frame on a fixed grid of frames
// (fps as capture's --fps) from a timeline of key presses; its own settings lie over the presets.
// Any frame is reached by a restart (fresh effects from the presets with the lab's settings, the
// same seed, the clock at 0) and a replay of the presses frame by frame, as capture draws it, so
// a frame reached by seeking equals the same frame reached by playing.
#pragma once

#include "base/Platform.h"
#include "particles/EffectSetting.h"
#include "tools/capture/FrameSchedule.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LabSession {
public:
    struct Press {
        std::uint32_t milliseconds = 0;  // on the run's clock
        Key key = Key::Other;            // a key of the effect table
    };
    static constexpr int DefaultFps = 60;                       // frames per second, as capture's
    static constexpr std::uint32_t DefaultSeed = 1;             // capture's default seed
    static constexpr std::uint32_t DefaultLength = 5000;        // milliseconds the time slider spans
    static constexpr std::uint32_t LongestLength = 600000;      // milliseconds: ten minutes of frames

    // The presets of every effect, taken from fresh effects of the table; the lab's settings
    // start as them.
    LabSession();

    int fps() const { return schedule.framesPerSecond(); }
    std::uint32_t seed = DefaultSeed;
    std::uint32_t length = DefaultLength;     // milliseconds the run spans
    std::vector<Press> script;                // sorted by time, equal times in the order given
    std::vector<EffectSettingValues> values;  // the lab's settings, one per row of the table
    std::vector<EffectSettingValues> presets; // the presets, one per row of the table

    // The frame drawn last (1 is the run's first), and its time.
    std::uint32_t frame() const { return drawn; }
    std::uint32_t milliseconds() const { return schedule.milliseconds(drawn); }
    // The run's last frame: the first at or after its length.
    std::uint32_t lastFrame() const;

    void setFps(int framesPerSecond);

    // Draws the given frame (clamped to 1..lastFrame): forward from the frame drawn when it lies
    // ahead, else after a restart; redraw forces the restart (settings or presses changed).
    void seek(std::uint32_t target, bool redraw = false);

    // Draws the first frame at or after the time (milliseconds), as capture's --frames picks it.
    void seekTime(std::uint32_t milliseconds) { seek(schedule.firstFrameAtOrAfter(milliseconds)); }

    // Adds a press at the next frame's time, so that it is taken just before that frame is drawn,
    // as a replay to that frame takes it.
    void pressNext(Key key);

    // The presses as capture's --script writes them ("0.2:F1 0.517:F3").
    std::string scriptText() const;

    // The settings that differ from the presets, as an effect settings file.
    std::string exported() const;

    // A digest of each effect's live particles (FNV-1a of their state): equal digests, equal particles.
    static std::uint64_t digestOf(const Effect& effect);

private:
    FrameSchedule schedule{DefaultFps};
    std::uint32_t drawn = 0;      // frames drawn since the restart
    std::size_t nextPress = 0;    // the first press not yet taken

    void restart();
    void drawNext();
};
