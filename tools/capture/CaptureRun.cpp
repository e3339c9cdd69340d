// The capture run.
#include "tools/capture/CaptureRun.h"

#include "base/Constants.h"
#include "base/Clock.h"
#include "base/Shell.h"
#include "diagnostics/SessionRecorder.h"
#include "base/Platform.h"
#include "platform/headless/HeadlessControl.h"
#include "app/BattleScreen.h"
#include "particles/EffectSettingsInForce.h"
#include "particles/EffectTable.h"
#include "tools/capture/CaptureOutputs.h"
#include "tools/capture/FrameScale.h"
#include "tools/capture/GameClosing.h"
#include "tools/capture/PngFile.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// How long a GIF shows each frame, in hundredths of a second. Viewers slow anything shorter than
// two hundredths down to a tenth, so that is the shortest.
int gifDelay(int fps) { return std::max(2, (100 + fps / 2) / fps); }

void report(const std::string& text) { std::fprintf(stderr, "capture: %s\n", text.c_str()); }

} // namespace

CaptureRun::CaptureRun(const CaptureOptions& runOptions) : options(runOptions), schedule(runOptions.fps) {}

std::uint32_t CaptureRun::lastFrame() const
{
    std::uint32_t last = 0;
    for (std::uint32_t requested : options.frames) {
        last = std::max(last, schedule.firstFrameAtOrAfter(requested));
    }
    for (const ScriptEvent& event : options.script) {
        last = std::max(last, schedule.firstFrameAtOrAfter(event.milliseconds));
    }
    if (options.untilMilliseconds > 0 || !options.gifPath.empty()) {
        last = std::max(last, schedule.firstFrameAtOrAfter(options.untilMilliseconds));
    }
    return last;
}

std::filesystem::path CaptureRun::framePath(std::uint32_t milliseconds) const
{
    return std::filesystem::path(options.outDir) / frameFileName(milliseconds);
}

bool CaptureRun::prepareOutputs()
{
    const std::string problem = prepareCaptureOutputs(options, gif, gifDelay(options.fps));
    if (!problem.empty()) {
        report(problem);
        return false;
    }
    return true;
}

bool CaptureRun::readEffectSettings()
{
    if (options.effectsPath.empty()) {
        return true;
    }
    settings = EffectSettingsFile::read(options.effectsPath, EffectTable::names());
    for (const std::string& problem : settings.problems) {
        report(problem);
    }
    return settings.ok();
}

bool CaptureRun::applyEffectSettings()
{
    if (options.effectsPath.empty()) {
        return true;
    }
    EffectSettingsInForce inForce;
    for (const std::string& problem : inForce.give(settings, EffectTable::effects())) {
        report(problem);
        return false;
    }
    // Recorded as the programs record them, so that the run's record replays to its digest.
    if (SessionRecorder* recorder = SessionRecorder::active()) {
        recorder->settingsGiven(inForce);
    }
    return true;
}

void CaptureRun::drainEvents()
{
    while (!quitTaken && headless::pendingEvents() > 0) {
        quitTaken = !loopOnce();
    }
}

void CaptureRun::deliverEventsUpTo(std::uint32_t milliseconds)
{
    while (!quitTaken && nextEvent < options.script.size() && options.script[nextEvent].milliseconds <= milliseconds) {
        const ScriptEvent& event = options.script[nextEvent++];
        // The handler reads the clock (a trigger sets its stop time from it), so it runs at the event's time.
        headless::setMilliseconds(event.milliseconds);
        if (event.action == ScriptAction::Close) {
            headless::pushClose();
        } else {
            headless::pushKey(event.key);
        }
        drainEvents();
    }
}

bool CaptureRun::drawFrame(std::uint32_t frame)
{
    headless::setMilliseconds(schedule.milliseconds(frame));
    const int before = headless::framesPresented();
    quitTaken = !loopOnce();
    if (!quitTaken && headless::framesPresented() != before + 1) {
        report("the loop drew no frame at " + std::to_string(schedule.milliseconds(frame)) + " ms");
        return false;
    }
    return true;
}

bool CaptureRun::writeFramesOf(std::uint32_t frame)
{
    const FrameImage& picture = headless::lastFrame();
    for (std::uint32_t requested : options.frames) {
        if (schedule.firstFrameAtOrAfter(requested) != frame) {
            continue;
        }
        const std::string path = framePath(requested).string();
        std::string error;
        if (!writePng(path, picture, error)) {
            report("cannot write " + shownPath(path) + ": " + error);
            return false;
        }
        std::printf("wrote %s (frame %u at %u ms)\n", writtenPath(path).c_str(), frame, schedule.milliseconds(frame));
    }
    if (!options.gifPath.empty() && !gif.add(downscale(picture, options.gifScale))) {
        report("cannot write " + shownPath(options.gifPath) + ": " + gif.error());
        return false;
    }
    return true;
}

bool CaptureRun::writeBattleScreen()
{
    if (options.battleScreenPath.empty()) {
        return true;
    }
    if (battleScreenObjects() == 0) {
        report("the battle set-up put nothing on the battle screen");
        return false;
    }
    // Drawn into the back buffer and read from it, never presented: the run's frames stay the
    // game's own.
    drawBattleScreen();
    std::string error;
    if (!writePng(options.battleScreenPath, headless::readFramebuffer(), error)) {
        report("cannot write " + shownPath(options.battleScreenPath) + ": " + error);
        return false;
    }
    std::printf("wrote %s\n", writtenPath(options.battleScreenPath).c_str());
    return true;
}

int CaptureRun::execute()
{
    if (!readEffectSettings()) {
        return 1;
    }
    headless::setMilliseconds(0);
    // The clock's first reading, taken before the recorder as the programs take it, so that a
    // replay of the record can take it the same way.
    gameclock::start();
    // A scripted run records itself like the programs, so that its record can be replayed.
    SessionRecorder recorder(options.seed, false, !options.effectsPath.empty());
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, false)) {
        return 1;
    }
    recorder.setupStarts();
    prepareGame(false, options.seed);
    bool ok = applyEffectSettings() && prepareOutputs() && writeBattleScreen();
    const std::uint32_t last = lastFrame();
    for (std::uint32_t frame = 1; ok && frame <= last; ++frame) {
        deliverEventsUpTo(schedule.milliseconds(frame));
        if (quitTaken) {
            break;
        }
        ok = drawFrame(frame) && (quitTaken || writeFramesOf(frame));
    }
    // A run that failed leaves no animation behind, not even a short one.
    if (!options.gifPath.empty() && !ok) {
        gif.discard();
    } else if (!options.gifPath.empty() && !gif.close()) {
        report("cannot write " + shownPath(options.gifPath) + ": " + gif.error());
        ok = false;
    }
    const bool closed = closeGameWindow(quitTaken);
    recorder.finish();
    if (!ok || !closed) {
        return 1;
    }
    if (!options.gifPath.empty()) {
        std::printf("wrote %s (%d frames)\n", writtenPath(options.gifPath).c_str(), gif.frames());
    }
    return platform::quitCode();
}
