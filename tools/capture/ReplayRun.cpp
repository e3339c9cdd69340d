// The replay run.
#include "tools/capture/ReplayRun.h"

#include "base/Shell.h"
#include "diagnostics/ParticleDigest.h"
#include "diagnostics/ParticleState.h"
#include "app/Scene.h"
#include "base/Clock.h"
#include "base/Constants.h"
#include "base/Platform.h"
#include "particles/EffectTable.h"
#include "platform/headless/HeadlessControl.h"
#include "tools/capture/CaptureOutputs.h"
#include "tools/capture/FrameScale.h"
#include "tools/capture/GameClosing.h"
#include "tools/capture/PngFile.h"
#include "tools/capture/StateComparison.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace {

void report(const std::string& text) { std::fprintf(stderr, "capture: %s\n", text.c_str()); }

// The remainder is padded to three digits: 12345 gives "12.345 s" and 5 gives "0.005 s".
std::string seconds(std::uint32_t milliseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u.%03u s", milliseconds / 1000u, milliseconds % 1000u);
    return text;
}

std::string hex(std::uint64_t value)
{
    // Sixteen digits and the terminator. Leading zeros are kept, so two digests can be compared
    // digit by digit.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

ReplayRun::ReplayRun(const CaptureOptions& runOptions) : options(runOptions) {}

// Reads the whole record once without playing anything. This fills record and settles lastFrame
// and lastFrameTime, which replay uses to know where to stop, and finds a requested time that no
// frame reaches before any window or output exists.
bool ReplayRun::planFrames()
{
    // A frame is the session's once another event follows it, or the record turns out whole.
    std::vector<bool> reached(options.frames.size(), false);
    bool untilReached = false;
    bool framePending = false;
    std::uint32_t pendingTime = 0;  // the recorded time of that frame, milliseconds
    std::uint32_t latest = 0;       // the latest reading, milliseconds
    // Counts one frame of the session. The frame that reaches the time limit is still counted and
    // later ones are not: with a limit of 1000 and frames at 990, 1010 and 1030, lastFrame ends at
    // 2 and lastFrameTime at 1010.
    const auto count = [&](std::uint32_t time) {
        if (untilReached) {
            return;
        }
        ++lastFrame;
        lastFrameTime = time;
        for (std::size_t index = 0; index < reached.size(); ++index) {
            reached[index] = reached[index] || time >= options.frames[index];
        }
        // A limit of 0 means none, so every frame of the session counts.
        untilReached = options.untilMilliseconds > 0 && time >= options.untilMilliseconds;
    };
    const RecordedEventSink plan = [&](const RecordedEvent& event, std::span<const std::uint32_t> readings) {
        // Another event has arrived, which proves the frame before it complete.
        if (framePending) {
            count(pendingTime);
            framePending = false;
        }
        // Only an event's first reading sets the time, and an event without readings keeps the
        // previous one. deliver follows the same rule, so both passes give a frame the same time.
        if (!readings.empty()) {
            latest = readings.front();
        }
        if (event.kind == RecordedKind::Frame) {
            framePending = true;
            pendingTime = latest;
        }
        return true;
    };
    std::string error;
    if (!readSessionRecord(options.replayPath, record, plan, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // Nothing follows the last frame to confirm it. It counts when the record ended properly, but
    // not when the record was cut off, as the frame itself may be incomplete.
    if (framePending && !record.cutOff) {
        count(pendingTime);
    }
    for (std::size_t index = 0; index < reached.size(); ++index) {
        if (!reached[index]) {
            // With no frame counted there is no last time to show, so the message says "none".
            report("no replayed frame at or after " + seconds(options.frames[index]) + ": the last is at " +
                   (lastFrame == 0 ? std::string("none") : seconds(lastFrameTime)));
            return false;
        }
    }
    return true;
}

bool ReplayRun::prepareOutputs()
{
    // The GIF's delay is in hundredths of a second, hence the division by 10.
    const std::string problem = prepareCaptureOutputs(options, gif, static_cast<int>(GifStepMilliseconds / 10));
    if (!problem.empty()) {
        report(problem);
        return false;
    }
    return true;
}

// Compares how often the game read the clock during an event with the recorded count. A difference
// is a warning and does not stop the replay. Only the first is reported, since one shifted reading
// can cause many more.
void ReplayRun::checkReadings(const RecordedEvent& event, std::uint64_t taken)
{
    if (mismatchReported || taken == event.readingCount) {
        return;
    }
    mismatchReported = true;
    report(writtenPath(options.replayPath) + ":" + std::to_string(event.line) + ": the replay read the clock " +
           std::to_string(taken) + " times here where the record has " + std::to_string(event.readingCount) +
           "; what follows may differ from what was played");
}

// The frame index counts from 0 and the printed number from 1. The picture is the one last drawn,
// so this must run right after renderFrame.
bool ReplayRun::writeFramesOf(std::size_t frame, std::uint32_t time)
{
    const FrameImage& picture = headless::lastFrame();
    // A requested time's picture is that of the first frame at or after it.
    for (std::size_t index = 0; index < options.frames.size(); ++index) {
        const std::uint32_t requested = options.frames[index];
        // One frame may serve several requests: with times 100 and 110 and frames at 90 and 120,
        // the frame at 120 is written under both names. The flag keeps later frames from writing
        // them again.
        if (written[index] || time < requested) {
            continue;
        }
        written[index] = true;
        const std::string path = (std::filesystem::path(options.outDir) / frameFileName(requested)).string();
        std::string error;
        if (!writePng(path, picture, error)) {
            report("cannot write " + shownPath(path) + ": " + error);
            return false;
        }
        std::printf("wrote %s (recorded frame %zu at %u ms)\n", writtenPath(path).c_str(), frame + 1, time);
    }
    if (options.gifPath.empty()) {
        return true;
    }
    // The animation starts at the first drawn frame, so any wait before it in the session is not
    // shown.
    if (!gifStarted) {
        gifStarted = true;
        nextGifTime = time;
    }
    // Each picture stands for a step of recorded time, so the GIF plays at the session's pace; a
    // frame drawn within a step already shown is not scaled at all (most are, in a fast session).
    if (nextGifTime > time) {
        return true;
    }
    const FrameImage shown = downscale(picture, options.gifScale);
    // A long frame is repeated to fill its time. If the step were 50, with the next picture due at
    // 100, a frame at 210 would be added for 100, 150 and 200, leaving 250 as the next time. It is
    // scaled only once.
    for (; nextGifTime <= time; nextGifTime += GifStepMilliseconds) {
        if (!gif.add(shown)) {
            report("cannot write " + shownPath(options.gifPath) + ": " + gif.error());
            return false;
        }
    }
    return true;
}

// Plays one recorded event by calling the game directly. Its clock readings are queued first, so
// that the game's code receives the recorded times while it handles the event. Returns false when
// a picture cannot be written or settings cannot be applied, which ends the replay.
bool ReplayRun::deliver(const RecordedEvent& event, std::span<const std::uint32_t> readings, std::size_t& framesDrawn)
{
    queued.assign(readings.begin(), readings.end());
    headless::queueReadings(queued);
    if (!readings.empty()) {
        clockTime = readings.front();
    }
    // The counter runs over the whole replay, so this event's share is the difference from here.
    const std::uint64_t before = headless::readingsTaken();
    bool ok = true;
    switch (event.kind) {
    case RecordedKind::Start:
        prepareGame(record.fullscreen, record.seed);
        break;
    case RecordedKind::Frame:
        renderFrame(drawnEffects);
        // The index is passed on before it is raised, and the frame counts as drawn even if
        // writing its picture fails.
        ok = writeFramesOf(framesDrawn++, clockTime);
        break;
    case RecordedKind::Key:
        input::onKey(event.key);
        break;
    case RecordedKind::Resize:
        input::onResize(event.width, event.height);
        break;
    case RecordedKind::Close:
        input::onClose();
        break;
    case RecordedKind::Settings:
        // What the recording game gave its effects here, stepped from what it had before.
        if (!inForce) {
            inForce.emplace();
        }
        // Each problem is reported before the replay stops, not just the first.
        for (const std::string& problem : inForce->give(*event.settings, EffectTable::effects())) {
            report(writtenPath(options.replayPath) + ":" + std::to_string(event.line) + ": " + problem);
            ok = false;
        }
        break;
    }
    checkReadings(event, headless::readingsTaken() - before);
    // Readings that the event did not use must not be taken by whatever reads the clock next.
    headless::queueReadings({});
    return ok;
}

// Reads the record a second time and plays each event as it is read, within the bounds planFrames
// set. whole is set only on success, and tells whether all the kept events were played.
bool ReplayRun::replay(bool& whole)
{
    written.assign(options.frames.size(), false);
    std::size_t framesDrawn = 0;
    std::size_t delivered = 0;
    bool ok = true;
    bool untilReached = false;
    const RecordedEventSink play = [&](const RecordedEvent& event, std::span<const std::uint32_t> readings) {
        if (delivered == record.keptEvents) {
            return false;  // what follows came after the last complete frame of a cut-off record
        }
        // The stop comes at the next frame, not right after the last one, so keys and other events
        // in between are still delivered. With lastFrame at 2, a key after the second frame is
        // played and the third frame ends the replay.
        if (event.kind == RecordedKind::Frame && framesDrawn == lastFrame) {
            untilReached = true;
            return false;
        }
        ++delivered;
        // Kept outside the sink so that a failure can be told from the two deliberate stops, which
        // also return false.
        ok = deliver(event, readings, framesDrawn);
        return ok;
    };
    SessionRecord again;
    std::string error;
    const bool read = readSessionRecord(options.replayPath, again, play, error);
    // Checked before the reader's result, as deliver has already reported its own failure.
    if (!ok) {
        return false;
    }
    if (!read) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // The file is read twice and could change in between. Running out of events before either
    // stop, or finding another seed, window mode or list of effects, means that the plan no longer
    // fits what was played.
    if ((!untilReached && delivered < record.keptEvents) || again.seed != record.seed ||
        again.fullscreen != record.fullscreen || again.effects != record.effects) {
        report(writtenPath(options.replayPath) + ": the record changed while it was replayed");
        return false;
    }
    whole = delivered == record.keptEvents;
    return true;
}

// Returns false only when the particle state really differs from the record's. A record without a
// digest, or a replay stopped early, leaves nothing to compare; that is printed and counts as
// success.
bool ReplayRun::compareDigest(bool wholeRecord) const
{
    const std::string upTo = lastFrame == 0 ? "the start" : seconds(lastFrameTime);
    if (!record.digest && record.cutLine != 0) {
        std::printf("%s:%zu: the record was cut in the middle of this line; replayed %s%zu frames up to %s, "
                    "no digest to compare\n",
                    writtenPath(options.replayPath).c_str(), record.cutLine, wholeRecord ? "up to its last complete frame: " : "",
                    lastFrame, upTo.c_str());
        return true;
    }
    if (!record.digest) {
        std::printf("the record is cut off after line %zu: replayed %zu frames up to %s, no digest to compare\n",
                    record.lines, lastFrame, upTo.c_str());
        return true;
    }
    // The recorded digest describes the state at the end of the record, so an earlier state could
    // not match it.
    if (!wholeRecord) {
        std::printf("digest not compared: the replay stopped at %s, before the record's end\n", upTo.c_str());
        return true;
    }
    // The game's effects in the record's order; those it does not name came after it, were not
    // drawn and are left out of the comparison (no key of the record reaches them).
    const EffectDigests digests = digestEffects();
    const std::vector<EmitterState> states = effectStates();
    EffectDigests replayed;
    std::vector<EmitterState> replayedStates;
    // The record may list its effects in another order than the table. Both lists are rebuilt in
    // the record's order, so that an index means the same effect on either side. The name must be
    // known to EffectTable, as the result of the lookup is dereferenced.
    for (const std::string& name : record.effects) {
        const std::size_t index = EffectTable::indexOf(*EffectTable::named(name));
        replayed.push_back(digests[index]);
        replayedStates.push_back(states[index]);
    }
    for (const EffectRow& row : EffectTable::rows()) {
        if (std::find(record.effects.begin(), record.effects.end(), row.name) == record.effects.end()) {
            std::printf("the record has no %s (it was made before this effect): not compared\n", row.name);
        }
    }
    bool same = true;
    for (std::size_t index = 0; index < replayed.size(); ++index) {
        // Every differing digest is printed, even if the states then prove close enough.
        if (replayed[index] != (*record.digest)[index]) {
            same = false;
            std::printf("digest of %s: recorded %s, replayed %s\n", record.effects[index].c_str(),
                        hex((*record.digest)[index]).c_str(), hex(replayed[index]).c_str());
        }
    }
    if (same) {
        std::printf("digest matches the record: %zu frames replayed exactly\n", lastFrame);
        return true;
    }
    // Digests show only whether the states are equal, not how far apart they are. The recorded
    // values are therefore compared themselves, and a difference within the tolerance still
    // passes.
    const StateComparison compared = compareStates(record.effects, record.states, replayedStates);
    if (compared.withinTolerance()) {
        std::printf("digest differs, but %s: %zu frames replayed\n", compared.closeness().c_str(), lastFrame);
        return true;
    }
    // A largest difference is reported only if the states could be compared and have the same
    // shape; otherwise the message just names the place.
    if (compared.comparable && compared.sameShape) {
        report("the particle state differs from the record's by up to " + std::to_string(compared.largest) + " (at " +
               compared.where + "), more than " + std::to_string(StateComparison::Tolerance));
    } else {
        report("the particle state differs from the record's: " + compared.where);
    }
    report("the replay does not match the record " + writtenPath(options.replayPath));
    return false;
}

int ReplayRun::execute()
{
    if (!planFrames()) {
        return 1;
    }
    // The effects the recording game had; one added since is left out of the frames, as it was.
    for (const EffectRow& row : EffectTable::rows()) {
        // One flag per row of the table, in its order, for renderFrame. The names come from the
        // record, so planFrames has to run first.
        drawnEffects.push_back(std::find(record.effects.begin(), record.effects.end(), row.name) != record.effects.end());
    }
    headless::setMilliseconds(0);
    // The programs take the clock's first reading before their recorder exists, so no record
    // holds it: the replay takes it here, outside the recorded events, at 0 as the record counts.
    gameclock::start();
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, record.fullscreen)) {
        return 1;
    }
    bool ok = prepareOutputs();
    bool whole = false;
    ok = ok && replay(whole);
    // The recorder is closed even after a failed replay, but its own failure is reported only if
    // nothing failed before it.
    if (!options.gifPath.empty() && !gif.close() && ok) {
        report("cannot write " + shownPath(options.gifPath) + ": " + gif.error());
        ok = false;
    }
    if (ok && !options.gifPath.empty()) {
        std::printf("wrote %s (%d pictures)\n", writtenPath(options.gifPath).c_str(), gif.frames());
    }
    // The digest is compared before the game is closed, because closing runs further loop passes.
    const bool matched = ok && compareDigest(whole);
    // Closing happens after a failure too, so the window is always destroyed once created. A
    // recorded close went straight to the input handler and not through the loop, so no quit has
    // been taken yet.
    const bool closed = closeGameWindow(false);
    return ok && matched && closed ? 0 : 1;
}
