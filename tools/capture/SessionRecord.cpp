// Parsing of session records.
#include "tools/capture/SessionRecord.h"

#include "base/Constants.h"
#include "diagnostics/ParticleState.h"
#include "diagnostics/SessionFormat.h"
#include "particles/EffectTable.h"
#include "particles/ParticleEmitter.h"

#include "base/MessageText.h"
#include "base/RegularFile.h"

#include <array>
#include <charconv>
#include <new>

namespace {

using messagetext::escaped;

// A word of the record as a message quotes it: cut short when long, escaped with the message.
std::string shown(std::string_view word) { return messagetext::shown(word, '\''); }

// The blank-separated words of a line, into words (whose storage is reused from line to line).
void splitWords(std::string_view line, std::vector<std::string_view>& words)
{
    // The words are views into line, so they hold only as long as the line's bytes stay in place;
    // clear() drops the old ones but keeps the vector's capacity.
    words.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') {
            ++end;
        }
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// A decimal whole number without sign within 0..high.
bool parseNumber(std::string_view text, std::uint64_t high, std::uint64_t& value)
{
    // The out parameter may already be written when this returns false: "4294967296" against a
    // high of 4294967295 parses, is stored and then fails the range test. Callers use value only
    // after true.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return false;
    }
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring end to reach the end of the text refuses trailing characters, so "12x" fails
    // although 12 was read. A number too large for 64 bits fails through status.
    return status == std::errc() && end == text.data() + text.size() && value <= high;
}

// A side of a client area as the record gives it; negative ones come through as impossible too.
bool parseSide(std::string_view text, long long& value)
{
    // The type is signed so that "-5" parses here and the resize event can answer with its
    // "impossible size" message instead of a complaint about the line's form.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && text.front() != '+' && status == std::errc() && end == text.data() + text.size();
}

// The length is fixed, so leading zeros must be written out: "00000000000000ff" is 255, and "ff"
// is refused. Sixteen hex digits fill 64 bits exactly, so the conversion cannot overflow.
bool parseDigest(std::string_view text, std::uint64_t& value)
{
    if (text.size() != 16) {
        return false;
    }
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return status == std::errc() && end == text.data() + text.size();
}

// Eight hex digits: the bits of a float or a count.
bool parseWord(std::string_view text, std::uint32_t& value)
{
    // Eight digits fill the 32 bits exactly. As the bits of a float, "3f800000" stands for 1.0, so
    // a value passes through the record without decimal rounding.
    if (text.size() != 8) {
        return false;
    }
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return status == std::errc() && end == text.data() + text.size();
}

// The position of a name in KeyNames is taken as the numeric value of its Key, so the table has to
// stay in the order of the enumeration. When no name matches, key is left as it was.
bool parseKey(std::string_view name, Key& key)
{
    for (std::size_t index = 0; index < std::size(KeyNames); ++index) {
        if (name == KeyNames[index]) {
            key = static_cast<Key>(index);
            return true;
        }
    }
    return false;
}

// "a, b or c" of the words (with "and" as the last joint when asked).
template <class Words>
std::string listed(const Words& words, const char* lastJoint = " or ")
{
    std::string text;
    std::size_t index = 0;
    const std::size_t count = std::size(words);
    for (const auto& word : words) {
        // The test for index 0 comes first, so a single word gets no joint at all. With three
        // words the pieces put before them are "", ", " and the last joint, which gives "a, b or
        // c".
        text += index == 0 ? "" : index + 1 == count ? lastJoint : ", ";
        text += word;
        ++index;
    }
    return text;
}

// Taken from the table at the time of the message, so the list follows the effects the game has.
std::string gameEffects()
{
    std::vector<std::string> names;
    for (const EffectRow& row : EffectTable::rows()) {
        names.emplace_back(row.name);
    }
    return listed(names, " and ");
}

// Turns lines into record fields and events. An event is not handed on when its line is read,
// because clock lines belonging to it may follow; it waits in latest until another event, a state,
// particle or digest line, or finish() shows that it is complete. After take() or finish() has
// returned false, the parser is not to be given more lines.
class Parser {
public:
    Parser(const std::string& recordName, SessionRecord& into, const RecordedEventSink& eventSink)
        : name(recordName), record(into), sink(eventSink)
    {
    }

    // Takes one complete line (without its newline); false with the message set, or when the
    // sink stopped the reading.
    bool take(std::string_view line);
    // Hands on the last event and checks what only the whole record can tell; false as take.
    bool finish();
    bool hasStarted() const { return started; }

    // Holds a message ready to show, already escaped. It stays empty when the sink ended the
    // reading, which is how a false from take() can carry no message.
    std::string error;
    bool stopped = false;  // the sink wants no more events

private:
    // The name, record and sink are held by reference, so the caller's objects must outlive the
    // parser.
    const std::string& name;
    SessionRecord& record;
    const RecordedEventSink& sink;
    std::size_t number = 0;  // the line being read, from 1
    bool started = false;
    std::vector<std::string_view> lineWords;  // of the line being read
    // The latest event, whose readings may still follow, and those readings (the first
    // RecordedEvent::MaxHeldReadings of them).
    std::optional<RecordedEvent> latest;
    // May be shorter than the event's readingCount, which goes on counting after this list is
    // full.
    std::vector<std::uint32_t> held;
    std::size_t kept = 0;  // events up to the last start or frame another event followed

    // Returns false in each case, so a check can report and leave in one statement.
    bool fail(const std::string& message)
    {
        error = escaped(name + ":" + std::to_string(number) + ": " + message);
        return false;
    }
    bool header(const std::vector<std::string_view>& words);
    bool event(const std::vector<std::string_view>& words, std::string_view line);
    bool digest(const std::vector<std::string_view>& words);
    bool state(const std::vector<std::string_view>& words);
    bool particle(const std::vector<std::string_view>& words);
    bool effectsLine(const std::vector<std::string_view>& words);
    bool version1Effects();
    // The record's effect by the name its state and particle lines give it; false when none.
    bool parseEffect(std::string_view word, std::size_t& effect) const;
    // How the state and particle lines name an effect, for their messages.
    std::string effectWords() const;
    std::size_t headerLines() const { return record.version >= 2 ? 4 : 3; }
    bool inState = false;   // the particle state has begun: no event may follow
    // The settings event being read: its setting lines still to come, their text so far and its line.
    std::size_t settingsLeft = 0;
    // Setting lines are copied here because the views into a line do not outlast it, while the
    // settings are parsed only after the last of them.
    std::string settingsText;
    std::size_t settingsLine = 0;
    bool settingsStart(const std::vector<std::string_view>& words);
    bool settingLine(const std::vector<std::string_view>& words, std::string_view line);
    bool settingsEnd();
    std::size_t lastEffect = 0;  // the effect of the latest state line

    // Hands the latest event to the sink: its readings are complete. False when the sink stopped.
    bool handOn()
    {
        // State and particle lines come here one after another, and after the first of them there
        // is no event left to hand on.
        if (!latest) {
            return true;
        }
        // The event is copied out and latest emptied before the sink is called. The count goes up
        // first too, so an event at which the sink stops is included in record.events.
        const RecordedEvent event = *latest;
        latest.reset();
        ++record.events;
        if (!sink(event, held)) {
            stopped = true;
            return false;
        }
        return true;
    }
    // Begins an event of this line; the one before it is complete and handed on first. False
    // when the sink stopped.
    bool add(RecordedKind kind)
    {
        // Has to be noted before handOn(), which empties latest.
        const bool afterFrame = latest && latest->kind == RecordedKind::Frame;
        if (!handOn()) {
            return false;
        }
        if (afterFrame || kind == RecordedKind::Start) {
            // At this point record.events counts the events before the new one. For start, frame,
            // key, frame and then a cut: the start sets kept to 1, the key following a frame sets
            // it to 2, and the last frame leaves it at 2. Finish then counts 4 events, of which 2
            // are dropped. A resize ahead of the start makes the start set it to 2.
            kept = record.events + (kind == RecordedKind::Start ? 1 : 0);
        }
        RecordedEvent event;
        event.kind = kind;
        event.line = static_cast<std::uint32_t>(number);
        // Callers fill in the key, size or settings through latest after add() returns. That works
        // because the event is not handed on before a later line or finish().
        latest = event;
        // Only now may the old readings go: handOn() above passed them to the sink with the
        // previous event.
        held.clear();
        return true;
    }
};

bool Parser::take(std::string_view line)
{
    // Counted before any check, so that a message names the line it is about.
    ++number;
    record.lines = number;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);  // a record that passed through a Windows editor
    }
    // Stands before the check for empty lines, so even a blank line after the digest is refused
    // with this message.
    if (record.digest) {
        return fail("nothing may follow the digest");
    }
    splitWords(line, lineWords);
    const std::vector<std::string_view>& words = lineWords;
    if (words.empty()) {
        return fail("an empty line");
    }
    if (number <= headerLines()) {
        return header(words);
    }
    // While settings are outstanding, the line goes there whatever its first word is. A 'frame'
    // among them is thus reported as a missing setting line and does not begin an event.
    if (settingsLeft > 0) {
        return settingLine(words, line);
    }
    if (words[0] == sessionformat::Digest) {
        // The digest ends the readings of the last event, so that event goes to the sink first. If
        // the sink stops there, the digest line is not parsed.
        return handOn() && digest(words);
    }
    if (words[0] == sessionformat::State) {
        return handOn() && state(words);
    }
    if (words[0] == sessionformat::Particle) {
        return handOn() && particle(words);
    }
    // Only state, particle and digest lines get past this once a state was read; a clock line is
    // refused as well, since the last event has been handed on.
    if (inState) {
        return fail(shown(words[0]) + " after the particle state");
    }
    return event(words, line);
}

bool Parser::state(const std::vector<std::string_view>& words)
{
    // The word 'state', the effect, then the counts followed by the settings, in one run of hex
    // words.
    constexpr std::size_t Expected = 2 + EmitterState::Counts + EmitterState::Settings;
    std::size_t effect = 0;
    if (words.size() != Expected || !parseEffect(words[1], effect)) {
        return fail("a state line is 'state', an effect (" + effectWords() + ") and " + std::to_string(Expected - 2) +
                    " words of 8 hex digits");
    }
    if (!started) {
        return fail("a particle state before the start");
    }
    if (record.states[effect]) {
        return fail("a second state of " + std::string(words[1]));
    }
    // Filled apart from the record and stored once all words have parsed, so an effect's state is
    // either absent or complete in its counts and settings.
    EmitterState read;
    for (std::size_t index = 0; index < Expected - 2; ++index) {
        std::uint32_t word = 0;
        if (!parseWord(words[index + 2], word)) {
            return fail(shown(words[index + 2]) + " is not a word of 8 hex digits");
        }
        if (index < EmitterState::Counts) {
            read.counts[index] = word;
        } else {
            // The index restarts at 0 for the settings: the first word after the counts is
            // settings[0].
            read.settings[index - EmitterState::Counts] = floatFromBits(word);
        }
    }
    record.states[effect] = read;
    // The particle lines that follow are accepted only for this effect, until another state line
    // changes it.
    lastEffect = effect;
    inState = true;
    return true;
}

bool Parser::particle(const std::vector<std::string_view>& words)
{
    constexpr std::size_t Expected = 3 + EmitterState::ParticleNumbers;
    std::size_t effect = 0;
    std::uint64_t slot = 0;
    if (words.size() != Expected || !parseEffect(words[1], effect) ||
        !parseNumber(words[2], ParticleEmitter::MaxParticles - 1, slot)) {
        return fail("a particle line is 'particle', an effect (" + effectWords() + "), a slot 0.." +
                    std::to_string(ParticleEmitter::MaxParticles - 1) + " and " +
                    std::to_string(EmitterState::ParticleNumbers) + " words of 8 hex digits");
    }
    // Together these two conditions also guarantee that the state dereferenced below exists:
    // inState and lastEffect are set only after a state has been stored for that effect.
    if (!inState || effect != lastEffect) {
        return fail("a particle of " + std::string(words[1]) + " outside the state of " + std::string(words[1]));
    }
    EmitterState& into = *record.states[effect];
    // Strictly ascending order rules out a slot given twice: 7 after 7 is refused just as 5 after
    // 7 is.
    if (!into.liveSlots.empty() && slot <= into.liveSlots.back()) {
        return fail("particle slots must ascend: " + std::to_string(slot) + " after " +
                    std::to_string(into.liveSlots.back()));
    }
    into.liveSlots.push_back(static_cast<std::uint32_t>(slot));
    for (std::size_t index = 3; index < Expected; ++index) {
        std::uint32_t word = 0;
        if (!parseWord(words[index], word)) {
            return fail(shown(words[index]) + " is not a word of 8 hex digits");
        }
        // The numbers of all particles lie in one flat list, ParticleNumbers for each entry of
        // liveSlots, so those of the particle at position k in liveSlots begin at k *
        // ParticleNumbers.
        into.live.push_back(floatFromBits(word));
    }
    return true;
}

bool Parser::header(const std::vector<std::string_view>& words)
{
    std::uint64_t value = 0;
    if (number == 1) {
        const std::string expected = std::string(sessionformat::Name) + " " + std::to_string(sessionformat::Version);
        if (words.size() != 2 || words[0] != sessionformat::Name || !parseNumber(words[1], 0xffffffffu, value) ||
            value == 0) {
            return fail("not a session record: the first line must be '" + expected + "'");
        }
        // A well-formed but higher version gets its own message, so that a newer record is not
        // mistaken for something that is no record.
        if (value > static_cast<std::uint64_t>(sessionformat::Version)) {
            return fail("format version " + std::to_string(value) + " is newer than this capture reads (" +
                        std::to_string(sessionformat::Version) + ")");
        }
        record.version = static_cast<std::uint32_t>(value);
        return true;
    }
    if (number == 2) {
        if (words.size() != 2 || words[0] != sessionformat::Seed || !parseNumber(words[1], 0xffffffffu, value)) {
            return fail("the second line must be 'seed N' with N in 0..4294967295");
        }
        record.seed = static_cast<std::uint32_t>(value);
        return true;
    }
    // Reached only from version 2 on, because headerLines() ends the header at 3 for version 1.
    if (number == 4) {
        return effectsLine(words);
    }
    if (words.size() != 2 || words[0] != sessionformat::Program ||
        (words[1] != sessionformat::Windowed && words[1] != sessionformat::Fullscreen)) {
        return fail("the third line must be 'program windowed' or 'program fullscreen'");
    }
    record.fullscreen = words[1] == sessionformat::Fullscreen;
    // A version 1 record names no effects, so its list is made here, as its header ends. The state
    // and digest lines need that list.
    return record.version >= 2 || version1Effects();
}

bool Parser::effectsLine(const std::vector<std::string_view>& words)
{
    if (words[0] != sessionformat::Effects || words.size() < 2) {
        return fail("the fourth line must be 'effects' and the names of the session's effects");
    }
    for (std::size_t index = 1; index < words.size(); ++index) {
        if (EffectTable::named(words[index]) == nullptr) {
            return fail("unknown effect " + shown(words[index]) + ": this game's effects are " + gameEffects());
        }
        // Refusing repeats also bounds the list: each name must be in the effect table, so a line
        // can bring in at most one entry per row. The comparison of all pairs stays small for the
        // same reason.
        for (std::size_t before = 1; before < index; ++before) {
            if (words[before] == words[index]) {
                return fail("the effect " + shown(words[index]) + " is named twice");
            }
        }
        record.effects.emplace_back(words[index]);
    }
    // One place per effect, in the order of the effects line. States and digests are both indexed
    // by that order.
    record.states.resize(record.effects.size());
    return true;
}

bool Parser::version1Effects()
{
    for (const char* keyWord : sessionformat::Version1Keys) {
        Key key = Key::Other;
        // Version 1 tells effects apart by key, so the key is looked up in the present table to
        // find the effect's name. The effects are added in the order of Version1Keys, and
        // parseEffect() relies on both lists sharing their index.
        const EffectRow* row = parseKey(keyWord, key) ? EffectTable::forKey(key) : nullptr;
        if (row == nullptr) {
            return fail(std::string("a version 1 record has an effect on ") + keyWord + ", which this game has not");
        }
        record.effects.emplace_back(row->name);
    }
    record.states.resize(record.effects.size());
    return true;
}

bool Parser::parseEffect(std::string_view word, std::size_t& effect) const
{
    // The out parameter is the loop counter itself: on a match it is the index into
    // record.effects, and on false it is the number of effects, which is no valid index.
    for (effect = 0; effect < record.effects.size(); ++effect) {
        if (word == (record.version >= 2 ? std::string_view(record.effects[effect])
                                         : std::string_view(sessionformat::Version1Keys[effect]))) {
            return true;
        }
    }
    return false;
}

std::string Parser::effectWords() const
{
    if (record.version >= 2) {
        return "one the effects line names";
    }
    return listed(sessionformat::Version1Keys);
}

bool Parser::event(const std::vector<std::string_view>& words, std::string_view line)
{
    const std::string_view word = words[0];
    const std::size_t arguments = words.size() - 1;
    if (word == sessionformat::Clock) {
        std::uint64_t value = 0;
        if (arguments != 1 || !parseNumber(words[1], 0xffffffffu, value)) {
            return fail(shown(line) + " is not 'clock N' with N in 0..4294967295 milliseconds");
        }
        // A clock line begins no event but adds to the latest one, so there has to be one.
        if (!latest) {
            return fail("a clock reading before any event");
        }
        // Past the limit the readings are counted but not stored, so a long run of clock lines
        // does not make the list grow, while readingCount still tells how many were taken.
        if (held.size() < RecordedEvent::MaxHeldReadings) {
            held.push_back(static_cast<std::uint32_t>(value));
        }
        ++latest->readingCount;
        return true;
    }
    const bool bare = word == sessionformat::Start || word == sessionformat::Frame || word == sessionformat::Close;
    if (bare && arguments != 0) {
        return fail(shown(word) + " takes nothing after it");
    }
    if (word == sessionformat::Start) {
        if (started) {
            return fail("a second start");
        }
        started = true;
        return add(RecordedKind::Start);
    } else if (word == sessionformat::Frame || word == sessionformat::Close || word == sessionformat::KeyDown) {
        if (!started) {
            return fail(shown(word) + " before the start");
        }
        if (word == sessionformat::KeyDown) {
            Key key = Key::Other;
            if (arguments != 1 || !parseKey(words[1], key)) {
                return fail(shown(line) + " is not 'key K' with K one of " + listed(KeyNames));
            }
            // Must come before the key is set, since add() replaces latest; setting it earlier
            // would change the previous event.
            if (!add(RecordedKind::Key)) {
                return false;
            }
            latest->key = key;
        } else {
            return add(word == sessionformat::Frame ? RecordedKind::Frame : RecordedKind::Close);
        }
    } else if (record.version >= sessionformat::SettingsVersion &&
               (word == sessionformat::Settings || word == sessionformat::Setting)) {
        // A lone 'setting' line is sent here too, to be refused with a message of its own. In
        // records older than SettingsVersion both words end up as unknown events.
        return settingsStart(words);
    } else if (word == sessionformat::Resize) {
        // There is no check for the start here, unlike for frames and keys: a size may come before
        // it.
        long long width = 0;
        long long height = 0;
        if (arguments != 2 || !parseSide(words[1], width) || !parseSide(words[2], height)) {
            return fail(shown(line) + " is not 'resize W H' in whole pixels");
        }
        // Zero is a permitted side. The casts to 16 bits below depend on this check and lose
        // nothing as long as MaxSide is at most 65535.
        if (width < 0 || height < 0 || width > sessionformat::MaxSide || height > sessionformat::MaxSide) {
            return fail("impossible size " + std::to_string(width) + " x " + std::to_string(height) +
                        " (each side 0.." + std::to_string(sessionformat::MaxSide) + " pixels)");
        }
        if (!add(RecordedKind::Resize)) {
            return false;
        }
        latest->width = static_cast<std::uint16_t>(width);
        latest->height = static_cast<std::uint16_t>(height);
    } else {
        return fail("unknown event " + shown(word));
    }
    return true;
}

bool Parser::settingsStart(const std::vector<std::string_view>& words)
{
    // Each setting of each effect at most once: bounded by the table, whatever the record says.
    const std::size_t most = EffectTable::rows().size() * EffectSettingTable.size();
    std::uint64_t count = 0;
    if (words[0] == sessionformat::Setting) {
        return fail("a setting line outside a 'settings N' line's settings");
    }
    if (words.size() != 2 || !parseNumber(words[1], most, count)) {
        return fail("a settings line is 'settings N' with N in 0.." + std::to_string(most) +
                    ", the setting lines that follow it");
    }
    if (!started) {
        return fail("settings before the start");
    }
    if (!add(RecordedKind::Settings)) {
        return false;
    }
    settingsLeft = static_cast<std::size_t>(count);
    settingsText.clear();
    settingsLine = number;
    // 'settings 0' has no lines to wait for, so its empty text is parsed at once and the event
    // still gets a settings object.
    return settingsLeft > 0 || settingsEnd();
}

bool Parser::settingLine(const std::vector<std::string_view>& words, std::string_view line)
{
    // This also refuses a 'setting' with nothing after it.
    if (words[0] != sessionformat::Setting || words.size() < 2) {
        return fail(shown(words[0]) + " where line " + std::to_string(settingsLine) + " has " +
                    std::to_string(settingsLeft) + " more setting lines to come");
    }
    // The rest of the line after the word, as a settings file holds it.
    const std::size_t after = line.find(sessionformat::Setting) + std::string_view(sessionformat::Setting).size();
    // Only blanks can stand before the first word, so the search finds that word and not a later
    // one. "setting a b" adds " a b" and a newline, which keeps one line of text for each line of
    // the record.
    settingsText.append(line.substr(after)).push_back('\n');
    // Checked after each line, so the text passes the limit by no more than one line before the
    // record is refused.
    if (settingsText.size() > constants::EffectSettingsLimit) {
        return fail("the settings of line " + std::to_string(settingsLine) + " are longer than an effect settings file may be (" +
                    std::to_string(constants::EffectSettingsLimit / 1024) + " KiB)");
    }
    // With 'settings 2' the first line leaves 1 and returns, and the second leaves 0 and has the
    // collected text parsed.
    return --settingsLeft > 0 || settingsEnd();
}

bool Parser::settingsEnd()
{
    EffectSettingsFile settings =
        EffectSettingsFile::parse(name, settingsText, EffectTable::names(), static_cast<int>(settingsLine) + 1);
    if (!settings.ok()) {
        // The first problem is used as it stands, without the name and line that fail() would put
        // before it.
        error = settings.problems.front();
        return false;
    }
    // Shared, so the copy of the event made in handOn() refers to the same settings. The event is
    // still in latest, because take() lets nothing but setting lines through until the count is
    // used up.
    latest->settings = std::make_shared<const EffectSettingsFile>(std::move(settings));
    return true;
}

bool Parser::digest(const std::vector<std::string_view>& words)
{
    // One digest for each effect, in the order of record.effects.
    EffectDigests digests(record.effects.size());
    if (words.size() != digests.size() + 1) {
        return fail("the digest line must hold " + std::to_string(digests.size()) + " digests of 16 hex digits");
    }
    for (std::size_t index = 0; index < digests.size(); ++index) {
        if (!parseDigest(words[index + 1], digests[index])) {
            return fail(shown(words[index + 1]) + " is not a digest of 16 hex digits");
        }
    }
    if (!started) {
        return fail("a digest before the start");
    }
    // From here on take() refuses further lines and finish() regards the session as complete.
    record.digest = digests;
    return true;
}

bool Parser::finish()
{
    if (number < headerLines()) {
        ++number;
        return fail(number == 1 ? "the record is empty" : "the record ends inside its header");
    }
    if (!started) {
        ++number;
        return fail("the record ends before the start");
    }
    if (settingsLeft > 0) {
        // The event is neither handed on nor counted. Its beginning did show that a frame just
        // before it was complete, and kept already includes that frame.
        latest.reset();  // settings cut short come after the last complete frame: not the session's
    }
    if (!handOn()) {
        return false;
    }
    if (record.digest) {
        record.keptEvents = record.events;
        return true;
    }
    // A session that ended without its digest was cut off; its last frame may be missing readings.
    record.cutOff = true;
    record.keptEvents = kept;
    // The dropped events have been through the sink by now. Since the number to keep is known only
    // at the end, a caller that must not act on them has to read the record once before it
    // replays.
    record.droppedEvents = record.events - kept;
    return true;
}

// Cuts the bytes of a record into lines for the parser, whatever pieces they arrive in. A line
// is held until its newline comes, up to MaxLineBytes.
class LineSplitter {
public:
    LineSplitter(const std::string& recordName, SessionRecord& into, const RecordedEventSink& sink)
        : name(recordName), record(into), parser(recordName, into, sink)
    {
    }

    // Takes the next bytes; false with the message set, or when the sink stopped the reading.
    bool take(std::string_view bytes)
    {
        // A piece may hold several lines or only part of one. From "see" and then "d 7\nprog", the
        // parser gets "seed 7", and "prog" waits in pending.
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            const std::string_view part = bytes.substr(0, end);
            // Tested before anything is appended, so pending never grows beyond the limit. Lines
            // that arrive whole are held to the same length.
            if (pending.size() + part.size() > sessionformat::MaxLineBytes) {
                return fail(std::to_string(record.lines + 1) + ": a line longer than " +
                            std::to_string(sessionformat::MaxLineBytes) + " bytes, which no session writes");
            }
            if (end == std::string_view::npos) {
                pending += part;
                return true;
            }
            bool taken = false;
            // A line that lies entirely in this piece is parsed where it is, without a copy.
            if (pending.empty()) {
                taken = parser.take(part);
            } else {
                pending += part;
                taken = parser.take(pending);
                // Cleared only after the parser has returned, since its words are views into
                // pending during the call.
                pending.clear();
            }
            if (!taken) {
                error = parser.error;
                return false;
            }
            bytes.remove_prefix(end + 1);
        }
        return true;
    }

    // Ends the record; false as take.
    bool finish()
    {
        // The rest is not parsed, because a shortened line can still look valid: "clock 1234" cut
        // to "clock 12" would pass as another reading. A digest line that lacks only its newline
        // is treated as cut too.
        if (!pending.empty()) {
            // A full disk cuts the last line short. What stands before it is the session up to
            // there, as when a kill stops a record after a line, once it has begun.
            if (!parser.hasStarted()) {
                return fail(std::to_string(record.lines + 1) + ": the record ends in the middle of a line");
            }
            if (record.digest) {
                // A digest marks a complete session, so bytes after it are a fault here just as a
                // whole line is in the parser.
                return fail(std::to_string(record.lines + 1) + ": nothing may follow the digest");
            }
            record.cutLine = record.lines + 1;
        }
        if (!parser.finish()) {
            error = parser.error;
            return false;
        }
        return true;
    }

    // Whether the sink, not a fault of the record, ended the reading.
    bool stopped() const { return parser.stopped; }

    std::string error;

private:
    const std::string& name;
    SessionRecord& record;
    Parser parser;
    std::string pending;  // the start of a line whose newline has not come yet

    bool fail(const std::string& message)
    {
        error = escaped(name + ":" + message);
        return false;
    }
};

std::string memoryRefusal(const std::string& name)
{
    return escaped(name + ": there is not enough memory to hold the record");
}

} // namespace

bool parseSessionRecord(std::string_view text, const std::string& name, SessionRecord& record,
                        const RecordedEventSink& sink, std::string& error)
{
    record = SessionRecord{};
    try {
        LineSplitter lines(name, record, sink);
        if (!lines.take(text) || !lines.finish()) {
            error = lines.error;
            // A sink that stops the reading makes this a success with an empty error. The record
            // then lacks what finish() sets, such as keptEvents and cutOff, and holds only what
            // was read up to there.
            return lines.stopped();
        }
    } catch (const std::bad_alloc&) {
        // The half-read record is emptied, but events already given to the sink are not taken
        // back.
        record = SessionRecord{};
        error = memoryRefusal(name);
        return false;
    }
    return true;
}

bool readSessionRecord(const std::string& path, SessionRecord& record, const RecordedEventSink& sink,
                       std::string& error)
{
    record = SessionRecord{};
    RegularFile file(path.c_str());
    const std::string named = "the record '" + path + "'";
    switch (file.status()) {
    case RegularFile::Status::Open:
        break;
    case RegularFile::Status::Missing:
        error = escaped("cannot read " + named + ": there is no such file");
        return false;
    case RegularFile::Status::NotRegular:
        error = escaped("cannot read " + named + ": it is not a regular file (a folder, pipe or device)");
        return false;
    case RegularFile::Status::Unreadable:
        error = escaped("cannot read " + named + ": the system would not open it");
        return false;
    }
    // Built beforehand because two checks use it: the size at opening and the bytes actually read.
    const std::string tooLarge = escaped(path + ": the record is larger than " +
                                         std::to_string(sessionformat::MaxRecordBytes / (1024 * 1024)) +
                                         " MiB, more than any session writes; it is not read");
    if (file.size() > sessionformat::MaxRecordBytes) {
        error = tooLarge;
        return false;
    }
    try {
        LineSplitter lines(path, record, sink);
        std::array<char, 64 * 1024> buffer{};
        std::uint64_t total = 0;
        for (;;) {
            const std::size_t count = file.read(buffer.data(), buffer.size());
            // Zero means the end or a failed read; which of the two is settled after the loop.
            if (count == 0) {
                break;
            }
            total += count;
            if (total > sessionformat::MaxRecordBytes) {  // it grew while it was read
                record = SessionRecord{};
                error = tooLarge;
                return false;
            }
            if (!lines.take(std::string_view(buffer.data(), count))) {
                error = lines.error;
                return lines.stopped();
            }
        }
        // Has to come before finish(), which would otherwise take a failed read for a session that
        // was cut off and accept what had arrived.
        if (file.failed()) {
            record = SessionRecord{};
            error = escaped("cannot read " + named + ": a read failed");
            return false;
        }
        if (!lines.finish()) {
            error = lines.error;
            return lines.stopped();
        }
    } catch (const std::bad_alloc&) {
        record = SessionRecord{};
        error = memoryRefusal(path);
        return false;
    }
    return true;
}
