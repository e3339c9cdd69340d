// Parsing of capture scripts and of the times they name.
#include "tools/capture/CaptureScript.h"

#include "particles/EffectTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts below matter as well: tolower is undefined for a negative char, which any byte above 127
// may be.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Fills event from a key name; false when the name is neither an effect's key nor close.
bool parseAction(std::string_view name, ScriptEvent& event)
{
    // The effects' keys are tried before close, and the first row whose name matches wins. On
    // false the event is left as it was.
    for (const EffectRow& row : EffectTable::rows()) {
        if (equalsIgnoringCase(name, row.keyName())) {
            event.action = ScriptAction::Press;
            event.key = row.key;
            return true;
        }
    }
    if (equalsIgnoringCase(name, "close")) {
        event.action = ScriptAction::Close;
        event.key = Key::Other;
        return true;
    }
    return false;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

std::string scriptKeys()
{
    std::string text;
    for (const EffectRow& row : EffectTable::rows()) {
        // The separator goes in front of every name but the first, so none trails before "or
        // close".
        text += text.empty() ? "" : ", ";
        text += row.keyName();
    }
    return text + " or close";
}

// The result is written only on success; after false, milliseconds keeps its old value.
bool parseSeconds(std::string_view text, std::uint32_t& milliseconds)
{
    // Signs, exponents and hexadecimal forms are not times a person writes in a script.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; })) {
        return false;
    }
    double seconds = 0.0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The character test still lets "1.2.3" and "." through. The first stops at its second point,
    // so end falls short of the text; the second yields no number at all.
    if (status != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds)) {
        return false;
    }
    // "0.2" becomes 200 and "0.0004" becomes 0. The limit is checked while the value is still a
    // double, since converting one that does not fit 32 bits is undefined. Exactly 3600 seconds
    // passes.
    const double rounded = std::round(seconds * 1000.0);
    if (rounded > static_cast<double>(MaxCaptureMilliseconds)) {
        return false;
    }
    milliseconds = static_cast<std::uint32_t>(rounded);
    return true;
}

bool parseScript(std::string_view text, std::vector<ScriptEvent>& events, std::string& error)
{
    // Items gather in a local list, so a malformed one leaves the caller's events untouched.
    std::vector<ScriptEvent> parsed;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isBlank(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isBlank(text[end])) {
            ++end;
        }
        const std::string_view item = text.substr(at, end - at);
        at = end;
        // The first colon splits the item: "0.2:F1" gives the time "0.2" and the key "F1". A blank
        // after the colon would end the item there and leave the key empty.
        const std::size_t colon = item.find(':');
        ScriptEvent event;
        if (colon == std::string_view::npos) {
            error = "script item '" + std::string(item) + "' is not TIME:KEY";
            return false;
        }
        if (!parseSeconds(item.substr(0, colon), event.milliseconds)) {
            error = "script item '" + std::string(item) + "' has no valid time in seconds";
            return false;
        }
        if (!parseAction(item.substr(colon + 1), event)) {
            error = "script item '" + std::string(item) + "' names no key of " + scriptKeys();
            return false;
        }
        parsed.push_back(event);
    }
    // Sorting must be stable, or two events at the same time could swap their written order.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.milliseconds < b.milliseconds; });
    events = std::move(parsed);
    return true;
}
