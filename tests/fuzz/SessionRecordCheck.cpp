// The session-record reader driven with arbitrary bytes: it accepts or refuses, never crashes,
// and what it accepts or says holds together.
#include "tests/fuzz/LoaderCheck.h"

#include "diagnostics/SessionFormat.h"
#include "tools/capture/SessionRecord.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr const char* Name = "fuzz.txt";
// The longest message: a few words cut to messagetext::ShownTokenLength, each byte escaped to four.
constexpr std::size_t MaxMessageLength = 1024;

// What must hold for a record the reader accepted.
std::string checkAccepted(const SessionRecord& record)
{
    const auto starts = std::count_if(record.events.begin(), record.events.end(),
                                      [](const RecordedEvent& event) { return event.kind == RecordedKind::Start; });
    if (starts != 1) {
        return "an accepted record has " + std::to_string(starts) + " starts";
    }
    std::size_t readings = 0;
    std::size_t frames = 0;
    for (const RecordedEvent& event : record.events) {
        if (event.firstReading != readings) {
            return "the readings of the event on line " + std::to_string(event.line) + " do not follow the ones before";
        }
        readings += event.readingCount;
        frames += event.kind == RecordedKind::Frame ? 1 : 0;
        if (event.width > sessionformat::MaxSide || event.height > sessionformat::MaxSide) {
            return "an impossible size was accepted on line " + std::to_string(event.line);
        }
        if (event.line == 0 || event.line > record.lines) {
            return "an event stands on line " + std::to_string(event.line) + " of " + std::to_string(record.lines);
        }
    }
    if (readings != record.readings.size()) {
        return "the events hold " + std::to_string(readings) + " readings, the record " +
               std::to_string(record.readings.size());
    }
    if (frameTimes(record).size() != frames) {
        return "frameTimes gave another number of frames than the record holds";
    }
    if (record.cutOff == record.digest.has_value()) {
        return "a record is cut off exactly when it has no digest";
    }
    if (record.states.size() != record.effects.size() ||
        (record.digest && record.digest->size() != record.effects.size())) {
        return "a record holds one state and one digest per effect it names";
    }
    for (const auto& state : record.states) {
        if (state && state->live.size() != state->liveSlots.size() * EmitterState::ParticleNumbers) {
            return "a particle state holds numbers for other slots than it names";
        }
    }
    return {};
}

} // namespace

std::string loaderchecks::checkSessionRecord(std::span<const std::uint8_t> input)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    SessionRecord record;
    std::string error;
    if (parseSessionRecord(text, Name, record, error)) {
        return error.empty() ? checkAccepted(record) : "an accepted record came with a message: " + error;
    }
    if (error.rfind(std::string(Name) + ":", 0) != 0) {
        return "a refusal does not start with the record's name: " + error.substr(0, 200);
    }
    if (error.size() > MaxMessageLength) {
        return "a refusal of " + std::to_string(error.size()) + " characters";
    }
    const bool raw = std::any_of(error.begin(), error.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (raw) {
        return "a refusal holds a control byte of the record unescaped";
    }
    return {};
}
