// TextTokens: token splitting.
#include "tests/fuzz/TextTokens.h"

// Collects runs of non-white bytes in one pass, so repeated, leading or trailing white space
// yields no empty token. The white-space test is shared with FieldScanner, which keeps the two in
// step on where a word ends.
TextTokens::TextTokens(std::span<const std::uint8_t> text)
{
    std::string current;
    for (const std::uint8_t c : text) {
        if (isWhite(c)) {
            if (!current.empty()) {
                tokens.push_back(current);
                current.clear();
            }
        } else {
            current.push_back(static_cast<char>(c));
        }
    }
    // The last token has no white space after it when the file lacks a final newline.
    if (!current.empty()) {
        tokens.push_back(current);
    }
}

bool TextTokens::isWhite(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool TextTokens::isWord(const std::string& name)
{
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (isWhite(static_cast<std::uint8_t>(c))) {
            return false;
        }
    }
    return true;
}

bool TextTokens::endsWith(const std::string& token, const std::string& name)
{
    // The size test must come first, or the unsigned subtraction would wrap for a name longer than
    // the token.
    return token.size() >= name.size() && token.compare(token.size() - name.size(), name.size(), name) == 0;
}
