// Writing the session record.
#include "diagnostics/SessionRecorder.h"

#include "diagnostics/ParticleDigest.h"
#include "diagnostics/ParticleState.h"
#include "diagnostics/SessionFormat.h"
#include "particles/EffectTable.h"
#include "base/Clock.h"
#include "base/MessageText.h"
#include "base/WritableFile.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

SessionRecorder* current = nullptr;  // the recorder the clock and the input handlers report to

void noteReading(std::uint32_t elapsedMilliseconds)
{
    if (current != nullptr) {
        current->clockRead(elapsedMilliseconds);
    }
}

// The word, a blank and the number, for the few lines that carry one.
std::size_t wordAndNumber(char* out, std::size_t size, const char* word, std::uint32_t number)
{
    const std::size_t length = std::strlen(word);
    std::memcpy(out, word, length);
    out[length] = ' ';
    const auto result = std::to_chars(out + length + 1, out + size, number);
    return static_cast<std::size_t>(result.ptr - out);
}

// Appends a blank and the word as 8 hex digits: the exact bits of a float or a count.
void appendWord(std::string& text, std::uint32_t word)
{
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(word));
    text += ' ';
    text += hex;
}

// Why the opened file may not be written over, or empty when it may: only a new file, an empty
// one or an earlier session record is, never a pipe, a device, a folder, a link or any other
// file (a data file, say). Decided on what was opened, so a name swapped meanwhile changes nothing.
std::string refusalOf(const WritableFile& file, const std::string& path)
{
    switch (file.status()) {
    case WritableFile::Status::Open:
        break;
    case WritableFile::Status::NotRegular:
        return messagetext::quoted(path) + " is not a regular file (a folder, pipe or device)";
    case WritableFile::Status::Link:
        return messagetext::quoted(path) + " is a symbolic link, which is not followed";
    case WritableFile::Status::Failed:
        return "cannot write " + messagetext::quoted(path) + ": " + std::strerror(file.error());
    }
    const std::string mark = std::string(sessionformat::Name) + " ";
    if (!file.start().empty() && file.start() != mark) {
        return messagetext::quoted(path) + " is not a session record, so it is not written over";
    }
    return {};
}

void refuse(const std::string& why)
{
    platform::reportProblem((std::string(SessionRecorder::PathVariable) + ": " + why + "; the game plays on unrecorded").c_str());
}

} // namespace

SessionRecorder::SessionRecorder(std::uint32_t seed, bool fullscreen, bool maySetEffects)
{
    const char* named = std::getenv(PathVariable);
    if (named == nullptr || named[0] == '\0') {
        return;
    }
    path = named;
    WritableFile opened(named, std::strlen(sessionformat::Name) + 1);
    if (const std::string refusal = refusalOf(opened, path); !refusal.empty()) {
        refuse(refusal);
        return;
    }
    // Binary, so that the Windows program writes the same newlines as the Linux one.
    file = opened.takeEmptied();
    if (file == nullptr) {
        refuse("cannot write " + messagetext::quoted(path) + ": " + std::strerror(opened.error()));
        return;
    }
    std::setvbuf(file, nullptr, _IOFBF, BufferBytes);
    const std::string header = std::string(sessionformat::Name) + " " + std::to_string(maySetEffects ? sessionformat::SettingsVersion : sessionformat::PlainVersion);
    line(header.c_str());
    char text[32];
    line(text, wordAndNumber(text, sizeof text, sessionformat::Seed, seed));
    line((std::string(sessionformat::Program) + " " + (fullscreen ? sessionformat::Fullscreen : sessionformat::Windowed))
             .c_str());
    std::string effects = sessionformat::Effects;
    for (const EffectRow& row : EffectTable::rows()) {
        effects += ' ';
        effects += row.name;
    }
    line(effects.c_str(), effects.size());
    if (file != nullptr) {
        current = this;
        gameclock::observeReadings(&noteReading);
    }
}

SessionRecorder::~SessionRecorder()
{
    if (current == this) {
        gameclock::observeReadings(nullptr);
        current = nullptr;
    }
    if (file != nullptr) {
        std::fclose(file);
    }
}

SessionRecorder* SessionRecorder::active() { return current; }

void SessionRecorder::line(const char* text, std::size_t length)
{
    if (file == nullptr) {
        return;
    }
    if (written + length + 1 > sessionformat::MaxRecordBytes) {
        std::fclose(file);
        file = nullptr;
        platform::reportProblem((std::string(PathVariable) + ": " + messagetext::quoted(path) + " reached the " +
                                 std::to_string(sessionformat::MaxRecordBytes / (1024 * 1024)) +
                                 " MiB a record may hold; the rest of the session is not recorded")
                                    .c_str());
        return;
    }
    written += length + 1;
    if (std::fwrite(text, 1, length, file) != length || std::fputc('\n', file) == EOF) {
        stop("writing");
    }
}

void SessionRecorder::line(const char* text) { line(text, std::strlen(text)); }

void SessionRecorder::stop(const char* what)
{
    const std::string reason = std::strerror(errno);
    std::fclose(file);
    file = nullptr;
    platform::reportProblem((std::string(PathVariable) + ": " + what + " " + messagetext::quoted(path) + " failed: " + reason +
                             "; the rest of the session is not recorded")
                                .c_str());
}

void SessionRecorder::clockRead(std::uint32_t elapsedMilliseconds)
{
    char text[32];
    line(text, wordAndNumber(text, sizeof text, sessionformat::Clock, elapsedMilliseconds));
}

void SessionRecorder::frameStarts()
{
    if (file != nullptr && std::fflush(file) != 0) {
        stop("writing");
    }
    line(sessionformat::Frame);
}

void SessionRecorder::keyDown(Key key)
{
    line((std::string(sessionformat::KeyDown) + " " + keyName(key)).c_str());
}

void SessionRecorder::resized(int width, int height)
{
    line((std::string(sessionformat::Resize) + " " + std::to_string(width) + " " + std::to_string(height)).c_str());
}

void SessionRecorder::closeRequested() { line(sessionformat::Close); }

void SessionRecorder::setupStarts() { line(sessionformat::Start); }

void SessionRecorder::settingsGiven(const EffectSettingsInForce& inForce)
{
    const std::vector<std::string> lines = inForce.changedLines(EffectTable::names());
    line((std::string(sessionformat::Settings) + " " + std::to_string(lines.size())).c_str());
    for (const std::string& setting : lines) {
        line((std::string(sessionformat::Setting) + " " + setting).c_str());
    }
}

void SessionRecorder::finish()
{
    if (file == nullptr) {
        return;
    }
    const std::vector<EmitterState> states = effectStates();
    std::string text;
    for (std::size_t effect = 0; effect < states.size(); ++effect) {
        const EmitterState& state = states[effect];
        const std::string name = EffectTable::rows()[effect].name;
        text = std::string(sessionformat::State) + " " + name;
        for (std::uint32_t count : state.counts) {
            appendWord(text, count);
        }
        for (float number : state.settings) {
            appendWord(text, floatBits(number));
        }
        line(text.c_str(), text.size());
        for (std::size_t index = 0; index < state.liveSlots.size(); ++index) {
            text = std::string(sessionformat::Particle) + " " + name + " " + std::to_string(state.liveSlots[index]);
            for (std::size_t field = 0; field < EmitterState::ParticleNumbers; ++field) {
                appendWord(text, floatBits(state.live[index * EmitterState::ParticleNumbers + field]));
            }
            line(text.c_str(), text.size());
        }
    }
    text = sessionformat::Digest;
    for (std::uint64_t digest : digestEffects()) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
        text += ' ';
        text += hex;
    }
    line(text.c_str(), text.size());
    if (file != nullptr && std::fflush(file) != 0) {
        stop("writing");
    }
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}
