// The effect lab's entry point: the game's start-up on the page's canvas with a driven clock, and
// one function the page calls with a command line, answered in JSON. The page builds its controls
// from the schema this answers (the table of particles/EffectSetting.h), so no list of settings
// lives in the page.
//   schema                  the effects (name, label, key), the groups and every setting
//   state                   the run and the lab's settings (see stateJson)
//   frame N | step          draw frame N (1 is the first), or the next one
//   time SECONDS            draw the first frame at or after the time
//   press KEY               a press of the key before the next frame
//   script TEXT | fps N | seed N | length SECONDS
//   set LINE                one line of a settings file ("flame.speed 2.5") over the lab's settings
//   settings NAME\nTEXT     a whole settings file: the lab's settings become the presets with it
//   reset EFFECT[.SETTING]  back to the preset
//   export                  the settings file of what differs from the presets
#include "base/Constants.h"
#include "base/MessageText.h"
#include "base/Platform.h"
#include "base/Shell.h"
#include "particles/EffectSettingsFile.h"
#include "particles/EffectTable.h"
#include "platform/web/PageOptions.h"
#include "platform/web/WebControl.h"
#include "tools/lab/LabJson.h"
#include "tools/lab/LabSession.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::unique_ptr<LabSession> session;
// Characters of a picked file's name: with the folder, well within a sprite path's limit.
constexpr std::size_t MostPickedNameCharacters = 100;
std::string reply;  // the last answer, which the page reads before its next call
std::string queryProblem;  // why the page's address did not read, or empty

// The row of an effect's name, or the table's size.
std::size_t effectIndex(std::string_view name)
{
    const EffectRow* row = EffectTable::named(name);
    return row == nullptr ? EffectTable::rows().size() : EffectTable::indexOf(*row);
}

std::size_t settingIndex(std::string_view name)
{
    for (std::size_t at = 0; at < EffectSettingTable.size(); ++at) {
        if (name == EffectSettingTable[at].name) {
            return at;
        }
    }
    return EffectSettingTable.size();
}

const char* kindName(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Real: return "real";
    case SettingKind::Integer: return "whole";
    case SettingKind::Path: return "path";
    }
    return "";
}

void writeValue(LabJson& json, const EffectSetting& setting, const SettingValue& value)
{
    if (setting.components[0].kind == SettingKind::Path) {
        json.string(value.path);
        return;
    }
    json.open('[');
    for (std::size_t at = 0; at < setting.count; ++at) {
        json.text(setting.components[at].kind == SettingKind::Integer
                      ? std::to_string(static_cast<long long>(value.numbers[at]))
                      : EffectSettingsFile::realText(static_cast<float>(value.numbers[at])));
    }
    json.close(']');
}

void writeValues(LabJson& json, const EffectSettingValues& values)
{
    json.open('[');
    for (std::size_t row = 0; row < EffectSettingTable.size(); ++row) {
        writeValue(json, EffectSettingTable[row], values[row]);
    }
    json.close(']');
}

std::string schemaJson()
{
    LabJson json;
    json.open('{');
    json.key("effects").open('[');
    for (const EffectRow& row : EffectTable::rows()) {
        json.open('{').key("name").string(row.name).key("label").string(row.label).key("key").string(row.keyName());
        json.close('}');
    }
    json.close(']');
    json.key("groups").open('[');
    for (SettingGroup group : {SettingGroup::Emission, SettingGroup::Motion, SettingGroup::Look, SettingGroup::Life}) {
        json.string(groupName(group));
    }
    json.close(']');
    json.key("settings").open('[');
    for (const EffectSetting& setting : EffectSettingTable) {
        json.open('{').key("name").string(setting.name).key("group").string(groupName(setting.group));
        json.key("unit").string(setting.unit).key("meaning").string(setting.meaning);
        json.key("components").open('[');
        for (std::size_t at = 0; at < setting.count; ++at) {
            const SettingComponent& component = setting.components[at];
            json.open('{').key("label").string(component.label).key("kind").string(kindName(component.kind));
            json.key("min").number(component.min).key("max").number(component.max).close('}');
        }
        json.close(']').close('}');
    }
    json.close(']');
    json.key("presets").open('[');
    for (const EffectSettingValues& values : session->presets) {
        writeValues(json, values);
    }
    json.close(']');
    json.key("longestLength").number(LabSession::LongestLength / 1000.0);
    json.key("settingsLimit").number(static_cast<double>(constants::EffectSettingsLimit));
    json.key("uploads").string(constants::LabUploadFolder);
    json.key("queryProblem").string(queryProblem);
    json.close('}');
    return json.result();
}

std::string stateJson(const std::vector<std::string>& problems = {})
{
    LabJson json;
    json.open('{');
    json.key("frame").number(session->frame()).key("milliseconds").number(session->milliseconds());
    json.key("lastFrame").number(session->lastFrame()).key("fps").number(session->fps());
    json.key("seed").number(session->seed).key("length").number(session->length / 1000.0);
    json.key("script").string(session->scriptText());
    json.key("live").open('[');
    for (const EffectRow& row : EffectTable::rows()) {
        json.number(row.effect.emitter.aliveCount());
    }
    json.close(']').key("digests").open('[');
    for (const EffectRow& row : EffectTable::rows()) {
        json.string(std::to_string(LabSession::digestOf(row.effect)));
    }
    json.close(']').key("values").open('[');
    for (const EffectSettingValues& values : session->values) {
        writeValues(json, values);
    }
    json.close(']').key("problems").open('[');
    for (const std::string& problem : problems) {
        json.string(problem);
    }
    json.close(']').close('}');
    return json.result();
}

// The words of a command: its name and the rest of the line.
std::pair<std::string_view, std::string_view> split(std::string_view line)
{
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) {
        return {line, {}};
    }
    return {line.substr(0, blank), line.substr(blank + 1)};
}

bool wholeNumber(std::string_view text, std::uint32_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A settings text read against the effects; its problems, or none once its settings are laid
// over base (each effect's values) into the lab's settings. A sprite it names must load.
std::vector<std::string> takeSettings(std::string_view fileName, std::string_view text,
                                      const std::vector<EffectSettingValues>& base)
{
    // The reader's cap on a file holds for a file the page was given as well.
    if (text.size() > constants::EffectSettingsLimit) {
        return {messagetext::escaped(fileName) + ": the effect settings file is larger than " +
                std::to_string(constants::EffectSettingsLimit / 1024) + " KiB; it is not read"};
    }
    const EffectSettingsFile file = EffectSettingsFile::parse(fileName, text, EffectTable::names());
    if (!file.ok()) {
        return file.problems;
    }
    std::vector<EffectSettingValues> next = base;
    for (std::size_t effect = 0; effect < next.size(); ++effect) {
        next[effect] = file.valuesFor(effect, next[effect]);
    }
    session->values = std::move(next);
    session->seek(session->frame(), true);
    return {};
}

std::vector<std::string> reset(std::string_view name)
{
    const std::size_t point = name.find('.');
    const std::size_t effect = effectIndex(name.substr(0, point));
    if (effect >= session->values.size()) {
        return {"no effect is named \"" + std::string(name.substr(0, point)) + "\""};
    }
    if (point == std::string_view::npos) {
        session->values[effect] = session->presets[effect];
    } else {
        const std::size_t setting = settingIndex(name.substr(point + 1));
        if (setting >= EffectSettingTable.size()) {
            return {"no setting is named \"" + std::string(name.substr(point + 1)) + "\""};
        }
        session->values[effect][setting] = session->presets[effect][setting];
    }
    session->seek(session->frame(), true);
    return {};
}

std::string run(std::string_view line)
{
    const auto [name, rest] = split(line);
    std::uint32_t number = 0;
    if (name == "schema") {
        return schemaJson();
    }
    if (name == "export") {
        LabJson json;
        json.open('{').key("text").string(session->exported()).close('}');
        return json.result();
    }
    const bool counted = name == "frame" || name == "fps" || name == "seed";
    if (counted && (!wholeNumber(rest, number) || (name == "fps" && (number < 1 || number > 1000)))) {
        return stateJson({std::string(name) + " takes a whole number" + (name == "fps" ? " from 1 to 1000" : "") +
                          ", not \"" + std::string(rest.substr(0, 40)) + "\""});
    }
    if (name == "frame") {
        session->seek(number);
    } else if (name == "time") {
        PageOptions options;
        std::string error;
        if (!parsePageOptions("stop=" + std::string(rest), options, error)) {
            return stateJson({"the time is a number of seconds, not \"" + std::string(rest.substr(0, 40)) + "\""});
        }
        session->seekTime(options.stopMilliseconds);
    } else if (name == "step") {
        session->seek(session->frame() + 1);
    } else if (name == "press") {
        const EffectRow* row = nullptr;
        for (const EffectRow& candidate : EffectTable::rows()) {
            row = rest == candidate.keyName() ? &candidate : row;
        }
        if (row == nullptr) {
            return stateJson({"no effect plays on the key \"" + std::string(rest) + "\""});
        }
        session->pressNext(row->key);
    } else if (name == "script") {
        PageOptions options;
        std::string error;
        if (!parsePageOptions("script=" + std::string(rest), options, error)) {
            return stateJson({error});
        }
        session->script.clear();
        for (const PageOptions::Press& press : options.script) {
            session->script.push_back({press.milliseconds, press.key});
        }
        session->seek(session->frame(), true);
    } else if (name == "fps") {
        session->setFps(static_cast<int>(number));
    } else if (name == "seed") {
        session->seed = number;
        session->seek(session->frame(), true);
    } else if (name == "length") {
        PageOptions options;
        std::string error;
        if (!parsePageOptions("stop=" + std::string(rest), options, error) || options.stopMilliseconds == 0 ||
            options.stopMilliseconds > LabSession::LongestLength) {
            return stateJson({"the run's length is a number of seconds above 0 and at most " +
                              std::to_string(LabSession::LongestLength / 1000)});
        }
        session->length = options.stopMilliseconds;
        session->seek(session->frame());
    } else if (name == "set") {
        return stateJson(takeSettings("control", rest, session->values));
    } else if (name == "settings") {
        const std::size_t end = rest.find('\n');
        const std::string_view fileName = rest.substr(0, end);
        const std::string_view text = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return stateJson(takeSettings(fileName.empty() ? "settings" : fileName, text, session->presets));
    } else if (name == "reset") {
        return stateJson(reset(rest));
    } else if (name != "state") {
        return stateJson({"the lab has no command \"" + std::string(line.substr(0, 80)) + "\""});
    }
    return stateJson();
}

} // namespace

// The page's one call: a command line, answered in JSON (valid until the next call).
extern "C" const char* lab_command(const char* line)
{
    reply = run(line == nullptr ? std::string_view() : std::string_view(line));
    return reply.c_str();
}

// Puts a file the user picked into the page's file system, below constants::LabUploadFolder, so
// that a sprite setting can name it; 0 when written. The name is a plain file name not yet used.
extern "C" int lab_put_file(const char* name, const unsigned char* bytes, int size)
{
    const std::string_view file = name == nullptr ? std::string_view() : std::string_view(name);
    const bool plain = !file.empty() && file.size() <= MostPickedNameCharacters && file.front() != '.' &&
                       file.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") ==
                           std::string_view::npos;
    const std::string path = std::string(constants::LabUploadFolder) + "/" + std::string(file);
    std::error_code ignored;
    // Never over a file put before, which the lab's settings may still name.
    if (!plain || size < 0 || std::filesystem::exists(path, ignored)) {
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), size);
    return out.good() ? 0 : 1;
}

int main()
{
    // An address that does not read opens the lab as it starts, saying why.
    PageOptions options;
    if (!parsePageOptions(web::queryString(), options, queryProblem)) {
        queryProblem = "the address's " + queryProblem + "; the lab starts without it";
        options = PageOptions();
    }
    web::driveClock();
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, false)) {
        return 1;
    }
    session = std::make_unique<LabSession>();
    session->seed = options.seeded ? options.seed : LabSession::DefaultSeed;
    prepareGame(false, session->seed);
    std::error_code ignored;
    std::filesystem::create_directories(constants::LabUploadFolder, ignored);
    for (const PageOptions::Press& press : options.script) {
        session->script.push_back({press.milliseconds, press.key});
    }
    if (options.fps != PageOptions::DefaultFps) {
        session->setFps(options.fps);
    }
    session->seek(1);
    web::announce("ready", web::framesPresented(), session->milliseconds());
    return 0;
}
