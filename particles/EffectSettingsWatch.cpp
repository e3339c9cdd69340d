// Looking at the effect settings file while the game runs.
#include "particles/EffectSettingsWatch.h"

#include "base/Constants.h"
#include "base/MessageText.h"

#include <utility>

namespace {

constexpr const char* KeptPresets = "the effects keep their presets";
constexpr const char* KeptLast = "the effects keep the settings they had";
constexpr const char* GoneMark = "\n gone";  // what said holds once the file's absence was said

std::string lineOf(const std::string& text) { return std::string(constants::EffectsVariable) + ": " + text; }

} // namespace

EffectSettingsWatch::EffectSettingsWatch(std::string watched, std::span<const std::string_view> effectNames)
    : path(std::move(watched)), names(effectNames)
{
}

EffectSettingsWatch::Look EffectSettingsWatch::first()
{
    judged = FileIdentity::of(path.c_str());
    EffectSettingsFile file = EffectSettingsFile::read(path, names);
    if (!file.ok()) {
        return refused(file, KeptPresets);
    }
    Look found;
    found.settings = std::move(file);
    return found;
}

EffectSettingsWatch::Look EffectSettingsWatch::lookIfDue(std::uint32_t nowMilliseconds)
{
    if (looked && nowMilliseconds - lastLook < constants::EffectsLookInterval) {
        return {};
    }
    looked = true;
    lastLook = nowMilliseconds;
    return look();
}

EffectSettingsWatch::Look EffectSettingsWatch::look()
{
    const FileIdentity now = FileIdentity::of(path.c_str());
    if (now == judged) {
        seen.reset();
        return {};
    }
    if (!seen || *seen != now) {
        seen = now;  // changed: judged once it holds still until the next look
        return {};
    }
    seen.reset();
    return judge(now);
}

EffectSettingsWatch::Look EffectSettingsWatch::judge(const FileIdentity& identity)
{
    if (identity.kind == FileIdentity::Kind::Missing) {
        judged = identity;
        if (said == GoneMark) {
            return {};
        }
        said = GoneMark;
        return {{}, lineOf(messagetext::quoted(path) + " is gone; " + KeptLast)};
    }
    EffectSettingsFile file = EffectSettingsFile::read(path, names);
    const FileIdentity after = FileIdentity::of(path.c_str());
    if (after != identity) {
        seen = after;  // written to while it was read: read again once it holds still
        return {};
    }
    if (!file.ok() && !(doubted && *doubted == identity)) {
        // A file an editor still holds locked, or is still writing at the same size, reads badly
        // once: read again at the next look before anything is said.
        doubted = identity;
        seen = identity;
        return {};
    }
    doubted.reset();
    judged = identity;
    if (!file.ok()) {
        return refused(file, KeptLast);
    }
    Look found;
    found.settings = std::move(file);
    if (!said.empty()) {
        said.clear();
        found.message = lineOf(messagetext::quoted(path) + " is sound again; its settings apply");
    }
    return found;
}

EffectSettingsWatch::Look EffectSettingsWatch::refused(const EffectSettingsFile& file, const char* tail)
{
    const std::size_t others = file.problems.size() - 1;
    const std::string what = file.problems.front() + (others > 0 ? " (and " + std::to_string(others) + " more" : "");
    if (what == said) {
        return {};
    }
    said = what;
    return {{}, lineOf(what + (others > 0 ? "; " : " (") + tail + ")")};
}
