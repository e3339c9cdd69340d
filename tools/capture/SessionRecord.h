// A session record read back for a replay: the header, the events in the order the game saw
// them, each with the clock readings taken while it was handled, and the closing digest.
#pragma once

#include "diagnostics/ParticleDigest.h"
#include "diagnostics/ParticleState.h"
#include "base/Platform.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class RecordedKind { Start, Frame, Key, Resize, Close };

// Kept small: a record holds one per frame, and a replay holds them all.
struct RecordedEvent {
    RecordedKind kind = RecordedKind::Frame;
    Key key = Key::Other;            // for a key
    std::uint16_t width = 0;         // pixels 0..sessionformat::MaxSide, for a resize
    std::uint16_t height = 0;        // pixels 0..sessionformat::MaxSide, for a resize
    std::uint32_t line = 0;          // where the event stands in the record, from 1
    std::uint32_t firstReading = 0;  // index of its first clock reading in SessionRecord::readings
    std::uint32_t readingCount = 0;  // clock readings taken while it was handled
};

struct SessionRecord {
    std::uint32_t seed = 0;
    bool fullscreen = false;
    std::vector<RecordedEvent> events;    // the start among them, exactly once
    std::vector<std::uint32_t> readings;  // every event's readings in record order, ms since start-up
    std::uint32_t version = 0;            // of the format, 1..sessionformat::Version
    std::vector<std::string> effects;     // the effects the session had, in the record's order
    std::optional<EffectDigests> digest;  // one per effect in that order; absent when the session ended without one
    std::vector<std::optional<EmitterState>> states;  // one per effect in that order, as the session left it; may be absent
    bool cutOff = false;                  // the record stops before its digest
    std::size_t lines = 0;                // complete lines read
    std::size_t droppedEvents = 0;        // events after the last complete frame of a cut-off record
};

// Reads a record from its text; name is what the messages call it. On failure returns false with
// "name:line: message" in error; so for a record naming an effect this game does not have, or one
// effect twice. A record may lack effects the game has (one made before they were added). A record that stops after a complete line without its digest is
// cut off: it keeps its events up to its last complete frame (one that another event follows).
bool parseSessionRecord(std::string_view text, const std::string& name, SessionRecord& record, std::string& error);

// Reads the file as it goes and parses it as above. Only a regular file is read (never a pipe or
// a device, which could block or never end), and none larger than sessionformat::MaxRecordBytes;
// running out of memory is a refusal like the others. Messages show the record's text escaped
// and long words cut short.
bool readSessionRecord(const std::string& path, SessionRecord& record, std::string& error);

// The clock readings taken while the event was handled, in the order taken.
std::span<const std::uint32_t> readingsOf(const SessionRecord& record, const RecordedEvent& event);

// The clock reading of a frame: its first, or the one before it when it took none (0 at first).
std::vector<std::uint32_t> frameTimes(const SessionRecord& record);
