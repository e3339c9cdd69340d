// The page's query string.
#include "platform/web/PageOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// Takes both letter cases; the -1 for anything else is what lets decoded() tell a real escape from
// a stray '%'.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Undoes the form encoding: '+' is a blank, %XX a byte.
std::string decoded(std::string_view text)
{
    // A '%' without two hex digits after it is kept as it stands, so "5%" stays "5%" while "%3A"
    // becomes ':' (3 * 16 + 10 = 58).
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '+') {
            out += ' ';
        } else if (text[at] == '%' && at + 2 < text.size() && hexDigit(text[at + 1]) >= 0 &&
                   hexDigit(text[at + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[at + 1]) * 16 + hexDigit(text[at + 2]));
            // Skips the two digits just used; the loop's own step passes the '%'.
            at += 2;
        } else {
            out += text[at];
        }
    }
    return out;
}

// The whole text must be digits that fit 32 bits: empty text, a sign, a blank or a trailing letter
// fails. With "7x" value has already become 7 when false is returned, so callers must not use it
// after a failure.
bool parseUnsigned(std::string_view text, std::uint32_t& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Non-negative seconds ("0.2", "3") as whole milliseconds, rounded; at most MaxMilliseconds.
bool parseSeconds(std::string_view text, std::uint32_t& milliseconds)
{
    const std::size_t dot = text.find('.');
    // Without a dot this is the whole text, since substr cuts npos down to the length. "3." and
    // ".5" both read; a lone "." does not.
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() && fraction.empty()) {
        return false;
    }
    std::uint64_t thousandths = 0;
    for (char c : whole) {
        // Testing the size before each further digit keeps the sum far below 64 bits, however long
        // the text, even after the multiplication by 1000 below.
        if (!std::isdigit(static_cast<unsigned char>(c)) || thousandths > PageOptions::MaxMilliseconds) {
            return false;
        }
        thousandths = thousandths * 10 + static_cast<unsigned>(c - '0');
    }
    thousandths *= 1000;
    std::uint64_t scale = 100;
    bool roundUp = false;
    for (std::size_t at = 0; at < fraction.size(); ++at) {
        const char c = fraction[at];
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        // Three digits give the milliseconds and the fourth alone decides the rounding: "0.0166"
        // adds 0, 10 and 6, then rounds up to 17. Later digits are only checked to be digits.
        if (at < 3) {
            thousandths += static_cast<unsigned>(c - '0') * scale;
            scale /= 10;
        } else if (at == 3) {
            roundUp = c >= '5';
        }
    }
    thousandths += roundUp ? 1 : 0;
    // Tested after rounding, so "3600.0004" still passes and "3600.0005" does not.
    if (thousandths > PageOptions::MaxMilliseconds) {
        return false;
    }
    milliseconds = static_cast<std::uint32_t>(thousandths);
    return true;
}

// A key of KeyNames but Other, by its name in any case.
bool parseKey(const std::string& name, Key& key)
{
    // The index serves as both the place in KeyNames and the value of Key, so the two must keep
    // the same order, with Other after every name accepted here.
    for (std::size_t index = 0; index < static_cast<std::size_t>(Key::Other); ++index) {
        const std::string_view known = KeyNames[index];
        // The sizes are compared first because std::equal reads as many characters of known as
        // name has.
        if (name.size() == known.size() &&
            std::equal(name.begin(), name.end(), known.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            key = static_cast<Key>(index);
            return true;
        }
    }
    return false;
}

// Runs over the same range as parseKey, so the error message lists exactly the names that are
// accepted.
std::string keyList()
{
    std::string text;
    for (std::size_t index = 0; index < static_cast<std::size_t>(Key::Other); ++index) {
        text += (index == 0 ? "" : ", ") + std::string(KeyNames[index]);
    }
    return text;
}

// "TIME:KEY" items separated by blanks, KEY a key name in any case.
bool parseScript(const std::string& text, std::vector<PageOptions::Press>& script, std::string& error)
{
    // The '+' between items in the query has already been decoded to a blank when the text arrives
    // here.
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string item = text.substr(at, end - at);
        at = end;
        const std::size_t colon = item.find(':');
        PageOptions::Press press;
        const std::string key = colon == std::string::npos ? "" : item.substr(colon + 1);
        if (colon == std::string::npos || !parseSeconds(std::string_view(item).substr(0, colon), press.milliseconds) ||
            !parseKey(key, press.key)) {
            error = "script item '" + item + "' is not TIME:KEY with KEY one of " + keyList();
            return false;
        }
        script.push_back(press);
    }
    // Sorts the whole vector, including presses from an earlier script parameter, as items are
    // appended. Stability keeps presses with equal times in the order given.
    std::stable_sort(script.begin(), script.end(),
                     [](const PageOptions::Press& a, const PageOptions::Press& b) { return a.milliseconds < b.milliseconds; });
    return true;
}

} // namespace

// Settings are written as they are read: on failure those before the bad value stay changed. When
// a name is repeated the last value wins, except that scripts add up.
bool parsePageOptions(std::string_view query, PageOptions& options, std::string& error)
{
    std::size_t at = 0;
    while (at <= query.size()) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        // Splitting comes before decoding, so an escaped '&' or '=' (%26, %3D) stays part of its
        // value.
        const std::string_view pair = query.substr(at, end - at);
        at = end + 1;
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        const std::string name = decoded(pair.substr(0, equals));
        const std::string value = equals == std::string_view::npos ? "" : decoded(pair.substr(equals + 1));
        if (name == "seed") {
            if (!parseUnsigned(value, options.seed)) {
                error = "seed '" + value + "' is not a whole number";
                return false;
            }
            options.seeded = options.driven = true;
        } else if (name == "fps") {
            std::uint32_t fps = 0;
            // Zero must be refused here because frameMilliseconds divides by the rate.
            if (!parseUnsigned(value, fps) || fps < 1 || fps > 1000) {
                error = "fps '" + value + "' is not a whole number from 1 to 1000";
                return false;
            }
            options.fps = static_cast<int>(fps);
            options.driven = true;
        } else if (name == "script") {
            if (!parseScript(value, options.script, error)) {
                return false;
            }
            options.driven = true;
        } else if (name == "gather") {
            if (value != "0" && value != "1") {
                error = "gather '" + value + "' is not 0 or 1";
                return false;
            }
            // Leaves driven alone, so gathering can be switched off in a live run too.
            options.gather = value == "1";
        } else if (name == "stop") {
            if (!parseSeconds(value, options.stopMilliseconds)) {
                error = "stop '" + value + "' is not a number of seconds";
                return false;
            }
            options.driven = true;
        }
    }
    return true;
}

// Computes frame * 1000 / fps with halves rounded up, from the frame number rather than by adding
// steps, so rounding errors do not pile up: at 60 fps frames 1, 2 and 3 give 17, 33 and 50. fps
// must be at least 1.
std::uint32_t frameMilliseconds(int fps, std::uint32_t frame)
{
    const auto rate = static_cast<std::uint64_t>(fps);
    // The product needs 64 bits: frame * 2000 passes the 32-bit range from frame 2147484 on.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(frame) * 2000u + rate) / (2u * rate));
}
