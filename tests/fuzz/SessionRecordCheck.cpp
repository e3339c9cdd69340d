// The session-record reader driven with arbitrary bytes: it accepts or refuses, never crashes,
// and what it accepts or says holds together.
#include "tests/fuzz/LoaderCheck.h"

#include "diagnostics/SessionFormat.h"
#include "tools/capture/SessionRecord.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Reads the input with parseSessionRecord through a sink that copies each event, then takes one of
// two paths. An accepted record has its counts, events and states compared with what the sink saw,
// and is then read again with a sink that stops halfway. A refused one has only its message
// examined. The helpers return the first broken rule as text, or an empty string.
constexpr const char* Name = "fuzz.txt";
// The longest message: a few words cut to messagetext::ShownTokenLength, each byte escaped to four.
constexpr std::size_t MaxMessageLength = 1024;

// What the sink was handed.
struct HandedOn {
    // Filled together with held in one sink call, so an index means the same event in both.
    std::vector<RecordedEvent> events;
    std::vector<std::size_t> held;  // readings held of each event
};

// What must hold for a record the reader accepted.
std::string checkAccepted(const SessionRecord& record, const HandedOn& handed)
{
    // Must come first: the iterator arithmetic and indexing below rely on keptEvents being no
    // larger than the number of events handed on. Testing that before the subtraction also keeps
    // the unsigned difference from wrapping.
    if (handed.events.size() != record.events || record.keptEvents > record.events ||
        record.droppedEvents != record.events - record.keptEvents) {
        return "the record counts " + std::to_string(record.events) + " events, " + std::to_string(record.keptEvents) +
               " kept, " + std::to_string(record.droppedEvents) + " dropped; the sink was handed " +
               std::to_string(handed.events.size());
    }
    const auto kept = handed.events.begin() + static_cast<std::ptrdiff_t>(record.keptEvents);
    const auto starts = std::count_if(handed.events.begin(), kept,
                                      [](const RecordedEvent& event) { return event.kind == RecordedKind::Start; });
    // Exactly one start also means at least one kept event, so keptEvents - 1 further down cannot
    // wrap.
    if (starts != 1) {
        return "an accepted record keeps " + std::to_string(starts) + " starts";
    }
    std::uint32_t previousLine = 0;
    for (std::size_t index = 0; index < handed.events.size(); ++index) {
        const RecordedEvent& event = handed.events[index];
        // readingCount is the event's full number of readings, while the span handed on is capped
        // at MaxHeldReadings.
        if (handed.held[index] != std::min<std::size_t>(event.readingCount, RecordedEvent::MaxHeldReadings)) {
            return "the event on line " + std::to_string(event.line) + " came with " + std::to_string(handed.held[index]) +
                   " of its " + std::to_string(event.readingCount) + " readings";
        }
        if ((event.kind == RecordedKind::Settings) != (event.settings != nullptr) ||
            (event.settings && !event.settings->ok())) {
            return "the event on line " + std::to_string(event.line) +
                   " came without its sound settings, or with some it should not have";
        }
        if (event.width > sessionformat::MaxSide || event.height > sessionformat::MaxSide) {
            return "an impossible size was accepted on line " + std::to_string(event.line);
        }
        // Lines must strictly increase from 1, so two events can never share a line.
        if (event.line <= previousLine || event.line > record.lines) {
            return "an event stands on line " + std::to_string(event.line) + " of " + std::to_string(record.lines) +
                   ", after one on line " + std::to_string(previousLine);
        }
        previousLine = event.line;
    }
    if (record.keptEvents < handed.events.size()) {
        // Only what followed the last complete frame of a cut-off record is left out: the frame
        // after it, which no event followed, among them.
        const RecordedEvent& lastKept = handed.events[record.keptEvents - 1];
        // With 10 events and 8 kept, this counts the frames at indexes 8 and 9; a single one
        // passes only at index 9, and the event at index 7 must be a frame or the start.
        const auto framesLeftOut = std::count_if(kept, handed.events.end(), [](const RecordedEvent& event) {
            return event.kind == RecordedKind::Frame;
        });
        if (!record.cutOff || framesLeftOut > 1 ||
            (framesLeftOut == 1 && handed.events.back().kind != RecordedKind::Frame) ||
            (lastKept.kind != RecordedKind::Frame && lastKept.kind != RecordedKind::Start)) {
            return "events were left out that are not the tail of a cut-off record";
        }
    }
    if (record.cutOff == record.digest.has_value()) {
        return "a record is cut off exactly when it has no digest";
    }
    if (record.cutLine != 0 && (!record.cutOff || record.cutLine != record.lines + 1)) {
        return "a record cut in line " + std::to_string(record.cutLine) + " of " + std::to_string(record.lines) +
               " complete ones";
    }
    if (record.states.size() != record.effects.size() ||
        (record.digest && record.digest->size() != record.effects.size())) {
        return "a record holds one state and one digest per effect it names";
    }
    // An effect's state may be absent; a present one holds ParticleNumbers values in live for each
    // slot listed in liveSlots.
    for (const auto& state : record.states) {
        if (state && state->live.size() != state->liveSlots.size() * EmitterState::ParticleNumbers) {
            return "a particle state holds numbers for other slots than it names";
        }
    }
    return {};
}

// A reading the sink ends after some events stops there without a fault.
std::string checkStopped(std::string_view text, std::size_t events)
{
    // For 5 events the sink accepts 2 and refuses the third, so handed must end at 3. An accepted
    // record has at least one event, so the refusing call is always reached, even when stopAfter
    // is 0.
    const std::size_t stopAfter = events / 2;
    std::size_t handed = 0;
    SessionRecord record;
    std::string error;
    const bool read = parseSessionRecord(text, Name, record, [&](const RecordedEvent&, std::span<const std::uint32_t>) {
        ++handed;
        return handed <= stopAfter;
    }, error);
    if (!read || !error.empty() || handed != stopAfter + 1) {
        return "a reading stopped after " + std::to_string(stopAfter) + " events handed on " + std::to_string(handed) +
               (read ? "" : " and failed: " + error.substr(0, 200));
    }
    return {};
}

} // namespace

std::string loaderchecks::checkSessionRecord(std::span<const std::uint8_t> input)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    SessionRecord record;
    HandedOn handed;
    std::string error;
    const RecordedEventSink keep = [&handed](const RecordedEvent& event, std::span<const std::uint32_t> readings) {
        handed.events.push_back(event);
        handed.held.push_back(readings.size());
        return true;
    };
    if (parseSessionRecord(text, Name, record, keep, error)) {
        if (!error.empty()) {
            return "an accepted record came with a message: " + error;
        }
        const std::string problem = checkAccepted(record, handed);
        // The second reading runs only once the counts are known to hold, since it takes its
        // stopping point from record.events.
        return problem.empty() ? checkStopped(text, record.events) : problem;
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (error.rfind(std::string(Name) + ":", 0) != 0) {
        return "a refusal does not start with the record's name: " + error.substr(0, 200);
    }
    if (error.size() > MaxMessageLength) {
        return "a refusal of " + std::to_string(error.size()) + " characters";
    }
    // The cast matters where char is signed: a byte of 0x80 or more would turn negative and count
    // as below 0x20. Such bytes pass here, while a line feed does not.
    const bool raw = std::any_of(error.begin(), error.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (raw) {
        return "a refusal holds a control byte of the record unescaped";
    }
    return {};
}
