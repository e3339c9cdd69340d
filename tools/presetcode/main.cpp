// presetcode: writes particles/EffectPresetValues.h with a settings file's values over the
// game's presets, so that a look tuned in the lab or the game becomes the game's own.
//   presetcode [--data DATA_FOLDER] [--out FILE] SETTINGS_FILE
// Exit code 0 when the text was written, 1 when the settings file has a problem (each said as
// file:line: on standard error, nothing written) or the output cannot be written, 2 for a wrong
// command line.
#include "particles/EffectSettingsFile.h"
#include "particles/EffectTable.h"
#include "tools/common/PendingFile.h"
#include "tools/presetcode/PresetCode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: presetcode [--data DATA_FOLDER] [--out FILE] SETTINGS_FILE\n"
    "Prints particles/EffectPresetValues.h with the settings file's values over the game's presets\n"
    "(an empty file gives the presets as they are), or writes it to FILE, replacing it only once it\n"
    "is complete. Sprites are looked for in DATA_FOLDER, by default the current folder.\n";

int usageError(const std::string& what)
{
    std::cerr << "presetcode: " << what << "\n" << Usage;
    return 2;
}

// The path made absolute against the folder the tool started in, so that it still names the
// same file once the tool is in the data folder; as given when that fails.
std::string anchored(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// Writes text to path through a pending file; false, having said why, when it cannot.
bool writeOut(const std::string& path, const std::string& text)
{
    PendingFile pending(path);
    if (const std::string refused = pending.refusal(); !refused.empty()) {
        std::cerr << "presetcode: cannot write " << path << ": " << refused << "\n";
        return false;
    }
    std::FILE* file = std::fopen(pending.path().string().c_str(), "wb");
    if (file == nullptr) {
        std::cerr << "presetcode: cannot write " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    std::string error;
    if (!written || !closed) {
        std::cerr << "presetcode: writing " << path << " failed; it is left as it was\n";
        return false;
    }
    if (!pending.commit(error)) {
        std::cerr << "presetcode: cannot put " << path << " in place: " << error << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string data;
    std::string out;
    std::string settingsPath;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (argument == "--data" || argument == "--out") {
            if (i + 1 == argc || argv[i + 1][0] == '\0') {
                return usageError(argument + " needs a value");
            }
            (argument == "--data" ? data : out) = argv[++i];
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            return usageError("unknown option " + argument);
        }
        if (!settingsPath.empty()) {
            return usageError("one settings file only");
        }
        if (argument.empty()) {
            return usageError("the settings file's name is empty");
        }
        settingsPath = argument;
    }
    if (settingsPath.empty()) {
        return usageError("no settings file");
    }
    if (!data.empty()) {
        settingsPath = anchored(settingsPath);
        if (!out.empty()) {
            out = anchored(out);
        }
        std::error_code error;
        std::filesystem::current_path(data, error);
        if (error) {
            std::cerr << "presetcode: cannot enter the data folder " << data << ": " << error.message() << "\n";
            return 1;
        }
    }

    const EffectSettingsFile settings = EffectSettingsFile::read(settingsPath, EffectTable::names());
    if (!settings.ok()) {
        for (const std::string& problem : settings.problems) {
            std::cerr << problem << "\n";
        }
        std::cerr << "presetcode: nothing written; the presets are as they were\n";
        return 1;
    }
    std::vector<EffectSettingValues> values;
    for (const EffectRow& row : EffectTable::rows()) {
        const auto fresh = row.fresh();
        values.push_back(settings.valuesFor(EffectTable::indexOf(row), settingValuesOf(*fresh)));
    }
    const std::string text = presetCode(EffectTable::rows(), values);
    if (out.empty()) {
        std::cout << text << std::flush;
        return std::cout ? 0 : 1;
    }
    return writeOut(out, text) ? 0 : 1;
}
