// Reading session records back: what a replay takes from them, and the records it refuses.
#include "tools/capture/SessionRecord.h"

#include "diagnostics/SessionFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <sys/stat.h>

namespace {

// Builds session records as text and runs them through the reader, checking the header, events and
// clock readings it takes and the exact message for text it refuses. Most tests go through parse,
// which collects what the reader hands to its sink beside the record it fills in. The two must be
// read together, because the sink also receives trailing events that the record afterwards leaves
// out, and keptEvents says how many of them count. frameTimes applies that limit and turns the
// remaining events into one time per frame. The last test uses real files instead, to check which
// of them are opened for reading at all.
const std::string Header = "vantrel-session 1\nseed 42\nprogram windowed\n";

// count blank-led words of 8 hex digits, as state and particle lines carry them.
std::string words(int count, const std::string& last = "3f800000")
{
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += ' ';
        // Only the final word takes last, so a test can mark or spoil one word while the number of
        // words stays right. For example, words(38, "0000000g") gives 37 good words and one with a
        // bad digit.
        text += index + 1 == count ? last : "3f800000";
    }
    return text;
}

// Everything one reading produced, kept together so that a test can look at it after the reader
// has returned. events and readings run in parallel: readings[i] belongs to events[i].
struct Parsed {
    bool ok = false;
    SessionRecord record;
    std::vector<RecordedEvent> events;                  // as the reader handed them on
    std::vector<std::vector<std::uint32_t>> readings;   // of each of them
    std::string error;
};

// A sink that keeps every event handed on in parsed.
RecordedEventSink collectInto(Parsed& parsed)
{
    // The sink holds a reference to parsed, so parsed must stay alive and in place as long as the
    // sink is used. The span does not own its numbers, so they are copied into a vector here. Both
    // lists grow in the same call, which keeps their indexes matched, and returning true asks the
    // reader to go on.
    return [&parsed](const RecordedEvent& event, std::span<const std::uint32_t> readings) {
        parsed.events.push_back(event);
        parsed.readings.emplace_back(readings.begin(), readings.end());
        return true;
    };
}

Parsed parse(const std::string& text)
{
    // The record, the events and the error all land in this one local. The sink that refers to it
    // is a temporary that is gone before the return.
    Parsed parsed;
    parsed.ok = parseSessionRecord(text, "s.txt", parsed.record, collectInto(parsed), parsed.error);
    return parsed;
}

// The recorded time of each frame of the session: its first reading, or the one before it when it
// took none (0 at first).
std::vector<std::uint32_t> frameTimes(const Parsed& parsed)
{
    std::vector<std::uint32_t> times;
    std::uint32_t latest = 0;
    // keptEvents is the limit that matters: for a cut-off record the sink has already been given
    // the last event, which the record then drops. The second bound keeps the index valid if a
    // failing reader should count more events than it handed on.
    for (std::size_t index = 0; index < parsed.record.keptEvents && index < parsed.events.size(); ++index) {
        if (!parsed.readings[index].empty()) {
            // Readings of keys and other events move the time on too, not just those of frames.
            // With a frame at 16, a key at 18 and then a frame without readings, the second frame
            // gets 18.
            latest = parsed.readings[index].front();
        }
        if (parsed.events[index].kind == RecordedKind::Frame) {
            times.push_back(latest);
        }
    }
    return times;
}

} // namespace

TEST(SessionRecord, CompleteRecordKeepsEveryEventWithItsReadingsAndTheDigest)
{
    // This one record holds the largest seed that fits 32 bits, a size before the start, an event
    // with two readings and others with none, a height of 0 and a digest in capital letters. Its
    // nine events are resize, start, frame, key, resize, frame, key, close and frame; the clock
    // lines belong to the event above them and are not counted.
    const Parsed parsed = parse("vantrel-session 1\nseed 4294967295\nprogram fullscreen\nresize 800 600\nstart\n"
                                "frame\nclock 16\nclock 17\nkey F3\nclock 18\nresize 640 0\nframe\nclock 33\n"
                                "key other\nclose\nframe\n"
                                "digest 0123456789abcdef 0000000000000000 ffffffffffffffff 00000000000000a1 FEDCBA9876543210\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const SessionRecord& record = parsed.record;
    const std::vector<RecordedEvent>& events = parsed.events;
    EXPECT_EQ(record.seed, 4294967295u);
    EXPECT_TRUE(record.fullscreen);
    EXPECT_FALSE(record.cutOff);
    EXPECT_EQ(record.cutLine, 0u);
    // The checks below index up to events[8], so a wrong size has to end the test here.
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(record.events, 9u);
    EXPECT_EQ(record.keptEvents, 9u);
    EXPECT_EQ(events[0].kind, RecordedKind::Resize) << "a size of window creation comes before the start";
    EXPECT_EQ(events[1].kind, RecordedKind::Start);
    EXPECT_EQ(parsed.readings[2], (std::vector<std::uint32_t>{16, 17}));
    EXPECT_EQ(events[2].readingCount, 2u);
    EXPECT_EQ(events[3].key, Key::F3);
    EXPECT_EQ(parsed.readings[3], (std::vector<std::uint32_t>{18}));
    EXPECT_EQ(events[3].line, 9u);
    EXPECT_EQ(events[4].width, 640);
    EXPECT_EQ(events[4].height, 0) << "a minimised window";
    EXPECT_EQ(events[6].key, Key::Other);
    EXPECT_EQ(events[7].kind, RecordedKind::Close);
    EXPECT_EQ(events[8].kind, RecordedKind::Frame) << "a frame may still follow the close";
    ASSERT_TRUE(record.digest.has_value());
    EXPECT_EQ((*record.digest)[0], 0x0123456789abcdefull);
    EXPECT_EQ((*record.digest)[4], 0xfedcba9876543210ull);
    EXPECT_EQ(frameTimes(parsed), (std::vector<std::uint32_t>{16, 33, 33})) << "a frame without readings keeps the last time";
}

// However many readings a hostile record gives one event, the reader holds a bounded number of
// them and counts the rest, which the replay compares with the readings the game took.
TEST(SessionRecord, AnEventsReadingsPastTheHeldOnesAreCounted)
{
    std::string text = Header + "start\nframe\n";
    const std::size_t count = RecordedEvent::MaxHeldReadings + 5;
    // Each reading's value is its own position, so the last value held tells which readings were
    // kept: the first MaxHeldReadings give MaxHeldReadings - 1 at the end.
    for (std::size_t reading = 0; reading < count; ++reading) {
        text += "clock " + std::to_string(reading) + "\n";
    }
    // The frame added after the long one shows that its readings start afresh, with nothing left
    // over from the event before.
    const Parsed parsed = parse(text + "frame\nclock 7\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.events.size(), 3u);
    EXPECT_EQ(parsed.events[1].readingCount, count);
    ASSERT_EQ(parsed.readings[1].size(), RecordedEvent::MaxHeldReadings);
    EXPECT_EQ(parsed.readings[1].back(), RecordedEvent::MaxHeldReadings - 1) << "the first ones, in order";
    EXPECT_EQ(parsed.readings[2], (std::vector<std::uint32_t>{7}));
}

// The replay reads the record a second time only as far as it replays.
TEST(SessionRecord, ASinkThatStopsEndsTheReadingWithoutAFault)
{
    std::size_t handed = 0;
    SessionRecord record;
    std::string error;
    // An event goes to the sink together with its readings, so the first frame can only be handed
    // on once the line after "clock 5" shows that its readings are over. The sink stops there, and
    // "jump", which would otherwise be refused as an unknown event, has no effect on the result.
    const bool read = parseSessionRecord(Header + "start\nframe\nclock 5\nframe\nclock 9\njump\n", "s.txt", record,
                                         [&handed](const RecordedEvent& event, std::span<const std::uint32_t>) {
                                             ++handed;
                                             // False for the first frame ends the reading; the
                                             // start before it returns true and lets it continue.
                                             return event.kind != RecordedKind::Frame;
                                         },
                                         error);
    EXPECT_TRUE(read) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(handed, 2u) << "the start and the first frame; the broken line is never reached";
}

TEST(SessionRecord, RecordCutOffAfterACompleteLineKeepsItsLastCompleteFrame)
{
    struct Case {
        std::string tail;          // after the header and the start
        std::size_t frames;        // frames kept
        std::size_t dropped;       // events left out
    };
    // The last event is dropped because nothing shows that it was complete. In the first case the
    // events are start, frame and frame: the second frame goes, one frame stays and one event is
    // dropped. In the last case the start is the final event, yet it is kept, so nothing is
    // dropped.
    const Case cases[] = {
        {"frame\nclock 16\nframe\nclock 33\nclock 33\n", 1, 1},  // the last frame may lack readings
        {"frame\nclock 16\nkey F1\nclock 20\n", 1, 1},            // a key whose frame never came
        {"frame\nclock 16\nframe\nclock 33\nclose\n", 2, 1},      // killed before the digest
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(Header + "start\n" + c.tail);
        ASSERT_TRUE(parsed.ok) << c.tail << parsed.error;
        EXPECT_TRUE(parsed.record.cutOff) << c.tail;
        // A cutLine of 0 means that the text ended at a line break. Such a record is still cut
        // off, since it has no digest.
        EXPECT_EQ(parsed.record.cutLine, 0u) << c.tail;
        EXPECT_FALSE(parsed.record.digest.has_value()) << c.tail;
        EXPECT_EQ(frameTimes(parsed).size(), c.frames) << c.tail;
        EXPECT_EQ(parsed.record.droppedEvents, c.dropped) << c.tail;
    }
}

// A full disk stops a record in the middle of a line: the record is then the session up to its
// last complete frame, wherever the cut fell after the start; a broken line that more lines follow
// is no cut, and a cut before the start leaves nothing to replay.
TEST(SessionRecord, RecordCutInItsLastLineIsCutOffThereAndABrokenLineElsewhereIsRefused)
{
    const std::vector<std::string> lines = {
        "vantrel-session 2", "seed 1", "program windowed", "effects flame aura", "start",  // 1..5
        "frame", "clock 16", "key F1", "clock 17", "frame", "clock 33",                    // 6..11
        "state flame" + words(38), "particle flame 4" + words(19), "state aura" + words(38),  // 12..14
        "digest 00000000000000aa 00000000000000ff"};                                        // 15
    // The first lines whole, then the first bytes of the next.
    const auto cutIn = [&lines](std::size_t line, std::size_t bytes) {
        std::string text;
        for (std::size_t index = 0; index + 1 < line; ++index) {
            text += lines[index] + "\n";
        }
        return text + lines[line - 1].substr(0, bytes);
    };
    const std::string whole = cutIn(lines.size(), lines.back().size()) + "\n";
    // The cuts below prove something only if the uncut record is accepted, so the test ends here
    // when it is not.
    ASSERT_TRUE(parse(whole).ok) << parse(whole).error;

    const struct {
        const char* where;
        std::string text;
        std::size_t frames;  // replayed: those another event follows
    } cuts[] = {
        {"a frame line", cutIn(10, 3), 1},
        {"a clock line", cutIn(11, 7), 1},
        {"a clock line of the first frame", cutIn(7, 7), 0},
        {"a key line", cutIn(8, 5), 0},
        {"a state line", cutIn(12, 100), 1},
        {"a particle line", cutIn(13, 20), 1},
        {"the digest", cutIn(15, 30), 1},
        {"the line break of the digest", whole.substr(0, whole.size() - 1), 1},
    };
    for (const auto& cut : cuts) {
        const Parsed parsed = parse(cut.text);
        ASSERT_TRUE(parsed.ok) << cut.where << ": " << parsed.error;
        EXPECT_TRUE(parsed.record.cutOff) << cut.where;
        EXPECT_FALSE(parsed.record.digest.has_value()) << cut.where << ": a cut digest is none";
        // lines counts the whole lines, so the broken one is the next. This ties the two fields
        // together for each cut, and the check after the loop pins one of them to a fixed number.
        EXPECT_EQ(parsed.record.cutLine, parsed.record.lines + 1) << cut.where;
        EXPECT_EQ(frameTimes(parsed).size(), cut.frames) << cut.where;
    }
    EXPECT_EQ(parse(cutIn(10, 3)).record.cutLine, 10u);

    // Adding text right after a cut joins it to the broken piece: "fra" and "key F1" become the
    // line "frakey F1", whose first word is reported. A line break alone also makes the piece a
    // finished line, so the short digest word "000000" is refused instead of being taken as a cut.
    // After a whole digest even an unfinished line is refused.
    const struct {
        std::string text;
        std::string error;
    } refused[] = {
        {cutIn(10, 3) + lines[7] + "\n" + lines[8] + "\n", "s.txt:10: unknown event 'frakey'"},
        {cutIn(7, 7) + "frame\nclock 20\n", "s.txt:7: 'clock 1frame' is not 'clock N' with N in 0..4294967295 milliseconds"},
        {cutIn(15, 30) + "\n", "s.txt:15: '000000' is not a digest of 16 hex digits"},
        {whole + "fr", "s.txt:16: nothing may follow the digest"},
        {cutIn(3, 11), "s.txt:3: the record ends in the middle of a line"},
        {cutIn(5, 3), "s.txt:5: the record ends in the middle of a line"},
    };
    for (const auto& c : refused) {
        const Parsed parsed = parse(c.text);
        EXPECT_FALSE(parsed.ok) << "accepted:\n" << c.text;
        EXPECT_EQ(parsed.error, c.error) << "for:\n" << c.text;
    }
}

TEST(SessionRecord, WindowsLineEndsAreRead)
{
    // The CR must come off each line before it is compared, or "program windowed" would not match.
    // The record has no digest, so its last event, the key, is left out and the frame at 5
    // remains.
    const Parsed parsed = parse("vantrel-session 1\r\nseed 3\r\nprogram windowed\r\nstart\r\nframe\r\nclock 5\r\n"
                                "key F2\r\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.record.seed, 3u);
    EXPECT_EQ(frameTimes(parsed), (std::vector<std::uint32_t>{5}));
}

TEST(SessionRecord, MalformedRecordsAreRefusedWithFileLineAndReason)
{
    struct Case {
        std::string text;
        std::string error;  // the whole message
    };
    const std::string started = Header + "start\n";
    std::string keys;  // "F1, F2, ... or other"
    for (std::size_t index = 0; index < std::size(KeyNames); ++index) {
        // The separator goes in front of each name: none before the first, " or " before the last
        // and a comma before the others. Three names a, b and c would give "a, b or c". Taking the
        // names from KeyNames keeps the expected message in step with the key list.
        keys += std::string(index == 0 ? "" : index + 1 == std::size(KeyNames) ? " or " : ", ") + KeyNames[index];
    }
    // Several cases sit just past a limit: the seed 4294967296 is one more than 32 bits hold, slot
    // 2000 follows the last valid 1999, and 4097 bytes is one over the longest line. The text
    // holding a zero byte needs its length of 8 spelled out, as a plain C string would end at that
    // byte. The long clock line is 6 + 1000 = 1006 characters, of which 60 are shown: "clock " and
    // 54 sevens. The last case has no line break, yet it is refused for its length and not
    // accepted as a cut.
    const Case cases[] = {
        {"", "s.txt:1: the record is empty"},
        {"vantrel-session 1\nseed 1\n", "s.txt:3: the record ends inside its header"},
        {"vantrel-session 1\nseed 1", "s.txt:2: the record ends in the middle of a line"},
        {"PK\x03\x04 zip\n", "s.txt:1: not a session record: the first line must be 'vantrel-session 3'"},
        {"vantrel-session 0\n", "s.txt:1: not a session record: the first line must be 'vantrel-session 3'"},
        {"vantrel-session 4\nseed 1\nprogram windowed\nstart\n", "s.txt:1: format version 4 is newer than this capture reads (3)"},
        {"vantrel-session 1\nseed -1\n", "s.txt:2: the second line must be 'seed N' with N in 0..4294967295"},
        {"vantrel-session 1\nseed 4294967296\n", "s.txt:2: the second line must be 'seed N' with N in 0..4294967295"},
        {"vantrel-session 1\nseed 1\nprogram tiny\n", "s.txt:3: the third line must be 'program windowed' or 'program fullscreen'"},
        {Header, "s.txt:4: the record ends before the start"},
        {Header + "frame\n", "s.txt:4: 'frame' before the start"},
        {Header + "clock 5\n", "s.txt:4: a clock reading before any event"},
        {started + "start\n", "s.txt:5: a second start"},
        {started + "frame 2\n", "s.txt:5: 'frame' takes nothing after it"},
        {started + "frame\nclock 1.5\n", "s.txt:6: 'clock 1.5' is not 'clock N' with N in 0..4294967295 milliseconds"},
        {started + "frame\nclock\n", "s.txt:6: 'clock' is not 'clock N' with N in 0..4294967295 milliseconds"},
        {started + "key escape\n", "s.txt:5: 'key escape' is not 'key K' with K one of " + keys},
        {started + "jump\n", "s.txt:5: unknown event 'jump'"},
        {started + "\n", "s.txt:5: an empty line"},
        {started + "resize 800\n", "s.txt:5: 'resize 800' is not 'resize W H' in whole pixels"},
        {started + "resize 800 x\n", "s.txt:5: 'resize 800 x' is not 'resize W H' in whole pixels"},
        {started + "resize -1 600\n", "s.txt:5: impossible size -1 x 600 (each side 0..16384 pixels)"},
        {started + "resize 800 99999\n", "s.txt:5: impossible size 800 x 99999 (each side 0..16384 pixels)"},
        {started + "resize 99999999999999999999 1\n", "s.txt:5: 'resize 99999999999999999999 1' is not 'resize W H' in whole pixels"},
        {started + "digest 1 2 3 4 5\n", "s.txt:5: '1' is not a digest of 16 hex digits"},
        {started + "digest 0123456789abcdef\n", "s.txt:5: the digest line must hold 5 digests of 16 hex digits"},
        {started + "digest 0123456789abcdef 0123456789abcdef 0123456789abcdef 0123456789abcdef 0123456789abcdeg\n",
         "s.txt:5: '0123456789abcdeg' is not a digest of 16 hex digits"},
        {started + "digest 0123456789abcdef 0123456789abcdef 0123456789abcdef 0123456789abcdef 0123456789abcdef\nframe\n",
         "s.txt:6: nothing may follow the digest"},
        {started + "state F1 00000000\n", "s.txt:5: a state line is 'state', an effect (F1, F2, F3, F4 or F5) and 38 words of 8 hex digits"},
        {started + "state flame" + words(38) + "\n", "s.txt:5: a state line is 'state', an effect (F1, F2, F3, F4 or F5) and 38 words of 8 hex digits"},
        {started + "state F1" + words(38, "0000000g") + "\n", "s.txt:5: '0000000g' is not a word of 8 hex digits"},
        {started + "state F2" + words(38) + "\nstate F2" + words(38) + "\n", "s.txt:6: a second state of F2"},
        {started + "state F2" + words(38) + "\nframe\n", "s.txt:6: 'frame' after the particle state"},
        {started + "particle F1 0" + words(19) + "\n", "s.txt:5: a particle of F1 outside the state of F1"},
        {started + "state F2" + words(38) + "\nparticle F2 2000" + words(19) + "\n",
         "s.txt:6: a particle line is 'particle', an effect (F1, F2, F3, F4 or F5), a slot 0..1999 and 19 words of 8 hex digits"},
        {started + "state F2" + words(38) + "\nparticle F2 7" + words(19) + "\nparticle F2 7" + words(19) + "\n",
         "s.txt:7: particle slots must ascend: 7 after 7"},
        // The record's own text comes out escaped and cut short: no terminal control, one line.
        {started + "key \x1b]0;X\a\x1b[2J\n", "s.txt:5: 'key \\x1b]0;X\\x07\\x1b[2J' is not 'key K' with K one of " + keys},
        {started + std::string("jump\0ed\n", 8), "s.txt:5: unknown event 'jump\\x00ed'"},
        {started + "frame\nclock " + std::string(1000, '7') + "\n",
         "s.txt:6: 'clock " + std::string(54, '7') + "...' (1006 characters) is not 'clock N' with N in 0..4294967295 milliseconds"},
        {started + std::string(4097, 'x') + "\n", "s.txt:5: a line longer than 4096 bytes, which no session writes"},
        {"vantrel-session 1\nseed 1\nprogram windowed\nstart\n" + std::string(1 << 20, 'x'),
         "s.txt:5: a line longer than 4096 bytes, which no session writes"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        EXPECT_FALSE(parsed.ok) << "accepted:\n" << c.text;
        // The whole message is compared, so a change to its wording, its line number or the way it
        // escapes text must be made here as well.
        EXPECT_EQ(parsed.error, c.error) << "for:\n" << c.text;
    }
}

// A record of this format names its effects; its state, particle and digest lines follow them.
TEST(SessionRecord, EffectsAreTakenByNameInTheRecordsOrder)
{
    // The effects line names aura first while the state of flame is written first, so a reader
    // that stored states in the order of their lines would fail. The last words, 1 for flame and 2
    // for aura, tell the two states apart.
    const Parsed parsed = parse("vantrel-session 2\nseed 1\nprogram windowed\neffects aura flame\nstart\nframe\n"
                                "state flame" + words(38, "00000001") + "\nparticle flame 4" + words(19) + "\n"
                                "state aura" + words(38, "00000002") + "\n"
                                "digest 00000000000000aa 00000000000000ff\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const SessionRecord& record = parsed.record;
    EXPECT_EQ(record.effects, (std::vector<std::string>{"aura", "flame"}));
    ASSERT_EQ(record.states.size(), 2u);
    // The lines below reach into both optionals, which is undefined when one is empty, so the test
    // must end here if a state is absent.
    ASSERT_TRUE(record.states[0] && record.states[1]);
    EXPECT_EQ(record.states[0]->settings.back(), floatFromBits(2)) << "aura's state in aura's place";
    // Flame stands second on the effects line, so its particle, in slot 4, belongs to index 1.
    EXPECT_EQ(record.states[1]->liveSlots, (std::vector<std::uint32_t>{4}));
    ASSERT_TRUE(record.digest.has_value());
    EXPECT_EQ(*record.digest, (EffectDigests{0xaa, 0xff}));
}

// Version 1 records name the effects by the keys F1..F5 of then: flame, spark trail, explosion,
// fireball and aura, in that order.
TEST(SessionRecord, VersionOneStandsForTheEffectsOfItsKeys)
{
    const Parsed parsed = parse(Header + "start\nstate F3" + words(38) + "\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.record.effects, (std::vector<std::string>{"flame", "spark-trail", "explosion", "fireball", "aura"}));
    // There is a place for each of the five effects although only one state line was given. F3 is
    // the third key and so fills index 2.
    ASSERT_EQ(parsed.record.states.size(), 5u);
    EXPECT_TRUE(parsed.record.states[2].has_value()) << "F3's state is the explosion's";
}

TEST(SessionRecord, EffectListsThatAreNotTheGamesAreRefused)
{
    const std::string top = "vantrel-session 2\nseed 1\nprogram windowed\n";
    const struct {
        std::string effects;  // the fourth line and what follows
        std::string error;    // the start of the message
    } cases[] = {
        {"effects flame sparkle\n", "s.txt:4: unknown effect 'sparkle': this game's effects are flame, "},
        {"effects Flame\n", "s.txt:4: unknown effect 'Flame'"},
        {"effects flame aura flame\n", "s.txt:4: the effect 'flame' is named twice"},
        {"effects\n", "s.txt:4: the fourth line must be 'effects' and the names of the session's effects"},
        {"start\n", "s.txt:4: the fourth line must be 'effects' and the names of the session's effects"},
        {"", "s.txt:4: the record ends inside its header"},
        {"effects flame aura\nstart\nstate fireball" + words(38) + "\n",
         "s.txt:6: a state line is 'state', an effect (one the effects line names) and 38 words"},
        {"effects flame aura\nstart\nstate F1" + words(38) + "\n", "s.txt:6: a state line is 'state', an effect"},
        {"effects flame aura\nstart\ndigest 0000000000000001\n", "s.txt:6: the digest line must hold 2 digests"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(top + c.effects);
        EXPECT_FALSE(parsed.ok) << "accepted:\n" << c.effects;
        // rfind with position 0 matches only at the beginning, so the result is 0 exactly when the
        // message starts with the expected text. That leaves the list of the game's effects in the
        // first message free to grow.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << "expected '" << c.error << "...', got '" << parsed.error << "'";
    }
}

TEST(SessionRecord, OnlyARegularFileOfBoundedSizeIsRead)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(VANTREL_TEST_OUTPUT) / "record-files";
    // The folder may remain from an earlier run, and mkfifo fails when its path already exists, so
    // the test starts from an empty one.
    fs::remove_all(folder);
    fs::create_directories(folder / "folder");
    const fs::path pipe = folder / "pipe";
    // Nothing writes to this pipe. An ordinary open for reading would wait for a writer, so the
    // kind of file has to be checked before it is opened.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
    // Past the cap by a byte, sparse so that it costs no disk: refused before it is read.
    const fs::path huge = folder / "huge.txt";
    {
        std::ofstream file(huge, std::ios::binary);
        file << Header << "start\n";
    }
    // The stream above must be closed first, which its own block sees to; otherwise buffered text
    // could still be written after the resize. The file begins as a valid record, so its size is
    // the only reason to refuse it.
    fs::resize_file(huge, sessionformat::MaxRecordBytes + 1);
    const fs::path good = folder / "good.txt";
    {
        std::ofstream file(good, std::ios::binary);
        file << Header << "start\nframe\nclock 16\nframe\n";
    }
    struct Case {
        fs::path path;
        std::string error;  // empty: read
    };
    const Case cases[] = {
        {pipe, "cannot read the record '" + pipe.string() + "': it is not a regular file (a folder, pipe or device)"},
        {"/dev/zero", "cannot read the record '/dev/zero': it is not a regular file (a folder, pipe or device)"},
        {folder / "folder",
         "cannot read the record '" + (folder / "folder").string() + "': it is not a regular file (a folder, pipe or device)"},
        {folder / "none.txt", "cannot read the record '" + (folder / "none.txt").string() + "': there is no such file"},
        {huge, huge.string() + ": the record is larger than 128 MiB, more than any session writes; it is not read"},
        {good, ""},
    };
    // Going on after each event lets the reader reach the end of the good file. For the refused
    // files just the result and the message matter.
    const RecordedEventSink ignore = [](const RecordedEvent&, std::span<const std::uint32_t>) { return true; };
    for (const Case& c : cases) {
        // A fresh record and error for each file keep a message from one case out of the next.
        SessionRecord record;
        std::string error;
        EXPECT_EQ(readSessionRecord(c.path.string(), record, ignore, error), c.error.empty()) << c.path << ": " << error;
        EXPECT_EQ(error, c.error) << c.path;
    }
    // The good file is read once more with a collecting sink, to show that its contents arrive as
    // well. It has two frames and no digest, so only the first, at 16, is kept.
    Parsed read;
    read.ok = readSessionRecord(good.string(), read.record, collectInto(read), read.error);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(frameTimes(read), (std::vector<std::uint32_t>{16})) << "the last frame of a cut-off record is left out";
}
