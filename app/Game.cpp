// The program from window creation to teardown, shared by every back end and both programs: the
// shell's entry points of base/Shell.h, runGame for a back end that owns its loop and prepareGame
// with loopOnce for one whose loop is owned by someone else (a browser, the capture tool).
#include "base/Shell.h"

#include "app/BattleSetup.h"
#include "base/Clock.h"
#include "base/Constants.h"
#include "base/Platform.h"
#include "base/Random.h"
#include "app/Scene.h"
#include "diagnostics/SessionRecorder.h"
#include "particles/EffectSettingsInForce.h"
#include "particles/EffectSettingsWatch.h"
#include "particles/EffectTable.h"
#include "ui/SceneList.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

// Slows the clock when the tests ask for it (gameclock::RateSwitch); a value that is no rate is
// said and leaves the clock in real time.
void applyTestClockRate()
{
    const char* text = std::getenv(gameclock::RateSwitch);
    if (text == nullptr) {
        return;
    }
    const double rate = gameclock::rateFrom(text);
    if (rate == 0.0) {
        platform::reportProblem((std::string(gameclock::RateSwitch) +
                                 " is not a factor above 0 and at most 1; the clock runs in real time")
                                    .c_str());
        return;
    }
    gameclock::setRate(rate);
}

// The effect settings file VANTREL_EFFECTS names, while the game runs: read at start-up, looked at
// again every constants::EffectsLookInterval from the loop, between two events (one metadata
// call, on the platform's counter, which the record does not hold), and its sound settings given
// to the effects and recorded where the session stands, so that a replay gives them at the same
// point. A poll rather than a thread: the settings must change between two events anyway, and a
// look that finds nothing costs less than waking a thread.
class LiveEffectSettings {
public:
    explicit LiveEffectSettings(const char* path) : watch(path, EffectTable::names()) {}

    void start() { take(watch.first()); }
    void lookIfDue() { take(watch.lookIfDue(platform::milliseconds())); }

private:
    EffectSettingsWatch watch;
    EffectSettingsInForce inForce;

    void take(const EffectSettingsWatch::Look& look)
    {
        if (!look.message.empty()) {
            platform::reportProblem(look.message.c_str());
        }
        if (!look.settings) {
            return;
        }
        const std::vector<std::string> problems = inForce.give(*look.settings, EffectTable::effects());
        if (!problems.empty()) {
            platform::reportProblem((std::string(constants::EffectsVariable) + ": " + problems.front()).c_str());
            return;
        }
        if (SessionRecorder* recorder = SessionRecorder::active()) {
            recorder->settingsGiven(inForce);
        }
    }
};

// The settings file the environment names, or null.
const char* effectsFile()
{
    const char* path = std::getenv(constants::EffectsVariable);
    return path == nullptr || path[0] == '\0' ? nullptr : path;
}

} // namespace

void prepareGame(bool fullscreen, std::uint32_t seed)
{
    // An offscreen run starts here, with its counter at its first value.
    gameclock::start();
    if (fullscreen) {
        resizeScene(constants::WindowWidth, constants::WindowHeight);
    }
    createSceneList();
    initScene();
    gamerandom::seed(seed);
    setupBattle();
}

bool loopOnce()
{
    switch (platform::pollEvent()) {
    case PollResult::Quit:
        return false;
    case PollResult::Empty:
        if (SessionRecorder* recorder = SessionRecorder::active()) {
            recorder->frameStarts();
        }
        renderFrame();
        break;
    case PollResult::Handled:
        break;
    }
    return true;
}

int runGame(bool fullscreen)
{
    gameclock::start();
    applyTestClockRate();
    const auto seed = static_cast<std::uint32_t>(std::time(nullptr));
    const char* effects = effectsFile();
    // Made before the window, so that the sizes the window reports while it is made are recorded.
    SessionRecorder recorder(seed, fullscreen, effects != nullptr);
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, fullscreen)) {
        return 0;
    }
    recorder.setupStarts();
    prepareGame(fullscreen, seed);
    std::optional<LiveEffectSettings> live;
    if (effects != nullptr) {
        live.emplace(effects);
        live->start();
    }
    while (loopOnce()) {
        if (live) {
            live->lookIfDue();
        }
    }
    recorder.finish();
    platform::destroyWindow();
    return platform::quitCode();
}
