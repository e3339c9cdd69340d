// LabJson: the few JSON values the lab answers the page with, written in order: objects, arrays,
// keys, strings, numbers and numbers already written as text.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class LabJson {
public:
    LabJson& open(char bracket)
    {
        separate();
        out += bracket;
        first.push_back(true);
        return *this;
    }

    LabJson& close(char bracket)
    {
        out += bracket;
        first.pop_back();
        return *this;
    }

    LabJson& key(std::string_view name)
    {
        string(name);
        out += ':';
        afterKey = true;
        return *this;
    }

    LabJson& string(std::string_view text)
    {
        separate();
        out += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
        out += '"';
        return *this;
    }

    LabJson& number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        return this->text(text);
    }

    // A number already written as JSON reads it.
    LabJson& text(std::string_view written)
    {
        separate();
        out += written;
        return *this;
    }

    const std::string& result() const { return out; }

private:
    std::string out;
    std::vector<bool> first;  // per open bracket: nothing written in it yet
    bool afterKey = false;

    void separate()
    {
        if (afterKey) {
            afterKey = false;
            return;
        }
        if (!first.empty()) {
            if (!first.back()) {
                out += ',';
            }
            first.back() = false;
        }
    }
};
