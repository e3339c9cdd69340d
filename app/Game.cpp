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
#include "particles/EffectSettingsFile.h"
#include "particles/EffectTable.h"
#include "ui/SceneList.h"

#include <cstdlib>
#include <ctime>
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

// Gives the effects the settings of the file VANTREL_EFFECTS names, if it names one. A file with
// any problem is not used at all: the first problem is said once and the presets play on.
void applyEffectsFile()
{
    const char* path = std::getenv(constants::EffectsVariable);
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    const EffectSettingsFile settings = EffectSettingsFile::read(path, EffectTable::names());
    std::vector<std::string> problems = settings.problems;
    if (problems.empty()) {
        problems = settings.applyTo(EffectTable::effects());
    }
    if (!problems.empty()) {
        std::string said = std::string(constants::EffectsVariable) + ": " + problems.front();
        if (problems.size() > 1) {
            said += " (and " + std::to_string(problems.size() - 1) + " more; the effects keep their presets)";
        } else {
            said += " (the effects keep their presets)";
        }
        platform::reportProblem(said.c_str());
    }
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
    // Made before the window, so that the sizes the window reports while it is made are recorded.
    SessionRecorder recorder(seed, fullscreen);
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, fullscreen)) {
        return 0;
    }
    recorder.setupStarts();
    prepareGame(fullscreen, seed);
    applyEffectsFile();
    while (loopOnce()) {
    }
    recorder.finish();
    platform::destroyWindow();
    return platform::quitCode();
}
