// One offscreen run of the game for the capture tool: the game's own start-up, loop and frame
// on a clock the run sets itself, with the script's events delivered between frames.
#pragma once

#include "tools/capture/CaptureOptions.h"
#include "tools/capture/FrameSchedule.h"
#include "tools/capture/GifRecorder.h"
#include "particles/EffectSettingsFile.h"

#include <cstdint>
#include <filesystem>

class CaptureRun {
public:
    explicit CaptureRun(const CaptureOptions& options);

    // Runs from window creation to teardown and writes the pictures asked for. Returns the exit
    // code: the game's own (0) or 1 after a failure that has been reported on stderr.
    int execute();

private:
    const CaptureOptions& options;
    FrameSchedule schedule;
    GifRecorder gif;
    EffectSettingsFile settings;  // what --effects names; empty without it
    std::size_t nextEvent = 0;  // index into options.script
    bool quitTaken = false;

    // The last frame the run draws: one at or after every requested time and every event.
    std::uint32_t lastFrame() const;
    bool prepareOutputs();
    // Reads the --effects file; false after its problems have been said.
    bool readEffectSettings();
    // Gives the game's effects the file's settings; false after the problem has been said.
    bool applyEffectSettings();
    // Delivers every event due at or before the clock reading, each at its own time.
    void deliverEventsUpTo(std::uint32_t milliseconds);
    // Runs loop passes until the queue is empty; notes a quit.
    void drainEvents();
    bool drawFrame(std::uint32_t frame);
    bool writeFramesOf(std::uint32_t frame);
    bool writeBattleScreen();
    std::filesystem::path framePath(std::uint32_t milliseconds) const;
};
