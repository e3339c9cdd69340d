// The lab's run: restart, replay and the presses.
#include "tools/lab/LabSession.h"

#include "base/Random.h"
#include "base/Shell.h"
#include "particles/EffectSettingsFile.h"
#include "particles/EffectTable.h"
#include "platform/web/WebControl.h"

#include <algorithm>
#include <cstring>

namespace {

// Passes of the loop until one draws a frame.
void drawOneFrame()
{
    const int before = web::framesPresented();
    while (web::framesPresented() == before && loopOnce()) {
    }
}

// Seconds of a whole number of milliseconds, in the fewest digits ("0.2", "1.517", "3").
std::string secondsText(std::uint32_t milliseconds)
{
    std::string text = std::to_string(milliseconds / 1000);
    std::uint32_t rest = milliseconds % 1000;
    if (rest != 0) {
        std::string digits = std::to_string(1000 + rest).substr(1);
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text;
}

template <class Value>
void mix(std::uint64_t& hash, const Value& value)
{
    unsigned char bytes[sizeof(Value)];
    std::memcpy(bytes, &value, sizeof(Value));
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
}

} // namespace

LabSession::LabSession()
{
    for (const EffectRow& row : EffectTable::rows()) {
        presets.push_back(settingValuesOf(*row.fresh()));
    }
    values = presets;
}

std::uint32_t LabSession::lastFrame() const { return schedule.firstFrameAtOrAfter(length); }

void LabSession::setFps(int framesPerSecond)
{
    const std::uint32_t at = milliseconds();
    schedule = FrameSchedule(framesPerSecond);
    seek(schedule.firstFrameAtOrAfter(at), true);
}

void LabSession::restart()
{
    const auto rows = EffectTable::rows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index].renew(rows[index].effect);
        giveSettingValues(rows[index].effect, values[index]);
    }
    gamerandom::seed(seed);
    web::setDrivenMilliseconds(0);
    drawn = 0;
    nextPress = 0;
}

// The presses due by the next frame's time, each taken at its own time (a trigger reads the
// clock), then the frame itself: what capture and the page's driven mode do.
void LabSession::drawNext()
{
    ++drawn;
    const std::uint32_t now = schedule.milliseconds(drawn);
    while (nextPress < script.size() && script[nextPress].milliseconds <= now) {
        const Press& press = script[nextPress++];
        web::setDrivenMilliseconds(press.milliseconds);
        web::pushKey(press.key);
        while (web::pendingEvents() > 0 && loopOnce()) {
        }
    }
    web::setDrivenMilliseconds(now);
    drawOneFrame();
}

void LabSession::seek(std::uint32_t target, bool redraw)
{
    target = std::clamp<std::uint32_t>(target, 1, lastFrame());
    if (redraw || drawn == 0 || target < drawn) {
        restart();
    }
    while (drawn < target) {
        drawNext();
    }
}

void LabSession::pressNext(Key key)
{
    const Press press{schedule.milliseconds(drawn + 1), key};
    const auto at = std::upper_bound(script.begin(), script.end(), press.milliseconds,
                                     [](std::uint32_t ms, const Press& p) { return ms < p.milliseconds; });
    const auto index = static_cast<std::size_t>(at - script.begin());
    script.insert(at, press);
    // A press later than every one taken keeps the run as it is; one among them (the run was
    // sought back) is taken at the next frame all the same.
    if (index < nextPress) {
        seek(drawn, true);
    }
}

std::string LabSession::scriptText() const
{
    std::string text;
    for (const Press& press : script) {
        text += (text.empty() ? "" : " ") + secondsText(press.milliseconds) + ":" + keyName(press.key);
    }
    return text;
}

std::string LabSession::exported() const
{
    return EffectSettingsFile::writeChanged(EffectTable::names(), values, presets);
}

std::uint64_t LabSession::digestOf(const Effect& effect)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const Particle& particle : effect.emitter.particles) {
        if (particle.age < 0.0f) {
            continue;
        }
        mix(hash, particle.position);
        mix(hash, particle.velocity);
        mix(hash, particle.color);
        mix(hash, particle.alpha);
        mix(hash, particle.size);
        mix(hash, particle.age);
    }
    mix(hash, effect.emitter.position);
    return hash;
}
