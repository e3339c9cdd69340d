// The settings lines of session records: what the recorder writes when settings are given, read
// back as the replay reads them, and the settings lines a replay refuses.
#include "tools/capture/SessionRecord.h"

#include "diagnostics/SessionFormat.h"
#include "diagnostics/SessionRecorder.h"
#include "particles/EffectSettingsInForce.h"
#include "particles/EffectTable.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// This program links no back end: what the recorder would say through one fails the test.
void platform::reportProblem(const char* line) { ADD_FAILURE() << "the recorder said: " << line; }

namespace {

const std::string Started = "vantrel-session 3\nseed 1\nprogram windowed\neffects flame explosion spark-trail fireball aura\nstart\n";

struct Parsed {
    bool ok = false;
    SessionRecord record;
    std::vector<RecordedEvent> events;
    std::string error;
};

Parsed parse(const std::string& text)
{
    Parsed parsed;
    parsed.ok = parseSessionRecord(
        text, "s.txt", parsed.record,
        [&parsed](const RecordedEvent& event, std::span<const std::uint32_t>) {
            // Each event is copied here and its settings are read only after the parse has
            // returned, so what event.settings refers to has to outlive the callback.
            parsed.events.push_back(event);
            return true;
        },
        parsed.error);
    return parsed;
}

// The values the settings of an event give the effects, laid over the presets.
std::vector<EffectSettingValues> valuesOf(const RecordedEvent& event)
{
    // A new object for every call starts from the presets, so the result depends on this one event
    // and not on settings given earlier in the session. The event must be a Settings event, as its
    // settings are dereferenced unchecked.
    EffectSettingsInForce inForce;
    std::vector<Effect*> none;
    EXPECT_TRUE(inForce.give(*event.settings, none).empty());
    return inForce.values();
}

EffectSettingsFile parsedFile(const std::string& text)
{
    EffectSettingsFile file = EffectSettingsFile::parse("tuned.txt", text, EffectTable::names());
    // The message is evaluated only when the check fails, so front() isn't called on an empty list
    // of problems.
    EXPECT_TRUE(file.ok()) << file.problems.front();
    return file;
}

TEST(SessionRecordSettings, WhatTheRecorderWritesIsReadBackAsTheSettingsInForceAtThatPoint)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = (folder.path() / "session.txt").string();
    // The variable has to be set before the recorder is constructed, which is how the recorder
    // learns where to write.
    ASSERT_EQ(setenv(SessionRecorder::PathVariable, path.c_str(), 1), 0);
    EffectSettingsInForce tuned;
    EffectSettingsInForce presets;
    std::vector<Effect*> none;  // the values alone are recorded
    // The lines are deliberately not in the order expected in the record: start-colour comes
    // before speed here, while the record lists speed first.
    ASSERT_TRUE(tuned.give(parsedFile("flame.start-colour 0 0.3 1\nflame.speed 2.5\naura.life 0.1\n"), none).empty());
    {
        // The third argument goes with a version 3 header; the next test leaves it out and expects
        // version 2. The enclosing block destroys the recorder before the file is read back.
        SessionRecorder recorder(7, false, true);
        recorder.setupStarts();
        recorder.settingsGiven(tuned);
        recorder.frameStarts();
        recorder.keyDown(Key::F1);
        // Going back to the presets is recorded too, as "settings 0" with no setting lines after
        // it.
        recorder.settingsGiven(presets);
        recorder.frameStarts();
        recorder.closeRequested();
    }
    unsetenv(SessionRecorder::PathVariable);
    const std::string text = ScratchFolder::readFile(path);
    EXPECT_EQ(text.substr(0, text.find('\n')), "vantrel-session 3");
    EXPECT_NE(text.find("start\nsettings 3\nsetting flame.speed 2.5\nsetting flame.start-colour 0 0.3 1\n"
                        "setting aura.life 0.1\nframe\nkey F1\nsettings 0\nframe\n"),
              std::string::npos)
        << text;

    const Parsed parsed = parse(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    std::vector<RecordedKind> kinds;
    for (const RecordedEvent& event : parsed.events) {
        kinds.push_back(event.kind);
    }
    // The three setting lines fold into the one Settings event before them. This is an ASSERT
    // because the checks below index events 1 and 4 and dereference their settings.
    ASSERT_EQ(kinds, (std::vector<RecordedKind>{RecordedKind::Start, RecordedKind::Settings, RecordedKind::Frame,
                                                RecordedKind::Key, RecordedKind::Settings, RecordedKind::Frame,
                                                RecordedKind::Close}));
    EXPECT_EQ(parsed.events[1].line, 6u);
    EXPECT_TRUE(valuesOf(parsed.events[1]) == tuned.values());
    EXPECT_TRUE(valuesOf(parsed.events[4]) == presets.values());
}

TEST(SessionRecordSettings, ASessionThatGivesNoSettingsWritesTheVersionOlderReplaysRead)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = (folder.path() / "plain.txt").string();
    ASSERT_EQ(setenv(SessionRecorder::PathVariable, path.c_str(), 1), 0);
    { SessionRecorder recorder(7, false); }
    unsetenv(SessionRecorder::PathVariable);
    const std::string text = ScratchFolder::readFile(path);
    EXPECT_EQ(text.substr(0, text.find('\n')), "vantrel-session 2");
}

TEST(SessionRecordSettings, SettingsCutShortAtTheEndOfAKilledSessionAreNotItsOwn)
{
    // Two setting lines are announced and one arrives before the text ends. That is accepted as a
    // cut-off session, whereas another event in place of the missing line is refused, as the cases
    // below show.
    const Parsed parsed = parse(Started + "frame\nclock 5\nframe\nsettings 2\nsetting flame.speed 2\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.record.cutOff);
    // The three are the start and the two frames; the clock line adds no event of its own.
    ASSERT_EQ(parsed.events.size(), 3u) << "the settings cut short are not handed on";
    EXPECT_EQ(parsed.events.back().kind, RecordedKind::Frame);
}

TEST(SessionRecordSettings, MalformedSettingsAreRefusedWithFileLineAndReason)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string v2 = "vantrel-session 2\nseed 1\nprogram windowed\neffects flame\nstart\n";
    // Seventeen lines of comments, each within a record's line limit, that together pass the
    // settings file's size limit on the last of them.
    std::string longSettings = Started + "settings 17\n";
    for (int line = 0; line < 17; ++line) {
        longSettings += "setting # " + std::string(3990, 'x') + "\n";
    }
    const Case cases[] = {
        {longSettings, "s.txt:23: the settings of line 6 are longer than an effect settings file may be (64 KiB)"},
        {v2 + "settings 0\n", "s.txt:6: unknown event 'settings'"},
        {"vantrel-session 3\nseed 1\nprogram windowed\neffects flame\nsettings 0\n", "s.txt:5: settings before the start"},
        {Started + "settings\n", "s.txt:6: a settings line is 'settings N' with N in 0..85, the setting lines that follow it"},
        {Started + "settings 86\n", "s.txt:6: a settings line is 'settings N' with N in 0..85, the setting lines that follow it"},
        {Started + "setting flame.speed 2\n", "s.txt:6: a setting line outside a 'settings N' line's settings"},
        {Started + "settings 2\nsetting flame.speed 2\nframe\n", "s.txt:8: 'frame' where line 6 has 1 more setting lines to come"},
        {Started + "settings 1\nsetting\n", "s.txt:7: 'setting' where line 6 has 1 more setting lines to come"},
        {Started + "settings 1\nsetting flame.speed 2.5#fast\n",
         "s.txt:7: flame.speed: \"2.5#fast\" is a number glued to what follows it; put a blank after \"2.5\" (world units per second)"},
        {Started + "frame\nsettings 2\nsetting flame.speed 2\nsetting flame.speed 3\n",
         "s.txt:9: flame.speed is set again; line 8 set it first"},
        {Started + "settings 1\nsetting flme.speed 2\n",
         "s.txt:7: no effect is named \"flme\"; the effects are flame, explosion, spark-trail, fireball, aura"},
        {Started + "settings 1\nsetting aura.sprite sprites/gone.tga\n",
         "s.txt:7: aura.sprite: \"sprites/gone.tga\" is not in the data folder"},
        {Started + "settings 1\nsetting flame.speed \x1b[2J\n",
         "s.txt:7: flame.speed: \"\\x1b[2J\" is not a number (world units per second)"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        EXPECT_FALSE(parsed.ok) << "accepted:\n" << c.text;
        // The whole message is compared, so rewording an error or adding an effect to the table
        // means changing the cases too.
        EXPECT_EQ(parsed.error, c.error) << "for:\n" << c.text;
    }
}

} // namespace
