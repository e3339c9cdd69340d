// A session record read back for a replay, as it goes: the header and the closing particle state
// and digest are kept, the events are handed on one by one in the order the game saw them, each
// with the clock readings taken while it was handled, so that what the reader holds does not grow
// with the record.
#pragma once

#include "diagnostics/ParticleDigest.h"
#include "diagnostics/ParticleState.h"
#include "base/Platform.h"
#include "particles/EffectSettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class RecordedKind { Start, Frame, Key, Resize, Close, Settings };

struct RecordedEvent {
    // The readings of one event the reader holds at most; more are counted, not held. No handler
    // of the game reads the clock nearly this often (a frame reads it a few times).
    static constexpr std::size_t MaxHeldReadings = 1024;

    RecordedKind kind = RecordedKind::Frame;
    Key key = Key::Other;            // for a key
    std::uint16_t width = 0;         // pixels 0..sessionformat::MaxSide, for a resize
    std::uint16_t height = 0;        // pixels 0..sessionformat::MaxSide, for a resize
    std::uint32_t line = 0;          // where the event stands in the record, from 1
    std::uint32_t readingCount = 0;  // clock readings the record has for it, held or not
    // For settings: the lines that follow it as a settings file read against the game's effects,
    // sound (a record whose settings have a problem is refused).
    std::shared_ptr<const EffectSettingsFile> settings;
};

// Takes each event with its readings (the first MaxHeldReadings of them, ms since start-up) once
// the line after them shows them complete, or the record ends; false stops the reading there.
using RecordedEventSink = std::function<bool(const RecordedEvent& event, std::span<const std::uint32_t> readings)>;

// What a record says besides its events; its size is bounded by the effect table and the
// particle pool, whatever the record's length.
struct SessionRecord {
    std::uint32_t seed = 0;
    bool fullscreen = false;
    std::uint32_t version = 0;            // of the format, 1..sessionformat::Version
    std::vector<std::string> effects;     // the effects the session had, in the record's order
    std::optional<EffectDigests> digest;  // one per effect in that order; absent when the session ended without one
    std::vector<std::optional<EmitterState>> states;  // one per effect in that order, as the session left it; may be absent
    bool cutOff = false;                  // the record stops before its digest
    std::size_t lines = 0;                // complete lines read
    std::size_t cutLine = 0;              // the last line, when the record ends in its middle (no line break); else 0
    std::size_t events = 0;               // events handed on, the start among them exactly once
    std::size_t keptEvents = 0;           // the first this many are the session's: all but those after the last complete frame of a cut-off record
    std::size_t droppedEvents = 0;        // events after the last complete frame of a cut-off record
};

// Reads a record from its text, handing its events to the sink; name is what the messages call
// it. On failure returns false with "name:line: message" in error; so for a record naming an
// effect this game does not have, or one effect twice, or settings with a problem (a sprite missing
// from the data folder, the working directory, among them). A record may lack effects the game
// has (one made before they were added). A record that stops without its digest is cut off: its
// session is the events up to its last complete frame (one that another event follows), and the
// sink has been handed those after it too, which keptEvents leaves out. A record whose last line
// is cut in its middle (a full disk) is one cut off there; a broken line anywhere else is
// refused, as is a cut before the start. When the sink stops the reading, returns true with what
// was read so far.
bool parseSessionRecord(std::string_view text, const std::string& name, SessionRecord& record,
                        const RecordedEventSink& sink, std::string& error);

// Reads the file as it goes and parses it as above. Only a regular file is read (never a pipe or
// a device, which could block or never end), and none larger than sessionformat::MaxRecordBytes;
// running out of memory is a refusal like the others. Messages show the record's text escaped
// and long words cut short.
bool readSessionRecord(const std::string& path, SessionRecord& record, const RecordedEventSink& sink,
                       std::string& error);
