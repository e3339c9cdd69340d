// Which characters a bitmap font covers, and which character set its face is asked for in.
// Shared by the font and by every back end's glyph builder.
#pragma once

namespace fontcharset {

inline constexpr unsigned FirstCode = 32;   // the space: first code with a glyph
inline constexpr unsigned GlyphCount = 96;  // codes 32..127, one display list each

// True when the face is "symbol" in any mix of letter cases: such a face is asked for in the
// symbol character set, every other face (a null one too) in ANSI.
inline bool isSymbolFace(const char* face)
{
    if (face == nullptr) {
        return false;
    }
    const char* const symbol = "symbol";
    int at = 0;
    for (; symbol[at] != '\0'; ++at) {
        char letter = face[at];
        if (letter >= 'A' && letter <= 'Z') {
            letter = static_cast<char>(letter - 'A' + 'a');
        }
        if (letter != symbol[at]) {
            return false;
        }
    }
    return face[at] == '\0';
}

// True when a byte has a glyph of its own in the font's block of lists.
inline constexpr bool hasGlyph(unsigned char code)
{
    return code >= FirstCode && code < FirstCode + GlyphCount;
}

} // namespace fontcharset
