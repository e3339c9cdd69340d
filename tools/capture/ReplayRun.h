// One offscreen replay of a session record: the game's own start-up, handlers and frame, handed
// the recorded seed, clock readings, keys and sizes in the recorded order, and the particle digest
// compared at the end.
#pragma once

#include "tools/capture/CaptureOptions.h"
#include "tools/capture/GifRecorder.h"
#include "tools/capture/SessionRecord.h"
#include "particles/EffectSettingsInForce.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class ReplayRun {
public:
    // One GIF picture per this much recorded time, the shortest delay viewers honour (ms).
    static constexpr std::uint32_t GifStepMilliseconds = 20;

    explicit ReplayRun(const CaptureOptions& options);

    // Reads the record, replays it and writes what was asked for. Returns 0 when the replay
    // went through (and its digest matched, where there was one to compare), else 1 after a
    // report on stderr.
    int execute();

private:
    const CaptureOptions& options;
    SessionRecord record;  // all but the events, from the first reading of the record
    std::vector<bool> drawnEffects;  // one per row of the effect table: whether the record's game had it
    std::size_t lastFrame = 0;         // frames to replay
    std::uint32_t lastFrameTime = 0;   // the recorded time of the last of them, milliseconds
    std::vector<bool> written;         // one per requested frame: whether its picture is written
    std::vector<std::uint32_t> queued; // the readings handed to the clock, kept from event to event
    std::uint32_t clockTime = 0;       // the latest reading of the events delivered, milliseconds
    GifRecorder gif;
    std::uint32_t nextGifTime = 0;     // recorded time of the next GIF picture, milliseconds
    bool gifStarted = false;
    bool mismatchReported = false;
    std::optional<EffectSettingsInForce> inForce;  // from the record's first settings on

    // Reads the record through once, without replaying: keeps what it says besides its events,
    // works out the frames to replay and checks every requested one is among them.
    bool planFrames();
    bool prepareOutputs();
    // Reads the record again and replays its events as they come. Returns false after a report
    // when a picture could not be written or the record changed since it was planned; whole is
    // whether every event of the session was replayed.
    bool replay(bool& whole);
    // Hands the core one recorded event with the readings it took. Returns false when the event
    // was a frame whose pictures could not be written.
    bool deliver(const RecordedEvent& event, std::span<const std::uint32_t> readings, std::size_t& framesDrawn);
    bool writeFramesOf(std::size_t frame, std::uint32_t time);
    void checkReadings(const RecordedEvent& event, std::uint64_t taken);
    bool compareDigest(bool wholeRecord) const;
};
